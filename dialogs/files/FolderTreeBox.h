// The folder tree of the folder chooser and the move/copy dialog, with its popup of folder commands.
#pragma once

#include <QTreeView>

class QAction;
class QFileSystemModel;
class QMenu;

namespace quiv {

class MainWindow;

// A tree of the file system's folders whose popup (`PopDir`) runs the main
// window's folder commands on the tree's folder: add it to the favourite
// folders, create a sub-folder, rename, move, copy or delete it, refresh.
class FolderTreeBox : public QTreeView {
    Q_OBJECT
public:
    // The captions of the popup's items, in menu order.
    struct Captions {
        const char* addToFavourites;
        const char* createSubFolder;
        const char* rename;
        const char* move;
        const char* copy;
        const char* remove;
        const char* refresh;
    };
    static const Captions kChooserCaptions;
    static const Captions kMoveDialogCaptions;

    FolderTreeBox(MainWindow& main, const Captions& captions, QWidget* parent = nullptr);

    // The tree's folder, without a trailing "/"; empty when none is chosen.
    QString path() const;
    // Chooses a folder; false when it does not exist.
    bool setPath(const QString& folder);
    void refresh();

    QMenu* PopDir() const { return PopDir_; }
    QAction* addToFavouritesAction() const { return pukAddDirtoFav_; }
    QAction* createSubfolderAction() const { return puCreateSubDir_; }
    QAction* renameFolderAction() const { return RenameDirectory1_; }
    QAction* moveFolderAction() const { return mkMoveDir_; }
    QAction* copyFolderAction() const { return mkCopyDir_; }
    QAction* deleteFolderAction() const { return puDeleteDir_; }
    QAction* refreshAction() const { return Refresh1_; }

    // Enables the commands that never apply to a drive root.
    void prepareFolderMenu();
    void addTreeFolderToFavourites();
    // Creates a sub-folder of the tree's folder and moves the tree to it.
    void createSubfolderInTree();
    void renameTreeFolder();
    void moveOrCopyTreeFolder(bool move);
    void deleteTreeFolder();

signals:
    // The user chose a folder in the tree.
    void folderChosen(const QString& folder);

private:
    // Runs a command that may make the folder disappear with the tree on its
    // parent, then brings the tree back to the folder when it still exists.
    template <typename Command>
    void runAwayFromFolder(Command command);
    // The tree reads its folders in the background, and rows that arrive
    // push the chosen folder out of view: it is scrolled back after each
    // change until the user scrolls or chooses another folder.
    void keepFolderInView();

    QString folderToShow_;
    bool scrollQueued_ = false;

    MainWindow& main_;
    QFileSystemModel* model_ = nullptr;
    QMenu* PopDir_ = nullptr;
    QAction* pukAddDirtoFav_ = nullptr;
    QAction* puCreateSubDir_ = nullptr;
    QAction* RenameDirectory1_ = nullptr;
    QAction* mkMoveDir_ = nullptr;
    QAction* mkCopyDir_ = nullptr;
    QAction* puDeleteDir_ = nullptr;
    QAction* Refresh1_ = nullptr;
};

} // namespace quiv
