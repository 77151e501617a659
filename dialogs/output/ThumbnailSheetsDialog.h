// The thumbnail-sheet dialog: the current list written as sheet images of a
// chosen size, grid, heading and colours.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quiv {

class ColorPickerBox;
class MainWindow;
class ImageSaveDialog;

class ThumbnailSheetsDialog : public QDialog {
public:
    // heading: the heading of the current list, proposed for the sheets;
    // screen: the screen's size, proposed as the sheet size.
    ThumbnailSheetsDialog(MainWindow& window, const QString& heading, QSize screen);
    ~ThumbnailSheetsDialog() override;

    QLineEdit* edtimglist = nullptr;
    QPushButton* btnExpBrowse = nullptr;
    QLineEdit* edtCustomHeader = nullptr;
    QSpinBox* spnHorzNo = nullptr;
    QSpinBox* spnVertNo = nullptr;
    QSpinBox* spnhorzres = nullptr;
    QSpinBox* Spnvertres = nullptr;
    ColorPickerBox* cmbbgcolour = nullptr;
    ColorPickerBox* cmbtextcolour = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* Cancel = nullptr;
    ImageSaveDialog* PGSaveDialog = nullptr;

    void browseForSheetFile();
    void writeSheets();

    // The reminder about the sheet names, shown before the file choice while it is on.
    static QString namingReminder();

private:
    MainWindow& window_;
};

} // namespace quiv
