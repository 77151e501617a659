// The main window's file commands and favourites: the handlers of their
// buttons and menus, the file popup menu, and the deferred runs of the idle
// dispatcher. The work itself is done by FileCommands and Favourites.

#include "browser/mainwindow/MainWindow.h"

#include "browser/commands/Favourites.h"
#include "browser/display/ImageLoader.h"
#include "browser/display/ImagePicture.h"
#include "browser/listing/BrowseList.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "dialogs/files/FileInfoDialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>

namespace quiv {
namespace {

constexpr int kFavouritesMode = 4;

struct PopupItem {
    const char* name;
    const char* caption;
};

// The file popup of the grid and the image; an item without a name is a divider.
constexpr PopupItem kPopupfilesItems[] = {
    {"pukrename", "Rename..."},
    {"pukdelete", "Delete"},
    {"pukConvert", "Save As..."},
    {"punewindow", "Open in new window"},
    {"pukemail", "E-mail Image..."},
    {"", ""},
    {"puBookmark", "Add to Favorites"},
    {"puRemoveBookmark", "Remove from Favorites"},
    {"", ""},
    {"mkSelectall", "Select All"},
};

// The folder submenus of the file popup, before "Save As...", with their
// folder-menu mode (1 move, 2 copy).
struct QuickMenu {
    const char* name;
    const char* caption;
    int mode;
};
constexpr QuickMenu kQuickMenus[] = {{"mkmoveto", "Quick Move", 1}, {"mkcopyto", "Quick Copy", 2}};

} // namespace

void TfrmMain::setupFileCommands()
{
    fileCommands_ = std::make_unique<FileCommands>(*this);
    favourites_ = std::make_unique<Favourites>(*this);
    favourites_->setupPage(tabfavorites_, qobject_cast<QBoxLayout*>(tabfavorites_->layout()));
    favourites_->setupFolderButton(btnShowFavDir_);

    const auto bind = [this](std::initializer_list<const char*> names, void (TfrmMain::*handler)()) {
        for (const char* name : names)
            connect(action(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    bind({"Renamebtn", "mkRename"}, &TfrmMain::pukrenameClick);
    bind({"Deletebtn", "mkDelete"}, &TfrmMain::DeletebtnClick);
    bind({"btnbookmark", "mkAddtoFavorites"}, &TfrmMain::mkAddtoFavoritesClick);
    bind({"btnSave", "mkSave"}, &TfrmMain::mkSaveClick);
    bind({"mkConvertImage"}, &TfrmMain::convertbtnClick);
    bind({"mkLaunch"}, &TfrmMain::mkLaunchClick);
    bind({"btnemail", "mkemail"}, &TfrmMain::pukemailClick);
    bind({"btnFileInfo", "mkFileInfo"}, &TfrmMain::mkFileInfoClick);
    connect(action(QStringLiteral("btnRemoveBookmark")), &QAction::triggered, this,
            [this] { favourites_->btnremoveclick(); });

    Popupfiles_ = new QMenu(this);
    Popupfiles_->setObjectName(QStringLiteral("Popupfiles"));
    for (const PopupItem& item : kPopupfilesItems) {
        if (*item.name == '\0') {
            Popupfiles_->addSeparator();
            continue;
        }
        QAction* entry = Popupfiles_->addAction(QLatin1String(item.caption));
        entry->setObjectName(QLatin1String(item.name));
    }
    const auto popupItem = [this](const char* name) { return Popupfiles_->findChild<QAction*>(QLatin1String(name)); };
    // Quick Move and Quick Copy: the recent and favourite folders, built as they open.
    for (const QuickMenu& quick : kQuickMenus) {
        auto* folders = new QMenu(QLatin1String(quick.caption), Popupfiles_);
        folders->menuAction()->setObjectName(QLatin1String(quick.name));
        Popupfiles_->insertMenu(popupItem("pukConvert"), folders);
        connect(folders, &QMenu::aboutToShow, this,
                [this, folders, mode = quick.mode] { favourites_->AddDirstoPopup(folders, mode); });
    }
    connect(popupItem("pukrename"), &QAction::triggered, this, &TfrmMain::pukrenameClick);
    connect(popupItem("pukdelete"), &QAction::triggered, this, &TfrmMain::DeletebtnClick);
    connect(popupItem("pukConvert"), &QAction::triggered, this, &TfrmMain::convertbtnClick);
    connect(popupItem("pukemail"), &QAction::triggered, this, &TfrmMain::pukemailClick);
    connect(popupItem("puBookmark"), &QAction::triggered, this, &TfrmMain::mkAddtoFavoritesClick);
    connect(popupItem("puRemoveBookmark"), &QAction::triggered, this, [this] { favourites_->btnremoveclick(); });
    connect(popupItem("mkSelectall"), &QAction::triggered, this, &TfrmMain::mkSelectallClick);
    connect(Popupfiles_, &QMenu::aboutToShow, this, &TfrmMain::PopupfilesPopup);
    const auto popUpOnRightButton = [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            Popupfiles_->popup(QCursor::pos());
    };
    connect(ThumbGrid_, &TlbxThumbGrid::mouseUp, this,
            [popUpOnRightButton](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) { popUpOnRightButton(button); });
    connect(Image_, &TImagePicture::mouseReleased, this,
            [popUpOnRightButton](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) { popUpOnRightButton(button); });
    if (QMenu* fileMenu = menuBar()->findChild<QMenu*>(QStringLiteral("MenuImage")))
        connect(fileMenu, &QMenu::aboutToShow, this, &TfrmMain::PopupfilesPopup);
}

// The list choice and the list named by the settings, once they are read.
void TfrmMain::startFavourites()
{
    favourites_->updatebkmkcombo();
    favourites_->chooseStartList(settings_.text(Setting::CurrentBookmark));
}

bool TfrmMain::dodeletefile(const QString& path, bool confirm, bool overwrite, DeleteMethod method)
{
    return fileCommands_->dodeletefile(path, confirm, overwrite, method);
}

bool TfrmMain::MoveCopyFile(const QString& source, const QString& target, bool move, bool useShell)
{
    return fileCommands_->MoveCopyFile(source, target, move, useShell);
}

void TfrmMain::dobutton(FileAction action)
{
    fileCommands_->dobutton(action);
}

void TfrmMain::pukrenameClick()
{
    dobutton(FileAction::Rename);
}

void TfrmMain::mkLaunchClick()
{
    dobutton(FileAction::Launch);
}

void TfrmMain::launchbtnMouseUp(Qt::KeyboardModifiers shift)
{
    if (!(shift & Qt::ControlModifier)) {
        mkLaunchClick();
        return;
    }
    const QString editor = settings_.text(Setting::ExtView);
    settings_.setText(Setting::ExtView, QStringLiteral("x"));
    mkLaunchClick();
    settings_.setText(Setting::ExtView, editor);
}

void TfrmMain::pukemailClick()
{
    dobutton(FileAction::Email);
}

void TfrmMain::mkFileInfoClick()
{
    showFileInformation(currentFile_);
}

void TfrmMain::showFileInformation(const QString& file, QWidget* over)
{
    if (file.isEmpty())
        return;
    const BusyGuard busy(*this);
    TdlgFileInfo dialog(file, descriptions_, over ? over : this);
    if (takeDescriptionFocusRequest())
        dialog.requestDescriptionFocus();
    if (dialog.exec() == QDialog::Accepted && file == shownPictureFile_)
        ShowFileLabels(false);
}

void TfrmMain::mkAddtoFavoritesClick()
{
    dobutton(FileAction::AddToFavourites);
}

void TfrmMain::DeletebtnClick()
{
    fileCommands_->DeletebtnClick();
}

void TfrmMain::mkSaveClick()
{
    fileCommands_->mkSaveClick();
}

void TfrmMain::convertbtnClick()
{
    fileCommands_->convertbtnClick();
}

void TfrmMain::savebookmarks()
{
    favourites_->savebookmarks();
}

void TfrmMain::runDeferredDelete()
{
    fileCommands_->runDeferredDelete();
}

void TfrmMain::runDeferredRename()
{
    fileCommands_->runDeferredRename();
}

void TfrmMain::dodelayedspecialmove(bool move, const QString& destination)
{
    if (loading_) {
        idle_->requestDeferredMove(move, destination);
        return;
    }
    dospecialmove(move, destination);
}

void TfrmMain::endLoadNow()
{
    if (!loading_)
        return;
    cancelRunningLoad(0);
    loader_->wait();
}

// The state of the file popup and of the File menu's file commands.
void TfrmMain::PopupfilesPopup()
{
    if (folderLists_.menusNeedRebuild())
        favourites_->UpdateFavDirPopUps();
    const bool current = !currentFile_.isEmpty();
    const bool picture = current && !loading_ && !pictureUnavailable_;
    const bool items = checkifhasitems(false);
    const auto popupItem = [this](const char* name) { return Popupfiles_->findChild<QAction*>(QLatin1String(name)); };
    popupItem("puRemoveBookmark")->setVisible(browseMode_ == kFavouritesMode && current);
    popupItem("puBookmark")->setVisible(browseMode_ != kFavouritesMode);
    popupItem("puBookmark")->setEnabled(current);
    popupItem("mkSelectall")->setEnabled(items && !fullScreen_);
    popupItem("pukConvert")->setEnabled(picture);
    for (const char* name : {"pukrename", "pukdelete", "pukemail", "mkmoveto", "mkcopyto"})
        popupItem(name)->setEnabled(current);
    for (const char* name : {"mkRename", "mkDelete", "mkAddtoFavorites"})
        action(QLatin1String(name))->setEnabled(current);
    action(QStringLiteral("mkAddtoFavorites"))->setEnabled(current && browseMode_ != kFavouritesMode);
    action(QStringLiteral("mkConvertImage"))->setEnabled(picture);
    action(QStringLiteral("mkSave"))->setEnabled(picture && imageChanged_);
}

} // namespace quiv
