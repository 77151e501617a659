/*
 * Makes thumbnails from pictures written to a temporary folder and checks their size, colour depth
 * and outcome. A picture is scaled by one factor until it fills the box on one side, so its
 * proportions hold and small ones grow. JPEG files can be decoded at a reduced size first, which
 * the first test looks at separately. Bad input is reported through the returned outcome.
 */
#include "browser/thumbnails/ThumbnailMaker.h"

#include "browser/support/ThumbnailTestImages.h"
#include "common/TestSupport.h"

#include "imaging/PixelGraphic.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

class ThumbnailMakerTest : public ::testing::Test {
protected:
    QTemporaryDir folder;

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
};

TEST_F(ThumbnailMakerTest, JpegIsDecodedReducedAndFittedIntoTheBox)
{
    const QString photo = path("photo.jpg");
    test::writeGradientImage(photo, 1600, 1200);
    PixelGraphic source;
    // The box would allow a reduction by 13, but 8 is the most used: 1600 x 1200 becomes 200 x
    // 150. Fitting into 100 x 90 then halves it to 100 x 75, as the width is the tighter side.
    LoadJPEGReduced(photo, QSize(100, 90), source);
    EXPECT_EQ(source.GetWidth(), 200);
    EXPECT_EQ(source.GetHeight(), 150);

    PixelGraphic thumbnail;
    ASSERT_EQ(MakeThumbnail(photo, {}, thumbnail), ThumbnailOutcome::Made);
    EXPECT_EQ(thumbnail.GetWidth(), 100);
    EXPECT_EQ(thumbnail.GetHeight(), 75);
    // The gradient survives: dark blue at the left, bright at the right.
    EXPECT_LT(colorBlue(thumbnail.GetPixelColor(2, 40)), 40);
    // The limits leave room for JPEG loss and for blending while scaling.
    EXPECT_GT(colorBlue(thumbnail.GetPixelColor(97, 40)), 215);
}

TEST_F(ThumbnailMakerTest, OtherFormatsGoThroughTheLibraryAndSmallImagesAreEnlarged)
{
    const QString small = path("small.bmp");
    test::writeGradientImage(small, 20, 10);
    PixelGraphic thumbnail;
    // The factor is the smaller of 100 / 20 = 5 and 90 / 10 = 9, which gives 100 x 50.
    ASSERT_EQ(MakeThumbnail(small, {QSize(100, 90), false}, thumbnail), ThumbnailOutcome::Made);
    EXPECT_EQ(thumbnail.GetWidth(), 100);
    EXPECT_EQ(thumbnail.GetHeight(), 50);
}

TEST_F(ThumbnailMakerTest, AThinPictureKeepsAPixelOnItsShortSide)
{
    // Scaling 5000 to 100 leaves 0.02 of a pixel for the short side, which would round to nothing;
    // it is held at 1. PNG and JPEG are both tried.
    const struct {
        const char* name;
        QSize picture;
        QSize thumbnail;
    } cases[] = {
        {"wide.png", {5000, 1}, {100, 1}},
        {"tall.png", {1, 5000}, {1, 90}},
        {"wide.jpg", {5000, 1}, {100, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeGradientImage(path(c.name), c.picture.width(), c.picture.height());
        PixelGraphic thumbnail;
        ASSERT_EQ(MakeThumbnail(path(c.name), {QSize(100, 90), false}, thumbnail), ThumbnailOutcome::Made);
        EXPECT_EQ(QSize(thumbnail.GetWidth(), thumbnail.GetHeight()), c.thumbnail);
    }
}

TEST_F(ThumbnailMakerTest, Colours256GivesAnEightBitThumbnail)
{
    const QString picture = path("pic.bmp");
    test::writeGradientImage(picture, 64, 48);
    PixelGraphic thumbnail;
    // The second setting asks for 256 colours. 64 x 48 is halved to fit the square box.
    ASSERT_EQ(MakeThumbnail(picture, {QSize(32, 32), true}, thumbnail), ThumbnailOutcome::Made);
    EXPECT_EQ(thumbnail.GetColorResolution(), ColorResolution::Bits8);
    EXPECT_EQ(thumbnail.GetWidth(), 32);
    EXPECT_EQ(thumbnail.GetHeight(), 24);
}

TEST_F(ThumbnailMakerTest, ATruncatedJpegUnderAFalseExtensionShowsItsDecodedPart)
{
    const QString jpeg = path("cut.jpg");
    test::writeGradientImage(jpeg, 320, 240);
    const QString hidden = path("cut.klv");
    // The new extension no longer tells that this is a JPEG, so the content has to.
    ASSERT_TRUE(QFile::rename(jpeg, hidden));
    test::truncateFile(hidden, QFile(hidden).size() * 2 / 3);
    PixelGraphic thumbnail;
    ASSERT_EQ(MakeThumbnail(hidden, {}, thumbnail), ThumbnailOutcome::Made);
    // The size follows from the full 320 x 240 in the header, not from the rows that could be
    // decoded.
    EXPECT_EQ(thumbnail.GetWidth(), 100);
    EXPECT_EQ(thumbnail.GetHeight(), 75);
}

TEST_F(ThumbnailMakerTest, MissingBrokenAndCancelledFilesMakeNoThumbnail)
{
    const QString broken = path("broken.png");
    test::writeFile(broken, "not a picture at all");
    const QString photo = path("photo.jpg");
    test::writeGradientImage(photo, 640, 480);

    PixelGraphic thumbnail;
    EXPECT_EQ(MakeThumbnail(path("gone.jpg"), {}, thumbnail), ThumbnailOutcome::Failed);
    EXPECT_EQ(MakeThumbnail(broken, {}, thumbnail), ThumbnailOutcome::Failed);
    // The callback asks to stop at its first call. The photo itself is good, so the outcome can
    // only come from there.
    EXPECT_EQ(MakeThumbnail(photo, {}, thumbnail, [] { return true; }), ThumbnailOutcome::Cancelled);
    // An empty box fails even for a good picture.
    EXPECT_EQ(MakeThumbnail(photo, {QSize(0, 0), false}, thumbnail), ThumbnailOutcome::Failed);
}

} // namespace
} // namespace quiv
