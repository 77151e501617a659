// The main window's drag and drop: files and folders dragged out of the grid and the folder tree, and the three drop targets.
#include "browser/commands/DragDrop.h"

#include "browser/commands/Favourites.h"
#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "dialogs/files/OpenDirectoryRoutines.h"
#include "dialogs/files/OverwriteDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "platform/FileCopy.h"
#include "platform/FileIdentity.h"
#include "platform/Prompts.h"
#include "platform/SystemPath.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <cstdlib>
#include <exception>

#include <sys/stat.h>

namespace quiv {
namespace {

constexpr int kFolderMode = 3;
constexpr int kFavouritesMode = 4;
// How far the pointer travels from the press before a drag starts.
constexpr int kDragDistance = 10;
// How near the grid's top or bottom edge the pointer scrolls the favourites.
constexpr int kScrollMargin = 20;

void warn(const QString& text)
{
    tell(appCaption(), text, PromptIcon::Warning);
}

bool okCancel(const QString& text, PromptIcon icon)
{
    return ask(appCaption(), text, icon, PromptButtons::OkCancel, PromptAnswer::Ok) == PromptAnswer::Ok;
}

// lstat does not follow links, so a link whose target is gone still counts as an entry and still
// leads to the overwrite question.
bool entryExists(const QString& path)
{
    struct stat info {};
    return ::lstat(systemPath(path).constData(), &info) == 0;
}

// A symbolic link to a folder gives false here, so a drop handles the link as a single entry
// rather than as a directory.
bool isRealFolder(const QString& path)
{
    struct stat info {};
    return ::lstat(systemPath(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// False also when either identity cannot be read, for instance before any drop origin is known;
// the caller then keeps the action it was offered.
bool onOneFileSystem(const QString& first, const QString& second)
{
    const auto a = fileIdentity(first);
    const auto b = fileIdentity(second);
    return a && b && a->device == b->device;
}

QString nameOf(const QString& path)
{
    return ExtractFinalPath(path);
}

} // namespace

DragDrop::DragDrop(MainWindow& window) : window_(window)
{
    // The window is the timer's parent and deletes it. The tick handler captures this object,
    // which therefore has to exist as long as the timer can fire.
    tmrscroll_ = new QTimer(&window);
    tmrscroll_->setObjectName(QStringLiteral("tmrscroll"));
    tmrscroll_->setInterval(100);
    QObject::connect(tmrscroll_, &QTimer::timeout, &window, [this] { scrollGridStep(); });
    setupTargets();
}

// Only installs the handlers and the allowed actions; the targets accept nothing until
// SetDropTargets registers them on their widgets.
void DragDrop::setupTargets()
{
    const auto effect = [this](Qt::KeyboardModifiers keys, Qt::DropAction& chosen) {
        chooseGridDropEffect(keys, chosen);
    };
    DrpDirectory_.setDragTypes(Qt::CopyAction | Qt::MoveAction);
    // The tree shares the grid's start and effect handlers: the start handler records the origin
    // that the effect depends on and the folder that leaveTree puts back.
    DrpDirectory_.setEvents({[this](const QStringList& files) { startDragOverGrid(files); },
                             [this](QPoint point) { dragOverTree(point); },
                             [this] { leaveTree(); },
                             [this](Qt::DropAction type, QPoint point) { return dropOnTree(type, point); },
                             effect});
    DrpForm_.setDragTypes(Qt::CopyAction);
    DrpForm_.setReadOnEnter(false);
    // Hovering over the window needs no reaction, so the drop handler is the only one filled in.
    DrpForm_.setEvents({{}, {}, {}, [this](Qt::DropAction, QPoint) { return dropOnWindow(); }, {}});
    switchGridTarget();
}

// Reads the browse mode once, at the time of the call, so it has to run again after a mode change
// for the drop handler and the allowed actions to match.
void DragDrop::switchGridTarget()
{
    const auto effect = [this](Qt::KeyboardModifiers keys, Qt::DropAction& chosen) {
        chooseGridDropEffect(keys, chosen);
    };
    const bool favourites = window_.browseMode() == kFavouritesMode;
    // The favourites take copies, shown as links: nothing is moved into them.
    DrpFiles_.setDragTypes(favourites ? Qt::CopyAction | Qt::LinkAction : Qt::CopyAction | Qt::MoveAction);
    FileDropTarget::Events events{[this](const QStringList& files) { startDragOverGrid(files); },
                                  [this](QPoint point) { dragOverGrid(point); }, [this] { leaveGrid(); },
                                  {}, effect};
    if (favourites)
        events.drop = [this](Qt::DropAction type, QPoint point) { return dropIntoFavourites(type, point); };
    else
        events.drop = [this](Qt::DropAction type, QPoint point) { return dropOnGrid(type, point); };
    DrpFiles_.setEvents(std::move(events));
}

// Unregisters before it registers, so passing true for both renews all three registrations. The
// grid and the tree register their viewports, whose coordinates indexAt and the edge scrolling
// work in.
void DragDrop::SetDropTargets(bool registerTargets, bool unregisterTargets)
{
    if (unregisterTargets) {
        DrpFiles_.unregister();
        DrpDirectory_.unregister();
        DrpForm_.unregister();
    }
    if (!registerTargets)
        return;
    DrpForm_.registerOn(&window_);
    DrpFiles_.registerOn(window_.ThumbGrid()->viewport());
    DrpDirectory_.registerOn(window_.DirBox()->viewport());
}

// ---- Dragging out -------------------------------------------------------------------

void DragDrop::notePressInGrid(QPoint position)
{
    // The press is the point from which dragStarts measures. In the favourites it also sets a
    // flag, so that dropping the user's own favourites back among them asks no question.
    pressPoint_ = position;
    if (window_.browseMode() == kFavouritesMode)
        favouritesPress_ = true;
}

void DragDrop::notePressInTree(QPoint position)
{
    pressPoint_ = position;
}

void DragDrop::mouseReleased()
{
    // A negative x stands for "no button pressed"; dragStarts tests it before it measures any
    // distance.
    pressPoint_ = QPoint(-1, -1);
    favouritesPress_ = false;
    tmrscroll_->stop();
}

// Either axis alone is enough. After a press at (100, 100), a move to (109, 109) starts nothing,
// while (110, 100) starts a drag.
bool DragDrop::dragStarts(QPoint position) const
{
    return pressPoint_.x() >= 0
           && (std::abs(position.x() - pressPoint_.x()) >= kDragDistance
               || std::abs(position.y() - pressPoint_.y()) >= kDragDistance);
}

void DragDrop::startGridDragOnMove(Qt::MouseButtons buttons, QPoint position)
{
    window_.rememberListPosition(false);
    // Until the drag begins, each move offers all three actions again. One of the two buttons is
    // enough here, even with others held, unlike in the tree.
    if (!(buttons & (Qt::LeftButton | Qt::RightButton)) || !dragStarts(position)) {
        DropSource1_.setDragTypes(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        return;
    }
    if (window_.loading())
        window_.endLoadNow();
    // Full screen drags the current file; otherwise the selection counts, and an empty selection
    // starts no drag.
    const bool something = window_.fullScreen() ? !window_.getCurrentListFile().isEmpty()
                                                : window_.currentList()->selectedCount() > 0;
    if (something)
        runFileDrag();
}

// Collects the files, runs the drag and then brings the listing up to date. The file command
// leaves its result in collectedFiles(), so it has to run before the list is copied to the drag
// source.
void DragDrop::runFileDrag()
{
    try {
        const bool favourites = window_.browseMode() == kFavouritesMode;
        DropSource1_.files().clear();
        window_.runFileAction(FileAction::Drag);
        DropSource1_.files() = window_.fileCommands().collectedFiles();
        // Remembered so that only targets that were registered before the drag are registered
        // again after it. In folder mode the grid is switched off meanwhile, so files cannot land
        // on the listing they came from; in the favourites it stays on, because dropping there
        // reorders them.
        const bool gridTarget = DrpFiles_.registered();
        const bool formTarget = DrpForm_.registered();
        if (!favourites)
            DrpFiles_.unregister();
        DrpForm_.unregister();
        // Set only around execute(). A drop handler that runs during this time learns from it,
        // through toldToSource, that the source is this program.
        ownDrag_ = true;
        const Qt::DropAction result = DropSource1_.execute(window_.ThumbGrid());
        ownDrag_ = false;
        if (formTarget)
            DrpForm_.registerOn(&window_);
        if (!favourites && gridTarget)
            DrpFiles_.registerOn(window_.ThumbGrid()->viewport());
        // Clears the old press point, so the next mouse move cannot start a second drag from it.
        mouseReleased();
        endDrag();
        if (favourites || window_.browseMode() != kFolderMode)
            return;
        // A cancelled or refused drag reports none of these actions and leaves the listing as it
        // is.
        if (result != Qt::MoveAction && result != Qt::LinkAction && result != Qt::CopyAction)
            return;
        window_.relistFolder(true);
        window_.restoreListPosition();
        // Told once the listing has shown its first picture.
        if (result == Qt::MoveAction)
            window_.fileLabel()->setText(QStringLiteral("Moved successfully"));
        else if (result == Qt::LinkAction)
            window_.fileLabel()->setText(QStringLiteral("Link created"));
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("Error transferring files."));
    }
}

void DragDrop::startTreeDragOnMove(Qt::MouseButtons buttons, QPoint position)
{
    // Exactly one button, left or right, may be held; both together start no drag.
    if ((buttons != Qt::LeftButton && buttons != Qt::RightButton) || !dragStarts(position))
        return;
    if (window_.folderTreePath().isEmpty())
        return;
    runFolderDrag();
}

void DragDrop::runFolderDrag()
{
    DropSource1_.files() = {window_.folderTreePath()};
    // Only the window target is switched off. The grid and the tree stay available, so a folder
    // can be dropped into the listing or onto another folder.
    const bool formTarget = DrpForm_.registered();
    DrpForm_.unregister();
    ownDrag_ = true;
    const Qt::DropAction result = DropSource1_.execute(window_.DirBox());
    ownDrag_ = false;
    if (formTarget)
        DrpForm_.registerOn(&window_);
    mouseReleased();
    endDrag();
    // Any other result, such as a cancelled drag, gives an empty text and so neither a tree
    // refresh nor a message.
    const QString text = result == Qt::CopyAction   ? QStringLiteral("Copied successfully")
                         : result == Qt::MoveAction ? QStringLiteral("Moved successfully")
                         : result == Qt::LinkAction ? QStringLiteral("Link created successfully")
                                                    : QString();
    if (text.isEmpty())
        return;
    window_.idle().requestTreeRefresh();
    window_.fileLabel()->setText(text);
}

void DragDrop::stopEdgeScrolling()
{
    tmrscroll_->stop();
}

// One timer tick moves the grid by one row, up or down by the sign of scrollStep_. The timer stops
// at the first or last row, and also when the top row did not change, as when the last page is
// already in view.
void DragDrop::scrollGridStep()
{
    ThumbnailGrid* grid = window_.ThumbGrid();
    const int top = grid->topRow();
    const bool canMove = scrollStep_ < 0 ? top > 0 : top < grid->rowCount() - 1;
    if (canMove)
        grid->ScrollToRow(top + scrollStep_);
    if (!canMove || grid->topRow() == top)
        tmrscroll_->stop();
}

// Forgetting the remembered folder means that a later leaveTree keeps the tree where it is.
void DragDrop::endDrag()
{
    tmrscroll_->stop();
    rememberedTreeFolder_.clear();
}

// ---- Drop targets -----------------------------------------------------------------------

void DragDrop::startDragOverGrid(const QStringList& files)
{
    // The first file alone stands for the whole drag when the file systems are compared.
    if (!files.isEmpty())
        dropOrigin_ = files.first();
    // Hovering over the tree changes its current folder; this is the one to return to if the drag
    // leaves without a drop.
    if (window_.browseMode() == kFolderMode)
        rememberedTreeFolder_ = window_.folderTreePath();
}

// The effect comes in with the offered action and is changed only for the two cases here. With
// Shift or Control held, or across file systems, it stays as offered.
void DragDrop::chooseGridDropEffect(Qt::KeyboardModifiers keys, Qt::DropAction& effect) const
{
    if (window_.browseMode() == kFavouritesMode) {
        effect = Qt::LinkAction;
        return;
    }
    // Within one file system a drag moves unless a key asks otherwise.
    if (onOneFileSystem(window_.folderTreePath(), dropOrigin_)
        && !(keys & (Qt::ShiftModifier | Qt::ControlModifier)))
        effect = Qt::MoveAction;
}

void DragDrop::dragOverGrid(QPoint point)
{
    if (window_.browseMode() != kFavouritesMode)
        return;
    const int height = window_.ThumbGrid()->viewport()->height();
    // With a viewport 600 pixels high, y above 580 scrolls down, y below 20 scrolls up, and 20 to
    // 580 stops. A running timer picks up a changed direction at its next tick.
    if (point.y() > height - kScrollMargin)
        scrollStep_ = 1;
    else if (point.y() < kScrollMargin)
        scrollStep_ = -1;
    else {
        tmrscroll_->stop();
        return;
    }
    if (!tmrscroll_->isActive())
        tmrscroll_->start();
}

void DragDrop::leaveGrid()
{
    endDrag();
}

bool DragDrop::confirmDrop(const QStringList& files, Qt::DropAction type, const QString& folder) const
{
    if (!window_.settings().flag(Setting::ConfirmDragDrop))
        return true;
    // describePaths brings its own leading space, so three files moved to /a/ read "Are you sure
    // you want to move these 3 files to /a/?".
    const QString verb = type == Qt::MoveAction ? QStringLiteral("Are you sure you want to move")
                                                : QStringLiteral("Are you sure you want to copy");
    return okCancel(verb + describePaths(files) + QStringLiteral(" to ") + folder + u'?',
                    PromptIcon::Question);
}

// What the drag source is told about the drop. The files of a move have already been moved here,
// so another program hears "copy" and has no reason to delete its originals. This program's own
// drag hears "move", which its status text needs. Nothing transferred is reported as ignored.
Qt::DropAction DragDrop::toldToSource(Qt::DropAction type, int count) const
{
    if (count == 0)
        return Qt::IgnoreAction;
    return type == Qt::MoveAction && !ownDrag_ ? Qt::CopyAction : type;
}

Qt::DropAction DragDrop::dropOnGrid(Qt::DropAction type, QPoint)
{
    // A cancel from an earlier operation would otherwise end this batch after its first file.
    window_.fileCommands().flags().cancelAll = false;
    const QString folder = window_.folderTreePath();
    int count = 0;
    if (!folder.isEmpty() && confirmDrop(DrpFiles_.files(), type, folder)) {
        count = dropInto(DrpFiles_.files(), IncludeTrailingSlash(folder), type);
        window_.idle().requestTreeRefresh();
        window_.relistFolder(true);
        window_.restoreListPosition();
        showCount(type, count);
    }
    endDrag();
    return toldToSource(type, count);
}

// Transfers the files one by one and returns how many succeeded. The folder must end in a slash,
// since the name is appended directly: "/a/" and "x.jpg" give "/a/x.jpg". A file that fails is
// left out of the count and the rest go on, unless the user cancelled everything.
int DragDrop::dropInto(const QStringList& files, const QString& folder, Qt::DropAction type)
{
    FileOperationFlags& flags = window_.fileCommands().flags();
    // An "overwrite all" answer holds for one drop only.
    flags.overwriteAll = false;
    int count = 0;
    for (const QString& path : files) {
        const QString target = folder + nameOf(path);
        if (type == Qt::LinkAction) {
            if (!CreateLink(path, target).isEmpty())
                ++count;
            continue;
        }
        // The paths are compared as text first and then by identity, which also finds the same
        // file under a different path. A match ends the whole batch, and the files already done
        // stay counted.
        if (target == path || isSameFile(target, path)) {
            warn(type == Qt::MoveAction
                     ? QStringLiteral("Cannot move file as the destination folder is the same as the source!")
                     : QStringLiteral("Cannot copy file as the destination folder is the same as the source!"));
            break;
        }
        if (moveOrCopyDropped(path, target, type == Qt::MoveAction))
            ++count;
        if (flags.cancelAll)
            break;
    }
    return count;
}

void DragDrop::showCount(Qt::DropAction type, int count)
{
    const QString text = type == Qt::MoveAction   ? QStringLiteral("%1 file(s) were moved.")
                         : type == Qt::LinkAction ? QStringLiteral("Links were created for %1 file(s).")
                                                  : QStringLiteral("%1 file(s) were copied.");
    window_.fileLabel()->setText(text.arg(count));
}

// Transfers one entry and returns whether it succeeded. Real folders go to MoveCopyDirectory,
// which gets the parent of the target; everything else passes the overwrite question and is then
// moved or copied.
bool DragDrop::moveOrCopyDropped(const QString& source, const QString& target, bool move)
{
    FileCommands& commands = window_.fileCommands();
    FileOperationFlags& flags = commands.flags();
    flags.errorMute = false;
    // A folder is never merged into or replaced by a drop.
    if (isRealFolder(source))
        return window_.MoveCopyDirectory(source, QFileInfo(target).absolutePath(), move);
    QString reason;
    QString destination = target;
    Collision collision = Collision::Refuse;
    if (entryExists(target)) {
        flags.overwriteSource = source;
        flags.overwriteTarget = target;
        if (!flags.overwriteAll) {
            // No answer skips this file. An answer may also be a different name, which then
            // becomes the destination and leaves the existing entry and its thumbnail alone.
            const std::optional<QString> answer = commands.askOverwrite(target);
            if (!answer)
                return false;
            destination = *answer;
        }
        // Replacing is allowed only when the target keeps its name, after the question or
        // "overwrite all". A new name goes on with Refuse.
        if (destination == target) {
            // Replaced only once the new copy is complete.
            collision = Collision::Replace;
            window_.deleteThumbnail(target);
        }
    }
    try {
        if (move)
            window_.deleteThumbnail(source);
        const bool done = move ? moveEntry(source, destination, collision, &reason)
                               : copyFile(source, destination, collision, &reason);
        // The description follows only after a successful move, and to the destination really
        // used, which may differ from the dropped name.
        if (done && move)
            window_.descriptions().moveDescription(source, destination);
        if (!done)
            warn(FileTransferFailureText(move, nameOf(source), reason));
        return done;
    } catch (const std::exception&) {
        return false;
    }
}

void DragDrop::dragOverTree(QPoint point)
{
    QTreeView* tree = window_.DirBox();
    const QModelIndex node = tree->indexAt(point);
    if (!node.isValid()) {
        QToolTip::hideText();
        return;
    }
    // The folder under the pointer becomes the current one as feedback; leaveTree undoes this.
    tree->setCurrentIndex(node);
    QToolTip::showText(tree->viewport()->mapToGlobal(point), GetFolderAt(point), tree);
}

void DragDrop::leaveTree()
{
    tmrscroll_->stop();
    if (rememberedTreeFolder_.isEmpty())
        return;
    QToolTip::hideText();
    // The exchange empties the remembered folder as it reads it, so a second call, such as a leave
    // after a drop, returns early.
    window_.setFolderTreePath(std::exchange(rememberedTreeFolder_, QString()));
    window_.RefreshFolderTree();
}

Qt::DropAction DragDrop::dropOnTree(Qt::DropAction type, QPoint point)
{
    window_.fileCommands().flags().cancelAll = false;
    const QString folder = GetFolderAt(point);
    const QStringList files = DrpDirectory_.files();
    int count = 0;
    // A single folder dropped onto itself, as after a short slip of the mouse, is passed over
    // without a question or a message.
    const bool ontoItself = files.size() == 1 && (files.front() == folder || isSameFile(files.front(), folder));
    if (!folder.isEmpty() && !ontoItself && confirmDrop(files, type, IncludeTrailingSlash(folder))) {
        count = dropInto(files, IncludeTrailingSlash(folder), type);
    }
    // Has to come before the comparison below: hovering made the drop folder current, and only
    // after the restore does folderTreePath() tell whether the listed folder is the one that
    // received files.
    leaveTree();
    if (count > 0 && isSameFile(window_.folderTreePath(), folder))
        window_.relistFolder(true);
    if (!folder.isEmpty() && !ontoItself)
        showCount(type, count);
    endDrag();
    return toldToSource(type, count);
}

Qt::DropAction DragDrop::dropIntoFavourites(Qt::DropAction type, QPoint point)
{
    if (window_.browseMode() != kFavouritesMode)
        return Qt::IgnoreAction;
    const QStringList files = DrpFiles_.files();
    // The question is skipped when the press began in the favourites. The flag is read before the
    // next line clears it, so it covers one drop.
    const bool askFirst = window_.settings().flag(Setting::ConfirmDragDrop) && !favouritesPress_;
    favouritesPress_ = false;
    // Ends edge scrolling before a question can open, so the grid does not scroll on behind it.
    endDrag();
    if (askFirst
        && !okCancel(QStringLiteral("Are you sure you want to add ") + describePaths(files)
                         + QStringLiteral(" to your favorites?"),
                     PromptIcon::Question))
        return Qt::IgnoreAction;
    int added = 0;
    for (const QString& file : files) {
        // Only supported files that are not folders are added. For the others a message appears:
        // OK goes on with the next file, Cancel ends the loop, and files already added stay.
        if (MainWindow::isSupportedFormat(file, false) && !FolderExistsSafe(file)) {
            putIntoFavourites(file, point);
            ++added;
        } else if (FolderExistsSafe(file)) {
            if (!okCancel(QStringLiteral("Folders cannot be dropped in Favorites mode.  If you want to add the files "
                                         "in this folder to favorites then open it and drag the files it contains "
                                         "into the Favorites box."),
                          PromptIcon::Information))
                break;
        } else if (!okCancel(QStringLiteral("The file that you have dropped is not a supported format so it will not "
                                            "be added to favorites."),
                             PromptIcon::Warning)) {
            break;
        }
    }
    window_.UpdateThumbGrid();
    return toldToSource(type, added);
}

void DragDrop::putIntoFavourites(const QString& file, QPoint point)
{
    window_.favourites().markChanged();
    // A point just above or left of the cells counts as the first row or column.
    const auto clampNear = [](int value) { return value >= -9 && value <= -1 ? 0 : value; };
    BrowseList* list = window_.favouriteFilesList();
    const int item = window_.ThumbGrid()->ItemAtPoint(clampNear(point.x()), clampNear(point.y()));
    const bool onItem = list->isValidIndex(item);
    const int existing = list->indexOf(file);
    int position = 0;
    if (existing >= 0) {
        // Moving does not lengthen the list, so the last place is count() - 1: with 5 entries a
        // known file dropped beside the items goes to 4, while a new one is appended at 5.
        position = onItem ? item : list->count() - 1;
        list->move(existing, position);
    } else if (onItem) {
        position = item;
        list->insert(item, file);
    } else {
        position = list->count();
        list->append(file);
    }
    // Each added file takes over the selection, so after a drop of several the last one added is
    // selected and current.
    list->setAllSelected(false);
    list->setSelected(position, true);
    list->setCurrentIndex(position);
}

// Shows the first dropped file in its folder and ignores the rest. Nothing is transferred; "copy"
// is the only action this target offers, and it leaves the source's files in place.
Qt::DropAction DragDrop::dropOnWindow()
{
    const QStringList& files = DrpForm_.files();
    if (files.isEmpty())
        return Qt::IgnoreAction;
    window_.showFileInItsFolder(files.front());
    return Qt::CopyAction;
}

// ---- Routines ---------------------------------------------------------------------------

QString DragDrop::GetFolderAt(QPoint point) const
{
    try {
        const QTreeView* tree = window_.DirBox();
        const QModelIndex node = tree->indexAt(point);
        const auto* model = qobject_cast<const QFileSystemModel*>(tree->model());
        // Empty below the last folder or when the model is not a file system model; the drop
        // handler takes an empty path as no target.
        return node.isValid() && model ? model->filePath(node) : QString();
    } catch (const std::exception&) {
        return {};
    }
}

// One path is named with its kind, such as " the file, /a/x.jpg"; any other number gives only the
// count, such as " these 3 files". The leading space joins the text to the verb before it.
QString DragDrop::describePaths(const QStringList& paths)
{
    if (paths.size() != 1)
        return QStringLiteral(" these %1 files").arg(paths.size());
    return (FolderExistsSafe(paths.front()) ? QStringLiteral(" the folder, ") : QStringLiteral(" the file, "))
           + paths.front();
}

} // namespace quiv
