// Thumbnail pages printed to PDF: one job per page, and Cancel in the
// printing window aborting the job.
#include "dialogs/PrintInfoUnit.h"
#include "dialogs/ThumbnailPageRenderer.h"
#include "dialogs/ThumbnailRunFixture.h"

#include "imaging/Printing.h"

#include <QLabel>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>

namespace quiv {
namespace {

// Every print job goes to a PDF file of its own, numbered in order.
class ThumbnailPrintingTest : public test::ThumbnailRunFixture {
protected:
    // Raised before the name is built, so the first file is job1.pdf; it also counts the started
    // jobs, including one that is aborted later.
    int jobs = 0;

    void SetUp() override
    {
        ThumbnailRunFixture::SetUp();
        QPrinter& printer = currentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(72);
        // The hook captures this fixture, so TearDown has to clear it before the fixture goes
        // away; a later print job would otherwise call into a destroyed object.
        setPrintJobHook([this](QPrinter& job) { job.setOutputFileName(outFile(QStringLiteral("job%1.pdf").arg(++jobs))); });
    }

    void TearDown() override
    {
        setPrintJobHook({});
        ThumbnailRunFixture::TearDown();
    }

    // Takes the page size from the printer, so it must be called after SetUp has set the output
    // format and resolution.
    ThumbnailPageRequest pageRequest() const
    {
        ThumbnailPageRequest request;
        request.mode = ThumbnailPageMode::PrintedPages;
        request.width = currentPrinter().width();
        request.height = currentPrinter().height();
        request.across = 3;
        request.down = 6;
        return request;
    }

    // The newline in the pattern keeps the page tree's "/Type /Pages" entry out of the count.
    int pdfPages(const QString& file) const { return int(test::readFile(file).count("/Type /Page\n")); }
};

TEST_F(ThumbnailPrintingTest, EachPagePrintsAsOneJob)
{
    // A page holds 3 × 6 = 18 pictures, so 25 need a second page with the remaining 7.
    for (int i = 0; i < 25; ++i)
        writeSolid(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')), 40, 30, QColor(i * 10, 100, 50));
    listFolder();
    TPrintinfodlg info(window.get());
    ThumbnailRunReport report;
    ASSERT_TRUE(docreatethumbnailpage(*window, pageRequest(), &report));

    EXPECT_EQ(jobs, 2);
    EXPECT_EQ(report.printedPages, 2);
    EXPECT_EQ(outFiles(), (QStringList{QStringLiteral("job1.pdf"), QStringLiteral("job2.pdf")}));
    EXPECT_EQ(pdfPages(outFile(QStringLiteral("job1.pdf"))), 1);
    EXPECT_EQ(pdfPages(outFile(QStringLiteral("job2.pdf"))), 1);
    // The window was never shown, yet its label is kept up to date and ends with the message for
    // the last page.
    EXPECT_EQ(info.printinfolabel->text(), QStringLiteral("Completed printing of thumbnail page #2."));
    EXPECT_EQ(currentPrinter().docName(), QStringLiteral("Thumbnail Sheets"));
}

TEST_F(ThumbnailPrintingTest, CancelConfirmedInThePrintingWindowAbortsTheJob)
{
    for (int i = 0; i < 25; ++i)
        writeSolid(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')), 40, 30, QColor(i * 10, 100, 50));
    listFolder();
    TPrintinfodlg info(window.get());
    info.show();
    // The answer has to be queued before the run, because the question is asked from inside it
    // once the queued click is delivered.
    prompts.script().queue(PromptAnswer::Yes);
    QTimer::singleShot(0, info.Cancelbtn, &QToolButton::click);
    ThumbnailRunReport report;
    EXPECT_FALSE(docreatethumbnailpage(*window, pageRequest(), &report));

    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("Cancel Printing?")});
    // The hook ran once, so the job had started, but an aborted page does not count as printed and
    // the second page is never begun.
    EXPECT_EQ(jobs, 1);
    EXPECT_EQ(report.printedPages, 0);
    // The abort flag is still set after the run; the next test starts clean only because the
    // fixture's SetUp resets the shared flags.
    EXPECT_TRUE(thumbnailRunFlags().printingAbort);
    EXPECT_FALSE(info.isVisible());
}

} // namespace
} // namespace quiv
