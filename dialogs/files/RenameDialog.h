// The rename dialog: one file to a typed name, or a batch of files to a fixed
// stem followed by a zero-padded counter.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace quiv {

class MainWindow;

// Renames the main window's current file. The form lives for one rename
// command over the whole selection, so the stem fixed for the first file of a
// batch and the counter serve all later files. The file's description, its
// favourites entry and the file label follow the file.
class RenameDialog : public QDialog {
    Q_OBJECT
public:
    explicit RenameDialog(MainWindow& window, QWidget* parent = nullptr);

    // Shows the batch page only when several files are renamed.
    void SetBatchMode(bool severalFiles);

    void proposeCurrentName();
    void followChosenPage();
    void enableBatchFields();
    // Renames the current file; the form stays open after a refusal.
    void renameCurrentFile();

    // The counter in decimal, with "0" in front up to the minimum digits.
    static QString PadCounter(int counter, int minimumDigits);

    QTabWidget* renameTabs() const { return PageControl1_; }
    QWidget* Tabstandard() const { return Tabstandard_; }
    QWidget* Tabbatch() const { return Tabbatch_; }
    QLineEdit* oldNameEdit() const { return edtOldName_; }
    QLineEdit* oldExtensionEdit() const { return edtOldExt_; }
    QLineEdit* newNameEdit() const { return edtrenamefile_; }
    QLineEdit* newExtensionEdit() const { return edtrenameext_; }
    QCheckBox* batchRenameCheckBox() const { return Chkautorename_; }
    QLineEdit* batchStemEdit() const { return Edtbatchname_; }
    QSpinBox* startNumberSpinBox() const { return spnstartval_; }
    QSpinBox* minDigitsSpinBox() const { return spnmindigits_; }
    QLabel* stemLabel() const { return lblstem_; }
    QPushButton* okButton() const { return OKbtn_; }
    QPushButton* cancelButton() const { return btnCancel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    QWidget* createStandardPage();
    QWidget* createBatchPage();
    QString nextName();
    bool typedNameIsPlain(const QString& extension) const;
    bool clearWayFor(const QString& newPath);
    void changeReferences(const QString& newPath);

    MainWindow& window_;
    QTabWidget* PageControl1_ = nullptr;
    QWidget* Tabstandard_ = nullptr;
    QWidget* Tabbatch_ = nullptr;
    QLineEdit* edtOldName_ = nullptr;
    QLineEdit* edtOldExt_ = nullptr;
    QLineEdit* edtrenamefile_ = nullptr;
    QLineEdit* edtrenameext_ = nullptr;
    QCheckBox* Chkautorename_ = nullptr;
    QLineEdit* Edtbatchname_ = nullptr;
    QSpinBox* spnstartval_ = nullptr;
    QSpinBox* spnmindigits_ = nullptr;
    QLabel* lblstem_ = nullptr;
    QPushButton* OKbtn_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    bool batchShown_ = true;
};

} // namespace quiv
