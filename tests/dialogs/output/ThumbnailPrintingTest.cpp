// Thumbnail pages printed into a PDF file: every page in the one file, and
// Cancel in the printing window aborting the job.
#include "dialogs/output/PrintProgressDialog.h"
#include "dialogs/output/ThumbnailPageRenderer.h"
#include "dialogs/output/ThumbnailRunFixture.h"

#include "common/PdfFile.h"
#include "imaging/Printing.h"

#include <QLabel>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>

namespace quiv {
namespace {

// Prints thumbnail pages straight through the renderer, without the print dialog, and checks the
// report, the PDF and the printing window. The run is not handed that window, so a test has to
// create it before the call and keep it alive until the call returns. pageRequest takes the page
// size from the printer, which makes it depend on the resolution set in SetUp.
class ThumbnailPrintingTest : public test::ThumbnailRunFixture {
protected:
    void SetUp() override
    {
        ThumbnailRunFixture::SetUp();
        QPrinter& printer = currentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(72);
        printer.setOutputFileName(outFile(QStringLiteral("pages.pdf")));
    }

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
};

TEST_F(ThumbnailPrintingTest, EveryPageGoesIntoTheChosenFile)
{
    // 25 pictures at 3 by 6 = 18 a page fill one page and put 7 on a second.
    for (int i = 0; i < 25; ++i)
        writeSolid(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')), 40, 30, QColor(i * 10, 100, 50));
    listFolder();
    PrintProgressDialog info(window.get());
    ThumbnailRunReport report;
    ASSERT_TRUE(renderThumbnailPages(*window, pageRequest(), &report));

    EXPECT_EQ(report.printedPages, 2);
    EXPECT_EQ(outFiles(), QStringList{QStringLiteral("pages.pdf")});
    EXPECT_EQ(test::readPdf(outFile(QStringLiteral("pages.pdf"))).pageSizes.size(), 2);
    EXPECT_EQ(info.printinfolabel->text(), QStringLiteral("Completed printing of thumbnail page #2."));
    EXPECT_EQ(currentPrinter().docName(), QStringLiteral("Thumbnail Sheets"));
}

TEST_F(ThumbnailPrintingTest, CancelConfirmedInThePrintingWindowAbortsTheJob)
{
    for (int i = 0; i < 25; ++i)
        writeSolid(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')), 40, 30, QColor(i * 10, 100, 50));
    listFolder();
    PrintProgressDialog info(window.get());
    // Shown first, so that finding it hidden at the end means something.
    info.show();
    // The answer must be waiting before the click, which arrives during the run and asks its
    // question there.
    prompts.script().queue(PromptAnswer::Yes);
    QTimer::singleShot(0, info.Cancelbtn, &QToolButton::click);
    ThumbnailRunReport report;
    EXPECT_FALSE(renderThumbnailPages(*window, pageRequest(), &report));

    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("Cancel Printing?")});
    // The job is given up before a page is counted as printed.
    EXPECT_EQ(report.printedPages, 0);
    EXPECT_TRUE(thumbnailRunFlags().printingAbort);
    EXPECT_FALSE(info.isVisible());
}

} // namespace
} // namespace quiv
