/*
 * Paints one cell of the thumbnail grid into an off-screen image and compares single pixels with
 * the expected colours. The fixture holds a look, a cell and its content with plain defaults; a
 * test changes the members it is about, calls render() and passes the image to check(). The
 * coordinates therefore depend on the cell size, the padding and the 100 x 75 thumbnail set up in
 * the constructor. A last test covers the shortening of names to a pixel width, which needs no
 * cell.
 */
#include "browser/thumbnails/ThumbCellPainter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// A large-thumbnail cell of the default box: padding 5, so the inner
// rectangle runs from (5, 5) to just before (114, 125).
class ThumbCellPainterTest : public ::testing::Test {
protected:
    const QColor grid{0x10, 0x20, 0x30};
    const QColor thumb{0x00, 0xC0, 0x40};
    CellLook look;
    ThumbCell cell;
    CellContent content;

    ThumbCellPainterTest()
    {
        look.type = tdtLargeIcon;
        // The colours are given by position, so this list must follow the order of the members in
        // the look. The grid, highlight and button colours differ from each other, so a wrong one
        // shows up in a pixel comparison.
        look.colours = {grid, QColor(0x01, 0x02, 0x03), QColor(0x30, 0x40, 0xF0), Qt::white,
                        QColor(0xA0, 0xA0, 0x90), QColor(0x50, 0x50, 0x40), Qt::black};
        cell.index = 0;
        cell.rect = QRect(0, 0, 119, 130);
        cell.inner = cell.rect.adjusted(5, 5, -5, -5);
        content.info.name = QStringLiteral("/pics/photo.jpg");
        content.thumbnail = QImage(100, 75, QImage::Format_RGB32);
        content.thumbnail.fill(thumb);
    }

    QImage render() const
    {
        QImage image(cell.rect.size(), QImage::Format_RGB32);
        // Magenta is expected nowhere, so a pixel the painter leaves untouched fails any check on
        // it.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        paintThumbCell(painter, cell, look, content);
        return image;
    }

    struct Expect {
        int x, y;
        QColor colour;
    };

    static void check(const QImage& image, std::initializer_list<Expect> expected)
    {
        for (const Expect& e : expected)
            EXPECT_EQ(image.pixelColor(e.x, e.y), e.colour) << "at " << e.x << ", " << e.y;
    }
};

// The numbers for y: inner edge 5, plus 3, plus (90 - 75) / 2 = 7 for centring in the 90 pixel
// high box, gives 15; the last row is 15 + 75 - 1 = 89.
TEST_F(ThumbCellPainterTest, PlainCellShowsTheThumbnailCentredWithItsShadow)
{
    const QImage image = render();
    const QColor shadow(0x80, 0x80, 0x80);
    check(image, {
        {0, 0, grid}, {118, 129, grid}, {6, 60, grid},
        // The thumbnail at (8, 15) .. (107, 89): 3 pixels in, 7 down to centre it.
        {8, 15, thumb}, {107, 89, thumb}, {8, 14, grid}, {7, 15, grid},
        // Its shadow two pixels wide, right and below, starting 2 pixels in.
        {108, 17, shadow}, {109, 91, shadow}, {108, 16, grid}, {10, 90, shadow}, {9, 90, grid}, {110, 50, grid},
    });
}

// Dark above and left with light below and right makes the bevel look sunken. It lies one pixel
// outside the inner rectangle, and its four corner pixels keep the grid colour, which rounds it.
TEST_F(ThumbCellPainterTest, SelectedCellIsHighlightedWithASunkenBevelAndRoundCorners)
{
    cell.selected = true;
    const QImage image = render();
    const QColor highlight = look.colours.highlight;
    check(image, {
        {6, 100, highlight}, {112, 12, highlight}, {8, 15, thumb},
        {4, 60, Qt::black}, {60, 4, Qt::black}, {114, 60, QColor(0xDE, 0xDE, 0xDE)},
        {60, 125, QColor(0xDE, 0xDE, 0xDE)},
        {4, 4, grid}, {114, 4, grid}, {4, 125, grid}, {114, 125, grid}, {3, 60, grid},
    });
}

TEST_F(ThumbCellPainterTest, CurrentCellGetsTheDarkFrameInsteadOfTheBevel)
{
    // Both flags are set on purpose: the frame replaces the bevel on all four sides, while the
    // highlight still fills the inside.
    cell.current = true;
    cell.selected = true;
    const QImage image = render();
    const QColor dark = look.colours.darkShadow;
    check(image, {
        {4, 60, dark}, {114, 60, dark}, {60, 4, dark}, {60, 125, dark},
        {4, 4, grid}, {114, 125, grid}, {6, 100, look.colours.highlight},
    });
}

TEST_F(ThumbCellPainterTest, ButtonCellsAreRaisedOnTheButtonFace)
{
    look.thumbButtons = true;
    const QImage image = render();
    check(image, {
        {6, 100, look.colours.buttonFace}, {4, 60, QColor(0xEF, 0xEF, 0xEF)}, {60, 4, QColor(0xEF, 0xEF, 0xEF)},
        {114, 60, QColor(0x99, 0x99, 0x99)}, {60, 125, QColor(0x99, 0x99, 0x99)},
        {5, 5, QColor(0xEF, 0xEF, 0xEF)}, {4, 4, grid},
    });
}

TEST_F(ThumbCellPainterTest, AnEmptyItemShowsOnlyTheGridColour)
{
    // The name alone decides that the item is empty: the thumbnail is still set and the cell is
    // selected, yet neither may show.
    content.info.name.clear();
    cell.selected = true;
    const QImage image = render();
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(image.pixelColor(x, y), grid) << x << ", " << y;
}

TEST_F(ThumbCellPainterTest, NoThumbnailYetLeavesTheBoxEmpty)
{
    content.thumbnail = QImage();
    const QImage image = render();
    // These points would hold the thumbnail's corner, its middle and the start of its shadow.
    check(image, {{8, 15, grid}, {60, 50, grid}, {108, 17, grid}});
}

TEST(ShortenText, AppendsDotsAndCutsBeforeThem)
{
    const QFontMetrics metrics(QFont{});
    const QString text = QStringLiteral("a rather long file name.jpg");
    EXPECT_EQ(ShortenText(metrics, text, 10000), text);
    // Measuring a sample text instead of using a fixed number keeps the test independent of the
    // font installed.
    const int width = metrics.horizontalAdvance(QStringLiteral("a rather.."));
    const QString shortened = ShortenText(metrics, text, width);
    EXPECT_TRUE(shortened.endsWith(QStringLiteral("..")));
    EXPECT_LE(metrics.horizontalAdvance(shortened), width);
    EXPECT_TRUE(text.startsWith(shortened.chopped(2)));
    // At least one character stays before the two dots, even when the result is wider than asked.
    EXPECT_EQ(ShortenText(metrics, text, 0).size(), 3);
}

} // namespace
} // namespace quiv
