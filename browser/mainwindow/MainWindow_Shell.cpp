// Shell integration of the main window: the first-run and uninstall tasks, a second start's hand-over, the tool launcher frame, the description command, the stop button and the markers around a description.

#include "browser/mainwindow/MainWindow.h"

#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/CommandLine.h"
#include "browser/windows/AutoPlay.h"
#include "browser/windows/DesktopUninstall.h"
#include "dialogs/widgets/InputDialog.h"
#include "dialogs/output/SendToShortcut.h"
#include "dialogs/settings/AssociationsDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "platform/FileAssociations.h"
#include "platform/Prompts.h"

#include <QApplication>

#include <utility>

namespace quiv {

namespace {

// Connects the main window with the desktop around it and holds a few commands that reach across
// its other parts. First-run tasks depend on firstRunOfVersion_, so loadUserSettings has to come
// before them. A second start brings this window forward and passes on its first argument, and the
// stop button picks its action from what is running at that moment. Text for a multi-file
// description travels to the file action in sharedResult_, with the marker below standing for a
// cancelled prompt.
const QString kDescriptionCancelled = QStringLiteral("ZZZCANCEL");

} // namespace

// Runs a tool with the window held busy and turns a std::exception from it into a message. The
// guard is released on either path, and after the message has been closed.
void MainWindow::runToolDialog(const QString& failureText, PromptIcon icon, const std::function<void()>& tool)
{
    const BusyGuard busy(*this);
    try {
        tool();
    } catch (const std::exception&) {
        tell(appCaption(), failureText, icon);
    }
}

// The favourites-list type is registered at every first run of a version;
// the rest only when the program is installed, not run from a removable medium.
void MainWindow::registerFavouritesListType()
{
    if (firstRunOfVersion_)
        FileAssociations(folders_.programFile()).registerFavouritesType();
}

void MainWindow::runFirstRunTasks()
{
    // A run from a removable medium stops here, so neither the AutoPlay entry nor the Send To
    // shortcut is made to point at a drive that may be gone later.
    if (!firstRunOfVersion_ || IsRunningFromRemovableMedia())
        return;
    installAutoPlayEntry(folders_.programFile());
    if (start_.askAssociationsOnFirstRun) {
        AssociationsDialog associations(folders_.programFile(), &settings_, this);
        associations.exec();
    }
    createSendToShortcut(folders_.programFile());
}

// An uninstall start gives every file type back to the handler it had before
// and removes what this program put into the desktop.
void MainWindow::uninstallShellIntegration()
{
    if (const auto error = uninstallFromDesktop(start_.programFile))
        tell(appCaption(), *error, PromptIcon::Warning);
}

void MainWindow::openSecondStartArguments(const QStringList& arguments)
{
    // Raising alone does not restore a minimised window, so that is done first. The window comes
    // forward even when no arguments follow.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (arguments.isEmpty())
        return;
    const QString first = arguments.first();
    // Tested before the modal check below, so a camera start is handed to idle_ even while a
    // dialog is open.
    if (const auto device = isCameraParam(first)) {
        idle_->setCameraDevice(*device);
        return;
    }
    // A file is not opened underneath a modal dialog, nor when it does not exist; in both cases
    // the request is dropped without a message.
    if (QApplication::activeModalWidget() || !FileExistsSafe(first))
        return;
    try {
        showFileInItsFolder(first);
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("An image was launched but cannot be displayed"), PromptIcon::Warning);
    }
}

// With Ctrl, the load is ended at once and the view goes back to its defaults. Otherwise one thing
// is dealt with, in this order: a running load, a playing animation, or, with no slideshow
// running, a fresh display of the current picture. A slideshow is stopped in every case.
void MainWindow::stopLoadOrReset(Qt::KeyboardModifiers shift)
{
    if (shift & Qt::ControlModifier) {
        endLoadNow();
        // Cleared before resetViewOptions, which would otherwise request the cancelling of a load
        // that has already been ended.
        loading_ = false;
        showReadyState(false);
        resetViewOptions();
    } else if (loading_) {
        requestLoadCancel();
    } else if (gifAnimating()) {
        stopGifAnimation();
    } else if (!slideshowRunning_) {
        ShowImage(true, true);
    }
    StopSlideshow();
}

QString MainWindow::askForText(const QString& caption, const QString& prompt, const QString& initialText,
                                 const QString& cancelText, int maxLength)
{
    // The quiv:: prefix is needed: without it the name would find this member function, which
    // would call itself without end.
    return quiv::askForText(caption, prompt, initialText, cancelText, maxLength);
}

QString MainWindow::stripDescriptionMarkers(const QString& text)
{
    return DescriptionStore::stripDescriptionMarkers(text);
}

void MainWindow::editFileDescription()
{
    // Full screen counts as one file whatever is selected in the list, so the description is then
    // edited in the file information.
    const int selected = fullScreen_ ? 1 : currentList()->selectedCount();
    if (selected <= 1) {
        // Set before the information is shown, so that it is already there when
        // takeDescriptionFocusRequest is called for it.
        descriptionFocusRequest_ = true;
        showFileInfo();
        return;
    }
    sharedResult_ = askForText(QStringLiteral("Image Description"),
                                   QStringLiteral("What description would you like to assign to the ")
                                       + QString::number(selected)
                                       + QStringLiteral(" selected files?  Note:  Any existing description on any "
                                                        "of these files will be removed!"),
                                   readFileDescription(currentFile_), kDescriptionCancelled, -1);
    // A cancelled prompt needs its own marker because an empty answer has a meaning: it removes
    // the descriptions, after the question below.
    if (sharedResult_ == kDescriptionCancelled)
        return;
    if (sharedResult_.isEmpty()
        && ask(appCaption(), QStringLiteral("Are you sure you want to remove the Image Description from all selected files?"),
               PromptIcon::Question, PromptButtons::OkCancel, PromptAnswer::Ok)
               != PromptAnswer::Ok)
        return;
    try {
        runFileAction(FileAction::Description);
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("An error was encountered adding descriptions to the selected files"),
             PromptIcon::Warning);
    }
    // Cleared after success and failure alike, so the text is not left for a later user of the
    // shared member.
    sharedResult_.clear();
}

bool MainWindow::takeDescriptionFocusRequest()
{
    // Reading the request also clears it, so one request moves the focus only once.
    return std::exchange(descriptionFocusRequest_, false);
}

} // namespace quiv
