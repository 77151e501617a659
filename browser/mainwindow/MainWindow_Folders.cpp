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

struct FolderMenuItem {
    const char* name;
    const char* caption;
    void (TfrmMain::*handler)();
};

} // namespace

void TfrmMain::setupFolderCommands()
{
    folderCommands_ = std::make_unique<FolderCommands>(*this);
    PopDir_ = new QMenu(this);
    PopDir_->setObjectName(QStringLiteral("PopDir"));
    const FolderMenuItem items[] = {
        {"puCreateSubDir", "Create Sub-Folder", &TfrmMain::puCreateSubDirClick},
        {nullptr, nullptr, nullptr},
        {"RenameDirectory1", "Rename Folder...", &TfrmMain::RenameDirectory1Click},
        {"mkMoveDir", "Move Folder...", nullptr},
        {"mkCopyDir", "Copy Folder...", nullptr},
        {"puDeleteDir", "Delete Folder", &TfrmMain::puDeleteDirClick},
        {nullptr, nullptr, nullptr},
        {"Refresh1", "Refresh", &TfrmMain::Refresh1Click},
    };
    for (const FolderMenuItem& item : items) {
        if (!item.name) {
            PopDir_->addSeparator();
            continue;
        }
        QAction* command = PopDir_->addAction(QLatin1String(item.caption));
        command->setObjectName(QLatin1String(item.name));
        if (item.handler)
            connect(command, &QAction::triggered, this, item.handler);
    }
    connect(PopDir_->findChild<QAction*>(QStringLiteral("mkMoveDir")), &QAction::triggered, this,
            [this] { mkMoveDirClick(true); });
    connect(PopDir_->findChild<QAction*>(QStringLiteral("mkCopyDir")), &QAction::triggered, this,
            [this] { mkMoveDirClick(false); });

    DirBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DirBox_, &QWidget::customContextMenuRequested, this, [this](QPoint position) {
        const QModelIndex under = DirBox_->indexAt(position);
        if (under.isValid())
            DirBox_->setCurrentIndex(under);
        PopDirPopup();
        PopDir_->popup(DirBox_->viewport()->mapToGlobal(position));
    });
    btnCreateSubFolder_->setEnabled(true);
    connect(btnCreateSubFolder_, &QPushButton::clicked, this, &TfrmMain::puCreateSubDirClick);

    for (const char* name : {"mkMoveFiles", "btnMove"})
        connect(action(QLatin1String(name)), &QAction::triggered, this, [this] { mkMoveFilesClick(true); });
    for (const char* name : {"mkCopyFiles", "btnCopy"})
        connect(action(QLatin1String(name)), &QAction::triggered, this, [this] { mkMoveFilesClick(false); });
    setupQuickMoveMenu("popQuickMove", "btnMove", 1);
    setupQuickMoveMenu("popQuickCopy", "btnCopy", 2);
}

// The drop-down of the Move or Copy button: the recent and favourite
// folders, rebuilt each time it opens, and "Browse...".
void TfrmMain::setupQuickMoveMenu(const char* name, const char* button, int mode)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QLatin1String(name));
    connect(menu, &QMenu::aboutToShow, this, [this, menu, mode] { favourites().AddDirstoPopup(menu, mode); });
    QAction* command = action(QLatin1String(button));
    command->setMenu(menu);
    if (auto* tool = qobject_cast<QToolButton*>(tbrMain_->widgetForAction(command)))
        tool->setPopupMode(QToolButton::MenuButtonPopup);
}

TdlgOpenDirectory& TfrmMain::dlgOpenDirectory()
{
    if (!dlgOpenDirectory_)
        dlgOpenDirectory_ = std::make_unique<TdlgOpenDirectory>(*this);
    return *dlgOpenDirectory_;
}

QString TfrmMain::chooseFolder(const QString& prompt)
{
    sharedResult_ = prompt;
    const bool chosen = dlgOpenDirectory().execute();
    const QString folder = chosen ? sharedResult_ : QString();
    sharedResult_.clear();
    return folder;
}

void TfrmMain::refreshFolderChooserTree()
{
    if (dlgOpenDirectory_)
        dlgOpenDirectory_->btnrefreshClick();
}

bool TfrmMain::MoveCopyDirectory(const QString& source, const QString& target, bool move)
{
    return folderCommands_->MoveCopyDirectory(source, target, move);
}

bool TfrmMain::createnewdir(const QString& parent)
{
    return folderCommands_->createnewdir(parent);
}

void TfrmMain::renamedirectory(const QString& folder)
{
    folderCommands_->renamedirectory(folder);
}

void TfrmMain::dodeletedir(const QString& folder)
{
    folderCommands_->dodeletedir(folder);
}

void TfrmMain::confirmmovecopydir(const QString& folder, bool move)
{
    folderCommands_->confirmmovecopydir(folder, move);
}

void TfrmMain::puCreateSubDirClick()
{
    const QString folder = folderTreePath();
    if (!folder.isEmpty() && createnewdir(fixpath(folder, true)))
        RefreshFolderTree();
}

void TfrmMain::RenameDirectory1Click()
{
    const QString folder = folderTreePath();
    if (folder.isEmpty())
        return;
    DirBox_->setFocus();
    renamedirectory(folder);
}

void TfrmMain::mkMoveDirClick(bool move)
{
    const QString folder = folderTreePath();
    if (folder.isEmpty())
        return;
    confirmmovecopydir(folder, move);
    activateWindow();
    raise();
}

void TfrmMain::puDeleteDirClick()
{
    const QString folder = folderTreePath();
    if (!folder.isEmpty())
        dodeletedir(folder);
}

void TfrmMain::Refresh1Click()
{
    RefreshFolderTree();
    updatedirectory(true);
}

void TfrmMain::PopDirPopup()
{
    const QString folder = folderTreePath();
    const bool movable = !folder.isEmpty() && !IsDriveRoot(folder) && qtPathIsUnambiguous(folder);
    for (const char* name : {"mkMoveDir", "mkCopyDir", "RenameDirectory1", "puDeleteDir"})
        PopDir_->findChild<QAction*>(QLatin1String(name))->setEnabled(movable);
}

void TfrmMain::mkMoveFilesClick(bool move)
{
    dodelayedspecialmove(move, QString());
}

// Without a destination the move/copy dialog asks for one (Quick Move/Copy
// gives one).
void TfrmMain::dospecialmove(bool move, const QString& destination)
{
    if (!checkifhasitems(true))
        return;
    settings_.setFlag(Setting::MoveFiles, move);
    const bool processed = destination.isEmpty() ? Tmovedlg::run(*this) : Tmovedlg::runTo(*this, move, destination);
    if (processed && move) {
        updatedirectory(true);
        doselectstatus();
    }
}

} // namespace quiv
