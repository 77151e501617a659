// The main window's key-up command table and the scrolling digit keys: which
// command a key gives in the window's present state, and whether the key is
// kept from the focused control.
#pragma once

#include <QChar>
#include <QPoint>
#include <Qt>

#include <optional>

namespace quiv::keys {

enum class KeyCommand {
    None,
    CloseWindow,
    ScrollPicture, // by KeyOutcome::scroll
    Crop,
    Rotate,
    Resize,
    SelectAll,
    ToggleStatusBar, // leaves hide-all instead while it is on
    CopyToClipboard,
    ToggleMenuBar,
    Print,
    Save,
    ToggleMainToolbar, // leaves hide-all instead while it is on
    Undo,
    FinishNavigation, // the grid completes the key and the current item is shown
    ParentFolder,
    LeaveThumbnailView,
    StopSlideshow,
    LeaveHideAll,
    LeaveFullScreen,
    AskResetView,
    ToggleFullScreen,
    MoveBy, // by KeyOutcome::step, then the item is shown
    FirstItem,
    LastItem,
    DeleteFiles,
    ToggleHideAll,
    RemoveFavourites,
    AddToFavourites,
    CopyFiles,
    MoveFiles,
    LaunchEditor,
    ToggleFastLoading,
    FileInformation,
    NewWindow,
    Rename,
    ToggleSlideshow,
    NextWindow,
    CloseImageWindows,
    CancelLoad,
    ShowAgain,
    RandomItem,
    ZoomIn,
    ZoomOut,
    StretchToWindow,
    ShrinkToWindow,
    RefreshFolders,
    MinimiseAll,
    DelayDown,
    DelayUp,
    GifFaster,
    GifSlower,
};

// What the table needs to know of the window.
struct KeyState {
    bool fullScreen = false;
    bool keysGoToImages = false; // full screen, or the grid or the picture has the focus
    bool hideAll = false;
    bool slideshowRunning = false;
    bool thumbnailViewOpen = false;
    bool folderMode = true;
    bool fileShown = false;
    bool loading = false;
    bool gifAnimating = false;
};

struct KeyOutcome {
    KeyCommand command = KeyCommand::None;
    QPoint scroll; // ScrollPicture
    int step = 0;  // MoveBy
    bool consumed = false; // the focused control never sees the key
};

// The released key with the modifiers it was pressed with (a numeric-pad key
// carries Qt::KeypadModifier).
KeyOutcome keyUpCommand(int key, Qt::KeyboardModifiers modifiers, const KeyState& state);

// The scroll of the picture that a typed character gives: "2", "4", "6" and
// "8" move it 8 pixels down, left, right and up.
std::optional<QPoint> digitScroll(QChar character);

} // namespace quiv::keys
