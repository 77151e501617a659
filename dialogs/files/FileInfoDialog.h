// The "Image Information" dialog FileInfoDialog and the description memo's comma-text routines.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quiv {

class DescriptionStore;

// The most characters a description memo holds.
constexpr int kDescriptionLimit = 255;

// Keeps the memo at kDescriptionLimit characters or fewer as it is edited.
void limitDescriptionLength(QPlainTextEdit& memo);
// Fills the memo with the lines of a comma text (the memo is cleared first).
void fillMemoFromCommaText(QPlainTextEdit& memo, const QString& commaText);
// The memo's lines as comma text; an empty memo gives an empty text.
QString readMemoAsCommaText(const QPlainTextEdit& memo);

// Shows the facts of one picture file (name, folder, size, dates, type,
// options, dimensions, colours, image count) and lets the user edit its
// description. OK writes the description only when the memo was edited.
class FileInfoDialog : public QDialog {
    Q_OBJECT
public:
    FileInfoDialog(const QString& file, const DescriptionStore& store, QWidget* parent = nullptr);

    // The description box takes the focus when the dialog opens.
    void requestDescriptionFocus() { descriptionFocus_ = true; }

    void fillFileFacts();
    void markDescriptionChanged();
    void saveDescriptionAndClose();

    QLabel* fileLabel() const { return lblfile_; }
    QLabel* pathCaptionLabel() const { return lblpathname_; }
    QLabel* pathLabel() const { return lblpath_; }
    QLabel* fileSizeLabel() const { return lblfsize_; }
    QLabel* typeLabel() const { return Label2_; }
    QLabel* optionsLabel() const { return Label4_; }
    QLabel* dimensionsLabel() const { return Label5_; }
    QLabel* colorsLabel() const { return Label7_; }
    QLabel* imageCountLabel() const { return Label19_; }
    QLabel* creationDateLabel() const { return lblCreateDate_; }
    QLabel* modifiedDateLabel() const { return lblModDate_; }
    QPlainTextEdit* txtDescription() const { return txtDescription_; }
    QCheckBox* descriptionChangedCheckBox() const { return chkdescrchanged_; }
    QPushButton* okButton() const { return btnok_; }
    QPushButton* cancelButton() const { return btncancel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void showFileDetails();
    void showImageInfo();

    QString file_;
    const DescriptionStore& store_;
    bool shownOnce_ = false;
    bool descriptionFocus_ = false;

    QLabel* lblfile_ = nullptr;
    QLabel* lblpathname_ = nullptr;
    QLabel* lblpath_ = nullptr;
    QLabel* lblfsize_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label4_ = nullptr;
    QLabel* Label5_ = nullptr;
    QLabel* Label7_ = nullptr;
    QLabel* Label19_ = nullptr;
    QLabel* lblCreateDate_ = nullptr;
    QLabel* lblModDate_ = nullptr;
    QPlainTextEdit* txtDescription_ = nullptr;
    QCheckBox* chkdescrchanged_ = nullptr;
    QPushButton* btnok_ = nullptr;
    QPushButton* btncancel_ = nullptr;
};

} // namespace quiv
