// Thumbnail sheets and thumbnail files of the current list, their names, and
// how a run ends at a cancel or an error.
#include "dialogs/output/ThumbnailPageRenderer.h"

#include "browser/commands/Favourites.h"
#include "browser/listing/BrowseList.h"
#include "dialogs/output/ThumbnailRunFixture.h"
#include "dialogs/editing/InsertionProgressDialog.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace quiv {
namespace {

using test::readFile;
using test::writeFile;

// Runs the thumbnail renderer over small solid-coloured pictures and reads the written files back
// to see which picture landed where. Each picture gets its colour from its index, so one pixel is
// enough to recognise it. The two request builders give a sheet run and a thumbnail file run, and
// the derived fixtures prepare a list with an unreadable picture or with an empty favourite.
// Answers to questions and presses of Cancel have to be queued before the run, because
// renderThumbnailPages returns only when the run has ended.
QColor colourOf(int i)
{
    return QColor(20 + i * 9, 240 - i * 7, (i * 53) % 256);
}

// The number is padded to two digits so that order by name is order by index; without it p10 would
// come before p2.
QString numberedName(int i, const char* ext)
{
    return QStringLiteral("p%1.%2").arg(i, 2, 10, QLatin1Char('0')).arg(QLatin1String(ext));
}

class ThumbnailRendererTest : public test::ThumbnailRunFixture {
protected:
    // 1000 by 1400 with 6 by 4 cells makes 24 pictures a sheet, with a box of 141 by 241 for each;
    // the pixel positions in the tests depend on these numbers.
    ThumbnailPageRequest sheetRequest(const QString& name) const
    {
        ThumbnailPageRequest request;
        request.mode = ThumbnailPageMode::SheetImages;
        // For sheets this names the first file; later sheets get a number added to it.
        request.fileName = outFile(name);
        request.width = 1000;
        request.height = 1400;
        request.across = 6;
        request.down = 4;
        request.heading = QStringLiteral("Holiday");
        return request;
    }

    ThumbnailPageRequest thumbnailRequest() const
    {
        ThumbnailPageRequest request;
        request.mode = ThumbnailPageMode::ThumbnailFiles;
        // For thumbnail files this is the folder they go into, not a file.
        request.fileName = out();
        request.width = 160;
        request.height = 120;
        request.across = -1;
        return request;
    }
};

TEST_F(ThumbnailRendererTest, TwentyFivePicturesMakeTwoSheetsWithEachColourInItsCell)
{
    // One picture more than the 24 cells of a sheet, so that the second sheet holds just one.
    for (int i = 0; i < 25; ++i)
        writeSolid(numberedName(i, "png"), 60, 40, colourOf(i));
    listFolder();
    // Black behind white text lets the checks below tell background, picture and caption apart by
    // their pixels.
    thumbnailRunFlags().sheetBackground = Qt::black;
    thumbnailRunFlags().sheetText = Qt::white;
    ThumbnailRunReport report;
    ASSERT_TRUE(renderThumbnailPages(*window, sheetRequest(QStringLiteral("sheet.png")), &report));

    EXPECT_EQ(outFiles(), (QStringList{QStringLiteral("sheet.png"), QStringLiteral("sheet002.png")}));
    EXPECT_EQ(report.sheetFiles.size(), 2);
    const QImage sheets[] = {QImage(outFile(QStringLiteral("sheet.png"))),
                             QImage(outFile(QStringLiteral("sheet002.png")))};
    for (const QImage& sheet : sheets)
        ASSERT_EQ(sheet.size(), QSize(1000, 1400));
    // Cells step 141 + 21 across and 241 + 80 down from (10, 180); a 60 × 40
    // picture is drawn 141 × 94 at the cell's top left.
    for (int i = 0; i < 25; ++i) {
        // Picture 7 goes to column 1 of row 1, at x = 10 + 162 = 172 and y = 180 + 321 = 501.
        // Picture 24 starts again at cell 0, on the second sheet.
        const int cell = i % 24;
        const int x = 10 + (cell % 6) * 162;
        const int y = 180 + (cell / 6) * 321;
        const QImage& sheet = sheets[i / 24];
        // Three probes fix the drawn size: the middle of the 141 by 94 picture, a point just
        // inside its lower left corner, and one two rows below its last row, 93, which must be
        // background.
        EXPECT_EQ(sheet.pixelColor(x + 70, y + 47), colourOf(i)) << i;
        EXPECT_EQ(sheet.pixelColor(x + 1, y + 92), colourOf(i)) << i;
        EXPECT_EQ(sheet.pixelColor(x + 70, y + 96), QColor(Qt::black)) << i;
    }
    // The rest of the second sheet is background; its caption band holds white text.
    EXPECT_EQ(sheets[1].pixelColor(172 + 70, 180 + 47), QColor(Qt::black));
    bool captionText = false;
    // The caption text is 48 high and ends where the picture begins, so it lies from 180 - 48 =
    // 132 down to 179. One bright pixel is enough and ends both loops.
    for (int y = 132; y < 180 && !captionText; ++y)
        for (int x = 10; x < 151 && !captionText; ++x)
            captionText = sheets[1].pixelColor(x, y).lightness() > 128;
    EXPECT_TRUE(captionText);
    EXPECT_TRUE(askedTexts().isEmpty());
}

TEST_F(ThumbnailRendererTest, ThumbnailFilesAreProgressiveJpegsOfTheFittedSize)
{
    writeSolid(QStringLiteral("wide.png"), 60, 40, QColor(200, 30, 30));
    writeSolid(QStringLiteral("photo.jpg"), 800, 600, QColor(30, 30, 200));
    // Counts as a thumbnail by its name and is passed over, so the file of the same name in the
    // output folder is made from photo.jpg.
    writeSolid(QStringLiteral("photo_thb.jpg"), 20, 20, QColor(0, 0, 0));
    listFolder();
    ThumbnailRunReport report;
    ASSERT_TRUE(renderThumbnailPages(*window, thumbnailRequest(), &report));

    EXPECT_EQ(outFiles(), (QStringList{QStringLiteral("photo_thb.jpg"), QStringLiteral("wide_thb.jpg")}));
    const struct {
        const char* name;
        QSize size;
    } expected[] = {{"photo_thb.jpg", {160, 120}}, {"wide_thb.jpg", {160, 106}}};
    for (const auto& e : expected) {
        const QByteArray bytes = readFile(outFile(QLatin1String(e.name)));
        // FF C2 starts the frame of a progressive JPEG and FF C0 that of a baseline one. Inside
        // the compressed data an FF byte is followed by 00 or a restart marker, so neither pair
        // can turn up there by chance.
        EXPECT_TRUE(bytes.contains(QByteArray("\xFF\xC2", 2))) << e.name << " is not progressive";
        EXPECT_FALSE(bytes.contains(QByteArray("\xFF\xC0", 2))) << e.name;
        EXPECT_EQ(QImage(outFile(QLatin1String(e.name))).size(), e.size) << e.name;
    }
    // The report has one entry for each listed picture, in list order, and a picture passed over
    // leaves an empty string in its place.
    EXPECT_EQ(report.thumbnailFiles,
              (QStringList{outFile(QStringLiteral("photo_thb.jpg")), QString(), outFile(QStringLiteral("wide_thb.jpg"))}));
    EXPECT_TRUE(askedTexts().isEmpty());
}

TEST_F(ThumbnailRendererTest, ThumbnailNamesStayUniqueAndLeaveOtherFilesAlone)
{
    // Both pictures named a would become a_thb.jpg, so the second gets a number; b_thb.jpg is
    // already taken by a file in the output folder.
    writeSolid(QStringLiteral("a.bmp"), 30, 30, Qt::red);
    writeSolid(QStringLiteral("a.png"), 30, 30, Qt::green);
    writeSolid(QStringLiteral("b.png"), 30, 30, Qt::blue);
    writeFile(outFile(QStringLiteral("b_thb.jpg")), "the user's own file");
    listFolder();
    ThumbnailRunReport report;
    ASSERT_TRUE(renderThumbnailPages(*window, thumbnailRequest(), &report));

    EXPECT_EQ(report.thumbnailFiles, (QStringList{outFile(QStringLiteral("a_thb.jpg")),
                                                  outFile(QStringLiteral("a_2_thb.jpg")),
                                                  outFile(QStringLiteral("b_2_thb.jpg"))}));
    EXPECT_EQ(readFile(outFile(QStringLiteral("b_thb.jpg"))), QByteArray("the user's own file"));
    // 30 by 30 becomes 120 by 120, so this point lies inside, and green shows that the numbered
    // file came from a.png and not from the red a.bmp.
    EXPECT_EQ(QImage(outFile(QStringLiteral("a_2_thb.jpg"))).pixelColor(80, 60).green(), 255);
}

TEST_F(ThumbnailRendererTest, CancelInTheProgressWindowEndsTheSheetRunAndWritesNoPartSheet)
{
    for (int i = 0; i < 5; ++i)
        writeSolid(numberedName(i, "png"), 30, 20, colourOf(i));
    listFolder();
    // Stands where the first sheet would be written, so an unfinished sheet would show up as a
    // change to it.
    writeFile(outFile(QStringLiteral("sheet.png")), "old sheet");
    InsertionProgressDialog progress(window.get());
    progress.showFor(QStringLiteral("Creating File List"), QString(), 5);
    // The click waits for the event loop and so falls into the run, which has to handle events for
    // Cancel to work.
    QTimer::singleShot(0, progress.AfterStartCancel, &QPushButton::click);
    ThumbnailRunReport report;
    EXPECT_FALSE(renderThumbnailPages(*window, sheetRequest(QStringLiteral("sheet.png")), &report));

    EXPECT_TRUE(report.sheetFiles.isEmpty());
    EXPECT_EQ(readFile(outFile(QStringLiteral("sheet.png"))), QByteArray("old sheet"));
    // One of the five pictures was counted before the run stopped.
    EXPECT_EQ(progress.AddDirPBar->value(), 1);
}

class BrokenPlaceholderTest : public ThumbnailRendererTest {
protected:
    void SetUp() override
    {
        // Must be set before the base SetUp, which reads it to decide whether to write the broken
        // placeholders.
        brokenPlaceholders = true;
        ThumbnailRendererTest::SetUp();
        writeSolid(QStringLiteral("a.png"), 30, 20, Qt::red);
        // The unreadable picture lies between two good ones, so the tests can see whether the run
        // goes on after it.
        writeFile(pic(QStringLiteral("b.png")), "not a picture");
        writeSolid(QStringLiteral("c.png"), 30, 20, Qt::blue);
        listFolder();
    }
};

TEST_F(BrokenPlaceholderTest, CancelAtALoadErrorStopsTheRunAtOnce)
{
    const ThumbnailPageRequest requests[] = {sheetRequest(QStringLiteral("sheet.png")), thumbnailRequest()};
    for (const ThumbnailPageRequest& request : requests) {
        prompts.script().queue(PromptAnswer::Cancel);
        EXPECT_FALSE(renderThumbnailPages(*window, request));
        EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("Thumbnail load error.  Click Cancel to halt processing.")});
        // c.png comes after the bad picture, so its thumbnail would exist if the run had gone on.
        EXPECT_FALSE(QFileInfo::exists(outFile(QStringLiteral("c_thb.jpg"))));
        EXPECT_FALSE(QFileInfo::exists(outFile(QStringLiteral("sheet.png"))));
        // Drops the recorded question and any unused answer, so the next request again expects
        // exactly one question.
        prompts.script() = ScriptedPrompts();
    }
}

TEST_F(BrokenPlaceholderTest, OkAtALoadErrorGoesOnWithoutThatPicture)
{
    prompts.script().queue(PromptAnswer::Ok);
    ThumbnailRunReport report;
    EXPECT_TRUE(renderThumbnailPages(*window, thumbnailRequest(), &report));
    // The picture that failed leaves an empty entry, which keeps the later entries in step with
    // the list.
    EXPECT_EQ(report.thumbnailFiles,
              (QStringList{outFile(QStringLiteral("a_thb.jpg")), QString(), outFile(QStringLiteral("c_thb.jpg"))}));
    EXPECT_EQ(askedTexts().size(), 1);
}

class FavouritesRunTest : public ThumbnailRendererTest {
protected:
    void SetUp() override
    {
        ThumbnailRendererTest::SetUp();
        // The favourites must be the current list before the run, as the renderer works on that
        // one; the count of 3 in the first test confirms it.
        window->modeTabs()->setCurrentIndex(1);
        window->changeBrowseMode(nullptr);
        window->favourites().addFile(writeSolid(QStringLiteral("a.png"), 30, 20, Qt::red));
        // An entry without a file name, between two good ones, is what raises the item error.
        window->favouriteFilesList()->append(QString());
        window->favourites().addFile(writeSolid(QStringLiteral("c.png"), 30, 20, Qt::blue));
    }
};

const QString kItemError = QStringLiteral(
    "An error was encountered whilst processing one of your thumbnails.  The file may be missing or corrupt.  "
    "Do you want to ignore this error and continue processing?");

TEST_F(FavouritesRunTest, EveryRunAsksAboutItemErrorsAgainEvenAfterAnEarlierAll)
{
    ASSERT_EQ(window->currentList()->count(), 3);
    // Set as if errors had already been silenced earlier; the run must ask all the same.
    window->fileCommands().flags().errorMute = true;
    prompts.script().queue(PromptAnswer::All);
    EXPECT_TRUE(renderThumbnailPages(*window, thumbnailRequest()));
    // The question comes once, and the thumbnail of c.png shows that All let the run go on past
    // the empty entry.
    EXPECT_EQ(askedTexts(), QStringList{kItemError});
    EXPECT_TRUE(window->fileCommands().flags().errorMute);
    EXPECT_TRUE(QFileInfo::exists(outFile(QStringLiteral("c_thb.jpg"))));
}

TEST_F(FavouritesRunTest, NoAtAnItemErrorStopsTheRun)
{
    prompts.script().queue(PromptAnswer::No);
    EXPECT_FALSE(renderThumbnailPages(*window, sheetRequest(QStringLiteral("sheet.png"))));
    EXPECT_EQ(askedTexts(), QStringList{kItemError});
    // The first picture was good, yet the sheet it belonged to is not written when the run stops.
    EXPECT_TRUE(outFiles().isEmpty());
}

} // namespace
} // namespace quiv
