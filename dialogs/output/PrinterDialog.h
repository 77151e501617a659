// The print dialog: the shown picture in a number of copies, or thumbnail
// pages of the current list, on the chosen printer.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quiv {

class MainWindow;
class PrintProgressDialog;

class PrinterDialog : public QDialog {
public:
    PrinterDialog(MainWindow& window, PrintProgressDialog& info);
    ~PrinterDialog() override;

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* rdbPrintimage = nullptr;
    QRadioButton* rdbPrintThumbs = nullptr;
    QGroupBox* Optiongrp = nullptr;
    QCheckBox* chkAUtoOrient = nullptr;
    QGroupBox* thumbOptions = nullptr;
    QSpinBox* spnVertNo = nullptr;
    QSpinBox* spnHorzNo = nullptr;
    QGroupBox* PrinterGrp = nullptr;
    QComboBox* PrintersCombo = nullptr;
    QPushButton* setupbtn = nullptr;
    QLabel* NumLabel = nullptr;
    QSpinBox* Copiesspn = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* Cancelbtn = nullptr;

    void fillPrintChoices();
    void showChosenOptions();
    void printChosenItems();
    void setUpPrinter();
    void PrintImage();
    void PrintThumbs(int copies);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listPrinters();
    void choosePrinter(int index);
    // The working image holding the picture to print, in full colour; false when there is none.
    bool prepareWorkingImage();

    MainWindow& window_;
    PrintProgressDialog& info_;
};

} // namespace quiv
