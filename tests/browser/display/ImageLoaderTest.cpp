// The worker that decodes pictures for the image pane.

#include "browser/display/ImageLoader.h"

#include "common/TestSupport.h"
#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Runs real picture loads through ImageLoader and checks what its two signals bring back. A test
// writes a picture into the temporary folder, starts a request and pumps the event loop until the
// finished handler has stored a result in results_, while the progress handler counts reports. The
// tests cover a plain library load, the 256-colour palette, the reduced JPEG route, two kinds of
// failure and an abandoned load. The handlers and the tests share results_ without a lock, so the
// signals have to arrive on the thread that pumps the events.
class ImageLoaderTest : public testing::Test {
protected:
    static void SetUpTestSuite() { InitializeImageLibrary(); }

    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        QObject::connect(&loader_, &ImageLoader::finished, [this](std::shared_ptr<ImageLoadResult> result) {
            results_.push_back(std::move(result));
        });
        QObject::connect(&loader_, &ImageLoader::progress, [this](std::uint64_t, int, int) { ++progressReports_; });
    }

    // Saves a gradient with far more than 256 colours: at 80 by 60 the red value differs in each
    // column and the green value in each row, which makes 4800 distinct colours. Returns the full
    // path for use in a request.
    QString writeColourful(const QString& name, int width, int height)
    {
        TPixelGraphic picture;
        picture.SetSize(width, height, TColorResolution::Bits24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.SetPixelColor(x, y, makeColor(x * 255 / width, y * 255 / height, (x + y) % 256));
        const QString file = folder_.filePath(name);
        picture.SaveToFile(file);
        return file;
    }

    // Processes events in slices of up to 20 ms and gives up after 20 seconds. It returns at once
    // if results_ already holds something, so a test that loads again must clear results_ first.
    void waitForResult()
    {
        QDeadlineTimer deadline(20000);
        while (results_.empty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(results_.empty());
    }

    // Declared before loader_, so the loader is destroyed first and the picture files outlive it.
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
    EXPECT_EQ(results_[0]->picture->GetColorResolution(), TColorResolution::Bits8);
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
    // The full size is five times the panel in both directions. A quarter gives 100 by 75, which
    // still covers the panel, while an eighth would give 50 by 38 and fall short of it. The
    // quarter-size picture is still too large, so shrink stays set.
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
    test::writeFile(broken, QByteArray::fromHex("FFD8FFDB") + " garbage");
    const QString unknown = folder_.filePath(QStringLiteral("words.bmp"));
    test::writeFile(unknown, QByteArray("not a picture at all"));
    for (const auto& [file, route, outcome] :
         {std::tuple{broken, LoadRoute::Jpeg, ImageLoadResult::Outcome::Failed},
          std::tuple{unknown, LoadRoute::Library, ImageLoadResult::Outcome::UnknownFormat}}) {
        // Without this the second pass would find the first pass's result and return from the wait
        // before its own load was done.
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
    loader_.abandon();
    // Waiting for the worker and then processing events gives a late report its chance to arrive,
    // so an empty results_ means it was suppressed and not just slow.
    loader_.wait();
    QCoreApplication::processEvents();
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(progressReports_, 0);
    const std::uint64_t second = loader_.start(request);
    EXPECT_GT(second, first);
    waitForResult();
    EXPECT_EQ(results_.size(), 1u);
    // The number returned by start comes back in the result, which ties the one delivered result
    // to the second load and not to the abandoned one.
    EXPECT_EQ(results_[0]->generation, second);
}

} // namespace
} // namespace quiv
