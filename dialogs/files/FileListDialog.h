// The file-list dialog: the current list written as a comma-separated text file.
#pragma once

#include <QDialog>

class QCheckBox;
class QFileDialog;
class QLineEdit;
class QPushButton;

namespace quiv {

class MainWindow;

class FileListDialog : public QDialog {
public:
    explicit FileListDialog(MainWindow& window);
    ~FileListDialog() override;

    QLineEdit* edtlist = nullptr;
    QPushButton* btnImpBrowse = nullptr;
    QCheckBox* chkincludedesc = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* Cancel = nullptr;
    QFileDialog* SaveDialog = nullptr;

    void browseForListFile();
    // Writes the list; the dialog closes with OK once it is written, with
    // Cancel when the progress window's Cancel stopped it, and stays open
    // when the name is refused or the file could not be written.
    void writeFileList();

private:
    MainWindow& window_;
};

} // namespace quiv
