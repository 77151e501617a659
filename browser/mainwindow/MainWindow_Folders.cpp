// The main window's folder commands on its folder tree, the folder chooser and the move and copy commands.
#include "browser/mainwindow/MainWindow.h"

#include "browser/commands/Favourites.h"
#include "browser/commands/FolderCommands.h"
#include "browser/listing/PathHelpers.h"
#include "dialogs/files/MoveDialog.h"
#include "dialogs/files/OpenDirectoryRoutines.h"
#include "dialogs/files/OpenDirectoryDialog.h"
#include "platform/SystemPath.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace quiv {

namespace {

// Builds the folder tree's context menu, connects the move and copy commands, and passes them on
// to the code that does the work. The tree handlers read the selected folder from
// folderTreePath(), give up when it is empty, and go through thin forwards to folderCommands_.
// setupFolderCommands() creates that object, so it has to run before the forwards are used.
// Selected files take another route, in which runQuickMove() either lets the dialog ask for a
// destination or uses the one it is given.
struct FolderMenuItem {
    const char* name;
    const char* caption;
    // Null for a row whose handler needs an argument; setupFolderCommands() connects those rows
    // separately.
    void (MainWindow::*handler)();
};

} // namespace

void MainWindow::setupFolderCommands()
{
    folderCommands_ = std::make_unique<FolderCommands>(*this);
    PopDir_ = new QMenu(this);
    PopDir_->setObjectName(QStringLiteral("PopDir"));
    // The row order is the menu order, and a row with a null name becomes a separator.
    const FolderMenuItem items[] = {
        {"puCreateSubDir", "Create Sub-Folder", &MainWindow::createSubfolderInTree},
        {nullptr, nullptr, nullptr},
        {"RenameDirectory1", "Rename Folder...", &MainWindow::renameTreeFolder},
        {"mkMoveDir", "Move Folder...", nullptr},
        {"mkCopyDir", "Copy Folder...", nullptr},
        {"puDeleteDir", "Delete Folder", &MainWindow::deleteTreeFolder},
        {nullptr, nullptr, nullptr},
        {"Refresh1", "Refresh", &MainWindow::reloadFolderTree},
    };
    for (const FolderMenuItem& item : items) {
        if (!item.name) {
            PopDir_->addSeparator();
            continue;
        }
        QAction* command = PopDir_->addAction(QLatin1String(item.caption));
        // These names are looked up again below and in prepareFolderMenu(), which use the result
        // without a null test, so a name changed in the table must change there too.
        command->setObjectName(QLatin1String(item.name));
        if (item.handler)
            connect(command, &QAction::triggered, this, item.handler);
    }
    // The triggered signal carries a checked flag of its own, which a direct connection would hand
    // over as the move argument. The lambdas fix the value instead.
    connect(PopDir_->findChild<QAction*>(QStringLiteral("mkMoveDir")), &QAction::triggered, this,
            [this] { moveOrCopyTreeFolder(true); });
    connect(PopDir_->findChild<QAction*>(QStringLiteral("mkCopyDir")), &QAction::triggered, this,
            [this] { moveOrCopyTreeFolder(false); });

    DirBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DirBox_, &QWidget::customContextMenuRequested, this, [this](QPoint position) {
        // A right click first makes the row under the pointer current, so that the menu acts on
        // that row. A click on empty space leaves the current row as it was.
        const QModelIndex under = DirBox_->indexAt(position);
        if (under.isValid())
            DirBox_->setCurrentIndex(under);
        // Must follow the change of row, because the enabled states depend on the folder selected
        // now.
        prepareFolderMenu();
        PopDir_->popup(DirBox_->viewport()->mapToGlobal(position));
    });
    btnCreateSubFolder_->setEnabled(true);
    connect(btnCreateSubFolder_, &QPushButton::clicked, this, &MainWindow::createSubfolderInTree);

    for (const char* name : {"mkMoveFiles", "btnMove"})
        connect(action(QLatin1String(name)), &QAction::triggered, this, [this] { moveOrCopySelection(true); });
    for (const char* name : {"mkCopyFiles", "btnCopy"})
        connect(action(QLatin1String(name)), &QAction::triggered, this, [this] { moveOrCopySelection(false); });
    // The last argument is handed to fillFolderMenu() on each opening: 1 for the move menu, 2 for
    // the copy menu.
    setupQuickMoveMenu("popQuickMove", "btnMove", 1);
    setupQuickMoveMenu("popQuickCopy", "btnCopy", 2);
}

// The drop-down of the Move or Copy button: the recent and favourite
// folders, rebuilt each time it opens, and "Browse...".
void MainWindow::setupQuickMoveMenu(const char* name, const char* button, int mode)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QLatin1String(name));
    connect(menu, &QMenu::aboutToShow, this, [this, menu, mode] { favourites().fillFolderMenu(menu, mode); });
    QAction* command = action(QLatin1String(button));
    command->setMenu(menu);
    // The cast gives null when the toolbar shows no tool button for the action. Otherwise a click
    // on the button still runs the plain command and only its arrow opens the menu.
    if (auto* tool = qobject_cast<QToolButton*>(tbrMain_->widgetForAction(command)))
        tool->setPopupMode(QToolButton::MenuButtonPopup);
}

// Creates the chooser on first use and keeps it for later calls, so a null folderChooser_ means
// that it was never needed.
OpenDirectoryDialog& MainWindow::folderChooser()
{
    if (!folderChooser_)
        folderChooser_ = std::make_unique<OpenDirectoryDialog>(*this);
    return *folderChooser_;
}

// Passes the prompt in and takes the chosen folder out through sharedResult_. A cancelled dialog
// gives an empty string.
QString MainWindow::chooseFolder(const QString& prompt)
{
    sharedResult_ = prompt;
    const bool chosen = folderChooser().execute();
    // Copied before sharedResult_ is cleared, and read only after a confirmed choice, since after
    // a cancel it may still hold the prompt.
    const QString folder = chosen ? sharedResult_ : QString();
    sharedResult_.clear();
    return folder;
}

void MainWindow::refreshFolderChooserTree()
{
    // Tests the pointer instead of calling folderChooser(), which would create a dialog just to
    // refresh it.
    if (folderChooser_)
        folderChooser_->rereadFolderTree();
}

bool MainWindow::MoveCopyDirectory(const QString& source, const QString& target, bool move)
{
    return folderCommands_->MoveCopyDirectory(source, target, move);
}

bool MainWindow::createSubfolder(const QString& parent)
{
    return folderCommands_->createSubfolder(parent);
}

void MainWindow::renameFolder(const QString& folder)
{
    folderCommands_->renameFolder(folder);
}

void MainWindow::deleteFolder(const QString& folder)
{
    folderCommands_->deleteFolder(folder);
}

void MainWindow::moveOrCopyFolder(const QString& folder, bool move)
{
    folderCommands_->moveOrCopyFolder(folder, move);
}

void MainWindow::createSubfolderInTree()
{
    const QString folder = folderTreePath();
    // The tree is reread only when createSubfolder() reports success.
    if (!folder.isEmpty() && createSubfolder(normalizeFolderPath(folder, true)))
        RefreshFolderTree();
}

void MainWindow::renameTreeFolder()
{
    const QString folder = folderTreePath();
    if (folder.isEmpty())
        return;
    DirBox_->setFocus();
    renameFolder(folder);
}

void MainWindow::moveOrCopyTreeFolder(bool move)
{
    const QString folder = folderTreePath();
    if (folder.isEmpty())
        return;
    // Returns no result, so the window is brought back to the front whatever came of the command.
    moveOrCopyFolder(folder, move);
    activateWindow();
    raise();
}

void MainWindow::deleteTreeFolder()
{
    const QString folder = folderTreePath();
    if (!folder.isEmpty())
        deleteFolder(folder);
}

void MainWindow::reloadFolderTree()
{
    RefreshFolderTree();
    relistFolder(true);
}

// Enables the four commands that act on the folder itself. With a drive root selected they are
// greyed, while creating a sub-folder and refreshing stay available.
void MainWindow::prepareFolderMenu()
{
    const QString folder = folderTreePath();
    const bool movable = !folder.isEmpty() && !IsDriveRoot(folder) && qtPathIsUnambiguous(folder);
    for (const char* name : {"mkMoveDir", "mkCopyDir", "RenameDirectory1", "puDeleteDir"})
        PopDir_->findChild<QAction*>(QLatin1String(name))->setEnabled(movable);
}

void MainWindow::moveOrCopySelection(bool move)
{
    queueQuickMove(move, QString());
}

// Without a destination the move/copy dialog asks for one (Quick Move/Copy
// gives one).
void MainWindow::runQuickMove(bool move, const QString& destination)
{
    if (!hasListItems(true))
        return;
    // Stored before the dialog opens, because MoveDialog::run() is not passed the direction,
    // whereas runTo() is.
    settings_.setFlag(Setting::MoveFiles, move);
    const bool processed = destination.isEmpty() ? MoveDialog::run(*this) : MoveDialog::runTo(*this, move, destination);
    // A copy leaves its source files in place, so only a completed move lists the folder again.
    if (processed && move) {
        relistFolder(true);
        updateSelectionStatus();
    }
}

} // namespace quiv
