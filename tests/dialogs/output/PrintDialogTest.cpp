// The print dialog over a running main window: its choices, and the picture
// and the thumbnail pages printed through the Print command into the PDF file
// chosen in Setup, as poppler reads that file.
#include "dialogs/output/PrintProgressDialog.h"
#include "dialogs/output/PrinterDialog.h"
#include "browser/support/CommandRoads.h"
#include "dialogs/output/ThumbnailRunFixture.h"

#include "common/PdfFile.h"
#include "imaging/Printing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>
#include <random>

namespace quiv {
namespace {

// Prints with the window's own Print command and judges the outcome by the PDF it leaves. SetUp
// aims the shared printer at a file in the output folder; printThroughTheDialog opens the dialog,
// applies a test's choices and presses OK. What the dialog did comes back through the members
// stillOpen and printingText, which are filled while the dialog is being answered, and the tests
// compare them and the page sizes with what they expect. Page sizes are in points of 1/72 inch,
// which makes A4 595 by 842.
constexpr QSize kA4Portrait(595, 842);
constexpr QSize kA4Landscape(842, 595);

class PrintDialogTest : public test::ThumbnailRunFixture {
protected:
    void SetUp() override
    {
        ThumbnailRunFixture::SetUp();
        // The print run uses whatever this shared printer holds, so the properties the tests rely
        // on are set afresh here; one test raises the resolution to 1200 dpi and another clears
        // the file name.
        QPrinter& printer = currentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(72);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setOutputFileName(chosenFile());
    }

    QString chosenFile() const { return outFile(QStringLiteral("chosen.pdf")); }

    // Presses Print as a user does, makes the choices in the print dialog
    // once it shows and presses its OK; the dialog is left open or closed as
    // OK leaves it. The label of the printing window is kept for the test.
    void printThroughTheDialog(const std::function<void(PrinterDialog&)>& choose)
    {
        // A failed ASSERT here leaves only this helper, and the calling test goes on with its own
        // checks.
        QAction* print = window->action(QStringLiteral("Printbtn"));
        ASSERT_TRUE(print->isEnabled());
        bool shown = false;
        // The answer has to be arranged before the trigger, because it runs while trigger() is
        // still at work: shown is checked as soon as trigger() returns.
        test::answerDialogOnNextTurn<PrinterDialog>(window.get(), shown, "the print dialog did not open",
                                                  [&](PrinterDialog& dialog) {
            choose(dialog);
            dialog.okButton->click();
            // Read between the click and the reject() below, which would otherwise make it false
            // in both cases.
            stillOpen = dialog.isVisible();
            // Without an active printing window the text stays as it was, either empty or from an
            // earlier call in the same test.
            if (PrintProgressDialog* printing = PrintProgressDialog::active())
                printingText = printing->printinfolabel->text();
            // Closes the dialog where OK has left it open, as it does when there is nothing to
            // print to.
            dialog.reject();
        });
        print->trigger();
        EXPECT_TRUE(shown);
    }

    bool stillOpen = false;
    QString printingText;

    // A photo-like JPEG: fine noise over smooth colours, so that it is not
    // compressed away.
    QString writePhoto(const QString& name, int width, int height)
    {
        // A fixed seed gives the same noise, and so the same pixels, on each run.
        std::mt19937 noise(7);
        PixelGraphic picture;
        picture.SetSize(width, height, ColorResolution::Bits24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // One grain of 0 to 47 is added to all three channels of a pixel; the sums wrap at
                // 256, so x = 250 with grain 10 gives red 4.
                const int grain = int(noise() % 48);
                picture.SetPixelColor(x, y, makeColor((x + grain) % 256, (y + grain) % 256, (x + y + grain) % 256));
            }
        const QString file = pic(name);
        picture.SaveToFile(file);
        return file;
    }
};

TEST_F(PrintDialogTest, WithoutAShownPictureOnlyThumbnailsOfTheFolderCanBePrinted)
{
    writeSolid(QStringLiteral("a.png"), 30, 20, Qt::red);
    // The folder is listed but showFile is not called, which is what leaves the single picture
    // choice disabled.
    listFolder();
    PrintProgressDialog info(window.get());
    PrinterDialog dialog(*window, info);
    dialog.fillPrintChoices();
    EXPECT_FALSE(dialog.rdbPrintimage->isEnabled());
    EXPECT_TRUE(dialog.rdbPrintThumbs->isEnabled());
    EXPECT_TRUE(dialog.rdbPrintThumbs->isChecked());
    EXPECT_EQ(dialog.rdbPrintThumbs->text(), QStringLiteral("Print thumbnails for all images in the current folder"));
    // The dialog is not shown here, so isVisible() would be false for both groups; isHidden()
    // tells which one was hidden explicitly.
    EXPECT_FALSE(dialog.thumbOptions->isHidden());
    EXPECT_TRUE(dialog.Optiongrp->isHidden());
    EXPECT_EQ(dialog.spnVertNo->value(), 6);
    EXPECT_EQ(dialog.spnHorzNo->value(), 3);
}

TEST_F(PrintDialogTest, WithoutAPrinterOrFileChosenNothingIsPrintedAndTheDialogStays)
{
    const QString file = writeSolid(QStringLiteral("a.png"), 30, 20, Qt::red);
    listFolder();
    showFile(file);
    // The empty name takes away the file set in SetUp and leaves the printer with no target.
    currentPrinter().setOutputFileName(QString());
    printThroughTheDialog([](PrinterDialog&) {});
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral(
                                "There is no printer to print to.  Choose a printer, or a file to print to, with Setup...")});
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(outFiles().isEmpty());
}

TEST_F(PrintDialogTest, EveryCopyOfTheShownPictureIsAPageOfTheFileTurnedToItsBestOrientation)
{
    const QString file = writeSolid(QStringLiteral("wide.png"), 60, 20, Qt::red);
    listFolder();
    showFile(file);
    printThroughTheDialog([](PrinterDialog& dialog) {
        // A failure here returns from the lambda only; OK is still pressed afterwards.
        ASSERT_TRUE(dialog.rdbPrintimage->isChecked());
        dialog.Copiesspn->setValue(3);
    });
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(printingText, QStringLiteral("Please wait impatiently while ") + file + QStringLiteral(" is printed."));
    // The parentheses build a list of three equal sizes, one for each copy. The 60 by 20 picture
    // is wider than high, so its pages lie across although the printer was set upright.
    EXPECT_EQ(test::readPdf(chosenFile()).pageSizes, QList<QSize>(3, kA4Landscape));
    EXPECT_FALSE(window->workingImage());
    // The turn holds for the job only: the printer itself is upright again afterwards.
    EXPECT_EQ(currentPrinter().pageLayout().orientation(), QPageLayout::Portrait);

    // The second job goes to the same file, and finding one page there shows that the earlier
    // three were replaced, not added to.
    printThroughTheDialog([](PrinterDialog& dialog) {
        dialog.chkAUtoOrient->setChecked(false);
        dialog.Copiesspn->setValue(1);
    });
    EXPECT_EQ(test::readPdf(chosenFile()).pageSizes, QList<QSize>{kA4Portrait});
}

TEST_F(PrintDialogTest, EveryThumbnailPageOfEveryCopyIsAPageOfTheFile)
{
    // A page holds 3 by 6 = 18 thumbnails. 40 pictures need 18 + 18 + 4, so 3 pages; 20 need 2
    // pages, which two copies make 4; 18 fill one page exactly and must not start an empty second
    // one.
    const struct {
        int pictures, copies, pages;
    } cases[] = {{40, 1, 3}, {20, 2, 4}, {18, 1, 1}};
    for (const auto& c : cases) {
        // The pictures of the previous case must go first, or the 20 of the second case would be
        // listed among the 40 of the first.
        for (const QString& old : QDir(pics()).entryList(QDir::Files))
            QFile::remove(pic(old));
        for (int i = 0; i < c.pictures; ++i)
            writeSolid(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')), 30, 20, QColor(i * 6, 90, 40));
        listFolder();
        showFile(pic(QStringLiteral("p00.png")));
        printThroughTheDialog([&c](PrinterDialog& dialog) {
            // click() also emits clicked(), which setChecked() would not, so the dialog reacts as
            // it does to a user.
            dialog.rdbPrintThumbs->click();
            EXPECT_EQ(QSize(dialog.spnHorzNo->value(), dialog.spnVertNo->value()), QSize(3, 6));
            dialog.Copiesspn->setValue(c.copies);
        });
        EXPECT_EQ(test::readPdf(chosenFile()).pageSizes, QList<QSize>(c.pages, kA4Portrait)) << c.pictures;
        // The page number starts again with each copy: 4 pages in 2 copies end at page 2.
        EXPECT_EQ(printingText, QStringLiteral("Completed printing of thumbnail page #%1.").arg(c.pages / c.copies));
    }
}

// A 640 × 480 photo printed across an A4 page at 1200 dpi: the printer
// receives its 640 × 480 pixels, not the 13000 × 9700 the page would hold.
TEST_F(PrintDialogTest, APictureSmallerThanItsPrintedSizeGoesIntoTheFileAtItsOwnResolution)
{
    currentPrinter().setResolution(1200);
    const QString file = writePhoto(QStringLiteral("photo.jpg"), 640, 480);
    listFolder();
    showFile(file);
    printThroughTheDialog([](PrinterDialog&) {});
    const test::PdfFile pdf = test::readPdf(chosenFile());
    EXPECT_EQ(pdf.pageSizes, QList<QSize>{kA4Landscape});
    EXPECT_EQ(pdf.imageSizes, QList<QSize>{QSize(640, 480)});
    // 640 * 480 * 3 = 921600 bytes is the size of the raw 24-bit pixels, so a smaller file shows
    // that the picture was stored compressed.
    EXPECT_LT(QFileInfo(chosenFile()).size(), 640 * 480 * 3) << "the photo's file: " << QFileInfo(file).size();
}

} // namespace
} // namespace quiv
