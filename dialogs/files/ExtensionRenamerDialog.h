// The extension renamer "File Renamer": hides pictures behind a false extension or gives them back their real one.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quiv {

class MainWindow;

// The extension a picture of the given format (the name GetImageFileInfo
// reports) really has, with its dot; empty for any other format.
QString realExtensionOf(const QString& formatName);

// A free variant of an existing file name: the number 2, 3, ... up to 20000
// before the extension ("photo2.jpg"); the 20000 variant when all are taken.
QString freeNumberedName(const QString& file);

// Changes the extension of every matching file in a folder, and optionally in
// its sub-folders. Each file keeps its description; a file is never renamed
// onto another one.
class ExtensionRenamerDialog : public QDialog {
    Q_OBJECT
public:
    // hidePictures: the choices start from "All images" to ".klv" (hide);
    // otherwise from ".klv" to "Original Ext" (restore).
    ExtensionRenamerDialog(MainWindow& main, bool hidePictures, QWidget* parent = nullptr);

    // The "from" and "to" choices by item index.
    enum FromChoice { AllImages = 0, FromKlv = 1, FromJpeg = 6 };
    enum ToChoice { OriginalExt = 0, ToKlv = 1 };

    // Renames one file; false when the user asked to stop.
    bool renameFileExtension(const QString& file);
    // A free variant of an existing target name; with notify the user is told
    // of the new name and may answer All to hear no more of it in this run.
    QString createFreeName(const QString& file, bool notify);

    void browseForRenameFolder();
    // Renames the folder's files; the window closes with OK unless the choices
    // or the folder were refused.
    void renameFolderFiles();

    QComboBox* fromExtensionComboBox() const { return cmbinext_; }
    QComboBox* toExtensionComboBox() const { return cmboutext_; }
    QLineEdit* folderEdit() const { return edtdirectory_; }
    QCheckBox* subfoldersCheckBox() const { return Chksubdirectories_; }
    QCheckBox* renameOnCollisionCheckBox() const { return ChkRenameOnCollision_; }
    QPushButton* ok() const { return ok_; }

private:
    void createControls();
    bool isSelected(const QString& file) const;
    QString newExtensionFor(const QString& file) const;
    // False when the user asked to stop.
    bool continueAfterError(const QString& text) const;
    void renameInSubFolders(const QString& folder);
    bool renameListedFiles(const QString& folder);
    void finishRun();

    MainWindow& main_;
    bool collisionNotice_ = true;
    bool stopped_ = false;

    QComboBox* cmbinext_ = nullptr;
    QComboBox* cmboutext_ = nullptr;
    QLineEdit* edtdirectory_ = nullptr;
    QPushButton* btnafterpw_ = nullptr;
    QCheckBox* Chksubdirectories_ = nullptr;
    QCheckBox* ChkRenameOnCollision_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace quiv
