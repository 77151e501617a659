// The folder tree of the folder chooser and the move/copy dialog, with its popup of folder commands.
#include "dialogs/files/FolderTreeBox.h"

#include "browser/commands/FolderCommands.h"
#include "browser/mainwindow/MainWindow.h"
#include "dialogs/files/OpenDirectoryRoutines.h"
#include "foundation/files/FileRoutines.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

namespace quiv {

// Shows the file system's folders as a tree and runs the main window's folder commands on the
// current one. The tree's current item is the only record of the chosen folder: path reads it,
// setPath moves it, and the commands start from it. Commands that may remove the folder pass
// through runAwayFromFolder, which parks the tree on the parent meanwhile. Because the model loads
// in the background, setPath also notes the folder so that keepFolderInView can scroll back to it.
// Listeners hear of a click or a new sub-folder through folderChosen, but not of a plain setPath.
const FolderTreeBox::Captions FolderTreeBox::kChooserCaptions = {
    "Add Folder to Favorites", "Create Sub-Directory", "Rename Directory", "Move Directory..",
    "Copy Directory..",        "Delete Directory",     "Refresh"};
// Filled by position: the strings must follow the order of the members of Captions, or an item
// would carry another command's caption.
const FolderTreeBox::Captions FolderTreeBox::kMoveDialogCaptions = {
    "Add Folder to Favorites", "Create Sub-Folder", "Rename Folder...", "Move Folder...",
    "Copy Folder...",          "Delete Folder",     "Refresh"};

FolderTreeBox::FolderTreeBox(MainWindow& main, const Captions& captions, QWidget* parent)
    : QTreeView(parent), main_(main)
{
    setObjectName(QStringLiteral("directorylist"));
    model_ = new QFileSystemModel(this);
    // Files are left out, and so are hidden folders, since the filter does not ask for them.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QStringLiteral("/"));
    setModel(model_);
    setHeaderHidden(true);
    // Leaves only the name column. This has to follow setModel, as the header has no columns to
    // hide before that.
    for (int column = 1; column < model_->columnCount(); ++column)
        hideColumn(column);

    PopDir_ = new QMenu(this);
    PopDir_->setObjectName(QStringLiteral("PopDir"));
    const auto item = [this](const char* name, const char* caption) {
        QAction* action = PopDir_->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(name));
        return action;
    };
    pukAddDirtoFav_ = item("pukAddDirtoFav", captions.addToFavourites);
    PopDir_->addSeparator();
    puCreateSubDir_ = item("puCreateSubDir", captions.createSubFolder);
    PopDir_->addSeparator();
    RenameDirectory1_ = item("RenameDirectory1", captions.rename);
    mkMoveDir_ = item("mkMoveDir", captions.move);
    mkCopyDir_ = item("mkCopyDir", captions.copy);
    puDeleteDir_ = item("puDeleteDir", captions.remove);
    PopDir_->addSeparator();
    Refresh1_ = item("Refresh1", captions.refresh);
    connect(pukAddDirtoFav_, &QAction::triggered, this, &FolderTreeBox::addTreeFolderToFavourites);
    connect(puCreateSubDir_, &QAction::triggered, this, &FolderTreeBox::createSubfolderInTree);
    connect(RenameDirectory1_, &QAction::triggered, this, &FolderTreeBox::renameTreeFolder);
    connect(mkMoveDir_, &QAction::triggered, this, [this] { moveOrCopyTreeFolder(true); });
    connect(mkCopyDir_, &QAction::triggered, this, [this] { moveOrCopyTreeFolder(false); });
    connect(puDeleteDir_, &QAction::triggered, this, &FolderTreeBox::deleteTreeFolder);
    connect(Refresh1_, &QAction::triggered, this, &FolderTreeBox::refresh);

    const auto rowsChanged = [this] { keepFolderInView(); };
    connect(model_, &QFileSystemModel::directoryLoaded, this, rowsChanged);
    connect(model_, &QFileSystemModel::rowsInserted, this, rowsChanged);
    connect(model_, &QFileSystemModel::layoutChanged, this, rowsChanged);
    // Collapsing must end the following as well as scrolling: scrollTo opens the parents of its
    // target, so a branch the user has just closed would spring open again. The scroll bar's
    // actionTriggered comes from user actions, not from scrollTo.
    const auto userMoved = [this] { folderToShow_.clear(); };
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, userMoved);
    connect(this, &QTreeView::collapsed, this, userMoved);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](QPoint position) {
        const QModelIndex under = indexAt(position);
        // The popup acts on the folder under the pointer, so that folder becomes current before
        // the items are enabled. A click on empty space keeps the current folder.
        if (under.isValid())
            setCurrentIndex(under);
        prepareFolderMenu();
        PopDir_->popup(viewport()->mapToGlobal(position));
    });
    connect(this, &QTreeView::clicked, this, [this] { emit folderChosen(path()); });
}

QString FolderTreeBox::path() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? ExcludeTrailingSlash(model_->filePath(current)) : QString();
}

// On false, the current folder and the one being followed stay as they were.
bool FolderTreeBox::setPath(const QString& folder)
{
    const QString wanted = ExcludeTrailingSlash(folder);
    if (wanted.isEmpty() || !FolderExistsSafe(wanted))
        return false;
    const QModelIndex index = model_->index(wanted);
    if (!index.isValid())
        return false;
    setCurrentIndex(index);
    scrollTo(index);
    // Noted after the move, because keepFolderInView forgets a noted folder that is not the
    // current one. Both sides of that comparison have lost their trailing slash.
    folderToShow_ = wanted;
    return true;
}

void FolderTreeBox::keepFolderInView()
{
    if (folderToShow_.isEmpty() || scrollQueued_)
        return;
    if (path() != folderToShow_) {
        folderToShow_.clear();
        return;
    }
    // A burst of row changes leads to one scroll: later calls return while this one is queued. The
    // zero timer lets the view take in the new rows first, and the test is repeated there because
    // the user may have moved on in between.
    scrollQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        scrollQueued_ = false;
        if (!folderToShow_.isEmpty() && path() == folderToShow_)
            scrollTo(currentIndex());
    });
}

void FolderTreeBox::refresh()
{
    const QString remembered = path();
    // The model ignores a root it already has, so another root is set in between to make it start
    // afresh.
    model_->setRootPath(QString());
    model_->setRootPath(QStringLiteral("/"));
    setPath(remembered);
}

void FolderTreeBox::prepareFolderMenu()
{
    const QString folder = path();
    // The same test guards runAwayFromFolder, which can also be reached without the menu.
    const bool movable = !folder.isEmpty() && !IsDriveRoot(folder);
    for (QAction* command : {RenameDirectory1_, mkMoveDir_, mkCopyDir_, puDeleteDir_})
        command->setEnabled(movable);
    for (QAction* command : {pukAddDirtoFav_, puCreateSubDir_})
        command->setEnabled(!folder.isEmpty());
}

void FolderTreeBox::addTreeFolderToFavourites()
{
    if (!path().isEmpty())
        main_.folderCommands().addFavouriteFolder(path());
}

void FolderTreeBox::createSubfolderInTree()
{
    const QString folder = path();
    if (folder.isEmpty())
        return;
    if (main_.createSubfolder(IncludeTrailingSlash(folder))) {
        refresh();
        // The refresh comes first so that the model can know the new folder. The shared result
        // holds its path and is cleared only after this use, and also when nothing was created.
        setPath(main_.sharedResult());
        emit folderChosen(path());
    }
    main_.sharedResult().clear();
}

// For "/a/b" the tree moves to "/a", the command runs on "/a/b", and the tree is reread. If "/a/b"
// is still there, as after a copy, the tree returns to it; after a delete or rename the last
// setPath fails and the tree stays on "/a". The command's own result is not consulted.
template <typename Command>
void FolderTreeBox::runAwayFromFolder(Command command)
{
    const QString folder = path();
    if (folder.isEmpty() || IsDriveRoot(folder))
        return;
    setPath(QFileInfo(folder).path());
    command(folder);
    refresh();
    setPath(folder);
}

void FolderTreeBox::renameTreeFolder()
{
    runAwayFromFolder([this](const QString& folder) { main_.renameFolder(folder); });
}

// True moves and false copies. A copy takes the same route, although its source folder stays in
// place.
void FolderTreeBox::moveOrCopyTreeFolder(bool move)
{
    runAwayFromFolder([this, move](const QString& folder) { main_.moveOrCopyFolder(folder, move); });
}

void FolderTreeBox::deleteTreeFolder()
{
    runAwayFromFolder([this](const QString& folder) { main_.deleteFolder(folder); });
}

} // namespace quiv
