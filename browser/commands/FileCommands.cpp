// The main window's commands on files: deleting, renaming and the other
// commands over the selection, moving and copying, saving the shown picture.

#include "browser/commands/FileCommands.h"

#include "browser/commands/EmailCopies.h"
#include "browser/commands/Favourites.h"
#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "dialogs/editing/ConversionDialog.h"
#include "dialogs/files/OpenDirectoryRoutines.h"
#include "dialogs/files/RenameDialog.h"
#include "dialogs/files/OverwriteDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/desktop/ShellOperations.h"
#include "imaging/filedialogs/PreviewDialogs.h"
#include "platform/FileCopy.h"
#include "platform/FileIdentity.h"
#include "platform/Prompts.h"
#include "platform/SystemPath.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

namespace quiv {
namespace {

// The value browseMode() is compared with to tell the favourites list from a folder listing.
// Commands take their targets, ask their questions and relist differently in this mode.
constexpr int kFavouritesMode = 4;

PromptAnswer confirm(const QString& text, PromptButtons buttons, PromptAnswer fallback)
{
    return ask(appCaption(), text, PromptIcon::Question, buttons, fallback);
}

void warn(const QString& text)
{
    tell(appCaption(), text, PromptIcon::Warning);
}

// Blocks the thumbnail grid's drawing while a command changes its list and
// repaints it once the command has ended, however it ends.
class DrawingBlock {
public:
    // The grid is held by reference, so it must outlive the block.
    explicit DrawingBlock(ThumbnailGrid& grid) : grid_(grid) { grid_.BeginDrawingBlock(); }
    // Running this from the destructor covers early returns and exceptions as well, so a begun
    // block is not left open.
    ~DrawingBlock() { grid_.EndDrawingBlock(true, false); }
    // A copy would end the same block a second time, so copying is ruled out.
    DrawingBlock(const DrawingBlock&) = delete;
    DrawingBlock& operator=(const DrawingBlock&) = delete;

private:
    ThumbnailGrid& grid_;
};

} // namespace

FileCommands::FileCommands(MainWindow& window) : window_(window) {}

FileCommands::~FileCommands() = default;

// ---- Deleting one file --------------------------------------------------------

bool FileCommands::deleteFiles(const QString& path, bool confirmFirst, bool overwrite, DeleteMethod method)
{
    if (!FileExistsSafe(path)) {
        warn(QStringLiteral("Unable to locate the file, ") + path);
        return false;
    }
    // Read before any question, because a read-only file is asked about even when the caller wants
    // no confirmation, and its tag has to be cleared before removal.
    const bool readOnly = IsReadOnlyFile(path);
    if (confirmFirst || readOnly) {
        if (overwrite) {
            // With overwrite set, the question is about replacing the file. An empty answer means
            // skip or cancel, and the file stays.
            const std::optional<QString> target = askOverwrite(path);
            if (!target)
                return false;
            // A different path means the user gave the new file another name, so the old one is
            // kept. The result is still true because the caller may go on; the chosen name is in
            // flags_.overwriteTarget.
            if (*target != path)
                return true;
        } else if (!askDeleteQuestion(path, readOnly)) {
            return false;
        }
        // Done after the questions, so a refused deletion leaves the read-only tag as it was. If
        // the tag cannot be cleared, no removal is tried.
        if (readOnly && !ClearReadOnly(path)) {
            warn(QStringLiteral("Error encountered resetting the read-only tag on the file, ") + path);
            return false;
        }
    }
    return removeFile(path, overwrite, method);
}

// Only Yes and All delete; closing the question counts as No.
bool FileCommands::askDeleteQuestion(const QString& path, bool readOnly)
{
    QString text = QStringLiteral("Are you sure you want to delete the file, %1?").arg(displayedPath(path));
    if (readOnly)
        text += QStringLiteral("  This file is marked READ ONLY!");
    const PromptAnswer answer = confirm(text, PromptButtons::YesNoAll, PromptAnswer::Yes);
    if (answer == PromptAnswer::All)
        flags_.overwriteAll = true;
    return answer == PromptAnswer::Yes || answer == PromptAnswer::All;
}

bool FileCommands::removeFile(const QString& path, bool overwrite, DeleteMethod method)
{
    try {
        if (isSameFile(path, window_.currentFile_)) {
            // The picture being read from this file is given up first, so the
            // deletion is never reported before it has happened.
            window_.endLoadNow();
            window_.ClearImage();
        }
        // The trash is used when the caller asks for it and the user's setting allows it;
        // otherwise the file is removed directly.
        const bool toTrash = method == DeleteMethod::Trash && window_.settings().flag(Setting::MoveToRecycleBin);
        // The quiv:: qualifier is needed, since the member function of the same name would
        // otherwise hide the free one.
        const bool removed =
            toTrash ? ShellDeleteFiles({path}, true, false, true, false) : quiv::removeFile(path);
        // A reported success is not enough: the file must also be gone from disk before its
        // thumbnail is dropped and true is returned.
        if (!removed || FileExistsSafe(path)) {
            reportDeleteError(path, overwrite);
            return false;
        }
        window_.deleteThumbnail(path);
        return true;
    } catch (const std::exception&) {
        warn(QStringLiteral("Error during deletion"));
        return false;
    }
}

// Once the user answers All, errorMute silences further messages of this kind. deleteSelection,
// runFileAction and saveAsTo each reset it, so the silence does not carry over from one such
// command to the next.
void FileCommands::reportDeleteError(const QString& path, bool overwrite)
{
    if (flags_.errorMute)
        return;
    const QString text = QStringLiteral("Quiv Viewer encountered an error %1 the file, %2")
                             .arg(overwrite ? QStringLiteral("overwriting") : QStringLiteral("deleting or overwriting"),
                                  path);
    if (ask(appCaption(), text, PromptIcon::Warning, PromptButtons::OkAll, PromptAnswer::Ok) == PromptAnswer::All)
        flags_.errorMute = true;
}

// Returns the path to write to: the given path when it may be overwritten, a new one when the user
// renamed, or nothing when the file is to be left alone.
std::optional<QString> FileCommands::askOverwrite(const QString& path)
{
    const OverwriteDecision decision = promptOverwrite(path, flags_.overwriteSource, window_.settings());
    switch (decision.answer) {
    case OverwriteAnswer::OverwriteAll: flags_.overwriteAll = true; return path;
    case OverwriteAnswer::Overwrite: return path;
    case OverwriteAnswer::Renamed: flags_.overwriteTarget = decision.target; return decision.target;
    case OverwriteAnswer::Skip: return std::nullopt;
    // Skip and Cancel both return nothing; cancelAll is what tells them apart, marking that the
    // whole operation is to stop.
    case OverwriteAnswer::Cancel: flags_.cancelAll = true; return std::nullopt;
    }
    return std::nullopt;
}

// ---- Moving and copying one file ----------------------------------------------

bool FileCommands::MoveCopyFile(const QString& source, const QString& target, bool move, bool useShell)
{
    // Folders go to their own routines with Collision::Refuse and return here, so neither useShell
    // nor the Windows copy setting affects them.
    if (FolderExistsSafe(source))
        return move ? moveEntry(source, target, Collision::Refuse) : copyFolder(source, target, Collision::Refuse);
    const bool shell = useShell || window_.settings().flag(Setting::UseWindowsMoveCopy);
    // A copy returns here; the description is carried along for moves alone.
    if (!move)
        return shell ? ShellCopyFiles({source}, {target}, false, !useShell) : CopyFileChecked(source, target, false);
    const bool moved = shell ? ShellMoveFiles({source}, {target}, false, useShell) : MoveFileByCopy(source, target);
    // The description follows once the target exists and the source is gone. A move reported as
    // successful that left the source behind keeps the description with the source.
    if (moved && FileExistsSafe(target) && !FileExistsSafe(source))
        window_.descriptions().moveDescription(source, target);
    return moved;
}

// ---- The delete command --------------------------------------------------------

void FileCommands::deleteSelection()
{
    flags_.errorMute = false;
    // In full screen a missing file is reported, while in the normal window the command ends
    // silently.
    if (window_.fullScreen_ && window_.currentFile_.isEmpty()) {
        tell(appCaption(), QStringLiteral("There is no file currently selected"));
        return;
    }
    if (window_.currentFile_.isEmpty())
        return;
    // Declared before the drawing block, so on leaving, drawing resumes first and the busy state
    // ends after it.
    BusyGuard busy(window_);
    DrawingBlock block(*window_.ThumbGrid());
    window_.rememberListPosition(true);
    const QStringList files = deletionTargets();
    if (window_.loading()) {
        // The files are the ones selected now; they are deleted once the
        // running load, which the busy state has asked to stop, has ended.
        deferredTargets_ = files;
        window_.idle().requestDeferredDelete();
        // The busy state must last until the postponed deletion has run, so this guard gives it up
        // here and runDeferredDelete leaves it.
        busy.handOver();
        return;
    }
    deleteTargets(files);
}

void FileCommands::runDeferredDelete()
{
    // The stored list is emptied as it is taken, so a second call would find nothing to delete.
    const QStringList files = std::exchange(deferredTargets_, {});
    DrawingBlock block(*window_.ThumbGrid());
    deleteTargets(files);
    window_.leaveBusyState();
}

QStringList FileCommands::deletionTargets() const
{
    const BrowseList* list = window_.currentList();
    // A folder listing with fewer than two selected entries, and full screen in either mode, work
    // on the current file. Favourites mode uses the selection alone, so with nothing selected
    // there the result is empty and nothing is deleted.
    if (window_.fullScreen_ || (window_.browseMode() != kFavouritesMode && list->selectedCount() < 2))
        return {window_.currentFile_};
    QStringList files;
    for (int index : list->selectedIndexes())
        files << list->item(index);
    return files;
}

// Asks one question for the whole command. With the setting on, three files in a folder give one
// question here and none per file; a single folder file gives none here and one in deleteFiles; a
// single favourite is asked about here. Read-only files are still asked about one by one in
// deleteFiles.
bool FileCommands::confirmDeletion(const QStringList& files) const
{
    if (!window_.settings().flag(Setting::ConfirmDeleteFile))
        return true;
    const bool favourites = window_.browseMode() == kFavouritesMode;
    if (!favourites && files.size() < 2)
        return true; // deleteFiles asks about the one file
    const QString text = files.size() == 1
                             ? QStringLiteral("Are you sure you want to delete the file, ") + files.front()
                                   + QLatin1Char('?')
                             : QStringLiteral("Are you sure you want to delete these %1 files?").arg(files.size());
    if (favourites)
        return confirm(text, PromptButtons::OkCancel, PromptAnswer::Ok) == PromptAnswer::Ok;
    return confirm(text, PromptButtons::YesNo, PromptAnswer::Yes) == PromptAnswer::Yes;
}

void FileCommands::deleteTargets(const QStringList& files)
{
    const bool favourites = window_.browseMode() == kFavouritesMode;
    bool anythingDeleted = false;
    if (!files.isEmpty() && confirmDeletion(files)) {
        // True just for the single folder file that confirmDeletion let through unasked, so the
        // same file is not confirmed twice.
        const bool askEach = !favourites && files.size() == 1 && window_.settings().flag(Setting::ConfirmDeleteFile);
        const bool progressWindow = !window_.settings().flag(Setting::MoveToRecycleBin);
        int done = 0;
        for (const QString& file : files) {
            // The file being deleted becomes the current one, so removeFile sees it as the shown
            // picture and gives up the load and image before deleting.
            window_.currentFile_ = file;
            ++done;
            if (files.size() > 1)
                window_.showProgressState(true, progressWindow, done, int(files.size()),
                                     QStringLiteral("Deleting the file, ") + QFileInfo(file).fileName());
            deleteOne(file, askEach, anythingDeleted);
        }
    }
    // Reached after a refused confirmation too, so the progress display is cleared on every normal
    // way out.
    window_.showProgressState(false, false, 0, 0, QString());
    if (!favourites)
        window_.relistFolder(true);
    // When nothing was deleted the shown picture and its changed state stay as they are.
    if (!anythingDeleted)
        return;
    window_.UpdateThumbGrid();
    window_.clearCurrentListFile();
    window_.restoreListPosition();
    // The unsaved changes belonged to a picture that is no longer current. The mark is cleared
    // before the next picture is shown.
    window_.SetImageChanged(false);
    if (window_.hasListItems(false))
        window_.ShowImage(true, true);
}

// Deletes one file of the command; in Favorites mode its entry goes with it.
void FileCommands::deleteOne(const QString& file, bool askFirst, bool& anythingDeleted)
{
    // A file that was refused or failed leaves anythingDeleted untouched, so an earlier success in
    // the same command still counts.
    if (!deleteFiles(file, askFirst, false, DeleteMethod::Trash))
        return;
    anythingDeleted = true;
    // The file has no new place, so the target path is empty.
    window_.descriptions().moveDescription(file, QString());
    if (window_.browseMode() == kFavouritesMode) {
        BrowseList* list = window_.favouriteFilesList();
        // In full screen the position comes from the full-screen view, otherwise the entry is
        // looked up by its path.
        const int index = window_.fullScreen_ ? window_.fullScreenIndex() : list->indexOf(file);
        // The entry is removed only if it still names the deleted file, so a position that no
        // longer matches cannot take out another favourite.
        if (list->item(index) == file) {
            list->removeAt(index);
            window_.favourites().markChanged();
        }
    }
}

// ---- The command loop over the selection ----------------------------------------

void FileCommands::runFileAction(FileAction action)
{
    const QString progressText = action == FileAction::Description       ? QStringLiteral("Adding a description to the file, ")
                                 : action == FileAction::AddToFavourites ? QStringLiteral("Adding File to Favorites: ")
                                                                         : QString();
    // Answers given to an earlier command must not decide questions in this one.
    flags_.overwriteAll = false;
    if (action != FileAction::Drag)
        window_.rememberListPosition(false);
    flags_.errorMute = false;
    const bool something = window_.fullScreen_ ? !window_.currentFile_.isEmpty() : window_.hasListItems(true);
    if (!something) {
        tell(appCaption(), QStringLiteral("There are no images selected"));
        return;
    }
    // Optional, so that adding to the favourites can run without the busy state and the others can
    // end it before the e-mail step.
    std::optional<BusyGuard> busy;
    if (action != FileAction::AddToFavourites)
        busy.emplace(window_);
    // Renaming waits for a running load to end. Nothing has been collected or asked yet, so
    // runDeferredRename can simply start the whole command again.
    if (action == FileAction::Rename && window_.loading()) {
        window_.idle().requestDeferredRename();
        busy->handOver();
        return;
    }
    // Both actions work on the file on disk, so pending changes are offered for saving first. The
    // changed mark is cleared whatever the answer.
    if ((action == FileAction::Rename || action == FileAction::Launch) && window_.imageChanged()) {
        window_.AskSaveChanges();
        window_.SetImageChanged(false);
    }
    DrawingBlock block(*window_.ThumbGrid());
    // The paths gathered by runAction are used after the loop, so leftovers from an earlier drag
    // or e-mail have to go first.
    if (action == FileAction::Drag || action == FileAction::Email)
        collected_.clear();
    // One dialog serves the whole selection, which lets a batch choice made for one file apply to
    // the following ones. renameDialog_ only borrows it; this local pointer owns it.
    std::unique_ptr<RenameDialog> rename;
    if (action == FileAction::Rename) {
        rename = std::make_unique<RenameDialog>(window_, &window_);
        renameDialog_ = rename.get();
        if (window_.settings().flag(Setting::WarningRename)
            && window_.settings().flag(Setting::AdvancedFunctionsAvailable)) {
            const bool again = window_.showReminderWarning(
                QStringLiteral("Batch Renaming"),
                QStringLiteral("You can perform batch renaming by selecting multiple files and then selecting the "
                               "'Batch Rename' tab of the Rename dialog"),
                true);
            window_.settings().setFlag(Setting::WarningRename, !again);
        }
    }
    try {
        WaitCursor cursor;
        runOverSelection(action, progressText);
    } catch (const std::exception&) {
        warn(QStringLiteral("An error was encountered!"));
    }
    window_.showProgressState(false, false, 0, 0, QString());
    // The busy state ends before the collected files are sent.
    busy.reset();
    // storeDescription reads this text for every file of the loop, so it is cleared only after the
    // loop has finished.
    window_.sharedResult_.clear();
    if (action == FileAction::Email)
        sendCollectedEmail();
    finishLoop(action);
    // The dialog is destroyed when this method returns, so the borrowed pointer must not outlive
    // it.
    renameDialog_ = nullptr;
}

void FileCommands::runOverSelection(FileAction action, const QString& progressText)
{
    const bool favourites = window_.browseMode() == kFavouritesMode;
    BrowseList* list = window_.currentList();
    // Full screen handles the one shown file, whatever is selected in the list. The relisting that
    // follows is left out for favourites and for actions that do not change the folder's contents.
    if (window_.fullScreen_) {
        if (favourites)
            processedFavourite_ = window_.fullScreenIndex();
        runAction(action, false, 1);
        if (!favourites && action != FileAction::AddToFavourites && action != FileAction::Launch)
            window_.relistFolder(true);
        window_.UpdateThumbGrid();
        return;
    }
    QList<int> selected = list->selectedIndexes();
    // With one entry or none selected in a folder, the list's current entry is used rather than
    // the selection.
    if (!favourites && selected.size() < 2) {
        window_.currentFile_ = list->item(list->currentIndex());
        runAction(action, false, 1);
        return;
    }
    // In favourites mode an empty selection falls back to the current entry, if there is one.
    if (favourites && selected.isEmpty() && list->currentIndex() >= 0)
        selected = {list->currentIndex()};
    // All paths are read before the first action runs, because an action may change the list and
    // shift what an index refers to.
    const QStringList files = [&] {
        QStringList paths;
        for (int index : selected)
            paths << list->item(index);
        return paths;
    }();
    const bool multiple = files.size() > 1;
    for (int position = 0; position < files.size(); ++position) {
        const QString& file = files[position];
        window_.currentFile_ = file;
        // Records which favourites entry is being handled; selected and files run in parallel, so
        // the same position serves both.
        if (favourites)
            processedFavourite_ = selected[position];
        // A false result, such as a cancelled rename or launch, ends the loop; files already
        // handled stay as they are.
        if (!runAction(action, multiple, position + 1))
            break;
        // Only descriptions and added favourites have a progress text, so other actions show no
        // progress here.
        if (multiple && !progressText.isEmpty())
            window_.showProgressState(true, true, position + 1, int(files.size()), progressText + QFileInfo(file).fileName());
    }
}

// A failure is reported here and goes no further, so finishLoop still runs afterwards.
void FileCommands::sendCollectedEmail()
{
    try {
        sendFilesOfEmailCommand(window_, collected_);
    } catch (const std::exception&) {
        warn(QStringLiteral("Your e-mail was not sent!"));
    }
}

void FileCommands::finishLoop(FileAction action)
{
    if (action == FileAction::Rename) {
        // Renamed files need a fresh folder listing; the favourites list does not come from a
        // folder and is left alone.
        if (window_.browseMode() != kFavouritesMode)
            window_.relistFolder(true);
        window_.restoreListPosition();
        if (window_.hasListItems(false))
            window_.ShowImage(true, true);
    }
    window_.UpdateThumbGrid();
}

// Carries out the action on window_.currentFile_, which the caller must set first. True means the
// loop may go on to the next file; position counts from 1.
bool FileCommands::runAction(FileAction action, bool multiple, int position)
{
    switch (action) {
    case FileAction::Rename: return renameCurrent(multiple);
    case FileAction::Launch: return launchCurrent(position);
    case FileAction::Drag:
    case FileAction::Email: collected_ << window_.currentFile_; return true;
    case FileAction::Description:
        window_.descriptions().storeDescription(window_.currentFile_, window_.sharedResult_);
        return true;
    case FileAction::AddToFavourites: addCurrentToFavourites(); return true;
    }
    return true;
}

bool FileCommands::renameCurrent(bool multiple)
{
    RenameDialog& dialog = *renameDialog_;
    dialog.SetBatchMode(multiple);
    // With the batch box ticked, the file is renamed without opening the dialog. For three files,
    // ticking it during the first leaves the second and third to pass through here unasked.
    if (dialog.batchRenameCheckBox()->isChecked()) {
        dialog.proposeCurrentName();
        dialog.renameCurrentFile();
    } else {
        dialog.exec();
    }
    // Cancelling stops the loop when several files are selected. For a single file the result is
    // true either way, as nothing follows it.
    return !(multiple && dialog.result() == QDialog::Rejected);
}

bool FileCommands::launchCurrent(int position)
{
    // Asked once, before the fifth file. With ten files selected, four have been launched by then,
    // and Cancel leaves the remaining six unopened.
    if (position == 5
        && confirm(QStringLiteral("Are you sure you wish to continue launching these files into your editor?"),
                   PromptButtons::OkCancel, PromptAnswer::Ok)
               == PromptAnswer::Cancel)
        return false;
    // The file dialog is passed as a callback, so it appears only if openInImageEditor calls for a
    // program.
    return openInImageEditor(window_.currentFile_, window_.settings(), [this] {
        return QFileDialog::getOpenFileName(&window_, QStringLiteral("Select External Viewing Program"));
    });
}

void FileCommands::addCurrentToFavourites()
{
    // The file comes from the favourites list itself, and adding it again would move its entry to
    // the end.
    if (window_.browseMode() == kFavouritesMode)
        return;
    window_.favourites().addFile(window_.currentFile_);
}

void FileCommands::runDeferredRename()
{
    // Leaves the busy state handed over by runFileAction, because the restarted command enters its
    // own.
    window_.leaveBusyState();
    runFileAction(FileAction::Rename);
}

// ---- Saving the shown picture ------------------------------------------------------

void FileCommands::saveShownPicture()
{
    if (window_.loading() || window_.pictureUnavailable() || window_.currentFile_.isEmpty())
        return;
    BusyGuard busy(window_);
    const QString file = window_.currentFile_;
    if (!MainWindow::isSupportedFormat(file, true)) {
        // A format the viewer cannot write goes to a new name or format.
        if (window_.offerConversion(QString()))
            window_.SetImageChanged(false);
        return;
    }
    // Cached thumbnails are invalidated before the file is rewritten; deleteThumbnail follows only
    // when the save went through.
    window_.thumbnails().InvalidateThumb(ThumbnailProvider::BothCaches, file);
    if (!window_.offerConversion(file))
        return;
    window_.SetImageChanged(false);
    window_.deleteThumbnail(file);
}

void FileCommands::saveShownPictureAs()
{
    if (window_.loading() || window_.pictureUnavailable() || window_.currentFile_.isEmpty())
        return;
    ImageSaveDialog dialog(&window_);
    // saveAsTo asks about overwriting itself, with the choice of another name, so the file dialog
    // must not ask as well.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.SetFileName(window_.currentFile_);
    if (dialog.Execute())
        saveAsTo(dialog.FileName());
}

bool FileCommands::saveAsTo(const QString& chosen)
{
    // Checked again here, so this method keeps to the same conditions when called without the
    // dialog.
    if (window_.loading() || window_.pictureUnavailable() || window_.currentFile_.isEmpty())
        return false;
    window_.rememberListPosition(false);
    BusyGuard busy(window_);
    flags_.errorMute = false;
    if (!MainWindow::isSupportedFormat(chosen, true)) {
        warn(QStringLiteral("You have not entered a valid filename or you are attempting to save to an image format "
                            "that is not supported!  Please enter a new name."));
        return false;
    }
    QString target = chosen;
    // Saving onto the shown file needs no overwrite question, and the path already in use is kept
    // even if the chosen one is spelled differently.
    if (isSameFile(chosen, window_.currentFile_)) {
        target = window_.currentFile_;
    } else if (FileExistsSafe(chosen)) {
        // The overwrite question reads the source name from flags_, so both names are set before
        // asking.
        flags_.overwriteTarget = chosen;
        flags_.overwriteSource = QFileInfo(chosen).fileName();
        const std::optional<QString> answer = askOverwrite(chosen);
        if (!answer)
            return false;
        // Either the chosen path or the new name the user gave in the question.
        target = *answer;
    }
    if (!window_.copyPictureToGraphic(window_.workingImage_)) {
        warn(QStringLiteral("Error converting this file into an saveable format"));
        return false;
    }
    const bool saved = ConversionDialog::saveWorkingImage(window_, target);
    // The working copy is released whether or not the save succeeded.
    window_.workingImage_.reset();
    if (!saved)
        return false;
    window_.SetImageChanged(false);
    // The thumbnail of the target goes before the folder is listed again, since it may show what
    // the file held before.
    window_.deleteThumbnail(target);
    window_.relistFolder(true);
    window_.restoreListPosition();
    return true;
}

} // namespace quiv
