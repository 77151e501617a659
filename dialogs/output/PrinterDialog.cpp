// The print dialog: the shown picture in a number of copies, or thumbnail
// pages of the current list, on the chosen printer.
#include "dialogs/output/PrinterDialog.h"

#include "browser/listing/BrowseList.h"
#include "browser/listing/ListEntryDelegate.h"
#include "browser/mainwindow/MainWindow.h"
#include "dialogs/output/PrintProgressDialog.h"
#include "dialogs/output/ThumbnailPageRenderer.h"
#include "foundation/core/AppCaption.h"
#include "imaging/Printing.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>

namespace quiv {

namespace {

// Lets the user choose between printing the shown picture and printing thumbnail pages, and runs
// the choice. Each showing refreshes the choices from the main window and the printer list from
// the system; OK then leads through printChosenItems to PrintImage or PrintThumbs. Both print on
// the program-wide currentPrinter(), which the combo box and the setup dialog change directly, so
// a printer choice stays even if this dialog is cancelled. Cancelling a running print travels
// through the shared printingAbort flag, which is cleared when the dialog is shown.
constexpr int kFavouritesMode = 4;

QSpinBox* spinEdit(QWidget* parent, const char* name, int minimum, int maximum, int value)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    // The range must come before the value, since a new spin box would clamp a value outside its
    // default 0 to 99.
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

// Hides the progress window and gives the dialog back however a print ends.
class PrintRun {
public:
    PrintRun(QDialog& dialog, PrintProgressDialog& info, const QString& text) : dialog_(dialog), info_(info)
    {
        // Events are still handled during a print, so the dialog is disabled to keep a second
        // click on OK from starting another one.
        dialog_.setEnabled(false);
        info_.printinfolabel->setText(text);
        info_.show();
        // Gives the progress window a chance to appear before the printing keeps this thread busy.
        QCoreApplication::processEvents();
    }
    // Runs on an early return or an exception too, so the dialog can't stay disabled after a
    // failed print.
    ~PrintRun()
    {
        info_.hide();
        dialog_.setEnabled(true);
    }
    // A copy would hide the window and enable the dialog again when it was destroyed, while the
    // print was still going on.
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

private:
    QDialog& dialog_;
    PrintProgressDialog& info_;
};

} // namespace

PrinterDialog::PrinterDialog(MainWindow& window, PrintProgressDialog& info) : QDialog(&window), window_(window), info_(info)
{
    setObjectName(QStringLiteral("PrinterDlg"));
    setWindowTitle(QStringLiteral("Print Image"));

    GroupBox1 = new QGroupBox(QStringLiteral("What would you like to print?"), this);
    rdbPrintimage = new QRadioButton(QStringLiteral("Print the currently displayed image"), GroupBox1);
    rdbPrintimage->setChecked(true);
    rdbPrintThumbs = new QRadioButton(QStringLiteral("Print thumbnails"), GroupBox1);
    auto* choices = new QVBoxLayout(GroupBox1);
    choices->addWidget(rdbPrintimage);
    choices->addWidget(rdbPrintThumbs);

    Optiongrp = new QGroupBox(QStringLiteral("Options"), this);
    chkAUtoOrient = new QCheckBox(QStringLiteral("Automatically choose best orientation for printing"), Optiongrp);
    chkAUtoOrient->setChecked(true);
    (new QVBoxLayout(Optiongrp))->addWidget(chkAUtoOrient);

    thumbOptions = new QGroupBox(QStringLiteral("Options"), this);
    spnVertNo = spinEdit(thumbOptions, "spnVertNo", 1, 12, 6);
    spnHorzNo = spinEdit(thumbOptions, "spnHorzNo", 1, 12, 3);
    auto* counts = new QFormLayout(thumbOptions);
    counts->addRow(new QLabel(QStringLiteral("Number of thumbnails to print:"), thumbOptions));
    counts->addRow(QStringLiteral("Down the page:"), spnVertNo);
    counts->addRow(QStringLiteral("Across the page:"), spnHorzNo);
    // Agrees with the picture choice checked above; showChosenOptions swaps the two option groups
    // later.
    thumbOptions->hide();

    PrinterGrp = new QGroupBox(QStringLiteral("Printer"), this);
    PrintersCombo = new QComboBox(PrinterGrp);
    PrintersCombo->setObjectName(QStringLiteral("PrintersCombo"));
    PrintersCombo->setItemDelegate(new ListEntryDelegate(*PrintersCombo, style()->standardIcon(QStyle::SP_ComputerIcon),
                                                          ListEntryLayout{1, 1, 3, 18}, false));
    setupbtn = new QPushButton(QStringLiteral("Setup..."), PrinterGrp);
    NumLabel = new QLabel(QStringLiteral("Number of copies:"), PrinterGrp);
    Copiesspn = spinEdit(PrinterGrp, "Copiesspn", 1, 999, 1);
    auto* printer = new QGridLayout(PrinterGrp);
    printer->addWidget(PrintersCombo, 0, 0, 1, 2);
    printer->addWidget(setupbtn, 0, 2);
    printer->addWidget(NumLabel, 1, 0);
    printer->addWidget(Copiesspn, 1, 1);
    printer->setColumnStretch(0, 1);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setDefault(true);
    Cancelbtn = new QPushButton(QStringLiteral("Cancel"), this);
    auto* btnhelp = new QPushButton(QStringLiteral("Help"), this);
    btnhelp->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(Cancelbtn);
    buttons->addWidget(btnhelp);

    auto* column = new QVBoxLayout(this);
    column->addWidget(GroupBox1);
    column->addWidget(Optiongrp);
    column->addWidget(thumbOptions);
    column->addWidget(PrinterGrp);
    column->addLayout(buttons);
    setMinimumWidth(420);

    // The clicked signal comes from the user and not from setChecked, so code that changes the
    // choice has to call showChosenOptions itself, as fillPrintChoices does.
    connect(rdbPrintimage, &QRadioButton::clicked, this, &PrinterDialog::showChosenOptions);
    connect(rdbPrintThumbs, &QRadioButton::clicked, this, &PrinterDialog::showChosenOptions);
    connect(okButton, &QPushButton::clicked, this, &PrinterDialog::printChosenItems);
    connect(Cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(setupbtn, &QPushButton::clicked, this, &PrinterDialog::setUpPrinter);
    // The activated signal is sent only for a user's choice. Clearing and refilling the box in
    // listPrinters therefore doesn't change the current printer.
    connect(PrintersCombo, &QComboBox::activated, this, &PrinterDialog::choosePrinter);
}

PrinterDialog::~PrinterDialog() = default;

void PrinterDialog::showEvent(QShowEvent* event)
{
    // Done before the base class call and on each showing, because the list, the picture and the
    // printers may have changed since the last time.
    fillPrintChoices();
    QDialog::showEvent(event);
}

void PrinterDialog::fillPrintChoices()
{
    // A picture can be printed only if the list has a current file and its picture is available;
    // otherwise the choice is disabled and thumbnails are selected instead.
    const bool picture = !window_.getCurrentListFile().isEmpty() && !window_.pictureUnavailable();
    rdbPrintimage->setEnabled(picture);
    rdbPrintThumbs->setEnabled(window_.hasListItems(false));
    if (!picture)
        rdbPrintThumbs->setChecked(true);
    rdbPrintThumbs->setText(window_.browseMode() == kFavouritesMode
                                ? QStringLiteral("Print thumbnails for all images in your favorites list")
                                : QStringLiteral("Print thumbnails for all images in the current folder"));
    // Needs the final state of the radio buttons, so it comes after the possible switch to
    // thumbnails.
    showChosenOptions();
    // A print cancelled earlier leaves the flag set, and PrintImage would then print no copy at
    // all.
    thumbnailRunFlags().printingAbort = false;
    listPrinters();
}

void PrinterDialog::listPrinters()
{
    PrintersCombo->clear();
    PrintersCombo->addItems(QPrinterInfo::availablePrinterNames());
    // If the current printer isn't in the list, findText gives -1 and the box shows no selection.
    PrintersCombo->setCurrentIndex(PrintersCombo->findText(currentPrinter().printerName()));
}

void PrinterDialog::choosePrinter(int index)
{
    // A negative index means no entry, and then the printer is left as it is.
    if (index >= 0)
        currentPrinter().setPrinterName(PrintersCombo->itemText(index));
}

void PrinterDialog::showChosenOptions()
{
    // The two option groups share one place in the window: exactly one is shown, following the
    // thumbnail button.
    const bool thumbs = rdbPrintThumbs->isChecked();
    thumbOptions->setVisible(thumbs);
    Optiongrp->setVisible(!thumbs);
}

void PrinterDialog::setUpPrinter()
{
    // The setup dialog works on the shared printer itself, so accepted settings hold for later
    // prints as well.
    QPrintDialog setup(&currentPrinter(), this);
    setup.setWindowTitle(QStringLiteral("Print Setup"));
    setup.setOption(QAbstractPrintDialog::PrintToFile);
    setup.setOption(QAbstractPrintDialog::PrintShowPageSize);
    setup.exec();
    // The user may have picked another printer in the setup dialog, so the box is filled again to
    // show it.
    listPrinters();
}

// Without any printer the program's printer writes a PDF file, which must be chosen first.
static bool printerChosen()
{
    const QPrinter& printer = currentPrinter();
    // False only for PDF output without a file name. A real printer passes, and so does PDF output
    // once a file has been chosen in the setup dialog.
    return printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

void PrinterDialog::printChosenItems()
{
    // Checked before either kind of print. The dialog stays open after the message, so that Setup
    // can be used and OK pressed again.
    if (!printerChosen()) {
        tell(appCaption(),
             QStringLiteral("There is no printer to print to.  Choose a printer, or a file to print to, with Setup..."),
             PromptIcon::Warning);
        return;
    }
    if (rdbPrintimage->isChecked()) {
        PrintImage();
        return;
    }
    // The question concerns thumbnails on a 256-colour display only. Yes turns full colour on, No
    // prints without it, and Cancel closes the dialog with nothing printed.
    if (window_.colours256()) {
        thumbnailRunFlags().fullColour = false;
        const PromptAnswer answer = ask(
            appCaption(),
            QStringLiteral("Your system is currently only set to 256 colors which means that standard color printing "
                           "of thumbnails is not supported.  Quiv Viewer can print still print full color thumbnails "
                           "in this mode, but it will be very slow on most computers.  Do you want to use full color "
                           "thumbnail printing?"),
            PromptIcon::Information, PromptButtons::YesNoCancel, PromptAnswer::Yes);
        if (answer == PromptAnswer::Cancel) {
            reject();
            return;
        }
        thumbnailRunFlags().fullColour = answer == PromptAnswer::Yes;
    }
    // The number of copies is read once here and passed on, whereas PrintImage reads the box
    // itself.
    PrintThumbs(Copiesspn->value());
}

// Fills the main window's working image with the picture to print, and returns false after telling
// the user why that failed. PrintImage releases the image in either case.
bool PrinterDialog::prepareWorkingImage()
{
    std::unique_ptr<PixelGraphic>& image = window_.workingImage();
    if (!window_.copyPictureToGraphic(image)) {
        tell(appCaption(), QStringLiteral("Error converting this file into an saveable format"), PromptIcon::Warning);
        return false;
    }
    // With more than 256 colours the copy of the shown picture is good enough. Otherwise the file
    // is loaded again over that copy, to get back the colours the display lacks.
    if (!window_.colours256())
        return true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        image->LoadFromFile(window_.getCurrentListFile());
        QGuiApplication::restoreOverrideCursor();
        return true;
    } catch (const std::exception&) {
        // The cursor is restored on both ways out, and here before the message, so the user
        // doesn't answer it under a wait cursor.
        QGuiApplication::restoreOverrideCursor();
        tell(appCaption(),
             QStringLiteral("Error encountered reloading this file to increase color depth of image from 256 colors"),
             PromptIcon::Warning);
        return false;
    }
}

void PrinterDialog::PrintImage()
{
    if (prepareWorkingImage()) {
        PrintRun run(*this, info_,
                     QStringLiteral("Please wait impatiently while ") + window_.getCurrentListFile()
                         + QStringLiteral(" is printed."));
        const PrintCommand copies;
        try {
            // The flag is tested before each copy. If Cancel is confirmed while the first of 3
            // copies prints, the loop ends and the other two are not started.
            for (int copy = 0; copy < Copiesspn->value() && !thumbnailRunFlags().printingAbort; ++copy) {
                window_.workingImage()->Print(false, chkAUtoOrient->isChecked(), this);
                // Lets a click on Cancel in the progress window be handled between copies.
                QCoreApplication::processEvents();
            }
        } catch (const std::exception& error) {
            tell(appCaption(), QString::fromUtf8(error.what()), PromptIcon::Warning);
        }
    }
    // Reached after success, failure and cancelling alike, so the working image isn't kept in
    // memory once the dialog closes.
    window_.workingImage().reset();
    accept();
}

void PrinterDialog::PrintThumbs(int copies)
{
    {
        // The inner block ends this object's life before accept(), so the progress window is
        // hidden and the dialog enabled again by the time it closes.
        PrintRun run(*this, info_, QStringLiteral("Please wait impatiently while your thumbnails are printed."));
        QPrinter& printer = currentPrinter();
        const PrintCommand pages;
        ThumbnailPageRequest request;
        request.mode = ThumbnailPageMode::PrintedPages;
        // Across times down gives the thumbnails on a page: the starting values 3 and 6 make 18.
        request.across = spnHorzNo->value();
        request.down = spnVertNo->value();
        for (int copy = 0; copy < copies; ++copy) {
            // The page size in device pixels is read from the printer again for each copy, so the
            // request matches its settings at that moment.
            request.width = printer.width();
            request.height = printer.height();
            // One call renders one copy of the pages. A false result ends the whole print, not
            // just the current copy.
            if (!renderThumbnailPages(window_, request))
                break;
        }
    }
    accept();
}

} // namespace quiv
