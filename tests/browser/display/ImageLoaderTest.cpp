// The worker that decodes pictures for the image pane.

#include "browser/display/ImageLoader.h"

#include "common/TestSupport.h"
#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Exercises the background decoder on its own, without a window, using real files in a temporary
// folder. The fixture listens to the loader's two signals, keeping every result and counting the
// progress reports, so a test starts a request, runs the event loop until a result arrives and
// then inspects it. The derived fixture adds pictures decoded before they are asked for, which a
// later load may take over. Requests are told apart by the generation number that start returns
// and the result carries.
class ImageLoaderTest : public testing::Test {
protected:
    // Runs once for each suite, so it runs again for the derived fixture, which inherits it.
    static void SetUpTestSuite() { InitializeImageLibrary(); }

    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        QObject::connect(&loader_, &ImageLoader::finished, [this](std::shared_ptr<ImageLoadResult> result) {
            results_.push_back(std::move(result));
        });
        QObject::connect(&loader_, &ImageLoader::progress, [this](std::uint64_t, int, int) { ++progressReports_; });
    }

    QString writeColourful(const QString& name, int width, int height)
    {
        PixelGraphic picture;
        picture.SetSize(width, height, ColorResolution::Bits24);
        // Red grows from left to right, green from top to bottom and blue along the diagonal,
        // which gives far more than 256 colours. In an 80 x 60 picture the pixel (40, 30) is 127,
        // 127, 70.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.SetPixelColor(x, y, makeColor(x * 255 / width, y * 255 / height, (x + y) % 256));
        const QString file = folder_.filePath(name);
        picture.SaveToFile(file);
        return file;
    }

    void waitForResult()
    {
        // Events are processed while waiting, up to 20 seconds. A result from an earlier round
        // would end the wait at once, so loops must empty results_ first.
        QDeadlineTimer deadline(20000);
        while (results_.empty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(results_.empty());
    }

    // Declared before the loader and therefore destroyed after it, so the folder is not removed
    // while the loader still exists.
    QTemporaryDir folder_;
    ImageLoader loader_;
    std::vector<std::shared_ptr<ImageLoadResult>> results_;
    int progressReports_ = 0;
};

TEST_F(ImageLoaderTest, ALibraryLoadReportsProgressAndDeliversThePicture)
{
    ImageLoadRequest request;
    request.file = writeColourful(QStringLiteral("a.png"), 64, 48);
    loader_.start(request);
    waitForResult();
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0]->outcome, ImageLoadResult::Outcome::Done);
    EXPECT_EQ(results_[0]->file, request.file);
    ASSERT_TRUE(results_[0]->picture);
    EXPECT_EQ(results_[0]->picture->GetWidth(), 64);
    // The picture outlives the load, so a progress handler still attached would be called after
    // the things it refers to are gone.
    EXPECT_FALSE(results_[0]->picture->GetOnProgress()) << "no handler into the worker's frame survives";
    EXPECT_GT(progressReports_, 0);
    EXPECT_FALSE(loader_.running());
}

TEST_F(ImageLoaderTest, On256ColoursThePictureGetsAnOptimisedPalette)
{
    ImageLoadRequest request;
    request.file = writeColourful(QStringLiteral("b.png"), 80, 60);
    request.colours256 = true;
    loader_.start(request);
    waitForResult();
    ASSERT_TRUE(results_[0]->picture);
    // The source has thousands of different colours, so 8 bits here mean that the worker reduced
    // them to a palette.
    EXPECT_EQ(results_[0]->picture->GetColorResolution(), ColorResolution::Bits8);
    EXPECT_LE(results_[0]->picture->GetPaletteCount(), 256);
    EXPECT_EQ(results_[0]->picture->GetWidth(), 80);
}

TEST_F(ImageLoaderTest, TheJpegRouteChoosesItsReductionFromTheFullSize)
{
    ImageLoadRequest request;
    request.file = writeColourful(QStringLiteral("c.jpg"), 400, 300);
    request.route = LoadRoute::Jpeg;
    request.fast = true;
    request.fastMode = 1;
    // A quarter of 400 x 300 is 100 x 75, which still covers this panel; an eighth, 50 wide, would
    // not. What remains from 100 down to 80 is left to shrinking at display.
    request.panel = QSize(80, 60);
    loader_.start(request);
    waitForResult();
    const ImageLoadResult& result = *results_[0];
    EXPECT_TRUE(result.fastScaled);
    EXPECT_EQ(result.fastScale, 4);
    EXPECT_TRUE(result.shrink);
    ASSERT_TRUE(result.picture);
    EXPECT_EQ(result.picture->GetWidth(), 100);
}

TEST_F(ImageLoaderTest, FailuresAndUnknownFormatsCarryNoPicture)
{
    const QString broken = folder_.filePath(QStringLiteral("broken.jpg"));
    // Begins as a JPEG does and then turns into text, so decoding starts and fails. The second
    // file matches no format at all, which is a different outcome.
    test::writeFile(broken, QByteArray::fromHex("FFD8FFDB") + " garbage");
    const QString unknown = folder_.filePath(QStringLiteral("words.bmp"));
    test::writeFile(unknown, QByteArray("not a picture at all"));
    for (const auto& [file, route, outcome] :
         {std::tuple{broken, LoadRoute::Jpeg, ImageLoadResult::Outcome::Failed},
          std::tuple{unknown, LoadRoute::Library, ImageLoadResult::Outcome::UnknownFormat}}) {
        results_.clear();
        ImageLoadRequest request;
        request.file = file;
        request.route = route;
        loader_.start(request);
        waitForResult();
        EXPECT_EQ(results_[0]->outcome, outcome) << file.toStdString();
        EXPECT_FALSE(results_[0]->picture);
    }
}

TEST_F(ImageLoaderTest, AnAbandonedLoadNeverReports)
{
    ImageLoadRequest request;
    request.file = writeColourful(QStringLiteral("d.png"), 300, 300);
    const std::uint64_t first = loader_.start(request);
    // No event is processed between start and abandon, so no report can have been delivered before
    // the load is given up.
    loader_.abandon();
    loader_.wait();
    // Would deliver anything the worker had left in the queue; only after this do the empty lists
    // prove something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(progressReports_, 0);
    // The loader can be used again after an abandoned load, and the higher generation keeps the
    // two loads apart.
    const std::uint64_t second = loader_.start(request);
    EXPECT_GT(second, first);
    waitForResult();
    EXPECT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0]->generation, second);
}

// A picture of one colour as a BMP file: every colour gives the same size.
QString writePlain(const QString& file, Color colour)
{
    PixelGraphic picture;
    picture.SetSize(48, 32, ColorResolution::Bits24);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            picture.SetPixelColor(x, y, colour);
    picture.SaveToFile(file);
    return file;
}

class DecodeAheadTest : public ImageLoaderTest {
protected:
    ImageLoadRequest requestFor(const QString& file)
    {
        ImageLoadRequest request;
        request.file = file;
        return request;
    }

    void decodeAhead(const ImageLoadRequest& request)
    {
        // Compared with the counts from before, not with zero, since a test may already have
        // results from earlier loads. Callers wrap this helper in ASSERT_NO_FATAL_FAILURE because
        // an ASSERT in here leaves only the helper.
        const std::size_t results = results_.size();
        const int reports = progressReports_;
        loader_.decodeAhead(request);
        ASSERT_EQ(loader_.fileAhead(), request.file);
        ASSERT_TRUE(QTest::qWaitFor([this] { return loader_.decodedAhead(); }, 20000));
        // Gives a report that was wrongly queued the chance to arrive before the counts are
        // compared.
        QCoreApplication::processEvents();
        ASSERT_EQ(results_.size(), results) << "a decode ahead reports nothing of its own";
        ASSERT_EQ(progressReports_, reports);
    }
};

// The file is overwritten in place by a picture of another colour with the
// same size; only its date tells whether it changed since the decode ahead.
TEST_F(DecodeAheadTest, ALoadTakesThePictureDecodedAheadUnlessTheFileChangedSince)
{
    struct Case {
        const char* name;
        bool dateKept;
        Color expected;
    };
    const Color red = makeColor(200, 0, 0);
    const Color blue = makeColor(0, 0, 200);
    const QByteArray blueBytes = test::readFile(writePlain(folder_.filePath(QStringLiteral("blue.bmp")), blue));
    for (const Case& c : {Case{"kept.bmp", true, red}, Case{"changed.bmp", false, blue}}) {
        SCOPED_TRACE(c.name);
        results_.clear();
        const QString file = writePlain(folder_.filePath(QString::fromLatin1(c.name)), red);
        const QDateTime written = QFileInfo(file).lastModified();
        ASSERT_NO_FATAL_FAILURE(decodeAhead(requestFor(file)));
        QFile inPlace(file);
        // Opening for reading and writing does not empty the file, so the blue bytes replace the
        // red ones from the start. The next check makes sure that they cover exactly the whole
        // length.
        ASSERT_TRUE(inPlace.open(QIODevice::ReadWrite));
        ASSERT_EQ(inPlace.write(blueBytes), QFileInfo(file).size());
        // The bytes must reach the file before its date is set, or a later write would change the
        // date again.
        ASSERT_TRUE(inPlace.flush());
        // The changed date lies a minute in the past, so a test for "newer than before" would miss
        // it: any difference has to count.
        ASSERT_TRUE(inPlace.setFileTime(c.dateKept ? written : written.addSecs(-60), QFileDevice::FileModificationTime));
        inPlace.close();

        const std::uint64_t generation = loader_.start(requestFor(file));
        // The picture decoded ahead is used or dropped as soon as the load starts, without waiting
        // for its end.
        EXPECT_TRUE(loader_.fileAhead().isEmpty());
        waitForResult();
        ASSERT_EQ(results_.size(), 1u);
        EXPECT_EQ(results_[0]->generation, generation);
        EXPECT_EQ(results_[0]->outcome, ImageLoadResult::Outcome::Done);
        ASSERT_TRUE(results_[0]->picture);
        // Red, when the disk already holds blue, proves that the picture came from the decode
        // ahead. Blue proves that the file was read again.
        EXPECT_EQ(results_[0]->picture->GetPixelColor(10, 10), c.expected);
        EXPECT_FALSE(loader_.running());
    }
}

TEST_F(DecodeAheadTest, ALoadStartedWhileTheDecodeAheadRunsGetsItsPictureOnce)
{
    const ImageLoadRequest request = requestFor(writeColourful(QStringLiteral("big.png"), 1200, 900));
    loader_.decodeAhead(request);
    // Follows directly on the decode ahead of a large picture, with no events processed in
    // between, so the load has to join or replace work that is hardly begun.
    const std::uint64_t generation = loader_.start(request);
    waitForResult();
    // Leaves time for a second report, which would show that both the decode ahead and the load
    // had delivered.
    QTest::qWait(50);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0]->generation, generation);
    EXPECT_EQ(results_[0]->outcome, ImageLoadResult::Outcome::Done);
    ASSERT_TRUE(results_[0]->picture);
    EXPECT_EQ(results_[0]->picture->GetWidth(), 1200);
}

TEST_F(DecodeAheadTest, TheLoadOfAnotherPictureDropsTheDecodeAhead)
{
    const QString shown = writePlain(folder_.filePath(QStringLiteral("shown.bmp")), makeColor(0, 200, 0));
    ASSERT_NO_FATAL_FAILURE(decodeAhead(requestFor(writePlain(folder_.filePath(QStringLiteral("next.bmp")), 0))));
    loader_.start(requestFor(shown));
    EXPECT_TRUE(loader_.fileAhead().isEmpty());
    waitForResult();
    ASSERT_TRUE(results_[0]->picture);
    EXPECT_EQ(results_[0]->file, shown);
    // Green is the colour of the picture asked for; black would be the one decoded ahead.
    EXPECT_EQ(results_[0]->picture->GetPixelColor(1, 1), makeColor(0, 200, 0));

    ImageLoadRequest other = requestFor(shown);
    // The only difference between the two requests, so the file name alone must not decide whether
    // a decode can be reused.
    other.colours256 = true;
    ASSERT_NO_FATAL_FAILURE(decodeAhead(requestFor(shown)));
    loader_.decodeAhead(other);
    EXPECT_FALSE(loader_.decodedAhead()) << "another way of decoding the same file is another decode";
}

} // namespace
} // namespace quiv
