/*
 * Checks Rotate and RotateRect by filling a source with known colours, turning it into a target
 * and reading the target's pixels back. Multiples of 90 degrees must move pixels exactly, whatever
 * the smoothing setting, while other angles are tested for bounds, edges and blending. The first
 * argument of Rotate decides whether the target takes the size of the turned image or keeps its
 * own; in the second case pixels that the source doesn't reach keep their colour, so several tests
 * fill the target beforehand. Source and target may be the same object.
 */
#include "ImageTestSupport.h"

#include "imaging/ImagingErrors.h"
#include "imaging/PixelGraphic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quiv {
namespace {

using Res = ColorResolution;

// Neither black nor white, so target pixels that a rotation left alone stand out from those it
// painted.
constexpr Color marker = 0x123456;

// Where the pixel at (x, y) of a w × h image lands after a clockwise quarter turn.
struct QuarterTurnCase {
    ExtendedFloat angle;
    // True for odd multiples of 90 degrees, where the target is h wide and w high.
    bool swapsSides;
    // Target (X, Y) reads source (sourceX(X, Y), sourceY(X, Y)).
    int (*sourceX)(int x, int y, int w, int h);
    int (*sourceY)(int x, int y, int w, int h);
};

// The table maps backwards, from target to source. For 90 degrees and a 100 × 50 source, target
// (0, 0) reads source (0, 49), the bottom left corner. The last three rows check angles outside 0
// to 360: -90 acts as 270, 450 as 90 and -540 as 180.
const QuarterTurnCase quarterTurns[] = {
    {0, false, [](int x, int, int, int) { return x; }, [](int, int y, int, int) { return y; }},
    {90, true, [](int, int y, int, int) { return y; }, [](int x, int, int, int h) { return h - 1 - x; }},
    {180, false, [](int x, int, int w, int) { return w - 1 - x; }, [](int, int y, int, int h) { return h - 1 - y; }},
    {270, true, [](int, int y, int w, int) { return w - 1 - y; }, [](int x, int, int, int) { return x; }},
    {-90, true, [](int, int y, int w, int) { return w - 1 - y; }, [](int x, int, int, int) { return x; }},
    {450, true, [](int, int y, int, int) { return y; }, [](int x, int, int, int h) { return h - 1 - x; }},
    {-540, false, [](int x, int, int w, int) { return w - 1 - x; }, [](int, int y, int, int h) { return h - 1 - y; }},
};

TEST(Rotate, QuarterTurnsArePermutations)
{
    // Unequal sides catch swapped dimensions; the one-pixel sides and even squares catch errors of
    // one at the edges.
    const std::pair<int, int> sizes[] = {{100, 50}, {5, 3}, {4, 7}, {1, 6}, {1, 1}, {2, 2}};
    for (const QuarterTurnCase& turn : quarterTurns) {
        for (const auto& [w, h] : sizes) {
            PixelGraphic source;
            test::fillTrueColor(source, w, h, test::positionColor);
            PixelGraphic target;
            target.Rotate(true, source, turn.angle);
            const auto where = testing::Message() << turn.angle << " degrees of " << w << "x" << h;
            // Stops the test on a wrong size, since reads outside the image return the background
            // value and would bury the cause under pixel errors.
            ASSERT_EQ(target.GetWidth(), turn.swapsSides ? h : w) << where;
            ASSERT_EQ(target.GetHeight(), turn.swapsSides ? w : h) << where;
            for (int y = 0; y < target.GetHeight(); ++y)
                for (int x = 0; x < target.GetWidth(); ++x)
                    ASSERT_EQ(target.GetPixelValue(x, y),
                              test::positionColor(turn.sourceX(x, y, w, h), turn.sourceY(x, y, w, h)))
                        << where << " at " << x << "," << y;
        }
    }
}

TEST(Rotate, QuarterTurnPutsTheBottomRowDownTheLeftSideWithoutSmoothing)
{
    PixelGraphic source;
    test::fillTrueColor(source, 100, 50, [](int, int y) { return y == 49 ? clWhite : clBlack; });
    PixelGraphic target;
    // Confirms that smoothing is on by default. The sharp border between columns 0 and 1 below
    // thus shows that a quarter turn doesn't blend, and the last check that the setting isn't left
    // switched off.
    ASSERT_TRUE(target.GetSmoothRotation());
    target.Rotate(true, source, 90);
    EXPECT_EQ(target.GetWidth(), 50);
    EXPECT_EQ(target.GetHeight(), 100);
    for (int y = 0; y < 100; ++y) {
        EXPECT_EQ(target.GetPixelValue(0, y), clWhite);
        EXPECT_EQ(target.GetPixelValue(1, y), clBlack);
    }
    EXPECT_TRUE(target.GetSmoothRotation());
}

TEST(Rotate, FourQuarterTurnsGiveTheImageBack)
{
    for (Res resolution : {Res::Bits24, Res::Bits8, Res::Bits4, Res::Bits1}) {
        PixelGraphic image;
        if (resolution == Res::Bits24) {
            test::fillTrueColor(image, 7, 4, test::positionColor);
        } else {
            // 8-bit images use 16 entries as well, which keeps the palette formula below within a
            // byte: at i = 15 it gives 240, 15 and 105.
            const int entries = resolution == Res::Bits1 ? 2 : 16;
            std::vector<Color> palette;
            for (int i = 0; i < entries; ++i)
                palette.push_back(makeColor(i * 16, 255 - i * 16, i * 7));
            test::makePaletted(image, 7, 4, resolution, palette);
            // Stepping by 3 across and 5 down gives neighbouring pixels different values, so a
            // mirrored or shifted result doesn't match by chance.
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 7; ++x)
                    image.SetPixelValue(x, y, static_cast<std::uint32_t>((x * 3 + y * 5) % entries));
        }
        // Raw values, not colours, are compared, so an index exchanged for another would be
        // noticed. The image is both source and target below, and at 7 × 4 its sides swap with
        // each quarter turn.
        const std::vector<std::uint32_t> original = test::rawValues(image);
        for (int turn = 0; turn < 4; ++turn)
            image.Rotate(true, image, 90);
        EXPECT_EQ(image.GetWidth(), 7);
        EXPECT_EQ(image.GetHeight(), 4);
        EXPECT_EQ(test::rawValues(image), original) << int(resolution);
        // The two half turns run in opposite directions and must cancel out.
        image.Rotate(true, image, -180);
        image.Rotate(true, image, 180);
        EXPECT_EQ(test::rawValues(image), original) << int(resolution);
    }
}

TEST(Rotate, InPlaceHalfTurnMirrorsBothWays)
{
    PixelGraphic image;
    test::fillTrueColor(image, 6, 5, test::positionColor);
    PixelGraphic expected;
    expected.Assign(&image);
    expected.FlipHorizontal();
    expected.FlipVertical();
    // Source and target share their pixels, so writing a pixel before its opposite has been read
    // would lose it. The two flips on a copy supply the expected result.
    image.Rotate(false, image, 180);
    EXPECT_EQ(test::rawValues(image), test::rawValues(expected));
}

TEST(Rotate, EnlargingBoundsComeFromTheTurnedCorners)
{
    PixelGraphic source;
    test::fillTrueColor(source, 100, 50, [](int, int) { return clWhite; });
    PixelGraphic target;
    target.Rotate(true, source, 30);
    // The turned corners reach from x = -25 to 86.6 and from y = 0 to 93.3.
    EXPECT_EQ(target.GetWidth(), 112);
    EXPECT_EQ(target.GetHeight(), 94);
    EXPECT_EQ(target.GetPixelValue(56, 47), clWhite);
    // The turned image doesn't reach this corner, which shows the black of the newly sized target.
    EXPECT_EQ(target.GetPixelValue(0, 0), clBlack);
}

TEST(Rotate, WithoutEnlargingTheCornersKeepTheirPixels)
{
    PixelGraphic source;
    test::fillTrueColor(source, 40, 30, [](int, int) { return clWhite; });
    for (bool smooth : {false, true}) {
        PixelGraphic target;
        test::fillTrueColor(target, 40, 30, [](int, int) { return marker; });
        target.SetSmoothRotation(smooth);
        target.Rotate(false, source, 30);
        EXPECT_EQ(target.GetWidth(), 40);
        EXPECT_EQ(target.GetHeight(), 30);
        // Seen from the centre, pixel (0, 0) lies at (-19.5, -14.5). Turned back by 30 degrees its
        // x becomes about -24.1, beyond the source's half width of 20, so there is nothing to
        // copy.
        for (const auto& [x, y] : {std::pair{0, 0}, {39, 0}, {0, 29}, {39, 29}})
            EXPECT_EQ(target.GetPixelValue(x, y), marker) << smooth;
        EXPECT_EQ(target.GetPixelValue(20, 15), clWhite);
    }
}

TEST(Rotate, SmoothEdgesBlendWithThePreviousTargetColours)
{
    PixelGraphic source;
    test::fillTrueColor(source, 40, 30, [](int, int) { return clWhite; });
    // Indexed by the smooth flag: 0 counts without smoothing, 1 with it.
    int blended[2] = {0, 0};
    for (bool smooth : {false, true}) {
        PixelGraphic target;
        test::fillTrueColor(target, 40, 30, [](int, int) { return clBlack; });
        target.SetSmoothRotation(smooth);
        target.Rotate(false, source, 30);
        for (std::uint32_t v : test::rawValues(target)) {
            const int red = colorRed(v);
            // White over black can mix to nothing but greys, so unequal channels would mean that
            // they were blended differently.
            EXPECT_TRUE(v == makeColor(red, red, red));
            // Pure black and pure white are left out, which leaves the mixed edge pixels.
            blended[smooth] += red != 0 && red != 255;
        }
    }
    EXPECT_EQ(blended[0], 0);
    EXPECT_GT(blended[1], 20);
}

TEST(Rotate, TurnsAboutThePixelCentres)
{
    // The middle pixel of an odd square stays in the middle at any angle.
    PixelGraphic source;
    test::fillTrueColor(source, 5, 5, [](int x, int y) { return x == 2 && y == 2 ? clWhite : clBlack; });
    for (ExtendedFloat angle : {ExtendedFloat(45), ExtendedFloat(30), ExtendedFloat(-60), ExtendedFloat(137.5)}) {
        PixelGraphic target;
        target.SetSize(5, 5, Res::Bits24);
        // Without smoothing a target pixel takes one source pixel. At 45 degrees the right-hand
        // neighbour of the middle reads from an offset of about 0.7 both ways, nearer to a
        // diagonal neighbour than to the middle, so exactly one pixel turns white.
        target.SetSmoothRotation(false);
        target.Rotate(false, source, angle);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(target.GetPixelValue(x, y), x == 2 && y == 2 ? clWhite : clBlack) << angle;
    }
}

TEST(Rotate, RectangleTurnsAboutTheGivenPoints)
{
    // The 2 × 2 block at (1, 1) of the source, turned a quarter about its
    // corner point (1, 1), lands left of the point (3, 0) in the target.
    PixelGraphic source;
    test::fillTrueColor(source, 4, 4, test::positionColor);
    PixelGraphic target;
    test::fillTrueColor(target, 4, 4, [](int, int) { return marker; });
    // Attached after the fill, whose signals would otherwise be counted too.
    test::EventLog log(target);
    // The centre of source pixel (1, 1) is (0.5, 0.5) from the turning point. A clockwise quarter
    // makes that (-0.5, 0.5), and added to (3, 0) it falls in target pixel (2, 0).
    target.RotateRect(3, 0, 90, 1, 1, 1, 1, 2, 2, source);
    EXPECT_EQ(target.GetPixelValue(1, 0), test::positionColor(1, 2));
    EXPECT_EQ(target.GetPixelValue(2, 0), test::positionColor(1, 1));
    EXPECT_EQ(target.GetPixelValue(1, 1), test::positionColor(2, 2));
    EXPECT_EQ(target.GetPixelValue(2, 1), test::positionColor(2, 1));
    int untouched = 0;
    for (std::uint32_t v : test::rawValues(target))
        untouched += v == marker;
    // 16 pixels less the 4 of the block.
    EXPECT_EQ(untouched, 12);
    EXPECT_EQ(log.changes, 1);
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.ends, 1);
}

TEST(Rotate, PalettedTargetsConvertWithDithering)
{
    PixelGraphic source;
    test::fillTrueColor(source, 6, 4, [](int x, int) { return makeColor(x * 40, 128, 255 - x * 40); });
    PixelGraphic target;
    target.SetSize(1, 1, Res::Bits8);
    // The palette is chosen before the turn, and Rotate has to keep it while it resizes the target
    // from 1 × 1 to 4 × 6.
    target.SetPaletteIdent(pSpecial216);
    target.Rotate(true, source, 90);
    EXPECT_EQ(target.GetWidth(), 4);
    EXPECT_EQ(target.GetHeight(), 6);
    EXPECT_EQ(target.GetPaletteIdent(), pSpecial216);
    // This pixel reads source (0, 3), which is (0, 128, 255). Red and blue come through exactly,
    // while the green of 128 becomes 102.
    EXPECT_EQ(target.GetPixelColor(0, 0), makeColor(0, 102, 255));
}

TEST(Rotate, AbortStopsAfterTheRowAndStillSignals)
{
    PixelGraphic source;
    test::fillTrueColor(source, 8, 8, [](int, int) { return clWhite; });
    PixelGraphic target;
    test::fillTrueColor(target, 8, 8, [](int, int) { return marker; });
    test::EventLog log(target);
    // Asks for the abort at the first progress call. Row 0 has been written by then and row 1
    // hasn't, and the end and change signals are still sent.
    log.abortAtCall = 0;
    target.Rotate(false, source, 180);
    EXPECT_EQ(log.steps.size(), 1u);
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(log.changes, 1);
    EXPECT_EQ(target.GetPixelValue(3, 0), clWhite);
    EXPECT_EQ(target.GetPixelValue(3, 1), marker);
}

TEST(Rotate, EndsWithOneChange)
{
    PixelGraphic source;
    test::fillTrueColor(source, 8, 6, test::positionColor);
    PixelGraphic target;
    test::EventLog log(target);
    target.Rotate(true, source, 30);
    // The target starts empty, so this turn both sizes and paints it, yet the two steps may signal
    // just once.
    EXPECT_EQ(log.changes, 1);
}

TEST(Rotate, AngleMustBeANumber)
{
    PixelGraphic source;
    test::fillTrueColor(source, 3, 3, test::positionColor);
    PixelGraphic target;
    target.Assign(&source);
    // Enlarging would resize the target, so the angle has to be refused before anything is
    // touched; the comparison at the end covers both calls.
    EXPECT_THROW(target.Rotate(true, source, std::numeric_limits<ExtendedFloat>::quiet_NaN()), PixelGraphicError);
    EXPECT_THROW(target.Rotate(false, source, std::numeric_limits<ExtendedFloat>::infinity()), PixelGraphicError);
    EXPECT_EQ(test::rawValues(target), test::rawValues(source));
}

} // namespace
} // namespace quiv
