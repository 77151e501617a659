// The key-up command table as a table of cases: key, modifiers and window
// state in, command and whether the key is kept from the focused control out.

#include "browser/mainwindow/KeyTable.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quiv::keys {
namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
// Qt sets this flag for keys on the number pad, which is how the table tells the pad plus from the
// main plus.
constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

// Default state: folder mode, no flag raised and the keys not going to the images. The rows also
// use it for a focus in the tree.
KeyState normal()
{
    return {};
}
// The arrows belong to the grid here: Down gives FinishNavigation, where normal() gives None and
// lets the key through to the tree.
KeyState onGrid()
{
    KeyState state;
    state.keysGoToImages = true;
    return state;
}
// Full screen sends the keys to the images as well, yet its arrows step through the files instead
// of finishing a grid move, so fullScreen has to win over keysGoToImages.
KeyState fullScreen()
{
    KeyState state;
    state.fullScreen = true;
    state.keysGoToImages = true;
    return state;
}
// Hide-all is full screen plus one flag, so Esc has two things it could leave; the table expects
// hide-all to go first.
KeyState hideAll()
{
    KeyState state = fullScreen();
    state.hideAll = true;
    return state;
}
KeyState slideshow()
{
    KeyState state = fullScreen();
    state.slideshowRunning = true;
    return state;
}
// Matters for Ctrl+C, which copies when a file is shown and otherwise gives None but still keeps
// the key.
KeyState shownFile()
{
    KeyState state;
    state.fileShown = true;
    return state;
}
KeyState loading()
{
    KeyState state;
    state.loading = true;
    return state;
}
// Gives comma and full stop the GIF speed; the same keys set the slideshow delay in slideshow().
KeyState animating()
{
    KeyState state;
    state.gifAnimating = true;
    return state;
}
// The one state that lowers a flag, since folderMode is on by default. Backspace and F5, which act
// on folders, give None here.
KeyState favourites()
{
    KeyState state;
    state.folderMode = false;
    return state;
}
// Built on a running full-screen slideshow, so that Esc has several things it could end. The table
// expects the thumbnail view to be left first.
KeyState thumbnailView()
{
    KeyState state = slideshow();
    state.thumbnailViewOpen = true;
    return state;
}

struct KeyCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    // A function and not a ready value, so a row can name one of the builders above or give a
    // lambda without captures for a mixed state.
    KeyState (*state)();
    KeyCommand command;
    // True keeps the key from the focused control. It does not follow from the command: Ctrl+Q has
    // no command but is kept, while PageDown in full screen has one and is passed on.
    bool consumed;
    // Compared for every row, so a row that leaves out scroll and step also states that the key
    // must neither scroll nor move.
    QPoint scroll = {};
    int step = 0;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase. A failing row is then shown by its text and not by its bytes.
void PrintTo(const KeyCase& keyCase, std::ostream* out)
{
    *out << keyCase.what;
}

// Each row runs as a test of its own, so none depends on the one before. Scroll is x then y in
// pixels, negative for left and up: Alt+PageUp gives {0, -80}. A row with a step has to fill the
// scroll place with {} first, as PageDown does with {}, 20. Modifiers change the meaning of a key:
// C copies to a folder, Ctrl+C to the clipboard, and Alt+C crops.
const KeyCase kCases[] = {
    {"Alt+F4 closes", Qt::Key_F4, kAlt, normal, KeyCommand::CloseWindow, true},
    {"Alt+PageUp scrolls 80 up", Qt::Key_PageUp, kAlt, onGrid, KeyCommand::ScrollPicture, true, {0, -80}},
    {"Alt+End scrolls 80 right", Qt::Key_End, kAlt, normal, KeyCommand::ScrollPicture, true, {80, 0}},
    {"Alt+Left scrolls 8 left", Qt::Key_Left, kAlt, fullScreen, KeyCommand::ScrollPicture, true, {-8, 0}},
    {"Alt+Down scrolls 8 down", Qt::Key_Down, kAlt, normal, KeyCommand::ScrollPicture, true, {0, 8}},
    {"Alt+C crops", Qt::Key_C, kAlt, normal, KeyCommand::Crop, true},
    {"Alt+R rotates", Qt::Key_R, kAlt, normal, KeyCommand::Rotate, true},
    {"Alt+S resizes", Qt::Key_S, kAlt, normal, KeyCommand::Resize, true},
    {"Alt+B removes favourites", Qt::Key_B, kAlt, favourites, KeyCommand::RemoveFavourites, true},
    {"Ctrl+A selects all", Qt::Key_A, kCtrl, onGrid, KeyCommand::SelectAll, true},
    {"Ctrl+Shift+A selects all", Qt::Key_A, kCtrl | kShift, normal, KeyCommand::SelectAll, true},
    {"Ctrl+B toggles the status bar", Qt::Key_B, kCtrl, hideAll, KeyCommand::ToggleStatusBar, true},
    {"Ctrl+C copies a shown picture", Qt::Key_C, kCtrl, shownFile, KeyCommand::CopyToClipboard, true},
    {"Ctrl+C without a picture is swallowed", Qt::Key_C, kCtrl, normal, KeyCommand::None, true},
    {"Ctrl+M toggles the menu bar", Qt::Key_M, kCtrl, normal, KeyCommand::ToggleMenuBar, true},
    {"Ctrl+M does nothing in full screen", Qt::Key_M, kCtrl, fullScreen, KeyCommand::None, true},
    {"Ctrl+P prints", Qt::Key_P, kCtrl, normal, KeyCommand::Print, true},
    {"Ctrl+S saves", Qt::Key_S, kCtrl, normal, KeyCommand::Save, true},
    {"Ctrl+T toggles the main toolbar", Qt::Key_T, kCtrl, normal, KeyCommand::ToggleMainToolbar, true},
    {"Ctrl+Z undoes", Qt::Key_Z, kCtrl, normal, KeyCommand::Undo, true},
    {"Ctrl+Q is swallowed", Qt::Key_Q, kCtrl, normal, KeyCommand::None, true},
    {"Ctrl+Down never reaches the grid", Qt::Key_Down, kCtrl, onGrid, KeyCommand::None, true},
    {"Ctrl+E asks for the editor", Qt::Key_E, kCtrl, normal, KeyCommand::LaunchEditor, true},
    {"Ctrl+X moves", Qt::Key_X, kCtrl, normal, KeyCommand::MoveFiles, true},
    {"Ctrl+W closes the image windows", Qt::Key_W, kCtrl, normal, KeyCommand::CloseImageWindows, true},
    {"W brings the next window", Qt::Key_W, kNone, normal, KeyCommand::NextWindow, true},
    {"Ctrl+pad plus stretches", Qt::Key_Plus, kCtrl | kPad, normal, KeyCommand::StretchToWindow, true},
    {"Ctrl+pad minus shrinks", Qt::Key_Minus, kCtrl | kPad, normal, KeyCommand::ShrinkToWindow, true},
    {"Ctrl with the main plus is swallowed", Qt::Key_Plus, kCtrl, normal, KeyCommand::None, true},
    {"pad plus zooms in", Qt::Key_Plus, kPad, normal, KeyCommand::ZoomIn, true},
    {"pad minus zooms out", Qt::Key_Minus, kPad, normal, KeyCommand::ZoomOut, true},
    {"the main minus does not zoom", Qt::Key_Minus, kNone, normal, KeyCommand::None, true},
    {"pad 0 shows the item again", Qt::Key_0, kPad, normal, KeyCommand::ShowAgain, true},
    {"pad 0 cancels a load", Qt::Key_0, kPad, loading, KeyCommand::CancelLoad, true},
    {"the main 0 does nothing", Qt::Key_0, kNone, loading, KeyCommand::None, true},
    {"pad * shows one at random", Qt::Key_Asterisk, kPad, normal, KeyCommand::RandomItem, true},
    {"pad / shows one at random", Qt::Key_Slash, kPad, normal, KeyCommand::RandomItem, true},
    {"the main / does nothing", Qt::Key_Slash, kNone, normal, KeyCommand::None, true},
    {"Down on the grid completes there", Qt::Key_Down, kNone, onGrid, KeyCommand::FinishNavigation, true},
    {"Shift+Right on the grid completes there", Qt::Key_Right, kShift, onGrid, KeyCommand::FinishNavigation, true},
    {"Down in the tree goes on to the tree", Qt::Key_Down, kNone, normal, KeyCommand::None, false},
    {"Right in the tree is kept from it", Qt::Key_Right, kNone, normal, KeyCommand::None, true},
    {"Left in the tree is kept from it", Qt::Key_Left, kNone, normal, KeyCommand::None, true},
    {"PageDown in full screen moves 20", Qt::Key_PageDown, kNone, fullScreen, KeyCommand::MoveBy, false, {}, 20},
    {"PageUp in full screen moves 20 back", Qt::Key_PageUp, kNone, fullScreen, KeyCommand::MoveBy, false, {}, -20},
    {"Home in full screen goes first", Qt::Key_Home, kNone, fullScreen, KeyCommand::FirstItem, false},
    {"End in full screen goes last", Qt::Key_End, kNone, fullScreen, KeyCommand::LastItem, false},
    {"Left in full screen goes back", Qt::Key_Left, kNone, fullScreen, KeyCommand::MoveBy, true, {}, -1},
    {"Up in full screen goes back", Qt::Key_Up, kNone, fullScreen, KeyCommand::MoveBy, false, {}, -1},
    {"Right in full screen goes on", Qt::Key_Right, kNone, hideAll, KeyCommand::MoveBy, true, {}, 1},
    {"Backspace goes to the parent folder", Qt::Key_Backspace, kNone, normal, KeyCommand::ParentFolder, true},
    {"Backspace in Favorites does nothing", Qt::Key_Backspace, kNone, favourites, KeyCommand::None, true},
    {"Esc leaves the thumbnail view first", Qt::Key_Escape, kNone, thumbnailView, KeyCommand::LeaveThumbnailView,
     true},
    {"Esc stops a slideshow before hide-all", Qt::Key_Escape, kNone,
     [] {
         // The show and hide-all are both on, so this row settles which of them Esc ends first.
         KeyState state = slideshow();
         state.hideAll = true;
         return state;
     },
     KeyCommand::StopSlideshow, true},
    {"Esc leaves hide-all", Qt::Key_Escape, kNone, hideAll, KeyCommand::LeaveHideAll, true},
    {"Esc leaves full screen", Qt::Key_Escape, kNone, fullScreen, KeyCommand::LeaveFullScreen, true},
    {"Shift+Esc asks to reset the view", Qt::Key_Escape, kShift, normal, KeyCommand::AskResetView, true},
    {"Shift+Alt+Esc does nothing", Qt::Key_Escape, kShift | kAlt, normal, KeyCommand::None, true},
    {"Space toggles full screen", Qt::Key_Space, kNone, normal, KeyCommand::ToggleFullScreen, true},
    {"Delete deletes", Qt::Key_Delete, kNone, normal, KeyCommand::DeleteFiles, true},
    {"A toggles hide-all", Qt::Key_A, kNone, normal, KeyCommand::ToggleHideAll, true},
    {"B adds to the favourites", Qt::Key_B, kNone, normal, KeyCommand::AddToFavourites, true},
    {"C copies to a folder", Qt::Key_C, kNone, normal, KeyCommand::CopyFiles, true},
    {"Shift+C copies to a folder", Qt::Key_C, kShift, normal, KeyCommand::CopyFiles, true},
    {"L launches the editor", Qt::Key_L, kNone, normal, KeyCommand::LaunchEditor, true},
    {"F toggles fast loading", Qt::Key_F, kNone, normal, KeyCommand::ToggleFastLoading, true},
    {"I shows the file information", Qt::Key_I, kNone, normal, KeyCommand::FileInformation, true},
    {"M moves to a folder", Qt::Key_M, kNone, normal, KeyCommand::MoveFiles, true},
    {"N opens a new window", Qt::Key_N, kNone, normal, KeyCommand::NewWindow, true},
    {"R renames", Qt::Key_R, kNone, normal, KeyCommand::Rename, true},
    {"F2 renames", Qt::Key_F2, kNone, normal, KeyCommand::Rename, true},
    {"S toggles the slideshow", Qt::Key_S, kNone, slideshow, KeyCommand::ToggleSlideshow, true},
    {"F5 refreshes the folders", Qt::Key_F5, kNone, normal, KeyCommand::RefreshFolders, true},
    {"F5 in Favorites does nothing", Qt::Key_F5, kNone, favourites, KeyCommand::None, true},
    {"F10 minimises all", Qt::Key_F10, kNone, normal, KeyCommand::MinimiseAll, true},
    {"comma lowers the slideshow delay", Qt::Key_Comma, kNone, slideshow, KeyCommand::DelayDown, false},
    {"full stop raises the slideshow delay", Qt::Key_Period, kNone, slideshow, KeyCommand::DelayUp, false},
    {"comma speeds up a GIF", Qt::Key_Comma, kNone, animating, KeyCommand::GifFaster, false},
    {"full stop slows down a GIF", Qt::Key_Period, kNone, animating, KeyCommand::GifSlower, false},
    {"comma with nothing to change", Qt::Key_Comma, kNone, normal, KeyCommand::None, true},
    {"a letter without a command is swallowed", Qt::Key_Q, kNone, normal, KeyCommand::None, true},
    {"a digit is swallowed", Qt::Key_2, kNone, normal, KeyCommand::None, true},
    {"Home in the tree goes on to it", Qt::Key_Home, kNone, normal, KeyCommand::None, false},
};

class KeyTableTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTableTest, GivesTheCommandAndKeepsTheKeyOrPassesItOn)
{
    const KeyCase& keyCase = GetParam();
    // The state is built anew for each row. All four parts of the outcome are checked with EXPECT,
    // so one wrong part does not hide the others.
    const KeyOutcome outcome = keyUpCommand(keyCase.key, keyCase.modifiers, keyCase.state());
    EXPECT_EQ(outcome.command, keyCase.command);
    EXPECT_EQ(outcome.consumed, keyCase.consumed);
    EXPECT_EQ(outcome.scroll, keyCase.scroll);
    EXPECT_EQ(outcome.step, keyCase.step);
}

// googletest numbers these tests by row index, so a row put in the middle shifts the names of
// those after it, while one added at the end leaves them alone.
INSTANTIATE_TEST_SUITE_P(Table, KeyTableTest, ::testing::ValuesIn(kCases));

// The digits point as they lie on a number pad: 2 down, 4 left, 6 right, 8 up.
TEST(DigitScrollTest, TheFourDigitsScrollEightPixelsAndOthersNot)
{
    // An optional without a value compares unequal to any point, so a digit that gives nothing
    // fails here without being dereferenced.
    EXPECT_EQ(digitScroll(u'2'), QPoint(0, 8));
    EXPECT_EQ(digitScroll(u'4'), QPoint(-8, 0));
    EXPECT_EQ(digitScroll(u'6'), QPoint(8, 0));
    EXPECT_EQ(digitScroll(u'8'), QPoint(0, -8));
    for (char16_t other : {u'0', u'5', u'a', u' '})
        EXPECT_FALSE(digitScroll(other).has_value());
}

} // namespace
} // namespace quiv::keys
