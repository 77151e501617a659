// The favourites: named lists of picture files ("name.fvt" in the data
// folder, and the unnamed list "<default>" kept only in memory), and the
// menus built from the favourite and recent destination folders.

#include "browser/commands/Favourites.h"

#include "browser/commands/FolderCommands.h"

#include "browser/commands/FileCommands.h"
#include "browser/listing/BrowseList.h"
#include "browser/listing/FolderLists.h"
#include "browser/mainwindow/MainWindow.h"
#include "dialogs/widgets/InputDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QStyle>

#include <algorithm>
#include <cstring>

namespace quiv {
namespace {

// Clearing a list asks first from this many entries on: 30 go without a question, 31 do not.
constexpr int kClearQuestionFrom = 31;
const QString kDefault = QLatin1String(Favourites::kDefaultList);
const QString kListExtension = QStringLiteral(".fvt");

void warn(const QString& text)
{
    tell(appCaption(), text, PromptIcon::Warning);
}

PromptAnswer confirm(const QString& text, PromptButtons buttons, PromptAnswer fallback)
{
    return ask(appCaption(), text, PromptIcon::Question, buttons, fallback);
}

struct PageButton {
    const char* name;
    const char* caption;
    const char* hint;
    Qt::ArrowType arrow = Qt::NoArrow;
};

// The names are also the object names by which setupPage finds the buttons again to connect them,
// so a name changed here must be changed there too.
constexpr PageButton kPageButtons[] = {
    {"btnBookmarkfile", "Save...", "Save, save as or delete this Favorites list"},
    {"btnremovebkmk", "Remove", "Remove the selected files from this list"},
    {"btnclearall", "Clear All", "Remove every file from this list"},
    {"btnupdatebkmk", "Update", "Remove the files that no longer exist"},
    {"bkmkup", "Up", "Move the current file up", Qt::UpArrow},
    {"bkmkdown", "Down", "Move the current file down", Qt::DownArrow},
};

} // namespace

Favourites::Favourites(MainWindow& window) : window_(window) {}

bool Favourites::isValidListName(const QString& name)
{
    // Refusing a leading dot rules out "." and ".." and also names that Unix treats as hidden,
    // which the plain file listing in refillListChoice would leave out.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        // A separator would put the list file into another folder than the data folder.
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString Favourites::listFile(const QString& name) const
{
    // Nothing is put between folder and name, so the data folder has to come with its trailing
    // separator.
    return window_.findDataFolder() + name + kListExtension;
}

// ---- The Favorites page ------------------------------------------------------------

// "Save..." beside the list choice, the list commands in a row of small
// buttons under it, so that the page stays as low as the mode pages may be.
void Favourites::setupPage(QWidget* page, QBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    for (const PageButton& def : kPageButtons) {
        auto* button = new QToolButton(page);
        button->setObjectName(QLatin1String(def.name));
        button->setToolTip(QLatin1String(def.hint));
        // The buttons start disabled; nothing in the page setup enables them.
        button->setEnabled(false);
        if (def.arrow != Qt::NoArrow)
            button->setArrowType(def.arrow);
        else
            button->setText(QLatin1String(def.caption));
        // The save button goes into the group box with the list choice, not into the row. Its
        // parent is the page in either case, so the lookup by name below finds it.
        if (std::strcmp(def.name, "btnBookmarkfile") == 0) {
            if (auto* group = page->findChild<QGroupBox*>())
                group->layout()->addWidget(button);
            continue;
        }
        row->addWidget(button);
    }
    row->addStretch(1);
    // The row goes in before the layout's last item: with 3 items it gets index 2. The max covers
    // an empty layout, where the index would be -1.
    layout->insertLayout(std::max(0, layout->count() - 1), row);
    const auto button = [page](const char* name) { return page->findChild<QToolButton*>(QLatin1String(name)); };

    PopBookmarkFile_ = new QMenu(page);
    PopBookmarkFile_->setObjectName(QStringLiteral("PopBookmarkFile"));
    // The connections made here and below end with window_, but their lambdas use this object,
    // which therefore must not be destroyed while the window's controls can still send signals.
    const auto addItem = [this](const char* name, const char* caption, void (Favourites::*handler)()) {
        QAction* item = PopBookmarkFile_->addAction(QLatin1String(caption));
        item->setObjectName(QLatin1String(name));
        QObject::connect(item, &QAction::triggered, &window_, [this, handler] { (this->*handler)(); });
    };
    addItem("mkSaveBookmarkfile", "Save Favorites list", &Favourites::saveFavouritesList);
    addItem("mkSaveBookmarkFileAs", "Save Favorites list as...", &Favourites::saveFavouritesListAs);
    addItem("mkDeleteBookmarkfile", "Delete Current Favorites list", &Favourites::deleteFavouritesList);
    // Entry 0 is the unnamed list, which has no file to delete. The state is worked out at each
    // opening, since the choice may have changed since the last one.
    QObject::connect(PopBookmarkFile_, &QMenu::aboutToShow, &window_, [this] {
        PopBookmarkFile_->findChild<QAction*>(QStringLiteral("mkDeleteBookmarkfile"))
            ->setEnabled(window_.favouritesListComboBox()->currentIndex() != 0);
    });
    QToolButton* save = button("btnBookmarkfile");
    QObject::connect(save, &QToolButton::clicked, &window_,
                     [this, save] { PopBookmarkFile_->popup(save->mapToGlobal(save->rect().bottomLeft())); });
    QObject::connect(button("btnremovebkmk"), &QToolButton::clicked, &window_, [this] { removeSelectedEntries(); });
    QObject::connect(button("btnclearall"), &QToolButton::clicked, &window_, [this] { clearFavouritesList(); });
    QObject::connect(button("btnupdatebkmk"), &QToolButton::clicked, &window_, [this] { removeMissingEntries(); });
    QObject::connect(button("bkmkup"), &QToolButton::clicked, &window_, [this] { moveFavouritesEntry(-1); });
    QObject::connect(button("bkmkdown"), &QToolButton::clicked, &window_, [this] { moveFavouritesEntry(1); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex.
    // refillListChoice and chooseStartList can therefore set the entry without the save question
    // and a reload.
    QObject::connect(window_.favouritesListComboBox(), &QComboBox::activated, &window_, [this] { switchToChosenList(); });
}

void Favourites::setupFolderButton(QPushButton* button)
{
    popfavdir_ = new QMenu(button);
    popfavdir_->setObjectName(QStringLiteral("popfavdir"));
    // The menu is built when it is about to open, and only if the folder lists were marked as
    // changed, so the handlers that alter them just set that mark.
    QObject::connect(popfavdir_, &QMenu::aboutToShow, &window_, [this] {
        if (window_.folderLists().menusNeedRebuild())
            rebuildFavouriteFolderMenu();
    });
    QObject::connect(button, &QPushButton::clicked, &window_,
                     [this, button] { popfavdir_->popup(button->mapToGlobal(button->rect().bottomLeft())); });
    button->setEnabled(true);
}

// ---- Loading and saving lists ----------------------------------------------------------

void Favourites::markChanged()
{
    // The mark for unsaved changes is the name of the changed list, not a flag: when the user
    // picks another list, the combo box already shows the new name while the old list still has to
    // be saved. Empty means no changes.
    unsaved_ = window_.favouritesListComboBox()->currentText();
}

// Rebuilds the choice from the files on disk and leaves it on the unnamed list. The entries of the
// current list are not touched, so callers then load, clear or reselect what belongs to the
// choice.
void Favourites::refillListChoice()
{
    QDir data(window_.findDataFolder());
    for (const QString& old : data.entryList({QStringLiteral("*.bkmk")}, QDir::Files)) {
        // completeBaseName cuts just the last extension, so "my.trip.bkmk" becomes "my.trip.fvt".
        // A file that already has the new name wins and the old one stays where it is.
        const QString renamed = QFileInfo(old).completeBaseName() + kListExtension;
        if (!data.exists(renamed))
            data.rename(old, renamed);
    }
    QComboBox* combo = window_.favouritesListComboBox();
    combo->clear();
    combo->addItem(kDefault);
    for (const QString& file : data.entryList({QLatin1Char('*') + kListExtension}, QDir::Files))
        combo->addItem(QFileInfo(file).completeBaseName());
    combo->setCurrentIndex(0);
    window_.clearCurrentListFile();
}

void Favourites::chooseStartList(const QString& name)
{
    QComboBox* combo = window_.favouritesListComboBox();
    const int index = combo->findText(name, Qt::MatchExactly);
    // A remembered name whose file is gone is not in the choice; the unnamed list then stays
    // selected.
    if (name == kDefault || index < 0)
        return;
    combo->setCurrentIndex(index);
    LoadBookmarkFile(listFile(name));
}

// Replaces the entries without asking, so unsaved changes must have been dealt with before. An
// empty path or a missing file gives an empty list.
void Favourites::LoadBookmarkFile(const QString& path)
{
    BrowseList* list = window_.favouriteFilesList();
    if (!path.isEmpty() && FileExistsSafe(path))
        list->setItems(readLineList(path));
    else
        list->clear();
    // The list now matches its file, or is empty, so there is nothing left to save.
    unsaved_.clear();
    list->setAllSelected(false);
    window_.UpdateThumbGrid();
    window_.updateSelectionStatus();
}

// A list is never saved where it would be deleted at exit (the user was told
// at start that lists will not be kept); the save then reports its failure.
bool Favourites::writeList(const QString& name) const
{
    if (!window_.dataFolderPersistent())
        return false;
    return writeLineList(listFile(name), window_.favouriteFilesList()->items());
}

void Favourites::saveNamedListWithoutAsking()
{
    // The unnamed list is passed over because saving it would need a name from the user.
    if (unsaved_.isEmpty() || unsaved_ == kDefault)
        return;
    if (!writeList(unsaved_))
        warn(QStringLiteral("Error encountered whilst saving your Favorites Files List."));
}

void Favourites::offerToSaveList()
{
    const int count = window_.favouriteFilesList()->count();
    // An emptied list with a name is still offered, since its file holds the old entries; an empty
    // unnamed list has nothing worth saving.
    if (unsaved_.isEmpty() || (unsaved_ == kDefault && count == 0))
        return;
    if (confirm(QStringLiteral("Your Favorites Files List, ") + unsaved_
                    + QStringLiteral(" has changed.  Do you want to save it?"),
                PromptButtons::YesNo, PromptAnswer::Yes)
        != PromptAnswer::Yes)
        return;
    // The name comes from the mark and not from the combo box, which may already show the list the
    // user is switching to.
    QString name = unsaved_;
    if (name == kDefault) {
        unsaved_.clear();
        name = askListName(QStringLiteral("Save Favorites Files List"),
                           QStringLiteral("What name do you want to give to this Favorites Files List?"), QString(),
                           QString());
        if (name.isEmpty())
            return;
        unsaved_ = name;
        // The new name is added singly instead of refilling the choice: a refill would go back to
        // entry 0, and switchToChosenList reads the user's choice right after this returns.
        if (window_.favouritesListComboBox()->findText(name, Qt::MatchExactly) < 0)
            window_.favouritesListComboBox()->addItem(name);
    }
    if (!writeList(name))
        warn(QStringLiteral("Error encountered whilst saving your Favorites Files List."));
}

void Favourites::switchToChosenList()
{
    // The old list must be offered first, because loading replaces the entries that would be
    // saved.
    offerToSaveList();
    const QString chosen = window_.favouritesListComboBox()->currentText();
    // Choosing the unnamed list while its own changes are still marked keeps its entries, as they
    // exist only in memory. In the other cases it starts empty.
    if (chosen != kDefault)
        LoadBookmarkFile(listFile(chosen));
    else if (unsaved_ != kDefault)
        LoadBookmarkFile(QString());
}

void Favourites::saveFavouritesList()
{
    if (window_.favouriteFilesList()->isEmpty()) {
        unsaved_.clear();
        return;
    }
    const QString chosen = window_.favouritesListComboBox()->currentText();
    // The unnamed list has no file, so a plain save turns into a save under a new name.
    if (chosen == kDefault) {
        saveFavouritesListAs();
        return;
    }
    if (!writeList(chosen)) {
        warn(QStringLiteral("Error encountered whilst saving your Favorites Files List."));
        return;
    }
    unsaved_.clear();
}

// The list stays marked as changed until it has been written.
void Favourites::saveFavouritesListAs()
{
    window_.fileCommands().flags().errorMute = false;
    if (window_.favouriteFilesList()->isEmpty())
        return;
    const QString chosen = window_.favouritesListComboBox()->currentText();
    const QString name =
        askListName(QStringLiteral("Save Favorite Files List"),
                    QStringLiteral("What name do you want to give to this Favorite Files List?"),
                    chosen == kDefault ? QString() : chosen, QStringLiteral("xwascancelledx"));
    // An empty name stands for a cancelled entry, a refused overwrite or an unusable name; the
    // list and its mark stay as they are.
    if (name.isEmpty())
        return;
    if (!writeList(name)) {
        warn(QStringLiteral("Error encountered saving your Favorite Files List!"));
        return;
    }
    unsaved_.clear();
    refillListChoice();
    // The refill has put the choice back on the unnamed list, while the entries in memory are
    // those just saved, so their name is selected again.
    window_.favouritesListComboBox()->setCurrentIndex(window_.favouritesListComboBox()->findText(name, Qt::MatchExactly));
}

QString Favourites::askListName(const QString& caption, const QString& prompt, const QString& initial,
                                const QString& cancelText)
{
    // Asks until the name is usable or the user gives up: "a/b" brings a warning and the question
    // again. An empty result tells the caller not to save.
    for (;;) {
        const QString name = askForText(caption, prompt, initial, cancelText, 0).trimmed();
        // With a cancel text, giving up can be told from an empty entry, which gets the warning
        // below; without one, an empty entry counts as giving up. The name is trimmed before the
        // comparison, so a cancel text must not begin or end with a blank.
        if (!cancelText.isEmpty() && name == cancelText)
            return {};
        if (name.isEmpty() && cancelText.isEmpty())
            return {};
        if (!isValidListName(name)) {
            warn(QStringLiteral("You failed to enter a valid filename"));
            if (name.isEmpty())
                return {};
            continue;
        }
        return confirmListTarget(name);
    }
}

// An existing list of the name is replaced only when the overwrite question
// says so; a new name given there is taken instead.
QString Favourites::confirmListTarget(const QString& name)
{
    const QString target = listFile(name);
    if (!FileExistsSafe(target))
        return name;
    FileCommands& files = window_.fileCommands();
    files.flags().overwriteSource = name + kListExtension;
    // No value means that the list is not to be saved under this name.
    const std::optional<QString> chosen = files.askOverwrite(target);
    if (!chosen)
        return {};
    // The answer is cut down to a list name: "Trips 2.fvt", with or without a folder before it,
    // gives "Trips 2". It may be newly typed, so it passes the same name check, and an unusable
    // one counts as a cancel.
    const QString renamed = QFileInfo(*chosen).completeBaseName();
    return isValidListName(renamed) ? renamed : QString();
}

void Favourites::deleteFavouritesList()
{
    window_.fileCommands().flags().errorMute = false;
    QComboBox* combo = window_.favouritesListComboBox();
    if (combo->currentIndex() == 0)
        return;
    // When the file was not deleted, the choice and the entries stay as they were.
    if (!window_.fileCommands().deleteFiles(listFile(combo->currentText()), true, false, DeleteMethod::Trash))
        return;
    refillListChoice();
    window_.favouriteFilesList()->clear();
    // Without this the deleted list would still count as changed, and a later save question could
    // write its file again.
    unsaved_.clear();
    window_.UpdateThumbGrid();
}

// ---- Changing the list -------------------------------------------------------------

void Favourites::refreshAfterListChange()
{
    window_.UpdateThumbGrid();
    window_.updateSelectionStatus();
}

// A file already in the list is moved to the end instead of being listed twice. The grid is not
// redrawn here; that is left to the caller.
void Favourites::addFile(const QString& file)
{
    BrowseList* list = window_.favouriteFilesList();
    markChanged();
    if (const int existing = list->indexOf(file); existing >= 0)
        list->removeAt(existing);
    list->append(file);
}

void Favourites::removeSelectedEntries()
{
    BrowseList* list = window_.favouriteFilesList();
    // The position is noted before entries go and restored after the grid has been updated, when
    // the indexes fit the shorter list.
    window_.rememberListPosition(false);
    // In full screen the picture on show is removed, whatever is selected in the grid.
    if (window_.fullScreen_) {
        list->removeAt(window_.fullScreenIndex());
    } else {
        const QList<int> selected = list->selectedIndexes();
        if (selected.isEmpty())
            return;
        // Goes from the highest index down, so that the indexes still to come stay right. With 2
        // and 5 selected, removing 2 first would shift the entry at 5 to 4 and the wrong file
        // would go. This relies on the selected indexes being in ascending order.
        for (auto index = selected.crbegin(); index != selected.crend(); ++index)
            list->removeAt(*index);
    }
    markChanged();
    window_.UpdateThumbGrid();
    window_.restoreListPosition();
    window_.clearCurrentListFile();
    window_.updateSelectionStatus();
    // An emptied list has no picture to show.
    if (!list->isEmpty())
        window_.ShowImage(true, true);
}

void Favourites::clearFavouritesList()
{
    // The question comes before anything is touched, so cancelling leaves the entries and the
    // change mark alone. Only the list in memory is emptied; its file changes at the next save.
    BrowseList* list = window_.favouriteFilesList();
    if (list->count() >= kClearQuestionFrom
        && confirm(QStringLiteral("Are you sure you want to clear all the items in your Favorites Files List?"),
                   PromptButtons::OkCancel, PromptAnswer::Ok)
               == PromptAnswer::Cancel)
        return;
    markChanged();
    list->clear();
    refreshAfterListChange();
}

void Favourites::removeMissingEntries()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BrowseList* list = window_.favouriteFilesList();
    // Marked before the check, so the list counts as changed even if every file is found.
    markChanged();
    // The index moves on only past an entry that stays. After a removal the next entry has slid
    // into the same index and would otherwise be skipped.
    for (int index = 0; index < list->count();) {
        if (FileExistsSafe(list->item(index)))
            ++index;
        else
            list->removeAt(index);
    }
    QApplication::restoreOverrideCursor();
    refreshAfterListChange();
}

void Favourites::moveFavouritesEntry(int step)
{
    Settings& settings = window_.settings();
    if (settings.flag(Setting::WarningDragBookmarks)) {
        const bool again = window_.showReminderWarning(
            QStringLiteral("Reordering your Files"),
            QStringLiteral("You can also move an item by selecting it and dragging it to the desired position."),
            true);
        // The reminder's answer is stored inverted: true switches the flag, and with it the
        // reminder, off.
        settings.setFlag(Setting::WarningDragBookmarks, !again);
    }
    BrowseList* list = window_.favouriteFilesList();
    const int current = list->currentIndex();
    // The old selection goes first, even if there is nothing to move, so that afterwards the moved
    // entry is the only one selected.
    list->setAllSelected(false);
    if (current < 0 || list->count() < 2)
        return;
    // The ends wrap round. In a list of 5, moving entry 0 up gives -1 and so index 4; moving entry
    // 4 down gives 5 and so index 0.
    int target = current + step;
    if (target < 0)
        target = list->count() - 1;
    else if (target >= list->count())
        target = 0;
    list->move(current, target);
    list->setSelected(target, true);
    list->setCurrentIndex(target);
    markChanged();
    refreshAfterListChange();
}

// ---- Favourite and recent folders -----------------------------------------------------

void Favourites::onFolderItem(const QString& folder, int mode)
{
    // Mode 3 goes to the folder in the tree. The other modes queue a quick move, with the first
    // argument true for mode 1 alone.
    if (mode == 3)
        openFavouriteFolder(folder);
    else
        window_.queueQuickMove(mode == 1, folder);
}

void Favourites::addFolderItem(QMenu* menu, const QString& folder, int mode)
{
    QAction* item = menu->addAction(window_.style()->standardIcon(QStyle::SP_DirIcon),
                                    window_.GetFolderDisplayName(folder));
    // The caption is the display name, so the path itself is given in the tip and the status text.
    item->setToolTip(folder);
    item->setStatusTip(folder);
    // The folder is captured by value because the item is triggered long after the list it came
    // from may have changed.
    QObject::connect(item, &QAction::triggered, &window_, [this, folder, mode] { onFolderItem(folder, mode); });
}

void Favourites::addFolderItems(QMenu* menu, const QStringList& folders, int mode)
{
    if (folders.isEmpty()) {
        // A disabled line tells the user why the menu has no folders.
        menu->addAction(QStringLiteral("There are no folders in your favorites list"))->setEnabled(false);
        return;
    }
    for (const QString& folder : folders)
        addFolderItem(menu, folder, mode);
}

void Favourites::fillFolderMenu(QMenu* menu, int mode)
{
    try {
        menu->clear();
        FolderLists& lists = window_.folderLists();
        // Comes before either list is read, so that the menu shows what the favourites file holds
        // after an edit.
        lists.reloadFavouriteFolders(window_.GetFolder(ProgramFolders::Pictures));
        const QStringList& recent = lists.recent();
        // Mode 3 puts the favourites first and the recent folders in a submenu. The other modes
        // turn this round and end with a browse entry.
        if (mode == 3) {
            addFolderItems(menu, lists.favourites(), mode);
            if (!recent.isEmpty()) {
                menu->addSeparator();
                QMenu* sub = menu->addMenu(QStringLiteral("Recent Destination Folders"));
                for (const QString& folder : recent)
                    addFolderItem(sub, folder, mode);
            }
            return;
        }
        for (const QString& folder : recent)
            addFolderItem(menu, folder, mode);
        if (!recent.isEmpty())
            menu->addSeparator();
        addFolderItems(menu->addMenu(QStringLiteral("Favorite Folders")), lists.favourites(), mode);
        menu->addSeparator();
        QAction* browse = menu->addAction(QStringLiteral("Browse..."));
        QObject::connect(browse, &QAction::triggered, &window_,
                         [this, mode] { window_.queueQuickMove(mode == 1, QString()); });
    } catch (const std::exception&) {
        // Items added before the failure stay in the menu.
        warn(QStringLiteral("Error encountered whilst creating your folder list"));
    }
}

void Favourites::rebuildFavouriteFolderMenu()
{
    FolderLists& lists = window_.folderLists();
    fillFolderMenu(popfavdir_, 3);
    // Read after the fill, which reloads the favourites; read earlier, the state of the items
    // below could belong to the old list.
    const bool favourites = !lists.favourites().isEmpty();
    popfavdir_->addSeparator();
    const auto add = [this](const QString& caption, bool enabled, void (Favourites::*handler)()) {
        QAction* item = popfavdir_->addAction(caption);
        item->setEnabled(enabled);
        QObject::connect(item, &QAction::triggered, &window_, [this, handler] { (this->*handler)(); });
    };
    add(QStringLiteral("Add to Favorite Folders"), true, &Favourites::addTreeFolderToFavourites);
    popfavdir_->addSeparator();
    add(QStringLiteral("Update"), favourites, &Favourites::removeMissingFavouriteFolders);
    add(QStringLiteral("Edit"), favourites, &Favourites::editFavouriteFolders);
    // Enabled by recent folders alone too, since clearing empties both lists.
    add(QStringLiteral("Clear All"), favourites || !lists.recent().isEmpty(), &Favourites::clearFavouriteFolders);
    // Cleared last, once the menu matches the lists; the next opening then uses it as it is.
    lists.setMenusNeedRebuild(false);
}

void Favourites::addTreeFolderToFavourites()
{
    window_.folderCommands().addFavouriteFolder(window_.folderTreePath());
}

void Favourites::openFavouriteFolder(const QString& folder)
{
    if (FolderExistsSafe(folder)) {
        window_.setFolderTreePath(folder);
        // Setting the path comes first, because this call then works from the tree's new folder.
        window_.followTreeFolderChange();
    } else {
        warn(QStringLiteral("Error encountered changing to the selected folder, it may be on a drive which is "
                            "unavailable!"));
    }
    // The listing is refreshed after a failure as well, for the folder that was open before.
    window_.relistFolder(true);
}

void Favourites::removeMissingFavouriteFolders()
{
    FolderLists& lists = window_.folderLists();
    // The filter works on a copy, which is then handed back as the new list.
    QStringList folders = lists.favourites();
    folders.removeIf([](const QString& folder) { return !FolderExistsSafe(folder); });
    lists.setFavourites(std::move(folders));
    // With no favourites left, the clearing routine takes over; after its question it empties the
    // recent folders too.
    if (lists.favourites().isEmpty())
        clearFavouriteFolders();
    lists.setMenusNeedRebuild(true);
}

// The list is handed to the text editor through its file and read again from
// it at its next use.
void Favourites::editFavouriteFolders()
{
    FolderLists& lists = window_.folderLists();
    lists.reloadFavouriteFolders(window_.GetFolder(ProgramFolders::Pictures));
    // The editor works on the file, so the list in memory has to be written first. Without that,
    // the user would edit an older state, and the reload would lose the difference.
    if (!lists.save()) {
        warn(QStringLiteral("Error encountered saving your Favorite Folder list."));
        return;
    }
    // Marked only after the save has worked; after a failed one the list in memory stays the valid
    // one.
    lists.markStale();
    TryShellOpen(lists.favouritesFile(), {});
    tell(appCaption(), QStringLiteral("When you have finished editing your Favorites list, please click OK to reload."));
    // Set after the user has confirmed, so that the next opening of the menu reads the edited
    // file.
    lists.setMenusNeedRebuild(true);
}

void Favourites::clearFavouriteFolders()
{
    if (confirm(QStringLiteral("Are you sure you want to clear your favorite folders list?"), PromptButtons::YesNo,
                PromptAnswer::Yes)
        != PromptAnswer::Yes)
        return;
    FolderLists& lists = window_.folderLists();
    lists.setFavourites({});
    lists.setRecent({});
    // The lists in memory are already empty here. If writing fails the user is warned, and the
    // menu is still rebuilt.
    if (!lists.save())
        warn(QStringLiteral("Error encountered clearing your favorite folder list!"));
    lists.setMenusNeedRebuild(true);
}

} // namespace quiv
