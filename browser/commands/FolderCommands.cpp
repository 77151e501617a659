// The main window's folder commands: create a sub-folder, rename, move, copy and delete a folder, favourite folders.
#include "browser/commands/FolderCommands.h"

#include "browser/listing/PathHelpers.h"
#include "browser/mainwindow/MainWindow.h"
#include "dialogs/widgets/InputDialog.h"
#include "dialogs/files/OpenDirectoryRoutines.h"
#include "dialogs/files/OpenDirectoryDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/desktop/ShellOperations.h"
#include "platform/FileCopy.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QFileInfo>


namespace quiv {

namespace {

constexpr int kFolderNameLimit = 100;

// The trailing slash has to go first: for "/a/b/" QFileInfo gives "/a/b" as the path, which is the
// folder itself, while for "/a/b" it gives "/a".
QString parentOf(const QString& folder)
{
    return QFileInfo(ExcludeTrailingSlash(folder)).path();
}

void warn(const QString& text)
{
    tell(appCaption(), text, PromptIcon::Warning);
}

// Hidden and system entries count, so a folder holding only dot files is not taken for empty when
// the deletion question is worded.
bool folderIsEmpty(const QString& folder)
{
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

bool isPathInside(const QString& path, const QString& folder)
{
    const QString base = ExcludeTrailingSlash(folder);
    const QString candidate = ExcludeTrailingSlash(path);
    // An empty path is inside nothing and contains nothing; without this test an empty base would
    // become "/" below and match every absolute path.
    if (base.isEmpty() || candidate.isEmpty())
        return false;
    if (candidate == base)
        return true;
    // The root already ends in its separator; a second one would give "//", and "/a" would no
    // longer match.
    return candidate.startsWith(base == u"/" ? base : base + u'/');
}

// Returns whether the tree had to be moved, which deleteFolder also takes as a reason to clear the
// shown picture. A tree without a path, or one standing elsewhere, is left alone.
bool FolderCommands::moveTreeOffFolder(const QString& folder)
{
    const QString tree = main_.folderTreePath();
    if (tree.isEmpty() || !(isPathInside(tree, folder) || LiesInsideFolder(tree, folder)))
        return false;
    main_.setFolderTreePath(parentOf(folder));
    return true;
}

void FolderCommands::refreshAfterChange()
{
    main_.RefreshFolderTree();
    main_.refreshFolderChooserTree();
    main_.relistFolder(true);
}

bool FolderCommands::createSubfolder(const QString& parent)
{
    const QString name = askForText(QStringLiteral("Create Sub-Folder"),
                                        QStringLiteral("What do you want to name this new folder?"), QString(),
                                        QString(), kFolderNameLimit);
    if (name.isEmpty())
        return false;
    const QString folder = IncludeTrailingSlash(parent) + name;
    // The name check comes first, so a refused name never reaches mkdir. mkdir creates a single
    // level and also fails when the folder exists, which ends in the same warning.
    const bool made = IsPlainName(name) && QDir().mkdir(folder);
    main_.refreshFolderChooserTree();
    if (!made) {
        warn(QStringLiteral("Error encountered creating the folder, ") + folder);
        return false;
    }
    main_.sharedResult() = folder;
    return true;
}

void FolderCommands::renameFolder(const QString& folder)
{
    const QString oldPath = ExcludeTrailingSlash(folder);
    if (oldPath.isEmpty() || IsDriveRoot(oldPath))
        return;
    const QString name = askForText(QStringLiteral("Rename Folder"),
                                        QStringLiteral("What would you like to rename the selected folder?"),
                                        ExtractFinalPath(oldPath), QString(), kFolderNameLimit);
    if (name.isEmpty() || name == ExtractFinalPath(oldPath))
        return;
    const QString newPath = IncludeTrailingSlash(parentOf(oldPath)) + name;
    const QString tree = main_.folderTreePath();
    QString reason;
    if (!IsPlainName(name) || !moveEntry(oldPath, newPath, Collision::Refuse, &reason)) {
        warn(QStringLiteral("Quiv Viewer encountered an error renaming the folder, ") + oldPath);
        return;
    }
    // Keeps the tree on the same folder under its new name: with "/a/b" renamed to "/a/c", a tree
    // at "/a/b/d" keeps the tail "/d" and goes to "/a/c/d". For the renamed folder itself the tail
    // is empty.
    if (isPathInside(tree, oldPath))
        main_.setFolderTreePath(newPath + tree.mid(oldPath.size()));
    refreshAfterChange();
}

void FolderCommands::deleteFolder(const QString& folder)
{
    const QString path = ExcludeTrailingSlash(folder);
    if (path.isEmpty() || IsDriveRoot(path))
        return;
    const bool toTrash = main_.settings().flag(Setting::MoveToRecycleBin);
    // The contents are mentioned only when they would be lost for good: the Trash is off and the
    // folder holds something.
    const QString question = QStringLiteral("DIRECTORY DELETION!\n\nAre you sure you want to remove the folder, ")
                             + path
                             + (toTrash || folderIsEmpty(path) ? QStringLiteral("?")
                                                               : QStringLiteral(", and all its contents?"));
    if (ask(appCaption(), question, PromptIcon::Question, PromptButtons::OkCancel, PromptAnswer::Cancel)
        != PromptAnswer::Ok)
        return;
    const QString shown = main_.shownPictureFile();
    // Moving the tree must stay the first operand, since it has to happen whatever picture is
    // shown. The picture is cleared when the tree was moved, or when its file lies in the folder
    // though the tree stands elsewhere.
    if (moveTreeOffFolder(path) || (!shown.isEmpty() && LiesInsideFolder(shown, path)))
        main_.ClearImage();
    if (!ShellDeleteFiles({path}, toTrash, false, true, false))
        warn(QStringLiteral("Cannot remove folder, it may be not be empty or it may be marked read-only."));
    // The refresh follows a failed deletion too, as part of the contents may be gone by then.
    main_.refreshFolderChooserTree();
    main_.idle().requestTreeRefresh();
    main_.relistFolder(true);
}

void FolderCommands::moveOrCopyFolder(const QString& folder, bool move)
{
    const QString path = ExcludeTrailingSlash(folder);
    if (path.isEmpty() || IsDriveRoot(path))
        return;
    // The shared result text holds the question while the chooser runs and the chosen folder
    // afterwards, so it is copied and then cleared to leave no old path behind.
    main_.sharedResult() = (move ? QStringLiteral("Where would you like to move the folder, ")
                                 : QStringLiteral("Where would you like to copy the folder, "))
                           + path;
    OpenDirectoryDialog& chooser = main_.folderChooser();
    const bool chosen = chooser.execute();
    const QString destination = main_.sharedResult();
    main_.sharedResult().clear();
    if (!chosen || destination.isEmpty())
        return;
    if (move)
        moveTreeOffFolder(path);
    MoveCopyDirectory(path, destination, move);
    main_.RefreshFolderTree();
    main_.refreshFolderChooserTree();
    main_.relistFolder(true);
}

bool FolderCommands::MoveCopyDirectory(const QString& source, const QString& target, bool move)
{
    QString reason;
    const QString verb = move ? QStringLiteral("Moving the file, ") : QStringLiteral("Copying the file, ");
    const bool done = transferFolder(!move, source, target, &reason, [&](const QString& file, int count, int total) {
        main_.showProgressState(true, true, count, total, verb + file);
    });
    // Ends the progress display on success and failure alike, before a warning can open.
    main_.showProgressState(false, false, 0, 0, QString());
    if (done)
        return true;
    QString text = move ? QStringLiteral("Error encountered moving this folder!")
                        : QStringLiteral("Error encountered copying this folder!");
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    warn(text);
    return false;
}

bool FolderCommands::addFavouriteFolder(const QString& folder)
{
    const QString path = ExcludeTrailingSlash(folder);
    if (path.isEmpty())
        return false;
    FolderLists& lists = main_.folderLists();
    // Reloaded first so that the duplicate test and the limit both work on the current list. A
    // folder listed already is turned down without a message, even when the list is full; with 19
    // entries one more fits, with 20 none.
    lists.reloadFavouriteFolders(main_.GetFolder(ProgramFolders::Pictures));
    QStringList favourites = lists.favourites();
    if (favourites.contains(path))
        return false;
    if (favourites.size() >= kFavouriteFolderLimit) {
        warn(QStringLiteral("Your list of favorite folders is full (%1 folders).  Please remove a folder from it "
                            "before adding another.")
                 .arg(kFavouriteFolderLimit));
        return false;
    }
    favourites.append(path);
    lists.setFavourites(favourites);
    return true;
}

} // namespace quiv
