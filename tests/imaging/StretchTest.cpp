/*
 * Checks the stretching code on two levels: resampleAxis, which picks source pixels and integer
 * weights for one target position on one axis, and the StretchFrom and StretchRectFrom calls of
 * PixelGraphic, whose finished pixels are compared. The axis table pins down weights and divisors,
 * and the tables of reds then show the colours that follow from them, with fractions cut off.
 * Later tests cover what surrounds the arithmetic: clipping, progress and abort, dithering,
 * palettes, a picture stretched onto itself and empty input. Targets are often filled with one
 * marker colour first, so that a pixel left alone can be told from a written one.
 */
#include "ImageTestSupport.h"

#include "imaging/PixelGraphic.h"
#include "imaging/Resampling.h"

#include <gtest/gtest.h>

#include <random>

namespace quiv {
namespace {

using Res = ColorResolution;

// Fill colour for targets; the sources stretched onto such targets hold other colours, so finding
// it afterwards means the pixel was not written.
constexpr Color marker = 0x123456;

// One call of resampleAxis and its answer. The source part begins at sourceStart and is sourceSize
// long, while sourceExtent is the length of the whole source image, so pixels from 0 to
// sourceExtent - 1 exist. The target position u counts from zero.
struct AxisCase {
    StretchMode mode;
    std::int64_t targetSize;
    std::int64_t sourceSize;
    std::int64_t sourceStart;
    std::int64_t sourceExtent;
    std::int64_t u;
    // The colour is first times firstWeight, plus the pixels strictly between times middleWeight,
    // plus last times lastWeight, all divided by divisor.
    AxisSample expected;
};

// Mind the order: the middle weight comes after the last one. Where first and last are the same
// pixel, firstWeight equals the divisor and lastWeight is 0, so that pixel is not counted twice.
AxisSample sample(std::int64_t first, std::int64_t last, std::int64_t firstWeight, std::int64_t lastWeight,
                   std::int64_t middleWeight, std::int64_t divisor, bool usable = true)
{
    return {first, last, firstWeight, lastWeight, middleWeight, divisor, usable};
}

TEST(Resampling, AxisSamplesFollowTheIntegerWeights)
{
    // Box weights are overlaps scaled to whole numbers. For 5 into 2 each target pixel covers 2.5
    // source pixels; times 2 that makes a divisor of 5, weight 2 for a whole pixel and 1 for the
    // shared pixel 2. Linear weights come from the target centre: for 2 into 4 at u 1 it lies at
    // 1.5 * 2 / 4 - 0.5 = 0.25, hence 6 and 2 out of 8. A middle weight is compared even where no
    // pixel lies between first and last.
    const AxisCase cases[] = {
        // 4 into 2: linear with smMedium, box with smPrecise, every second pixel with smFast.
        {smMedium, 2, 4, 0, 4, 0, sample(0, 1, 2, 2, 0, 4)},
        {smMedium, 2, 4, 0, 4, 1, sample(2, 3, 2, 2, 0, 4)},
        {smPrecise, 2, 4, 0, 4, 0, sample(0, 1, 2, 2, 2, 4)},
        {smPrecise, 2, 4, 0, 4, 1, sample(2, 3, 2, 2, 2, 4)},
        {smFast, 2, 4, 0, 4, 0, sample(0, 0, 1, 0, 0, 1)},
        {smFast, 2, 4, 0, 4, 1, sample(2, 2, 1, 0, 0, 1)},
        // 2 into 4: linear with smPrecise (the last sample clamped), box with smMedium.
        {smPrecise, 4, 2, 0, 2, 0, sample(0, 0, 8, 0, 0, 8)},
        {smPrecise, 4, 2, 0, 2, 1, sample(0, 1, 6, 2, 0, 8)},
        {smPrecise, 4, 2, 0, 2, 2, sample(0, 1, 2, 6, 0, 8)},
        {smPrecise, 4, 2, 0, 2, 3, sample(1, 1, 8, 0, 0, 8)},
        {smMedium, 4, 2, 0, 2, 0, sample(0, 0, 2, 0, 0, 2)},
        {smMedium, 4, 2, 0, 2, 1, sample(0, 0, 2, 0, 0, 2)},
        {smMedium, 4, 2, 0, 2, 2, sample(1, 1, 2, 0, 0, 2)},
        {smMedium, 4, 2, 0, 2, 3, sample(1, 1, 2, 0, 0, 2)},
        // A box over three pixels: partial ends and a whole middle.
        {smPrecise, 2, 5, 0, 5, 0, sample(0, 2, 2, 1, 2, 5)},
        {smPrecise, 2, 5, 0, 5, 1, sample(2, 4, 1, 2, 2, 5)},
        // Three into one: the target centre lies on the middle source pixel.
        {smMedium, 1, 3, 0, 3, 0, sample(1, 1, 2, 0, 0, 2)},
        // Equal sizes copy, shifted by the source start.
        {smPrecise, 3, 3, 1, 5, 1, sample(2, 2, 1, 0, 0, 1)},
        // Outside the source image: unusable, clamped only when enlarging with one end inside.
        {smPrecise, 4, 2, 1, 2, 3, sample(2, 3, 6, 2, 0, 8, false)},
        {smPrecise, 4, 2, -1, 2, 1, sample(0, 0, 8, 0, 0, 8)},
        {smMedium, 2, 4, 1, 4, 1, sample(3, 4, 2, 2, 0, 4, false)},
        {smPrecise, 2, 4, 1, 4, 1, sample(3, 4, 2, 2, 2, 4, false)},
        {smFast, 2, 4, -2, 4, 0, sample(-2, -2, 1, 0, 0, 1, false)},
    };
    for (const AxisCase& c : cases) {
        // The fourth value is zero in every case, so u is passed as it stands in the table.
        const StretchAxis axis{c.mode, c.targetSize, c.sourceSize, 0, c.sourceStart, c.sourceExtent};
        const AxisSample got = resampleAxis(axis, c.u);
        const auto where = testing::Message() << "mode " << int(c.mode) << ", " << c.sourceSize << " into "
                                              << c.targetSize << " from " << c.sourceStart << ", u " << c.u;
        EXPECT_EQ(got.usable, c.expected.usable) << where;
        // An unusable sample is not to be read, so the positions and weights written in the four
        // rows marked false are not compared.
        if (!got.usable)
            continue;
        EXPECT_EQ(got.first, c.expected.first) << where;
        EXPECT_EQ(got.last, c.expected.last) << where;
        EXPECT_EQ(got.firstWeight, c.expected.firstWeight) << where;
        EXPECT_EQ(got.lastWeight, c.expected.lastWeight) << where;
        EXPECT_EQ(got.middleWeight, c.expected.middleWeight) << where;
        EXPECT_EQ(got.divisor, c.expected.divisor) << where;
    }
}

// Reads row by row, so a line of pixels gives the same vector whether it lies flat or stands
// upright.
std::vector<int> redsOf(const PixelGraphic& image)
{
    std::vector<int> reds;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            reds.push_back(colorRed(image.GetPixelColor(x, y)));
    return reds;
}

void redLine(PixelGraphic& image, const std::vector<int>& reds, bool vertical = false)
{
    const int n = static_cast<int>(reds.size());
    // One of x and y is always zero here, so their sum is the index into reds for both
    // orientations.
    test::fillTrueColor(image, vertical ? 1 : n, vertical ? n : 1,
                        [&](int x, int y) { return makeColor(reds[static_cast<std::size_t>(x + y)], 0, 0); });
}

// Traces the weights through to colours. Reds 10 to 50 into 2 with smMedium: the first centre lies
// at 0.75, so (10 * 1 + 20 * 3) / 4 = 17.5 becomes 17. With smPrecise the box gives (10 * 2 + 20 *
// 2 + 30 * 1) / 5 = 18.
TEST(Stretch, TablesOfThreeQualities)
{
    struct Case {
        StretchMode mode;
        std::vector<int> source;
        int targetSize;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {smMedium, {0, 40, 80, 160}, 2, {20, 120}},
        {smPrecise, {0, 40, 80, 160}, 2, {20, 120}},
        {smFast, {0, 40, 80, 160}, 2, {0, 80}},
        {smPrecise, {0, 80}, 4, {0, 20, 60, 80}},
        {smMedium, {0, 80}, 4, {0, 0, 80, 80}},
        {smFast, {0, 80}, 4, {0, 0, 80, 80}},
        {smPrecise, {10, 20, 30, 40, 50}, 2, {18, 42}},
        {smMedium, {10, 20, 30, 40, 50}, 2, {17, 42}},
    };
    for (const Case& c : cases) {
        // Each case runs as a row and as a column, so both axes must give the same numbers.
        for (bool vertical : {false, true}) {
            PixelGraphic source;
            redLine(source, c.source, vertical);
            PixelGraphic target;
            target.SetSize(vertical ? 1 : c.targetSize, vertical ? c.targetSize : 1, Res::Bits24);
            target.SetStretchMode(c.mode);
            target.StretchFrom(source);
            EXPECT_EQ(redsOf(target), c.expected) << "mode " << int(c.mode) << " vertical " << vertical;
        }
    }
}

TEST(Stretch, ColumnSumsAreDividedBeforeTheRowsAreWeighted)
{
    // Rows give (1 + 2) div 2 = 1 and (3 + 2) div 2 = 2, then (1 + 2) div 2 = 1
    // (one division over all four pixels would give 2).
    PixelGraphic source;
    const int reds[2][2] = {{1, 2}, {3, 2}};
    test::fillTrueColor(source, 2, 2, [&](int x, int y) { return makeColor(reds[y][x], 0, 0); });
    PixelGraphic target;
    target.SetSize(1, 1, Res::Bits24);
    // No mode is set, so this runs in the mode a new PixelGraphic starts with.
    target.StretchFrom(source);
    EXPECT_EQ(target.GetPixelColor(0, 0), makeColor(1, 0, 0));
}

// Holds only if the weights of each sample add up to its divisor; a sum one too small would darken
// the colour through the truncating division. The widths shrink and grow by uneven ratios, while
// the height always grows from 3 to 5.
TEST(Stretch, UniformColourStaysUniformInEveryMode)
{
    const Color colour = makeColor(201, 77, 13);
    const std::pair<int, int> sizes[] = {{1, 7},   {7, 1},   {3, 8},   {8, 3},    {5, 13},
                                         {13, 5},  {640, 17}, {17, 640}, {99, 100}, {100, 99}};
    for (StretchMode mode : {smFast, smMedium, smPrecise}) {
        for (const auto& [from, to] : sizes) {
            PixelGraphic source;
            test::fillTrueColor(source, from, 3, [&](int, int) { return colour; });
            PixelGraphic target;
            test::fillTrueColor(target, to, 5, [](int, int) { return marker; });
            target.SetStretchMode(mode);
            target.StretchFrom(source);
            for (std::uint32_t v : test::rawValues(target))
                ASSERT_EQ(v, colour) << "mode " << int(mode) << " " << from << " into " << to;
        }
    }
}

TEST(Stretch, RectanglesAreClippedToTheTargetAndLimitedBySourcePixels)
{
    PixelGraphic source;
    redLine(source, {0, 80});
    PixelGraphic target;
    test::fillTrueColor(target, 3, 1, [](int, int) { return marker; });
    // The target rectangle starts one pixel left of the image. Clipping must drop its first column
    // without changing the scale: the full result is 0, 20, 60, 80, and the last three values land
    // in columns 0 to 2.
    target.StretchRectFrom(-1, 0, 4, 1, 0, 0, 2, 1, source);
    EXPECT_EQ(redsOf(target), (std::vector<int>{20, 60, 80}));

    // Source rectangle 1..2 of a 2-pixel source: the positions that fall on
    // pixel 2 are left as they were.
    test::fillTrueColor(target, 4, 1, [](int, int) { return marker; });
    // With the box of smMedium, columns 0 and 1 lie wholly on source pixel 1 and columns 2 and 3
    // wholly on pixel 2, so no column mixes an existing pixel with a missing one.
    target.SetStretchMode(smMedium);
    target.StretchRectFrom(0, 0, 4, 1, 1, 0, 2, 1, source);
    EXPECT_EQ(target.GetPixelColor(0, 0), makeColor(80, 0, 0));
    EXPECT_EQ(target.GetPixelColor(1, 0), makeColor(80, 0, 0));
    EXPECT_EQ(target.GetPixelColor(2, 0), marker);
    EXPECT_EQ(target.GetPixelColor(3, 0), marker);
}

TEST(Stretch, AbortInTheFirstRowLeavesTheOthersAndStillSignals)
{
    PixelGraphic source;
    test::fillTrueColor(source, 2, 2, [](int, int) { return clWhite; });
    PixelGraphic target;
    test::fillTrueColor(target, 4, 4, [](int, int) { return marker; });
    test::EventLog log(target);
    // Asks for the abort at the first progress call. Row 0 is white afterwards, so a row is
    // written before it is reported, and the start, end and change signals still come once each.
    log.abortAtCall = 0;
    target.StretchFrom(source);
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(log.changes, 1);
    EXPECT_EQ(log.steps, (std::vector<std::pair<int, int>>{{0, 3}}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target.GetPixelColor(x, y), y == 0 ? clWhite : marker);
}

TEST(Stretch, RowsWithoutSourcePixelsReportNoProgress)
{
    PixelGraphic source;
    test::fillTrueColor(source, 2, 2, [](int, int) { return clWhite; });
    PixelGraphic target;
    test::fillTrueColor(target, 4, 4, [](int, int) { return marker; });
    target.SetStretchMode(smFast);
    test::EventLog log(target);
    // Rows 2 and 3 sample source row 2 and beyond.
    target.StretchRectFrom(0, 0, 4, 4, 0, 1, 2, 2, source);
    // The second number stays 3, the last row of the whole rectangle, although rows 2 and 3 are
    // never reported.
    EXPECT_EQ(log.steps, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}}));
    EXPECT_EQ(target.GetPixelColor(0, 1), clWhite);
    EXPECT_EQ(target.GetPixelColor(0, 2), marker);
}

TEST(Stretch, SameSizeIsADitheredCopy)
{
    // A fixed seed keeps the picture the same in every run.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> channel(0, 255);
    PixelGraphic source;
    test::fillTrueColor(source, 9, 7,
                        [&](int, int) { return makeColor(channel(random), channel(random), channel(random)); });
    PixelGraphic stretched, copied;
    for (PixelGraphic* image : {&stretched, &copied}) {
        image->SetSize(9, 7, Res::Bits8);
        image->SetPaletteIdent(pSpecial216);
    }
    stretched.StretchFrom(source);
    copied.CopyRectFrom(0, 0, 9, 7, 0, 0, source);
    EXPECT_EQ(test::rawValues(stretched), test::rawValues(copied));

    // Guards the comparison above: if dithering had no effect on this picture, equal results would
    // not show that stretching dithers.
    PixelGraphic undithered;
    undithered.SetSize(9, 7, Res::Bits8);
    undithered.SetPaletteIdent(pSpecial216);
    undithered.SetDither(false);
    undithered.StretchFrom(source);
    EXPECT_NE(test::rawValues(undithered), test::rawValues(stretched));
}

TEST(Stretch, OwnPixelsAsSourceAreReadBeforeTheyAreOverwritten)
{
    PixelGraphic image;
    test::fillTrueColor(image, 6, 6, test::positionColor);
    PixelGraphic copy;
    copy.Assign(&image);
    PixelGraphic expected;
    expected.Assign(&image);
    // The reference reads from a separate copy. Source pixels 1 to 3 lie inside the 6 by 6 target,
    // so stretching in place without buffering would read pixels it had already replaced.
    expected.StretchRectFrom(0, 0, 6, 6, 1, 1, 3, 3, copy);
    image.StretchRectFrom(0, 0, 6, 6, 1, 1, 3, 3, image);
    EXPECT_EQ(test::rawValues(image), test::rawValues(expected));
}

TEST(Stretch, PalettedSourcesAreReadThroughTheirPalette)
{
    PixelGraphic source;
    test::makePaletted(source, 2, 1, Res::Bits4, {makeColor(0, 0, 0), makeColor(80, 40, 8)});
    source.SetPixelValue(1, 0, 1);
    PixelGraphic target;
    target.SetSize(4, 1, Res::Bits24);
    target.StretchFrom(source);
    // Weights 6 and 2 of 8 between black and (80, 40, 8) give a quarter of each channel: 20, 10
    // and 2. Mixing palette indices instead of colours could not produce this value.
    EXPECT_EQ(target.GetPixelColor(1, 0), makeColor(20, 10, 2));
    EXPECT_EQ(target.GetPixelColor(3, 0), makeColor(80, 40, 8));
}

TEST(Stretch, EmptyImagesAndEmptyRectanglesChangeNothing)
{
    PixelGraphic source;
    test::fillTrueColor(source, 2, 2, [](int, int) { return clWhite; });
    PixelGraphic target;
    test::fillTrueColor(target, 3, 3, [](int, int) { return marker; });
    // Created after the fill, so only the stretch calls below can count. It watches target alone;
    // for emptyTarget the test asks no more than that the call returns.
    test::EventLog log(target);
    const PixelGraphic empty;
    target.StretchFrom(empty);
    target.StretchRectFrom(0, 0, 0, 3, 0, 0, 2, 2, source);
    // A negative source width counts as empty and does not mirror the picture.
    target.StretchRectFrom(0, 0, 3, 3, 0, 0, -2, 2, source);
    PixelGraphic emptyTarget;
    emptyTarget.StretchFrom(source);
    EXPECT_EQ(log.changes, 0);
    EXPECT_EQ(log.starts, 0);
    for (std::uint32_t v : test::rawValues(target))
        EXPECT_EQ(v, marker);
}

} // namespace
} // namespace quiv
