// The favourites: named lists of picture files ("name.fvt" in the data
// folder, and the unnamed list "<default>" kept only in memory), and the
// menus built from the favourite and recent destination folders.
#pragma once

#include <QString>
#include <QStringList>

class QBoxLayout;
class QMenu;
class QPushButton;
class QWidget;

namespace quiv {

class MainWindow;

class Favourites {
public:
    explicit Favourites(MainWindow& window);
    Favourites(const Favourites&) = delete;
    Favourites& operator=(const Favourites&) = delete;

    // The list commands of the Favorites page, under its list box.
    void setupPage(QWidget* page, QBoxLayout* layout);
    // The popup of favourite folders under the button of the Folders page.
    void setupFolderButton(QPushButton* button);

    static constexpr const char* kDefaultList = "<default>";
    // A list name is a plain file name: no separators, no "." or ".." and
    // nothing starting with a dot, no control characters.
    static bool isValidListName(const QString& name);
    QString listFile(const QString& name) const;

    // ---- The favourites list -------------------------------------------------
    // The name of the list changed since it was loaded or saved, or empty.
    const QString& unsavedName() const { return unsaved_; }
    void markChanged();
    // Older ".bkmk" lists take the extension ".fvt" (unless a list of that
    // name exists); the list choice is filled again and "<default>" chosen.
    void refillListChoice();
    // At start: the list named by the setting, when it exists.
    void chooseStartList(const QString& name);
    // Asks whether a changed list is to be saved, and saves it.
    void offerToSaveList();
    // Saves a changed named list without a question; the "<default>" list,
    // which has no file, is left.
    void saveNamedListWithoutAsking();
    void LoadBookmarkFile(const QString& path);
    void switchToChosenList();
    void saveFavouritesList();
    void saveFavouritesListAs();
    void deleteFavouritesList();
    void removeSelectedEntries();
    void clearFavouritesList();
    void removeMissingEntries();
    // Moves the current entry one place up (-1) or down (1), wrapping round.
    void moveFavouritesEntry(int step);
    // Adds the file at the end of the list, removing an earlier entry of it.
    void addFile(const QString& file);

    // ---- Favourite and recent folders ----------------------------------------
    // mode 1 Quick Move, 2 Quick Copy, 3 the favourite-folder popup.
    void fillFolderMenu(QMenu* menu, int mode);
    void rebuildFavouriteFolderMenu();
    void addTreeFolderToFavourites();
    void openFavouriteFolder(const QString& folder);
    void removeMissingFavouriteFolders();
    void editFavouriteFolders();
    void clearFavouriteFolders();
    QMenu* favouriteFolderMenu() const { return popfavdir_; }

private:
    bool writeList(const QString& name) const;
    // Asks for a list name until a valid one or nothing is given; an existing
    // list of that name is replaced only when the overwrite question allows
    // it (or gives another name). Empty when nothing is to be written.
    QString askListName(const QString& caption, const QString& prompt, const QString& initial,
                        const QString& cancelText);
    QString confirmListTarget(const QString& name);
    void refreshAfterListChange();
    void addFolderItem(QMenu* menu, const QString& folder, int mode);
    void addFolderItems(QMenu* menu, const QStringList& folders, int mode);
    void onFolderItem(const QString& folder, int mode);

    MainWindow& window_;
    QString unsaved_;
    QMenu* popfavdir_ = nullptr;
    QMenu* PopBookmarkFile_ = nullptr;
};

} // namespace quiv
