// The print dialog over a running main window: its choices, and the picture
// and the thumbnail pages printed to PDF files, one file per job.
#include "dialogs/PrintInfoUnit.h"
#include "dialogs/PrinterUnit.h"
#include "dialogs/ThumbnailRunFixture.h"

#include "imaging/Printing.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>

#include <vector>

namespace quiv {
namespace {

class PrintDialogTest : public test::ThumbnailRunFixture {
protected:
    // Gets one entry for each print job, in order. Its length also numbers the output files, so
    // clearing it makes the next job write job1.pdf again.
    std::vector<QPageLayout::Orientation> jobOrientations;

    void SetUp() override
    {
        ThumbnailRunFixture::SetUp();
        // This is a reference to the printer the program shares, not a copy, so format,
        // orientation and file name are set again for each test. Portrait matters: a landscape job
        // then proves that the picture was turned.
        QPrinter& printer = currentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(72);
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setOutputFileName(outFile(QStringLiteral("chosen.pdf")));
        // Called with the printer of each job. The orientation is recorded before the name is
        // built, so the first job is number 1, matching the numbers given to pdfPages().
        setPrintJobHook([this](QPrinter& job) {
            jobOrientations.push_back(job.pageLayout().orientation());
            job.setOutputFileName(outFile(QStringLiteral("job%1.pdf").arg(jobOrientations.size())));
        });
    }

    void TearDown() override
    {
        // The hook captures this fixture, so it has to be removed before the fixture is destroyed.
        setPrintJobHook({});
        ThumbnailRunFixture::TearDown();
    }

    int pdfPages(int job) const
    {
        // Counts the page objects in the raw PDF text. The line break at the end of the pattern
        // keeps the "/Type /Pages" entry of the page tree from being counted.
        return int(test::readFile(outFile(QStringLiteral("job%1.pdf").arg(job))).count("/Type /Page\n"));
    }
};

TEST_F(PrintDialogTest, WithoutAShownPictureOnlyThumbnailsOfTheFolderCanBePrinted)
{
    writeSolid(QStringLiteral("a.png"), 30, 20, Qt::red);
    listFolder();
    TPrintinfodlg info(window.get());
    TPrinterDlg dialog(*window, info);
    // Called directly, without showing the dialog. That is why the checks below use isHidden():
    // isVisible() would be false for every child of a dialog that is not shown.
    dialog.FormShow();
    EXPECT_FALSE(dialog.rdbPrintimage->isEnabled());
    EXPECT_TRUE(dialog.rdbPrintThumbs->isEnabled());
    EXPECT_TRUE(dialog.rdbPrintThumbs->isChecked());
    EXPECT_EQ(dialog.rdbPrintThumbs->text(), QStringLiteral("Print thumbnails for all images in the current folder"));
    EXPECT_FALSE(dialog.thumbOptions->isHidden());
    EXPECT_TRUE(dialog.Optiongrp->isHidden());
    // Six rows of three make 18 thumbnails to a page; the test of the copies below builds on this
    // default.
    EXPECT_EQ(dialog.spnVertNo->value(), 6);
    EXPECT_EQ(dialog.spnHorzNo->value(), 3);
}

TEST_F(PrintDialogTest, WithoutAPrinterOrFileChosenNothingIsPrintedAndTheDialogStays)
{
    writeSolid(QStringLiteral("a.png"), 30, 20, Qt::red);
    listFolder();
    // With an empty file name there is neither a file nor a printer to print to, so OK asks for
    // one and no job reaches the hook.
    currentPrinter().setOutputFileName(QString());
    TPrintinfodlg info(window.get());
    TPrinterDlg dialog(*window, info);
    dialog.FormShow();
    dialog.OKbtnClick();
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral(
                                "There is no printer to print to.  Choose a printer, or a file to print to, with Setup...")});
    EXPECT_TRUE(jobOrientations.empty());
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(PrintDialogTest, TheShownPictureIsPrintedOnceForEachCopyTurnedToItsBestOrientation)
{
    const QString file = writeSolid(QStringLiteral("wide.png"), 60, 20, Qt::red);
    listFolder();
    showFile(file);
    EXPECT_TRUE(window->action(QStringLiteral("Printbtn"))->isEnabled());
    TPrintinfodlg info(window.get());
    TPrinterDlg dialog(*window, info);
    dialog.FormShow();
    ASSERT_TRUE(dialog.rdbPrintimage->isChecked());
    dialog.Copiesspn->setValue(3);
    dialog.OKbtnClick();

    // Each copy is a job of its own with one page. The picture is 60 x 20, wider than tall, so all
    // three jobs are turned to landscape.
    EXPECT_EQ(jobOrientations, std::vector<QPageLayout::Orientation>(3, QPageLayout::Landscape));
    for (int job = 1; job <= 3; ++job)
        EXPECT_EQ(pdfPages(job), 1) << job;
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(window->workingImage());
    // The progress window is hidden by now, but its label still holds the last text that was set.
    EXPECT_EQ(info.printinfolabel->text(), QStringLiteral("Please wait impatiently while ") + file
                                               + QStringLiteral(" is printed."));
    EXPECT_FALSE(info.isVisible());
    EXPECT_TRUE(dialog.isEnabled());

    jobOrientations.clear();
    // Without automatic orientation the job follows the chosen printer. That it is still portrait
    // also shows that the three landscape jobs did not change the shared printer.
    dialog.chkAUtoOrient->setChecked(false);
    dialog.Copiesspn->setValue(1);
    dialog.OKbtnClick();
    EXPECT_EQ(jobOrientations, std::vector<QPageLayout::Orientation>{QPageLayout::Portrait});
}

TEST_F(PrintDialogTest, ThumbnailCopiesPrintEveryPageAgain)
{
    // 20 pictures at 18 to a page fill two pages, the second with only 2. The padded numbers, p00
    // to p19, keep names and pictures in the same order.
    for (int i = 0; i < 20; ++i)
        writeSolid(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')), 30, 20, QColor(i * 12, 90, 40));
    listFolder();
    TPrintinfodlg info(window.get());
    TPrinterDlg dialog(*window, info);
    dialog.FormShow();
    dialog.rdbPrintThumbs->setChecked(true);
    dialog.Copiesspn->setValue(2);
    dialog.OKbtnClick();

    // Two pages times two copies give four jobs, each with a single page.
    EXPECT_EQ(jobOrientations.size(), 4u);
    for (int job = 1; job <= 4; ++job)
        EXPECT_EQ(pdfPages(job), 1) << job;
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The number is that of the page within its copy, so the fourth job reports page 2.
    EXPECT_EQ(info.printinfolabel->text(), QStringLiteral("Completed printing of thumbnail page #2."));
}

} // namespace
} // namespace quiv
