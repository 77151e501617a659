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

// The value of browseMode_ in which prepareFilesMenu offers removing from the favourites instead
// of adding to them.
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

void MainWindow::setupFileCommands()
{
    // Both helpers are created before the connections, because the handlers use them without a
    // null check.
    fileCommands_ = std::make_unique<FileCommands>(*this);
    favourites_ = std::make_unique<Favourites>(*this);
    favourites_->setupPage(tabfavorites_, qobject_cast<QBoxLayout*>(tabfavorites_->layout()));
    favourites_->setupFolderButton(btnShowFavDir_);

    // Connects one handler to several actions, so that a toolbar button and its menu item, such as
    // "Renamebtn" and "mkRename", do the same.
    const auto bind = [this](std::initializer_list<const char*> names, void (MainWindow::*handler)()) {
        for (const char* name : names)
            connect(action(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    bind({"Renamebtn", "mkRename"}, &MainWindow::renameSelection);
    bind({"Deletebtn", "mkDelete"}, &MainWindow::deleteSelection);
    bind({"btnbookmark", "mkAddtoFavorites"}, &MainWindow::addSelectionToFavourites);
    bind({"btnSave", "mkSave"}, &MainWindow::saveShownPicture);
    bind({"mkConvertImage"}, &MainWindow::saveShownPictureAs);
    bind({"mkLaunch"}, &MainWindow::launchSelection);
    bind({"btnemail", "mkemail"}, &MainWindow::emailSelection);
    bind({"btnFileInfo", "mkFileInfo"}, &MainWindow::showFileInfo);
    connect(action(QStringLiteral("btnRemoveBookmark")), &QAction::triggered, this,
            [this] { favourites_->removeSelectedEntries(); });

    // setupEditCommands later adds its submenu to this popup, so this method has to run first.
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
    // findChild also searches the children of submenus and returns null for an unknown name. The
    // results are used unchecked, so a name changed in the tables must be changed in every lookup
    // too.
    const auto popupItem = [this](const char* name) { return Popupfiles_->findChild<QAction*>(QLatin1String(name)); };
    // Quick Move and Quick Copy: the recent and favourite folders, built as they open.
    for (const QuickMenu& quick : kQuickMenus) {
        auto* folders = new QMenu(QLatin1String(quick.caption), Popupfiles_);
        // The name goes on the menuAction because prepareFilesMenu looks for a QAction when it
        // enables "mkmoveto" and "mkcopyto".
        folders->menuAction()->setObjectName(QLatin1String(quick.name));
        // Each submenu goes directly before "Save As...", so the table order is kept: Rename,
        // Delete, Quick Move, Quick Copy, Save As.
        Popupfiles_->insertMenu(popupItem("pukConvert"), folders);
        connect(folders, &QMenu::aboutToShow, this,
                [this, folders, mode = quick.mode] { favourites_->fillFolderMenu(folders, mode); });
    }
    connect(popupItem("pukrename"), &QAction::triggered, this, &MainWindow::renameSelection);
    connect(popupItem("pukdelete"), &QAction::triggered, this, &MainWindow::deleteSelection);
    connect(popupItem("pukConvert"), &QAction::triggered, this, &MainWindow::saveShownPictureAs);
    connect(popupItem("pukemail"), &QAction::triggered, this, &MainWindow::emailSelection);
    connect(popupItem("puBookmark"), &QAction::triggered, this, &MainWindow::addSelectionToFavourites);
    connect(popupItem("puRemoveBookmark"), &QAction::triggered, this, [this] { favourites_->removeSelectedEntries(); });
    connect(popupItem("mkSelectall"), &QAction::triggered, this, &MainWindow::selectAllItems);
    connect(Popupfiles_, &QMenu::aboutToShow, this, &MainWindow::prepareFilesMenu);
    // Shared by the grid and the image. popup() returns at once, unlike exec(), so the mouse
    // signal's handler does not wait for a choice.
    const auto popUpOnRightButton = [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            Popupfiles_->popup(QCursor::pos());
    };
    connect(ThumbGrid_, &ThumbnailGrid::mouseUp, this,
            [popUpOnRightButton](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) { popUpOnRightButton(button); });
    connect(Image_, &ImagePicture::mouseReleased, this,
            [popUpOnRightButton](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) { popUpOnRightButton(button); });
    // prepareFilesMenu also sets the File menu's actions, so it runs for that menu as well. If no
    // menu has this name, the connection is skipped.
    if (QMenu* fileMenu = menuBar()->findChild<QMenu*>(QStringLiteral("MenuImage")))
        connect(fileMenu, &QMenu::aboutToShow, this, &MainWindow::prepareFilesMenu);
}

// The list choice and the list named by the settings, once they are read.
void MainWindow::startFavourites()
{
    favourites_->refillListChoice();
    favourites_->chooseStartList(settings_.text(Setting::CurrentBookmark));
}

bool MainWindow::deleteFiles(const QString& path, bool confirm, bool overwrite, DeleteMethod method)
{
    return fileCommands_->deleteFiles(path, confirm, overwrite, method);
}

bool MainWindow::MoveCopyFile(const QString& source, const QString& target, bool move, bool useShell)
{
    return fileCommands_->MoveCopyFile(source, target, move, useShell);
}

void MainWindow::runFileAction(FileAction action)
{
    fileCommands_->runFileAction(action);
}

void MainWindow::renameSelection()
{
    runFileAction(FileAction::Rename);
}

void MainWindow::launchSelection()
{
    runFileAction(FileAction::Launch);
}

// Without Ctrl this is a plain launch. With Ctrl the ExtView setting holds "x" for the length of
// the call and then gets its former value back.
void MainWindow::launchFromButton(Qt::KeyboardModifiers shift)
{
    if (!(shift & Qt::ControlModifier)) {
        launchSelection();
        return;
    }
    // Read before the overwrite, as the setting is the only other place that holds the value.
    const QString editor = settings_.text(Setting::ExtView);
    settings_.setText(Setting::ExtView, QStringLiteral("x"));
    launchSelection();
    settings_.setText(Setting::ExtView, editor);
}

void MainWindow::emailSelection()
{
    runFileAction(FileAction::Email);
}

void MainWindow::showFileInfo()
{
    showFileInformation(currentFile_);
}

void MainWindow::showFileInformation(const QString& file, QWidget* over)
{
    if (file.isEmpty())
        return;
    // Held until the method returns, so it spans the whole time the dialog is open.
    const BusyGuard busy(*this);
    // A null parent widget falls back to the main window.
    FileInfoDialog dialog(file, descriptions_, over ? over : this);
    // The request has to be passed on before exec, which blocks until the dialog closes.
    if (takeDescriptionFocusRequest())
        dialog.requestDescriptionFocus();
    // The comparison is made after the dialog closes, against the picture shown at that moment.
    // Accepting the details of another file leaves the labels alone.
    if (dialog.exec() == QDialog::Accepted && file == shownPictureFile_)
        ShowFileLabels(false);
}

void MainWindow::addSelectionToFavourites()
{
    runFileAction(FileAction::AddToFavourites);
}

void MainWindow::deleteSelection()
{
    fileCommands_->deleteSelection();
}

void MainWindow::saveShownPicture()
{
    fileCommands_->saveShownPicture();
}

void MainWindow::saveShownPictureAs()
{
    fileCommands_->saveShownPictureAs();
}

void MainWindow::offerToSaveList()
{
    favourites_->offerToSaveList();
}

void MainWindow::runDeferredDelete()
{
    fileCommands_->runDeferredDelete();
}

void MainWindow::runDeferredRename()
{
    fileCommands_->runDeferredRename();
}

// Runs the move or copy at once when no picture is loading. During a load the request goes to the
// idle dispatcher with the same two values.
void MainWindow::queueQuickMove(bool move, const QString& destination)
{
    if (loading_) {
        idle_->requestDeferredMove(move, destination);
        return;
    }
    runQuickMove(move, destination);
}

void MainWindow::endLoadNow()
{
    if (!loading_)
        return;
    // Cancelling comes before waiting: waiting alone would sit through the load, and cancelling
    // alone would return without waiting for the loader.
    cancelRunningLoad(0);
    loader_->wait();
}

// The state of the file popup and of the File menu's file commands.
void MainWindow::prepareFilesMenu()
{
    // The folder menu is rebuilt only when the lists ask for it, so most openings can skip that
    // work.
    if (folderLists_.menusNeedRebuild())
        favourites_->rebuildFavouriteFolderMenu();
    const bool current = !currentFile_.isEmpty();
    // Stricter than having a current file: while a picture loads, its file can be renamed or
    // deleted from the menu, but not saved under another name.
    const bool picture = current && !loading_ && !pictureUnavailable_;
    const bool items = hasListItems(false);
    const auto popupItem = [this](const char* name) { return Popupfiles_->findChild<QAction*>(QLatin1String(name)); };
    // Adding and removing are never visible together. In favourites mode with a current file only
    // the remove entry shows; in that mode without a file neither does.
    popupItem("puRemoveBookmark")->setVisible(browseMode_ == kFavouritesMode && current);
    popupItem("puBookmark")->setVisible(browseMode_ != kFavouritesMode);
    popupItem("puBookmark")->setEnabled(current);
    // Needs items in the list and is disabled in full screen mode.
    popupItem("mkSelectall")->setEnabled(items && !fullScreen_);
    popupItem("pukConvert")->setEnabled(picture);
    for (const char* name : {"pukrename", "pukdelete", "pukemail", "mkmoveto", "mkcopyto"})
        popupItem(name)->setEnabled(current);
    for (const char* name : {"mkRename", "mkDelete", "mkAddtoFavorites"})
        action(QLatin1String(name))->setEnabled(current);
    // Has to follow the loop, which has just enabled this action for a current file in every mode.
    // This narrows it to the modes other than favourites.
    action(QStringLiteral("mkAddtoFavorites"))->setEnabled(current && browseMode_ != kFavouritesMode);
    action(QStringLiteral("mkConvertImage"))->setEnabled(picture);
    // Saving in place also needs a changed picture, while "mkConvertImage" is enabled for an
    // unchanged one too.
    action(QStringLiteral("mkSave"))->setEnabled(picture && imageChanged_);
}

} // namespace quiv
