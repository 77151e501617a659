// The folder chooser: a folder tree, a path box, new folder, refresh and the favourite folders.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace quiv {

class FolderTreeBox;
class MainWindow;

// One chooser lives for the whole run. Its caller puts the prompt into the
// main window's shared result text (or leaves it empty) and runs execute();
// on OK the chosen folder is left in the shared result text, on Cancel that
// text is empty.
class OpenDirectoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit OpenDirectoryDialog(MainWindow& main, QWidget* parent = nullptr);

    bool execute();

    void fillChooser();
    void chooseTypedFolder();
    void createNewFolder();
    void rereadFolderTree();
    // Fills the favourite-folder menu of the "Go to.." button.
    void showFavouriteFolders();
    void goToFavouriteFolder(const QString& folder);

    QLabel* promptLabel() const { return lbldlgopen_; }
    QLineEdit* folderEdit() const { return directoryedit_; }
    FolderTreeBox* folderTree() const { return directorylist_; }
    QPushButton* okButton() const { return OKbtn_; }
    QPushButton* OKcancel() const { return OKcancel_; }
    QPushButton* favouritesButton() const { return btnShowFavDir_; }
    QPushButton* newFolderButton() const { return btnewdir_; }
    QPushButton* refreshButton() const { return btnrefresh_; }
    QMenu* favouritesMenu() const { return dlgopenpopfavdir_; }

    static constexpr int kWidth = 366;
    static constexpr int kDefaultHeight = 400;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildChooser();
    void placeOnScreen();

    MainWindow& main_;
    bool refreshedOnce_ = false;
    QLabel* lbldlgopen_ = nullptr;
    QLineEdit* directoryedit_ = nullptr;
    FolderTreeBox* directorylist_ = nullptr;
    QPushButton* OKbtn_ = nullptr;
    QPushButton* OKcancel_ = nullptr;
    QPushButton* btnShowFavDir_ = nullptr;
    QPushButton* btnewdir_ = nullptr;
    QPushButton* btnrefresh_ = nullptr;
    QMenu* dlgopenpopfavdir_ = nullptr;
};

} // namespace quiv
