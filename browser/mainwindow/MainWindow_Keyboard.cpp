// The main window's keyboard, mouse wheel and double click: every key is seen
// here before the focused control, its command taken from the key-up table.

#include "browser/mainwindow/MainWindow.h"

#include "browser/commands/Favourites.h"
#include "browser/display/ImagePicture.h"
#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/KeyTable.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "foundation/core/AppCaption.h"
#include "imaging/view/ImageView.h"
#include "platform/Prompts.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>
#include <QWheelEvent>

#include <algorithm>

namespace quiv {

using keys::KeyCommand;

namespace {

// A control that takes typed text keeps every key for itself.
bool takesTyping(const QWidget* widget)
{
    if (!widget)
        return false;
    // A read-only field takes no text, so the key commands keep working while it has the focus.
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    // QPlainTextEdit does not derive from QTextEdit and needs a test of its own.
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    if (qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    // An item view's editor lies on the view's viewport.
    const QWidget* holder = widget->parentWidget();
    // Climbs two levels, from editor to viewport to view. The comparison with viewport() then
    // rules out children that lie elsewhere in the view.
    const auto* view = holder ? qobject_cast<const QAbstractItemView*>(holder->parentWidget()) : nullptr;
    return view && holder == view->viewport();
}

// Counts the area itself as inside, which isAncestorOf() alone would not. A null on either side
// gives false, so callers can pass a missing focus widget.
bool within(const QWidget* widget, const QWidget* area)
{
    return widget && area && (widget == area || area->isAncestorOf(widget));
}

// Commands that do what their button or menu item does, when it is offered
// and enabled.
struct NamedKeyCommand {
    KeyCommand command;
    // The object name under which action() finds the command.
    const char* name;
};
// runKeyCommand() searches this table before its switch, so a command listed here never reaches a
// case there.
constexpr NamedKeyCommand kNamedCommands[] = {
    {KeyCommand::Crop, "mkCrop"},
    {KeyCommand::Rotate, "mkRotate"},
    {KeyCommand::Resize, "mkResize"},
    {KeyCommand::CopyToClipboard, "mkClipboard"},
    {KeyCommand::Print, "Printbtn"},
    {KeyCommand::Save, "btnSave"},
    {KeyCommand::Undo, "mkUndo"},
    {KeyCommand::DeleteFiles, "Deletebtn"},
    {KeyCommand::AddToFavourites, "btnbookmark"},
    {KeyCommand::CopyFiles, "btnCopy"},
    {KeyCommand::MoveFiles, "btnMove"},
    {KeyCommand::FileInformation, "btnFileInfo"},
    {KeyCommand::NewWindow, "btnnewwin"},
    {KeyCommand::Rename, "Renamebtn"},
    {KeyCommand::ToggleSlideshow, "btnSlideshow"},
    {KeyCommand::RandomItem, "btnrandom"},
    {KeyCommand::StretchToWindow, "mkStretch"},
    {KeyCommand::ShrinkToWindow, "mkShrink"},
};

} // namespace

void MainWindow::setupKeyboard()
{
    // Installed on the application, the filter sees the events of every window, which is why
    // eventFilter() checks the window itself.
    qApp->installEventFilter(this);
    connect(ThumbGrid_, &ThumbnailGrid::doubleClicked, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            toggleFullScreen();
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The buttons under the tree follow the width their panel really has.
    if (type == QEvent::Resize && (watched == LeftPanel_ || watched == btnCreateSubFolder_->parentWidget()))
        fitLeftPanel();
    // The filter runs for a great many events, so types of no interest leave before any further
    // test.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::Wheel
        && type != QEvent::MouseButtonDblClick)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Dialogs and other separate windows keep their own keys, wheel and double clicks.
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    if (type == QEvent::Wheel)
        return previewWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    if (type == QEvent::MouseButtonDblClick) {
        const bool onPicture = within(widget, ImageScrollBox_->viewport()) || within(widget, PGImage_);
        // Returning false lets the widget handle the double click itself, as the thumbnail grid
        // does with its own signal.
        if (!onPicture || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        toggleHideAllOnDoubleClick();
        return true;
    }
    return previewKey(*widget, *static_cast<QKeyEvent*>(event));
}

// A key is handled once, at the control it is sent to (the focused one, or
// the window when nothing has the focus), not again while it travels up.
bool MainWindow::previewKey(QWidget& receiver, QKeyEvent& event)
{
    QWidget* focus = focusWidget();
    // With keyPreview_ off, as while the about box is open, keys go to the controls untouched.
    if (&receiver != (focus ? focus : this) || !keyPreview_ || takesTyping(focus))
        return false;
    const int key = event.key();
    if (event.type() == QEvent::KeyPress) {
        // Only the first press is recorded, as repeats could carry other modifiers. If Ctrl+S is
        // pressed and Ctrl let go first, the release of S arrives without Ctrl, but the stored
        // value still has it.
        if (!event.isAutoRepeat())
            pressedWith_.insert(key, event.modifiers());
        if (handleKeyDown(key, event.modifiers()))
            return true;
        // Keys without text go on to the control. Tab does carry text, so it is named here to keep
        // moving the focus.
        if (event.text().isEmpty() || key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return false;
        handleKeyPress(event.text().front());
        // Consumed even when handleKeyPress() has no use for the character, so the focused control
        // does not react to it.
        return true;
    }
    // The modifiers the key was pressed with count, whichever is let go first.
    const Qt::KeyboardModifiers shift = pressedWith_.value(key, event.modifiers());
    // A held key repeats its release too; only the last one acts.
    if (event.isAutoRepeat())
        return keys::keyUpCommand(key, shift, keyState()).consumed;
    // Forgotten once read, so that the next press of this key starts with its own modifiers.
    pressedWith_.remove(key);
    return handleKeyUp(key, shift);
}

bool MainWindow::handleKeyUp(int key, Qt::KeyboardModifiers shift)
{
    // The table only decides; the command runs next, whether or not the key is reported as
    // consumed.
    const keys::KeyOutcome outcome = keys::keyUpCommand(key, shift, keyState());
    runKeyCommand(outcome, key, shift);
    return outcome.consumed;
}

void MainWindow::handleKeyPress(QChar key)
{
    // Empty for characters that stand for no scrolling, which are then ignored.
    if (const auto scroll = keys::digitScroll(key))
        ScrollImageBy(scroll->x(), scroll->y());
}

// Gathers the window's state into one value, so that keyUpCommand() can choose a command from its
// arguments.
keys::KeyState MainWindow::keyState() const
{
    keys::KeyState state;
    state.fullScreen = fullScreen_;
    state.keysGoToImages = KeysGoToImages();
    state.hideAll = hideAll_;
    state.slideshowRunning = slideshowRunning_;
    state.thumbnailViewOpen = fsThumbsOpen();
    state.folderMode = browseMode_ == 3;
    // A file whose picture is unavailable does not count as shown.
    state.fileShown = !currentFile_.isEmpty() && !pictureUnavailable_;
    state.loading = loading_;
    state.gifAnimating = gifAnimating();
    return state;
}

// In full screen the keys belong to the images whatever has the focus; otherwise the focus must
// lie in the grid or the image pane.
bool MainWindow::KeysGoToImages() const
{
    const QWidget* focus = focusWidget();
    return fullScreen_ || within(focus, ThumbGrid_) || within(focus, ImageScrollBox_);
}

void MainWindow::runNamedCommand(const char* name)
{
    // The menus are prepared first, so that the test below judges the state they leave and not an
    // earlier one.
    prepareImageMenu();
    prepareEditMenu();
    prepareViewMenu();
    QAction* command = action(QLatin1String(name));
    if (command && command->isEnabled() && command->isVisible())
        command->trigger();
}

void MainWindow::runKeyCommand(const keys::KeyOutcome& outcome, int key, Qt::KeyboardModifiers shift)
{
    // Commands with a button or menu item are triggered through it, so they obey its enabled
    // state; the switch handles the others.
    const auto named = std::find_if(std::begin(kNamedCommands), std::end(kNamedCommands),
                                    [&outcome](const NamedKeyCommand& entry) { return entry.command == outcome.command; });
    if (named != std::end(kNamedCommands)) {
        runNamedCommand(named->name);
        return;
    }
    switch (outcome.command) {
    case KeyCommand::CloseWindow:
        close();
        break;
    case KeyCommand::ScrollPicture:
        ScrollImageBy(outcome.scroll.x(), outcome.scroll.y());
        break;
    case KeyCommand::SelectAll:
        selectAllItems();
        break;
    case KeyCommand::ToggleStatusBar:
        toggleStatusBar();
        break;
    case KeyCommand::ToggleMainToolbar:
        toggleMainToolbar();
        break;
    case KeyCommand::ToggleMenuBar:
        toggleMenuBar();
        break;
    case KeyCommand::FinishNavigation:
        // The grid completes its move first, so that the status and the picture follow the final
        // position.
        ThumbGrid_->FinishNavigationKey(key, shift);
        updateSelectionStatus();
        ShowImage(true, false);
        break;
    case KeyCommand::ParentFolder:
        showParentFolder();
        break;
    case KeyCommand::LeaveThumbnailView:
        setFullScreenThumbnails(false);
        break;
    case KeyCommand::StopSlideshow:
        StopSlideshow();
        break;
    case KeyCommand::LeaveHideAll:
        setHideAll(false);
        break;
    // Both share the toggle, which closes open full-screen thumbnails before it leaves full
    // screen.
    case KeyCommand::LeaveFullScreen:
    case KeyCommand::ToggleFullScreen:
        toggleFullScreen();
        break;
    case KeyCommand::AskResetView:
        // Any answer but Yes leaves the settings as they are.
        if (ask(appCaption(), QStringLiteral("Are you sure you want to reset all your view settings?"),
                PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No)
            == PromptAnswer::Yes)
            resetViewOptions();
        break;
    case KeyCommand::MoveBy:
        MoveBy(outcome.step);
        ShowImage(true, true);
        break;
    case KeyCommand::FirstItem:
    case KeyCommand::LastItem:
        // An empty list has no first or last item. With five items, the last position is 4.
        if (!currentList()->isEmpty()) {
            SetCurrentPosition(outcome.command == KeyCommand::FirstItem ? 0 : currentList()->count() - 1);
            ShowImage(true, true);
        }
        break;
    case KeyCommand::ToggleHideAll:
        setHideAll(!hideAll_);
        break;
    case KeyCommand::RemoveFavourites:
        favourites_->removeSelectedEntries();
        break;
    case KeyCommand::LaunchEditor:
        launchFromButton(shift);
        break;
    case KeyCommand::ToggleFastLoading:
        toggleFastDisplay();
        break;
    case KeyCommand::CancelLoad:
        requestLoadCancel();
        break;
    case KeyCommand::ShowAgain:
        ShowImage(true, true);
        break;
    case KeyCommand::ZoomIn:
    case KeyCommand::ZoomOut:
        // Both zoom directions depend on the enabled state of this one button.
        if (action(QStringLiteral("btnzoomin"))->isEnabled())
            zoom(outcome.command == KeyCommand::ZoomIn ? ZoomRequest::StepIn : ZoomRequest::StepOut);
        break;
    case KeyCommand::RefreshFolders:
        reloadFolderTree();
        break;
    case KeyCommand::DelayDown:
    case KeyCommand::DelayUp:
        // The slider keeps the value within its own range, so no limit is tested here.
        DelayTrack_->setValue(DelayTrack_->value() + (outcome.command == KeyCommand::DelayUp ? 1 : -1));
        break;
    case KeyCommand::GifFaster:
    case KeyCommand::GifSlower:
        changeGifSpeed(outcome.command == KeyCommand::GifFaster);
        break;
    case KeyCommand::NextWindow:
        switchToNextWindow();
        break;
    case KeyCommand::CloseImageWindows:
        closeImageWindows();
        break;
    case KeyCommand::MinimiseAll:
        minimizeAll();
        break;
    default:
        break;
    }
}

// Backspace: up to the parent folder; in full screen its first picture is
// shown, or the notice that there is none.
void MainWindow::showParentFolder()
{
    QDir folder(folderTreePath());
    // An empty path would make QDir mean the current directory, so it is ruled out before cdUp().
    // That call fails at a root, and nothing changes then.
    if (folderTreePath().isEmpty() || !folder.cdUp())
        return;
    SetDirectory(folder.absolutePath(), true, !fullScreen_);
    if (!fullScreen_)
        return;
    if (currentList()->isEmpty()) {
        reportNoImagesLeft();
        return;
    }
    // The position must be set before ShowImage() is called, as the folder is a new one.
    SetCurrentPosition(0);
    ShowImage(true, true);
}

// Only a vertical turn counts; a horizontal one is left to the control.
bool MainWindow::previewWheel(int delta)
{
    if (delta == 0 || !keyPreview_ || !settings_.flag(Setting::UseMouseWheel))
        return false;
    // A running slideshow takes the wheel wherever the focus is, since the wheel then changes the
    // delay.
    if (!slideshowRunning_ && !KeysGoToImages())
        return false;
    const int steps = wheelSteps_.add(delta);
    // Two steps down give two calls with -1. A turn that makes no full step runs no call but is
    // still consumed.
    for (int step = 0; step < std::abs(steps); ++step)
        scrollByWheel(steps > 0 ? 1 : -1);
    return true;
}

// A positive direction lengthens the slideshow delay or goes to the previous picture; a negative
// one does the opposite.
void MainWindow::scrollByWheel(int direction)
{
    if (slideshowRunning_) {
        DelayTrack_->setValue(DelayTrack_->value() + (direction > 0 ? 1 : -1));
        return;
    }
    if (!KeysGoToImages())
        return;
    QAction* button = action(QLatin1String(direction > 0 ? "previousbtn" : "nextbtn"));
    if (button->isEnabled())
        button->trigger();
}

void MainWindow::toggleHideAllOnDoubleClick()
{
    // The next state comes from hideAll_ alone, so a double click in plain full screen adds
    // hide-all and does not leave it.
    setHideAll(!hideAll_);
}

void MainWindow::ScrollImageBy(int dx, int dy)
{
    QScrollBar* horizontal = ImageScrollBox_->horizontalScrollBar();
    QScrollBar* vertical = ImageScrollBox_->verticalScrollBar();
    // Scroll bars limit the value themselves: at 90 of 100, a dy of 40 stops at 100.
    vertical->setValue(vertical->value() + dy);
    horizontal->setValue(horizontal->value() + dx);
    // showReadyState() sets this flag, so the full repaint happens once, on the first scroll after
    // it.
    if (repaintOnFirstScroll_) {
        repaintOnFirstScroll_ = false;
        Image_->update();
    }
}

} // namespace quiv
