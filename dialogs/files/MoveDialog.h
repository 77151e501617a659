// The move/copy dialog MoveDialog: the destination from a folder tree, the recent or favourite folders, or typed.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quiv {

class FolderTreeBox;
class MainWindow;

// Moves or copies the selected files of the main window's current list into
// one folder, asking per clashing file through the overwrite prompt.
class MoveDialog : public QDialog {
    Q_OBJECT
public:
    explicit MoveDialog(MainWindow& main, QWidget* parent = nullptr);

    // The move and copy commands: shows the dialog for the MoveFiles setting.
    // True when the files were processed.
    static bool run(MainWindow& main);
    // Quick Move/Copy: processes the files into `destination` without showing
    // the dialog. True when the files were processed.
    static bool runTo(MainWindow& main, bool move, const QString& destination);

    static constexpr int kRecentLimit = 15;

    void proposeDestination();
    void showMoveOrCopy();
    void switchFolderPage();
    void fillFolderList();
    // Processes the files; the dialog closes with OK unless the destination
    // was refused.
    void processFiles();
    void takeListedFolder();
    void processListedFolder();
    void takeTreeFolder();
    void createNewFolder();
    void rereadFolderTree();
    void addChosenFolderToFavourites();

    QLabel* promptLabel() const { return movedlglabel_; }
    QLineEdit* destinationEdit() const { return Edtmovedir_; }
    QTabWidget* folderTabs() const { return tbcDirectories_; }
    FolderTreeBox* folderTree() const { return directorylist_; }
    QListWidget* recentFolderList() const { return LbxDirs_; }
    QRadioButton* moveRadioButton() const { return moverdb_; }
    QRadioButton* copyRadioButton() const { return copyrdb_; }
    QPushButton* okButton() const { return OKbtn_; }
    QPushButton* addFavouriteButton() const { return btnShowFavDir_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMoveDialog();
    QWidget* page(const char* name, const QString& caption);
    QString subjectText() const;
    void rememberDestination(const QString& folder);
    // Moves or copies the current file into the destination folder.
    bool MoveCopyCurrentFile(const QString& folder);
    void processList(const QString& folder, const QString& verb);

    MainWindow& main_;
    bool overwriteAll_ = false;
    bool cancelAll_ = false;
    bool shownOnce_ = false;

    QLabel* movedlglabel_ = nullptr;
    QLineEdit* Edtmovedir_ = nullptr;
    QTabWidget* tbcDirectories_ = nullptr;
    QWidget* tabFolders_ = nullptr;
    QWidget* tabRecent_ = nullptr;
    QWidget* ElTabSheet2_ = nullptr;
    FolderTreeBox* directorylist_ = nullptr;
    QListWidget* LbxDirs_ = nullptr;
    QRadioButton* moverdb_ = nullptr;
    QRadioButton* copyrdb_ = nullptr;
    QPushButton* OKbtn_ = nullptr;
    QPushButton* Cancelbtn_ = nullptr;
    QPushButton* btnewdir_ = nullptr;
    QPushButton* btnrefresh_ = nullptr;
    QPushButton* btnShowFavDir_ = nullptr;
};

} // namespace quiv
