/*
 * Runs CreateOptimizedPalette on small generated images and reads the result back from the palette
 * of a destination image. True-colour sources yield pixel-weighted means of histogram cell
 * centres, while paletted sources keep their exact colours as long as there is room and merge them
 * otherwise. The expected values therefore depend on the source's resolution, which the
 * OptimisedPalette tests vary or hold fixed to cover the shared rules: system colours, empty
 * sources, and progress with abort. A destination is sized through paletteTarget before its first
 * use and may then be reused, since a later call replaces the whole palette.
 */
#include "ImageTestSupport.h"

#include "imaging/Palettes.h"
#include "imaging/PixelGraphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace quiv {
namespace {

using Res = ColorResolution;

// Copies the span into a vector because std::span has no operator==, and so that the result stays
// valid when the palette changes later.
std::vector<Color> entries(const PixelGraphic& image)
{
    const std::span<const Color> palette = image.GetPaletteEntries();
    return {palette.begin(), palette.end()};
}

// The count must not exceed the size of SystemColors16(), as the end iterator is computed without
// a check.
std::vector<Color> systemColors(std::size_t count)
{
    const std::span<const Color> all = SystemColors16();
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count)};
}

// The centre of the histogram cell of a colour: 8 red, 4 green and 8 blue levels a step.
Color cellCentre(Color c)
{
    // For (10, 20, 30) the cell is (1, 5, 3), which gives 1 * 8 + 4 = 12, 5 * 4 + 2 = 22 and 3 * 8
    // + 4 = 28.
    return makeColor((colorRed(c) >> 3) * 8 + 4, (colorGreen(c) >> 2) * 4 + 2, (colorBlue(c) >> 3) * 8 + 4);
}

// Gives the destination an 8-bit format, which can hold up to 256 entries, and returns the same
// object so that the call can stand inside an argument list.
PixelGraphic& paletteTarget(PixelGraphic& dest)
{
    dest.SetSize(1, 1, Res::Bits8);
    return dest;
}

TEST(MedianCut, SingleColourGivesOneEntryPlusSystemColours)
{
    PixelGraphic source;
    test::fillTrueColor(source, 5, 3, [](int, int) { return makeColor(10, 20, 30); });
    PixelGraphic dest;
    CreateOptimizedPalette(paletteTarget(dest), source, 256, false);
    EXPECT_EQ(entries(dest), std::vector<Color>{makeColor(12, 22, 28)});

    // The second call must replace the first palette, not extend it: one image colour followed by
    // the 16 system colours makes 17 entries, far below the 256 allowed.
    CreateOptimizedPalette(dest, source, 256, true);
    std::vector<Color> expected{makeColor(12, 22, 28)};
    for (Color c : systemColors(16))
        expected.push_back(c);
    EXPECT_EQ(entries(dest), expected);
}

TEST(MedianCut, EntriesAreCountWeightedMeansOfCellCentres)
{
    // Three black pixels and one (8, 0, 0) share one box: red (3 × 4 + 12 + 2) div 4.
    PixelGraphic source;
    test::fillTrueColor(source, 4, 1, [](int x, int) { return x == 3 ? makeColor(8, 0, 0) : clBlack; });
    PixelGraphic dest;
    // A limit of one entry forces both cells into one box. Without the pixel weights, red would be
    // (4 + 12) / 2 = 8 instead of 6.
    CreateOptimizedPalette(paletteTarget(dest), source, 1, false);
    EXPECT_EQ(entries(dest), std::vector<Color>{makeColor(6, 2, 4)});
}

TEST(MedianCut, BlackAndWhiteSplitOnGreen)
{
    PixelGraphic source;
    test::fillTrueColor(source, 2, 2, [](int x, int) { return x ? clWhite : clBlack; });
    PixelGraphic dest;
    CreateOptimizedPalette(paletteTarget(dest), source, 2, false);
    // Comparing vectors also fixes the order, dark before light. White lands in cell (31, 63, 31),
    // whose centre is (252, 254, 252), so pure white does not come back.
    EXPECT_EQ(entries(dest), (std::vector<Color>{makeColor(4, 2, 4), makeColor(252, 254, 252)}));
}

TEST(MedianCut, FewColoursEachGetTheirOwnCell)
{
    const std::vector<Color> colours = {makeColor(255, 0, 0), makeColor(0, 255, 0), makeColor(0, 0, 255),
                                         makeColor(200, 100, 50), makeColor(17, 33, 190)};
    PixelGraphic source;
    test::fillTrueColor(source, 5, 2, [&](int x, int) { return colours[static_cast<std::size_t>(x)]; });
    PixelGraphic dest;
    // The limit of 8 exceeds the five colours, so the palette must stop at five entries without
    // padding.
    CreateOptimizedPalette(paletteTarget(dest), source, 8, false);
    std::set<Color> expected;
    for (Color c : colours)
        expected.insert(cellCentre(c));
    const std::vector<Color> got = entries(dest);
    // The size is compared separately because the set below would hide a duplicate entry; the set
    // in turn leaves the order of the entries open.
    EXPECT_EQ(got.size(), colours.size());
    EXPECT_EQ(std::set<Color>(got.begin(), got.end()), expected);
}

TEST(MedianCut, ReservesRoomForTheSystemColours)
{
    PixelGraphic source;
    // Red covers 32 cell levels and green 64, so the image fills at least 2048 cells, more than
    // enough to use up every entry asked for.
    test::fillTrueColor(source, 64, 64, [](int x, int y) { return makeColor(x * 4, y * 4, (x + y) * 2); });
    PixelGraphic dest;
    CreateOptimizedPalette(paletteTarget(dest), source, 252, true);
    const std::vector<Color> got = entries(dest);
    // Must stop the test on failure, since the next check steps 236 entries into the vector. The
    // system colours take the last 16 of the 252 places, leaving 236 for the image.
    ASSERT_EQ(got.size(), 252u);
    EXPECT_EQ(std::vector<Color>(got.begin() + 236, got.end()), systemColors(16));

    CreateOptimizedPalette(dest, source, 100, false);
    EXPECT_EQ(dest.GetPaletteCount(), 100);
}

TEST(OptimisedPalette, SourceWithoutPixelsGivesSystemColours)
{
    const PixelGraphic empty;
    PixelGraphic dest;
    // The flag makes no difference here: with no pixels to count, the system colours are the
    // result either way, cut to the limit of 4 or complete at 16 when the limit is 256.
    for (bool addSystemColors : {false, true}) {
        CreateOptimizedPalette(paletteTarget(dest), empty, 4, addSystemColors);
        EXPECT_EQ(entries(dest), systemColors(4));
        CreateOptimizedPalette(dest, empty, 256, addSystemColors);
        EXPECT_EQ(entries(dest), systemColors(16));
    }
}

TEST(OptimisedPalette, TooFewColoursForTheSystemColoursGivesSystemColours)
{
    PixelGraphic source;
    test::fillTrueColor(source, 2, 2, [](int x, int) { return x ? clWhite : makeColor(1, 2, 3); });
    PixelGraphic dest;
    // A limit of 16 is used up by the 16 system colours, so neither of the two image colours gets
    // an entry.
    CreateOptimizedPalette(paletteTarget(dest), source, 16, true);
    EXPECT_EQ(entries(dest), systemColors(16));
}

TEST(OptimisedPalette, AbortOnTheFirstRowUsesThatRowOnly)
{
    // Covers both ways of building a palette, as each has to honour the abort and still deliver a
    // palette from the rows read so far.
    for (Res resolution : {Res::Bits24, Res::Bits8}) {
        PixelGraphic source;
        if (resolution == Res::Bits24) {
            test::fillTrueColor(source, 3, 4,
                                [](int, int y) { return y == 0 ? makeColor(255, 0, 0) : makeColor(0, 0, 255); });
        } else {
            // Pixels that are not set keep index 0, blue, so only row 0 is red in both variants.
            test::makePaletted(source, 3, 4, Res::Bits8, {makeColor(0, 0, 255), makeColor(255, 0, 0)});
            for (int x = 0; x < 3; ++x)
                source.SetPixelValue(x, 0, 1);
        }
        PixelGraphic dest;
        // The log is attached to the destination, because progress is reported there and not on
        // the source.
        test::EventLog log(paletteTarget(dest));
        log.abortAtCall = 0;
        CreateOptimizedPalette(dest, source, 8, false);
        ASSERT_EQ(log.steps.size(), 1u);
        EXPECT_EQ(log.steps[0], std::make_pair(0, 3));
        EXPECT_EQ(log.starts, 0);
        EXPECT_EQ(log.ends, 0);
        // The true-colour path gives the centre of red's cell, (252, 2, 4), and the paletted path
        // the exact (255, 0, 0). A trace of blue would mean that a later row was counted.
        const Color red = resolution == Res::Bits24 ? cellCentre(makeColor(255, 0, 0)) : makeColor(255, 0, 0);
        EXPECT_EQ(entries(dest), std::vector<Color>{red}) << int(resolution);
    }
}

TEST(OptimisedPalette, ReportsEveryRowWithoutStartOrEnd)
{
    PixelGraphic source;
    test::fillTrueColor(source, 2, 3, [](int x, int y) { return makeColor(x * 100, y * 50, 0); });
    PixelGraphic dest;
    test::EventLog log(paletteTarget(dest));
    CreateOptimizedPalette(dest, source, 8, false);
    // Each pair is the row and the index of the last row, so a height of 3 ends at (2, 2).
    EXPECT_EQ(log.steps, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
}

TEST(Octree, KeepsEveryUsedColourWhenThereIsRoom)
{
    // Entries 1 and 3 are used, entry 2 only by no pixel.
    PixelGraphic source;
    test::makePaletted(source, 4, 2, Res::Bits4,
                       {makeColor(1, 2, 3), makeColor(200, 10, 10), makeColor(9, 9, 9), makeColor(0, 90, 250)});
    source.SetPixelValue(0, 0, 1);
    source.SetPixelValue(1, 1, 3);
    PixelGraphic dest;
    // Exact colours are expected: (1, 2, 3) stays as it is, where the histogram of a true-colour
    // source would turn it into (4, 2, 4).
    CreateOptimizedPalette(paletteTarget(dest), source, 16, false);
    const std::vector<Color> got = entries(dest);
    EXPECT_EQ(std::set<Color>(got.begin(), got.end()),
              (std::set<Color>{makeColor(1, 2, 3), makeColor(200, 10, 10), makeColor(0, 90, 250)}));
    EXPECT_EQ(got.size(), 3u);
}

TEST(Octree, MergedColoursArePixelWeightedMeans)
{
    PixelGraphic source;
    test::makePaletted(source, 4, 1, Res::Bits8, {clBlack, makeColor(8, 0, 0)});
    source.SetPixelValue(3, 0, 1);
    PixelGraphic dest;
    CreateOptimizedPalette(paletteTarget(dest), source, 1, false);
    // Three black pixels and one with red 8 give 8 / 4 = 2. The sums use the real colours, not
    // cell centres.
    EXPECT_EQ(entries(dest), std::vector<Color>{makeColor(2, 0, 0)});
}

TEST(Octree, KeepsAsManyColoursAsAskedForOrDistinct)
{
    // The fixed seed makes runs repeatable, but the colours drawn may differ between standard
    // libraries, so the checks rely on counts alone.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> channel(0, 255);
    for (int distinct : {2, 9, 64, 200, 256}) {
        std::vector<Color> palette;
        std::set<Color> seen;
        while (static_cast<int>(palette.size()) < distinct) {
            const Color c = makeColor(channel(random), channel(random), channel(random));
            if (seen.insert(c).second)
                palette.push_back(c);
        }
        PixelGraphic source;
        test::makePaletted(source, 16, 16, Res::Bits8, palette);
        // The 256 pixels cycle through the entries, so each one is used at least once for any
        // number of distinct colours up to 256.
        for (int i = 0; i < 256; ++i)
            source.SetPixelValue(i % 16, i / 16, static_cast<std::uint32_t>(i % distinct));
        // Folding a whole octree node can remove up to seven colours at once, so limits such as 7,
        // 8 and 9 show whether the exact count is still reached.
        for (int count : {1, 2, 3, 7, 8, 9, 16, 50, 100, 199, 236, 255, 256}) {
            PixelGraphic dest;
            CreateOptimizedPalette(paletteTarget(dest), source, count, false);
            EXPECT_EQ(dest.GetPaletteCount(), std::min(count, distinct)) << distinct << " " << count;
        }
    }
}

TEST(Octree, SimilarColoursKeepTheirCount)
{
    // A grey ramp: many nodes with one child each deep in the tree.
    std::vector<Color> ramp;
    for (int i = 0; i < 256; ++i)
        ramp.push_back(makeColor(i, i, i));
    PixelGraphic source;
    test::makePaletted(source, 16, 16, Res::Bits8, ramp);
    for (int i = 0; i < 256; ++i)
        source.SetPixelValue(i % 16, i / 16, static_cast<std::uint32_t>(i));
    for (int count : {2, 16, 100, 236}) {
        PixelGraphic dest;
        CreateOptimizedPalette(paletteTarget(dest), source, count, false);
        // The count must be met exactly; a palette smaller than the limit would fail although 256
        // distinct greys are available.
        EXPECT_EQ(dest.GetPaletteCount(), count);
    }
}

TEST(Octree, DuplicatePaletteEntriesCountAsOneColour)
{
    PixelGraphic source;
    test::makePaletted(source, 3, 1, Res::Bits8, {clWhite, clBlack, clWhite});
    for (int x = 0; x < 3; ++x)
        source.SetPixelValue(x, 0, static_cast<std::uint32_t>(x));
    PixelGraphic dest;
    // Each of the three entries has one pixel and there is room for three, yet the two whites must
    // end up as one.
    CreateOptimizedPalette(paletteTarget(dest), source, 3, false);
    EXPECT_EQ(dest.GetPaletteCount(), 2);
}

TEST(Octree, PixelSumsDoNotOverflowOnLargeImages)
{
    // More than 8,421,504 white pixels overflow 32-bit channel sums.
    PixelGraphic source;
    // 4096 * 2100 is 8,601,600 pixels, and times 255 that is 2,193,408,000, above the signed
    // 32-bit maximum of 2,147,483,647. One bit per pixel keeps the image near 1 MB.
    test::makePaletted(source, 4096, 2100, Res::Bits1, {clBlack, clWhite});
    std::fill(source.GetBits(), source.GetBits() + source.GetImageSize(), std::uint8_t(0xFF));
    PixelGraphic dest;
    CreateOptimizedPalette(paletteTarget(dest), source, 2, false);
    EXPECT_EQ(entries(dest), std::vector<Color>{clWhite});
    source.SetPixelValue(0, 0, 0);
    CreateOptimizedPalette(dest, source, 1, false);
    // A single black pixel pulls the mean just below 255, and the division drops the fraction,
    // giving 254 rather than rounding back to white.
    EXPECT_EQ(entries(dest), std::vector<Color>{makeColor(254, 254, 254)});
}

TEST(Octree, IndicesBeyondThePaletteReadAsTheirDrawnColour)
{
    PixelGraphic source;
    test::makePaletted(source, 2, 1, Res::Bits8, {makeColor(10, 20, 30)});
    source.SetPixelValue(1, 0, 7);
    PixelGraphic dest;
    CreateOptimizedPalette(paletteTarget(dest), source, 16, false);
    // Index 7 lies past the only entry, yet it adds no second colour: both pixels count as (10,
    // 20, 30).
    EXPECT_EQ(entries(dest), std::vector<Color>{makeColor(10, 20, 30)});
}

} // namespace
} // namespace quiv
