// The main window's key-up command table, in stages: Alt+F4, the Alt keys,
// the Ctrl keys, the grid's navigation keys, the plain keys, and what is kept
// from the focused control at the end.

#include "browser/mainwindow/KeyTable.h"

#include <algorithm>
#include <initializer_list>

namespace quiv::keys {

namespace {

// A key of the Alt, Ctrl or plain table with its command; the scroll distance, in pixels, is
// filled in only for ScrollPicture.
struct TableKey {
    int key;
    KeyCommand command;
    QPoint scroll = {};
};

// Positive x scrolls right and positive y down. Home and End scroll sideways here, and the four
// paging keys go ten times as far as the arrows: 80 against 8.
constexpr TableKey kAltKeys[] = {
    {Qt::Key_PageUp, KeyCommand::ScrollPicture, {0, -80}},
    {Qt::Key_PageDown, KeyCommand::ScrollPicture, {0, 80}},
    {Qt::Key_Home, KeyCommand::ScrollPicture, {-80, 0}},
    {Qt::Key_End, KeyCommand::ScrollPicture, {80, 0}},
    {Qt::Key_Left, KeyCommand::ScrollPicture, {-8, 0}},
    {Qt::Key_Right, KeyCommand::ScrollPicture, {8, 0}},
    {Qt::Key_Up, KeyCommand::ScrollPicture, {0, -8}},
    {Qt::Key_Down, KeyCommand::ScrollPicture, {0, 8}},
    {Qt::Key_C, KeyCommand::Crop},
    {Qt::Key_R, KeyCommand::Rotate},
    {Qt::Key_S, KeyCommand::Resize},
};

// Ctrl+C and Ctrl+M are not listed because they depend on the window's state; ctrlKey() decides
// them after this table.
constexpr TableKey kCtrlKeys[] = {
    {Qt::Key_A, KeyCommand::SelectAll},
    {Qt::Key_B, KeyCommand::ToggleStatusBar},
    {Qt::Key_P, KeyCommand::Print},
    {Qt::Key_S, KeyCommand::Save},
    {Qt::Key_T, KeyCommand::ToggleMainToolbar},
    {Qt::Key_Z, KeyCommand::Undo},
};

// Plain keys whose command does not depend on the state.
constexpr TableKey kPlainKeys[] = {
    {Qt::Key_Space, KeyCommand::ToggleFullScreen},
    {Qt::Key_Delete, KeyCommand::DeleteFiles},
    {Qt::Key_A, KeyCommand::ToggleHideAll},
    {Qt::Key_C, KeyCommand::CopyFiles},
    {Qt::Key_E, KeyCommand::LaunchEditor},
    {Qt::Key_L, KeyCommand::LaunchEditor},
    {Qt::Key_F, KeyCommand::ToggleFastLoading},
    {Qt::Key_I, KeyCommand::FileInformation},
    {Qt::Key_M, KeyCommand::MoveFiles},
    {Qt::Key_X, KeyCommand::MoveFiles},
    {Qt::Key_N, KeyCommand::NewWindow},
    {Qt::Key_R, KeyCommand::Rename},
    {Qt::Key_F2, KeyCommand::Rename},
    {Qt::Key_S, KeyCommand::ToggleSlideshow},
    {Qt::Key_F10, KeyCommand::MinimiseAll},
};

// The full-screen movement keys and how far each moves.
struct MoveKey {
    int key;
    KeyCommand command;
    // Negative steps go back in the list. It is 0 for Home and End, whose commands name their
    // target themselves.
    int step;
};
constexpr MoveKey kMoveKeys[] = {
    {Qt::Key_PageUp, KeyCommand::MoveBy, -20}, {Qt::Key_PageDown, KeyCommand::MoveBy, 20},
    {Qt::Key_Home, KeyCommand::FirstItem, 0},  {Qt::Key_End, KeyCommand::LastItem, 0},
    {Qt::Key_Left, KeyCommand::MoveBy, -1},    {Qt::Key_Up, KeyCommand::MoveBy, -1},
    {Qt::Key_Right, KeyCommand::MoveBy, 1},    {Qt::Key_Down, KeyCommand::MoveBy, 1},
};

// The result points into the table itself, which lives as long as the program; null means the key
// has no entry.
const TableKey* find(const auto& table, int key)
{
    const auto* found = std::find_if(std::begin(table), std::end(table), [key](const TableKey& entry) {
        return entry.key == key;
    });
    return found == std::end(table) ? nullptr : found;
}

bool isOneOf(int key, std::initializer_list<int> keys)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool isNavigationKey(int key)
{
    return isOneOf(key, {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Up,
                         Qt::Key_Right, Qt::Key_Down});
}

KeyOutcome act(KeyCommand command, bool consumed)
{
    KeyOutcome outcome;
    outcome.command = command;
    outcome.consumed = consumed;
    return outcome;
}

// A key without an Alt entry goes on to the later stages, which is how Alt+B gets to
// plainCommand() and removes favourites.
std::optional<KeyOutcome> altKey(int key)
{
    const TableKey* entry = find(kAltKeys, key);
    if (!entry)
        return std::nullopt;
    KeyOutcome outcome = act(entry->command, true);
    outcome.scroll = entry->scroll;
    return outcome;
}

// Every Ctrl key but E, X, W and the numeric-pad plus and minus ends here.
std::optional<KeyOutcome> ctrlKey(int key, bool keypad, const KeyState& state)
{
    // These keys have their Ctrl meaning in the later stages: Ctrl+W closes the image windows,
    // keypad plus and minus with Ctrl stretch and shrink, and Ctrl+E and Ctrl+X act as the plain
    // letters do.
    if (isOneOf(key, {Qt::Key_E, Qt::Key_X, Qt::Key_W}) || (keypad && isOneOf(key, {Qt::Key_Plus, Qt::Key_Minus})))
        return std::nullopt;
    if (const TableKey* entry = find(kCtrlKeys, key))
        return act(entry->command, true);
    if (key == Qt::Key_C && state.fileShown)
        return act(KeyCommand::CopyToClipboard, true);
    if (key == Qt::Key_M && !state.fullScreen)
        return act(KeyCommand::ToggleMenuBar, true);
    // Taking the key without a command keeps it from its plain meaning: Ctrl+R does not rename,
    // and Ctrl+C with no file shown does not copy files.
    return act(KeyCommand::None, true);
}

// Each Escape leaves one state, tested in this order: with a slideshow running in full screen, the
// first press stops the show and the next leaves full screen.
KeyCommand escapeCommand(Qt::KeyboardModifiers modifiers, const KeyState& state)
{
    if (state.thumbnailViewOpen)
        return KeyCommand::LeaveThumbnailView;
    if (state.slideshowRunning)
        return KeyCommand::StopSlideshow;
    if (state.hideAll)
        return KeyCommand::LeaveHideAll;
    if (state.fullScreen)
        return KeyCommand::LeaveFullScreen;
    // Shift must be the only modifier; plainCommand() strips the keypad flag beforehand so that it
    // does not spoil the comparison.
    return modifiers == Qt::ShiftModifier ? KeyCommand::AskResetView : KeyCommand::None;
}

// The comma and the full stop change the slideshow's delay, else the speed
// of a GIF animation; a key that acted is left to the focused control too.
std::optional<KeyOutcome> speedKey(int key, const KeyState& state)
{
    const bool faster = key == Qt::Key_Comma;
    if (!faster && key != Qt::Key_Period)
        return std::nullopt;
    // The slideshow comes first, so a GIF animating during a show keeps its speed.
    if (state.slideshowRunning)
        return act(faster ? KeyCommand::DelayDown : KeyCommand::DelayUp, false);
    if (state.gifAnimating)
        return act(faster ? KeyCommand::GifFaster : KeyCommand::GifSlower, false);
    return act(KeyCommand::None, true);
}

// None sends plainCommand() on to the ordinary keys, so the keypad's Delete still deletes files.
KeyCommand keypadCommand(int key, bool ctrl, const KeyState& state)
{
    switch (key) {
    case Qt::Key_0:
        return state.loading ? KeyCommand::CancelLoad : KeyCommand::ShowAgain;
    case Qt::Key_Asterisk:
    case Qt::Key_Slash:
        return KeyCommand::RandomItem;
    case Qt::Key_Plus:
        return ctrl ? KeyCommand::StretchToWindow : KeyCommand::ZoomIn;
    case Qt::Key_Minus:
        return ctrl ? KeyCommand::ShrinkToWindow : KeyCommand::ZoomOut;
    default:
        return KeyCommand::None;
    }
}

KeyCommand plainCommand(int key, Qt::KeyboardModifiers modifiers, const KeyState& state)
{
    // Ctrl matters only for the few keys that ctrlKey() let through; any other Ctrl key has
    // already been answered.
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (modifiers & Qt::KeypadModifier) {
        if (const KeyCommand command = keypadCommand(key, ctrl, state); command != KeyCommand::None)
            return command;
    }
    switch (key) {
    case Qt::Key_Backspace:
        return state.folderMode ? KeyCommand::ParentFolder : KeyCommand::None;
    case Qt::Key_Escape:
        return escapeCommand(modifiers & ~Qt::KeypadModifier, state);
    case Qt::Key_B:
        return modifiers & Qt::AltModifier ? KeyCommand::RemoveFavourites : KeyCommand::AddToFavourites;
    case Qt::Key_W:
        return ctrl ? KeyCommand::CloseImageWindows : KeyCommand::NextWindow;
    case Qt::Key_F5:
        return state.folderMode ? KeyCommand::RefreshFolders : KeyCommand::None;
    default:
        break;
    }
    // Modifiers are ignored in this table: Shift+Delete gives the same command as Delete.
    const TableKey* entry = find(kPlainKeys, key);
    return entry ? entry->command : KeyCommand::None;
}

std::optional<KeyOutcome> fullScreenMove(int key, const KeyState& state)
{
    // The shared find() compares TableKey entries, so this table of MoveKey entries is searched on
    // its own.
    const auto* entry = std::find_if(std::begin(kMoveKeys), std::end(kMoveKeys),
                                     [key](const MoveKey& move) { return move.key == key; });
    if (entry == std::end(kMoveKeys) || !state.fullScreen)
        return std::nullopt;
    // The consumed value is provisional; keyUpCommand() replaces it according to passedOn().
    KeyOutcome outcome = act(entry->command, false);
    outcome.step = entry->step;
    return outcome;
}

// The keys a control may still use for itself after the table.
bool passedOn(int key)
{
    // Left and Right are navigation keys too but are not passed on, so in full screen Right moves
    // one item and is kept, while Down moves one item and still reaches the control.
    return isOneOf(key, {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End});
}

} // namespace

// The stages run from the most specific to the most general and the first outcome wins, so their
// order decides keys with several meanings: Alt+Left scrolls the picture before the navigation
// stage can see it, and Ctrl+Alt+S resizes instead of saving.
KeyOutcome keyUpCommand(int key, Qt::KeyboardModifiers modifiers, const KeyState& state)
{
    const bool alt = modifiers & Qt::AltModifier;
    if (alt && key == Qt::Key_F4)
        return act(KeyCommand::CloseWindow, true);
    if (alt) {
        if (auto outcome = altKey(key))
            return *outcome;
    }
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (modifiers & Qt::ControlModifier) {
        if (auto outcome = ctrlKey(key, keypad, state))
            return *outcome;
    }
    // keysGoToImages is also true in full screen, so that state is excluded here and left to
    // fullScreenMove() below. The key is consumed because the command itself has the grid complete
    // it.
    if (isNavigationKey(key) && !state.fullScreen && state.keysGoToImages)
        return act(KeyCommand::FinishNavigation, true);
    if (auto outcome = fullScreenMove(key, state)) {
        outcome->consumed = !passedOn(key);
        return *outcome;
    }
    if (auto outcome = speedKey(key, state))
        return *outcome;
    // Navigation keys get here when the focus is outside the images and the window is not in full
    // screen. They have no plain command, so Up gives None with consumed false and the focused
    // control can still use it.
    return act(plainCommand(key, modifiers, state), !passedOn(key));
}

// It takes the typed character instead of a key code, so the digits of the keypad and of the main
// row act alike. The distances match the Alt arrows: "2" gives (0, 8), as Alt+Down does. Other
// characters give nothing.
std::optional<QPoint> digitScroll(QChar character)
{
    switch (character.unicode()) {
    case u'2':
        return QPoint(0, 8);
    case u'4':
        return QPoint(-8, 0);
    case u'6':
        return QPoint(8, 0);
    case u'8':
        return QPoint(0, -8);
    default:
        return std::nullopt;
    }
}

} // namespace quiv::keys
