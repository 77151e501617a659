// The geometry, fitting, JPEG scale choice and names of the thumbnail page renderer.
#include "dialogs/output/ThumbnailPageLayout.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Checks the page arithmetic and the naming rules as plain functions, with no window, printer or
// picture file. Most tests walk a table of inputs and expected results; a GeometryCase row holds
// the page and its grid first and then the geometry computed from them. The sheet of 1000 by 1400
// with 6 by 4 cells gives the box of 141 by 241 that the fitting and JPEG reduction tests use as
// their target.
struct GeometryCase {
    ThumbnailPageMode mode;
    int width, height, across, down;
    int header, cellWidth, cellHeight, boxWidth, boxHeight, gap, caption, firstX, firstY;
};

TEST(ThumbnailPageGeometry, CellsBoxesAndFirstPlaceFollowThePageSize)
{
    constexpr auto printed = ThumbnailPageMode::PrintedPages;
    constexpr auto sheets = ThumbnailPageMode::SheetImages;
    // The numbers fit this arithmetic, cut to whole pixels at each step. For the second row:
    // header 1400 / 14 = 100, cell width 1000 / 6 - 3 = 163, cell height 1300 / 4 - 3 = 322, box
    // 0.87 × 163 = 141 by 0.75 × 322 = 241, gap 0.13 × 163 = 21, caption 322 / 4 = 80. The first
    // place is half the gap across, 10, and header plus caption down, 180. Box and gap are cut
    // separately, so they can add up to less than the cell.
    const GeometryCase cases[] = {
        {printed, 4960, 7016, 3, 6, 501, 1650, 1082, 1435, 811, 214, 270, 107, 771},
        {sheets, 1000, 1400, 6, 4, 100, 163, 322, 141, 241, 21, 80, 10, 180},
        // 0.13 × 900 is 116.99...: the gap shows the factor's extended precision
        // (a double product would give 117).
        {sheets, 903, 1400, 1, 1, 100, 900, 1297, 783, 972, 116, 324, 58, 424},
        {sheets, 1703, 1400, 1, 1, 100, 1700, 1297, 1479, 972, 220, 324, 110, 424},
    };
    for (const GeometryCase& c : cases) {
        const auto g = ThumbnailPageGeometry::of(c.mode, c.width, c.height, c.across, c.down);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(g.headerHeight, c.header);
        EXPECT_EQ(g.cellWidth, c.cellWidth);
        EXPECT_EQ(g.cellHeight, c.cellHeight);
        EXPECT_EQ(g.boxWidth, c.boxWidth);
        EXPECT_EQ(g.boxHeight, c.boxHeight);
        EXPECT_EQ(g.gap, c.gap);
        EXPECT_EQ(g.captionHeight, c.caption);
        EXPECT_EQ(g.firstX(), c.firstX);
        EXPECT_EQ(g.firstY(), c.firstY);
    }
}

TEST(ThumbnailPageGeometry, ThumbnailFilesUseTheWholeSizeAsTheirBox)
{
    // A grid of -1 by 0 has no meaning for single files and must not enter the box size.
    const auto g = ThumbnailPageGeometry::of(ThumbnailPageMode::ThumbnailFiles, 160, 120, -1, 0);
    EXPECT_EQ(g.boxWidth, 160);
    EXPECT_EQ(g.boxHeight, 120);
    EXPECT_EQ(g.contentHeight, 120);
}

TEST(ThumbnailPageGeometry, CaptionTextAndTitleBandSitAboveTheCells)
{
    const auto g = ThumbnailPageGeometry::of(ThumbnailPageMode::SheetImages, 1000, 1400, 6, 4);
    // The text takes 48 of the 80 caption pixels. The title leaves 80 pixels free on both sides,
    // 1000 - 2 × 80 = 840, and ends at 5 + 80 = 85, inside the header of 100.
    EXPECT_EQ(g.captionTextHeight(), 48);
    EXPECT_EQ(g.titleLeft(), 80);
    EXPECT_EQ(g.titleTop(), 5);
    EXPECT_EQ(g.titleWidth(), 840);
    EXPECT_EQ(g.titleHeight(), 80);
}

TEST(FitThumbnail, FillsTheBoxsWidthOrHeight)
{
    // The ratio is kept and the other side is cut, not rounded: 141 × 50 / 100 = 70.5 gives 70.
    // The second row is bound by height, since a width of 141 would need a height of 282. Small
    // pictures are enlarged, as 10 by 10 shows.
    const struct {
        QSize picture, box, expected;
    } cases[] = {
        {{100, 50}, {141, 241}, {141, 70}},
        {{50, 100}, {141, 241}, {120, 241}},
        {{2000, 1500}, {141, 241}, {141, 105}},
        {{10, 10}, {141, 241}, {141, 141}},
        {{60, 40}, {160, 120}, {160, 106}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitThumbnail(c.picture, c.box), c.expected) << c.picture.width() << "x" << c.picture.height();
}

TEST(JpegThumbnailReduction, TheStrongestReductionThatStillCoversTheBox)
{
    // In these rows the width decides: 800 / 4 = 200 still covers 141 but 800 / 8 = 100 does not.
    // 282 and 281 mark the edge, as half of them is 141 and 140.5. The height need not reach 241:
    // an eighth of 2000 by 1500 is 250 by 187, enough for the fitted 141 by 105.
    const struct {
        int width, height;
        JpegReduction expected;
    } cases[] = {
        {2000, 1500, JpegReduction::Eighth},
        {800, 600, JpegReduction::Quarter},
        {400, 300, JpegReduction::Half},
        {200, 150, JpegReduction::Full},
        {282, 100, JpegReduction::Half},
        {281, 100, JpegReduction::Full},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jpegThumbnailReduction(c.width, c.height, 141, 241), c.expected) << c.width << "x" << c.height;
}

TEST(ThumbnailCaption, LongNamesAreShortenedToThirtyCharacters)
{
    const QString forty = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789.jpg");
    ASSERT_EQ(forty.size(), 40);
    // The first 30 characters stay, and the dots and the colon come on top of them, so the
    // extension is lost.
    EXPECT_EQ(thumbnailCaption(QStringLiteral("/pics/") + forty), QStringLiteral("abcdefghijklmnopqrstuvwxyz0123...:"));
    EXPECT_EQ(thumbnailCaption(QStringLiteral("/pics/photo.jpg")), QStringLiteral("photo.jpg:"));
    // 26 + 4 characters are exactly the limit, and such a name is kept whole.
    const QString thirty = QString(26, QLatin1Char('n')) + QStringLiteral(".png");
    EXPECT_EQ(thumbnailCaption(thirty), thirty + QLatin1Char(':'));
}

TEST(ThumbnailNames, AffixesGoBetweenStemAndExtension)
{
    EXPECT_EQ(makeThumbnailName(QStringLiteral("/p/a.jpg"), QStringLiteral("_thb")), QStringLiteral("/p/a_thb.jpg"));
    // The dot belongs to the folder, so the file has no extension and the affix goes at the end.
    EXPECT_EQ(makeThumbnailName(QStringLiteral("/p.d/a"), QStringLiteral("_thb")), QStringLiteral("/p.d/a_thb"));
    EXPECT_EQ(makeThumbnailName(QString(), QStringLiteral("_thb")), QString());
    // The first sheet keeps the chosen name. Later numbers are padded to three digits, which is a
    // minimum: 1234 is not cut.
    EXPECT_EQ(sheetFileName(QStringLiteral("/s/sheet.png"), 1), QStringLiteral("/s/sheet.png"));
    EXPECT_EQ(sheetFileName(QStringLiteral("/s/sheet.png"), 2), QStringLiteral("/s/sheet002.png"));
    EXPECT_EQ(sheetFileName(QStringLiteral("/s/sheet.png"), 1234), QStringLiteral("/s/sheet1234.png"));
    EXPECT_TRUE(isThumbnailSideFile(QStringLiteral("/p/photo_thb.jpg")));
    // Case does not matter, and a number before the affix is allowed, but the stem must end in the
    // affix, which rules out the name below.
    EXPECT_TRUE(isThumbnailSideFile(QStringLiteral("/p/PHOTO_2_THB.JPG")));
    EXPECT_FALSE(isThumbnailSideFile(QStringLiteral("/p/photo_thbx.jpg")));
}

} // namespace
} // namespace quiv
