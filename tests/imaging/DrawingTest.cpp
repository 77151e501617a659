/*
 * Checks both directions between PixelGraphic and Qt painting. Draw is tested by painting small
 * pictures onto a QImage with a known background and reading single pixels back, which shows
 * scaling, clipping and orientation. The canvas tests go the other way: they paint through
 * GetCanvas().painter() and read the picture's own pixels, which must take in the pending drawing
 * first and leave the rest alone.
 */
#include "imaging/PixelCanvas.h"
#include "imaging/Palettes.h"
#include "imaging/PixelGraphic.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace quiv {
namespace {

using Res = ColorResolution;

constexpr Color rgb(int r, int g, int b)
{
    return makeColor(r, g, b);
}

// The default fill is a colour that none of the pictures contain, so a pixel still holding it was
// not painted.
QImage drawn(const PixelGraphic& image, QSize size, QRect target, QRgb fill = 0xFF123456)
{
    QImage out(size, QImage::Format_ARGB32);
    out.fill(fill);
    QPainter painter(&out);
    image.Draw(painter, target);
    // The painter has to be finished before the image it paints on is returned.
    painter.end();
    return out;
}

// A 2 × 2 picture whose four pixels are told apart by colour: red, green on top,
// blue, white below.
void fourColours(PixelGraphic& image, Res resolution)
{
    image.SetSize(2, 2, resolution);
    if (resolution != Res::Bits24)
        image.SetPaletteIdent(resolution == Res::Bits1 ? pBlackWhite : pSys16);
    // One bit can't hold four colours, so this depth gets a checkerboard with white at top right
    // and bottom left. Turning it upside down swaps black and white, so a wrong row order still
    // shows.
    if (resolution == Res::Bits1) {
        image.SetPixelValue(1, 0, 1);
        image.SetPixelValue(0, 1, 1);
        return;
    }
    image.SetPixelColor(0, 0, rgb(255, 0, 0));
    image.SetPixelColor(1, 0, rgb(0, 255, 0));
    image.SetPixelColor(0, 1, rgb(0, 0, 255));
    image.SetPixelColor(1, 1, rgb(255, 255, 255));
}

TEST(Drawing, StretchesByNearestNeighbourTheRightWayUpAtEveryDepth)
{
    for (Res resolution : {Res::Bits4, Res::Bits8, Res::Bits24, Res::Bits1}) {
        PixelGraphic image;
        fourColours(image, resolution);
        const QImage out = drawn(image, QSize(8, 8), QRect(0, 0, 8, 8));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Each source pixel covers 4 × 4 target pixels: (5, 2) must show source pixel (1,
                // 0).
                const QRgb expected = colorToRgb(image.GetPixelColor(x / 4, y / 4));
                ASSERT_EQ(out.pixel(x, y), expected) << int(resolution) << " at " << x << "," << y;
            }
        }
    }
}

TEST(Drawing, PaintsOnlyTheTargetRectangleAndHonoursTheClip)
{
    PixelGraphic image;
    fourColours(image, Res::Bits8);
    // The target covers x 2 to 5 and y 3 to 6. The checks take its first and last pixel and a
    // neighbour just outside each.
    const QImage out = drawn(image, QSize(10, 10), QRect(2, 3, 4, 4));
    EXPECT_EQ(out.pixel(1, 3), 0xFF123456u);
    EXPECT_EQ(out.pixel(2, 3), 0xFFFF0000u);
    EXPECT_EQ(out.pixel(5, 6), 0xFFFFFFFFu);
    EXPECT_EQ(out.pixel(6, 6), 0xFF123456u);

    QImage clipped(4, 4, QImage::Format_ARGB32);
    clipped.fill(0xFF000000u);
    QPainter painter(&clipped);
    painter.setClipRect(QRect(2, 0, 2, 4));
    image.Draw(painter, QRect(-4, -4, 8, 8)); // partly outside the device too
    painter.end();
    EXPECT_EQ(clipped.pixel(0, 0), 0xFF000000u);
    // The target starts at -4, so device pixel (2, 0) lies 6 across and 4 down in it. At 4 pixels
    // per source pixel that is source (1, 1), the white one.
    EXPECT_EQ(clipped.pixel(2, 0), 0xFFFFFFFFu);
}

TEST(Drawing, ScaledPaintersDrawOnlyWhatReachesTheDevice)
{
    PixelGraphic image;
    fourColours(image, Res::Bits24);
    QImage out(4, 4, QImage::Format_ARGB32);
    out.fill(0xFF000000u);
    QPainter painter(&out);
    painter.scale(2, 2);
    // One source pixel spans 500000 units, or a million device pixels after scaling, so all of the
    // 4 × 4 device shows the red one. Building the whole scaled picture first would need
    // terabytes.
    image.Draw(painter, QRect(0, 0, 1000000, 1000000)); // far beyond the device
    painter.end();
    EXPECT_EQ(out.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(out.pixel(3, 3), 0xFFFF0000u);
}

TEST(Drawing, ShrinksToTheSourcePixelUnderEachCentre)
{
    PixelGraphic image;
    image.SetSize(6, 1, Res::Bits8);
    image.SetPaletteIdent(pGray256);
    for (int x = 0; x < 6; ++x)
        image.SetPixelValue(x, 0, static_cast<std::uint32_t>(10 * x));
    const QImage out = drawn(image, QSize(3, 1), QRect(0, 0, 3, 1));
    // Two source pixels fall on each target pixel, and the centres lie at 1, 3 and 5 in source
    // units, so values 10, 30 and 50 are taken without averaging.
    EXPECT_EQ(qRed(out.pixel(0, 0)), 10);
    EXPECT_EQ(qRed(out.pixel(1, 0)), 30);
    EXPECT_EQ(qRed(out.pixel(2, 0)), 50);
}

TEST(Drawing, EmptyImagesAndTargetsDrawNothing)
{
    PixelGraphic empty;
    EXPECT_EQ(drawn(empty, QSize(2, 2), QRect(0, 0, 2, 2)).pixel(0, 0), 0xFF123456u);
    PixelGraphic image;
    fourColours(image, Res::Bits24);
    EXPECT_EQ(drawn(image, QSize(2, 2), QRect(0, 0, 0, 2)).pixel(0, 0), 0xFF123456u);
}

TEST(Canvas, DrawsIntoThePixelsAtEveryDepth)
{
    for (Res resolution : {Res::Bits1, Res::Bits4, Res::Bits8, Res::Bits24}) {
        PixelGraphic image;
        image.SetSize(4, 3, resolution);
        if (resolution != Res::Bits24)
            image.SetPaletteIdent(resolution == Res::Bits1 ? pBlackWhite : pSys16);
        image.GetCanvas().painter().fillRect(QRect(1, 0, 2, 1), Qt::white);
        // This has to be asked before any pixel is read, because reading ends the pending state.
        EXPECT_TRUE(image.isDrawingPending());
        // The first direct use of the pixels takes the drawing in.
        EXPECT_EQ(image.GetPixelColor(1, 0), clWhite) << int(resolution);
        EXPECT_FALSE(image.isDrawingPending());
        EXPECT_EQ(image.GetPixelColor(2, 0), clWhite);
        EXPECT_EQ(image.GetPixelColor(0, 0), clBlack);
        EXPECT_EQ(image.GetPixelColor(1, 1), clBlack);
    }
}

TEST(Canvas, LeavesUndrawnIndicesAndDirectWritesAlone)
{
    PixelGraphic image;
    image.SetSize(3, 1, Res::Bits8);
    image.SetPaletteCount(3);
    image.SetPaletteColor(2, clWhite); // entries 0 and 1 are both black
    // Index 1 looks the same as index 0. If taking in a drawing converted the whole picture back
    // by colour, this pixel would turn into 0; only pixels changed by the drawing may be
    // rewritten.
    image.SetPixelValue(0, 0, 1);
    image.GetCanvas().painter().fillRect(QRect(2, 0, 1, 1), Qt::black);
    EXPECT_EQ(image.GetPixelValue(0, 0), 1u);
    EXPECT_EQ(image.GetPixelValue(2, 0), 0u);

    // A direct write between two drawings: the second one must start from the current pixels, or
    // index 2 here would be lost.
    image.SetPixelValue(1, 0, 2);
    image.GetCanvas().painter().fillRect(QRect(2, 0, 1, 1), Qt::white);
    image.ReleaseCanvasContext();
    EXPECT_EQ(image.GetPixelValue(1, 0), 2u);
    EXPECT_EQ(image.GetPixelValue(2, 0), 2u);
}

TEST(Canvas, ContextsAreReleasedLibraryWide)
{
    PixelGraphic a, b;
    a.SetSize(2, 2, Res::Bits24);
    b.SetSize(2, 2, Res::Bits24);
    a.GetCanvas().painter().fillRect(QRect(0, 0, 1, 1), Qt::red);
    // Asking for the painter is what creates the context; GetCanvas alone doesn't, or the checks
    // below would fail.
    b.GetCanvas().painter();
    releaseCanvasContexts();
    EXPECT_FALSE(a.GetCanvas().hasContext());
    EXPECT_FALSE(b.GetCanvas().hasContext());
    // The red fill was still pending when the contexts were released, so releasing must save it
    // first.
    EXPECT_EQ(a.GetPixelColor(0, 0), rgb(255, 0, 0));
}

} // namespace
} // namespace quiv
