/*
 * Checks the standard palettes, their recognition from the entries alone, and the search for the
 * palette index nearest to a colour. The search takes different routes: arithmetic or tables for
 * recognised palettes, and for other palettes either an exhaustive scan or a colour cache that
 * answers by cell. Because the cache keeps answers between calls, several tests depend on the
 * order of their queries and on palette or weighting changes discarding what was stored. The cases
 * sit mostly on thresholds and ties, where a small change in rounding or scan order would show.
 */
#include "imaging/ImagingErrors.h"
#include "imaging/Palettes.h"
#include "imaging/PixelGraphic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>

namespace quiv {
namespace {

using Res = ColorResolution;

// The size comes first because it sets the 8-bit format; choosing a standard ident then fills in
// the palette entries.
void makePaletted(PixelGraphic& image, PaletteKind ident)
{
    image.SetSize(2, 2, Res::Bits8);
    image.SetPaletteIdent(ident);
}

constexpr Color rgb(int r, int g, int b)
{
    return makeColor(r, g, b);
}

TEST(Palettes, StandardPalettesHaveTheirDocumentedEntries)
{
    struct Case {
        PaletteKind ident;
        std::size_t count;
        int index;
        Color colour;
    };
    // The products spell out the index from channel levels. 25 * 1 + 5 * 2 + 4 is level 1 of red,
    // 2 of green and 4 of blue out of five; pSpecial216 does the same with six levels in steps of
    // 51, so level 5, 1, 2 is (255, 51, 102). In pGray236, entries 5 and 6 are greys 5 and 7,
    // since 236 entries cannot hold all 256 greys.
    const Case cases[] = {
        {pBlackWhite, 2, 1, clWhite},          {pSysGray4, 4, 2, rgb(192, 192, 192)},
        {pSys16, 16, 9, rgb(255, 0, 0)},       {pSys16, 16, 6, rgb(0, 128, 128)},
        {pGray4, 4, 2, rgb(170, 170, 170)},    {pGray16, 16, 1, rgb(17, 17, 17)},
        {pGray236, 236, 5, rgb(5, 5, 5)},      {pGray236, 236, 6, rgb(7, 7, 7)},
        {pGray236, 236, 235, clWhite},         {pGray256, 256, 77, rgb(77, 77, 77)},
        {pSpecial125, 125, 25 * 1 + 5 * 2 + 4, rgb(64, 128, 255)},
        {pSpecial216, 216, 36 * 5 + 6 * 1 + 2, rgb(255, 51, 102)},
        {pSpecial252, 252, 15, clWhite},       {pSpecial252, 252, 16, rgb(0, 0, 64)},
        {pSpecial252, 252, 124, rgb(255, 255, 192)}, {pSpecial252, 252, 125, rgb(32, 32, 32)},
        {pSpecial252, 252, 251, rgb(224, 96, 192)},
    };
    for (const Case& c : cases) {
        const auto entries = StandardPalette(c.ident);
        // Stops here on a wrong size, because the next line indexes the span without a bounds
        // check.
        ASSERT_EQ(entries.size(), c.count) << int(c.ident);
        EXPECT_EQ(entries[static_cast<std::size_t>(c.index)], c.colour) << int(c.ident) << " " << c.index;
    }
    EXPECT_TRUE(StandardPalette(pUnknown).empty());
}

TEST(Palettes, EveryStandardIdentIsRecognisedAgain)
{
    for (PaletteKind ident : {pBlackWhite, pSysGray4, pSys16, pGray4, pGray16, pGray236, pGray256,
                                pSpecial125, pSpecial216, pSpecial252}) {
        PixelGraphic image;
        makePaletted(image, ident);
        EXPECT_EQ(image.GetPaletteIdent(), ident);
        // Clears the stored ident but leaves the entries, so the detection below has to recognise
        // the palette from its colours.
        image.SetPaletteIdent(pUnknown);
        image.DetectPaletteIdent();
        EXPECT_EQ(image.GetPaletteIdent(), ident) << int(ident);
        const bool grey = ident == pBlackWhite || ident == pSysGray4 || ident == pGray4
                          || ident == pGray16 || ident == pGray236 || ident == pGray256;
        EXPECT_EQ(image.GetAllGray(), grey) << int(ident);
    }
}

TEST(Palettes, ClassificationFallsBackByKindOfImage)
{
    PixelGraphic rgbImage;
    rgbImage.SetSize(1, 1, Res::Bits24);
    rgbImage.DetectPaletteIdent();
    EXPECT_EQ(rgbImage.GetPaletteIdent(), pTrueColor);
    EXPECT_FALSE(rgbImage.GetAllGray());

    // An 8-bit image whose palette was never set has no entries, so nothing contradicts its being
    // all grey.
    PixelGraphic empty;
    empty.SetSize(1, 1, Res::Bits8);
    empty.DetectPaletteIdent();
    EXPECT_EQ(empty.GetPaletteIdent(), pNone);
    EXPECT_TRUE(empty.GetAllGray());

    PixelGraphic other;
    makePaletted(other, pGray4);
    // One step of red is enough both to stop the match with pGray4 and to make the palette no
    // longer all grey.
    other.SetPaletteColor(1, rgb(86, 85, 85));
    other.DetectPaletteIdent();
    EXPECT_EQ(other.GetPaletteIdent(), pUnknown);
    EXPECT_FALSE(other.GetAllGray());
}

TEST(Palettes, DisplayChoicesLeaveThePaletteAlone)
{
    PixelGraphic image;
    makePaletted(image, pGray16);
    // These idents do not stand for a fixed table of entries, so setting them must change neither
    // the stored ident nor the 16 entries.
    image.SetPaletteIdent(pSource);
    EXPECT_EQ(image.GetPaletteIdent(), pGray16);
    image.SetPaletteIdent(pOptimized252Sys16);
    EXPECT_EQ(image.GetPaletteIdent(), pGray16);
    EXPECT_EQ(image.GetPaletteCount(), 16);
}

TEST(Palettes, Luminance)
{
    // Luminance runs from 0 to 765, three times the channel range. Without weighting it is the
    // plain sum, 10 + 20 + 30 = 60; with weighting a grey still gives three times its level, while
    // pure red gives 228 instead of 255.
    EXPECT_EQ(Luminance(rgb(127, 127, 127), true), 381);
    EXPECT_EQ(Luminance(rgb(128, 128, 128), true), 384);
    EXPECT_EQ(Luminance(rgb(255, 255, 255), true), 765);
    EXPECT_EQ(Luminance(rgb(10, 20, 30), false), 60);
    EXPECT_EQ(Luminance(rgb(255, 0, 0), true), 228);
}

TEST(Palettes, ArithmeticMatchesAtTheirThresholds)
{
    struct Case {
        PaletteKind ident;
        bool weighted;
        Color colour;
        std::uint32_t index;
    };
    // Most rows come in pairs on either side of a threshold. For pSysGray4, sum 480 lies halfway
    // between greys 128 and 192 (384 and 576) and takes the lower entry, while 481 takes the
    // upper. Channel levels break ties downwards too: in pSpecial125, (32, 160, 96) is halfway on
    // each channel and gives levels 0, 2 and 1. In pSpecial216, red 26 still falls to level 0 and
    // 27 moves to level 1, which shifts the index by 36.
    const Case cases[] = {
        {pBlackWhite, true, rgb(127, 127, 127), 0},  {pBlackWhite, true, rgb(128, 128, 128), 1},
        {pSysGray4, false, rgb(64, 64, 64), 0},      {pSysGray4, false, rgb(64, 64, 65), 1},
        {pSysGray4, false, rgb(223, 223, 224), 2},   {pSysGray4, false, rgb(223, 224, 224), 3},
        {pSysGray4, false, rgb(160, 160, 160), 1},   {pSysGray4, false, rgb(160, 160, 161), 2},
        {pGray4, false, rgb(0, 0, 128), 1},          {pGray16, false, rgb(8, 9, 9), 1},
        {pGray256, false, rgb(1, 1, 1), 1},          {pGray256, false, rgb(0, 0, 2), 1},
        {pGray236, false, rgb(6, 6, 6), 5},          {pGray236, false, rgb(6, 6, 7), 6},
        {pSpecial125, true, rgb(224, 0, 0), 100},    {pSpecial125, true, rgb(223, 0, 0), 75},
        {pSpecial125, true, rgb(32, 160, 96), 25 * 0 + 5 * 2 + 1},
        {pSpecial216, true, rgb(26, 77, 255), 36 * 0 + 6 * 1 + 5},
        {pSpecial216, true, rgb(27, 77, 255), 36 * 1 + 6 * 1 + 5},
        {pSys16, true, rgb(200, 200, 200), 7},       {pSys16, true, rgb(250, 250, 250), 15},
        {pSys16, true, rgb(100, 100, 30), 3},
    };
    for (const Case& c : cases) {
        PixelGraphic image;
        makePaletted(image, c.ident);
        image.SetRGBWeighting(c.weighted);
        EXPECT_EQ(image.NearestPaletteIndex(c.colour), c.index)
            << int(c.ident) << " " << std::hex << c.colour;
    }
}

TEST(Palettes, Gray236TableTakesTheLowerEntryOnATie)
{
    // Greys 5 and 7 are entries 5 and 6; luminance 18 lies at grey 6, halfway.
    EXPECT_EQ(Gray236Index(18), 5);
    EXPECT_EQ(Gray236Index(19), 6);
    EXPECT_EQ(Gray236Index(765), 235);
}

// Recomputes the table by brute force for all 766 luminances. An entry's luminance is three times
// its red, as the entries are grey, and the strict comparison keeps the first of two equally near
// entries.
TEST(Palettes, Gray236TableHoldsTheFirstNearestEntryForEveryLuminance)
{
    const auto palette = StandardPalette(pGray236);
    for (int luminance = 0; luminance <= 765; ++luminance) {
        int best = 0;
        for (int i = 1; i < 236; ++i) {
            const auto gap = [&](int entry) { return std::abs(3 * colorRed(palette[entry]) - luminance); };
            if (gap(i) < gap(best))
                best = i;
        }
        EXPECT_EQ(Gray236Index(luminance), best) << luminance;
    }
}

TEST(Palettes, CandidateGridMatchesTheExactSearchWhereTheNearestIsUnique)
{
    const auto palette = StandardPalette(pSpecial252);
    std::mt19937 random(252);
    std::uniform_int_distribution<int> channel(0, 255);
    for (int i = 0; i < 4000; ++i) {
        const Color c = rgb(channel(random), channel(random), channel(random));
        int best = -1;
        int bestDistance = 1 << 30;
        bool tie = false;
        // Scans all 252 entries as the reference and notes whether the smallest distance occurs
        // more than once; a new minimum clears the tie again.
        for (std::size_t j = 0; j < palette.size(); ++j) {
            const int d = colorDistance(c, palette[j]);
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(j);
                tie = false;
            } else if (d == bestDistance) {
                tie = true;
            }
        }
        const std::uint32_t found = NearestSpecial252Index(c);
        // The distance has to be minimal for every colour, but the index is compared only when the
        // nearest entry is unique, since the grid may settle a tie differently from this scan.
        EXPECT_EQ(colorDistance(c, palette[found]), bestDistance) << std::hex << c;
        if (!tie) {
            EXPECT_EQ(found, static_cast<std::uint32_t>(best)) << std::hex << c;
        }
    }
    std::size_t total = 0;
    // The grid has 9 * 9 * 9 = 729 cells. An empty list would leave a cell without an answer, and
    // the total of 1928 pins the table as a whole: under three candidates a cell on average,
    // instead of 252 entries.
    for (int cell = 0; cell < 729; ++cell) {
        const auto list = Special252Candidates(cell);
        ASSERT_GE(list.size(), 1u);
        ASSERT_LE(list.size(), 8u);
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        total += list.size();
    }
    EXPECT_EQ(total, 1928u);
}

TEST(Palettes, ExhaustiveSearchGivesTheLowerOfEqualEntries)
{
    PixelGraphic image;
    image.SetSize(1, 1, Res::Bits8);
    image.SetPaletteCount(3);
    image.SetPaletteColor(0, rgb(0, 0, 0));
    image.SetPaletteColor(1, rgb(100, 50, 25));
    image.SetPaletteColor(2, rgb(100, 50, 25));
    // Entries 1 and 2 are identical, so the scan and the cache must both prefer the lower index.
    for (bool cache : {false, true}) {
        image.SetUseColorCache(cache);
        EXPECT_EQ(image.NearestPaletteIndex(rgb(101, 50, 25)), 1u) << cache;
    }
}

TEST(Palettes, WeightingChangesTheGreyAndRecomputesTheMemo)
{
    PixelGraphic weighted;
    makePaletted(weighted, pGray256);
    PixelGraphic plain;
    makePaletted(plain, pGray256);
    plain.SetRGBWeighting(false);
    const Color red = rgb(255, 0, 0);
    // Weighted red has luminance 228, and 228 / 3 = 76; the plain sum gives 255 / 3 = 85.
    EXPECT_EQ(weighted.NearestPaletteIndex(red), 76u);
    EXPECT_EQ(plain.NearestPaletteIndex(red), 85u);
    // The same colour was looked up just before, so an answer remembered from then would still be
    // 76. Changing the weighting has to discard it.
    weighted.SetRGBWeighting(false);
    EXPECT_EQ(weighted.NearestPaletteIndex(red), 85u);
}

TEST(Palettes, CacheCellFarFromThePaletteKeepsItsFirstAnswer)
{
    PixelGraphic image;
    image.SetSize(1, 1, Res::Bits8);
    image.SetPaletteCount(2);
    image.SetPaletteColor(0, rgb(0, 0, 0));
    image.SetPaletteColor(1, rgb(250, 250, 250));
    // Both colours share a cache cell more than four steps from either entry.
    EXPECT_EQ(image.NearestPaletteIndex(rgb(127, 127, 127)), 1u);
    // The previous query stored its answer for cell (15, 31, 15), which this colour shares, so it
    // gets entry 1 as well. Asked in the opposite order, the cell would hold 0.
    EXPECT_EQ(image.NearestPaletteIndex(rgb(120, 124, 120)), 1u);
    image.SetUseColorCache(false);
    // Without the cache the real distances decide: 120, 124 and 120 from black against 130, 126
    // and 130 from entry 1.
    EXPECT_EQ(image.NearestPaletteIndex(rgb(120, 124, 120)), 0u);
}

TEST(Palettes, CacheShellsFavourTheNearestCellThenTheLowerIndex)
{
    PixelGraphic image;
    image.SetSize(1, 1, Res::Bits8);
    image.SetPaletteCount(2);
    image.SetPaletteColor(0, rgb(0, 0, 0));    // cell (0, 0, 0)
    image.SetPaletteColor(1, rgb(48, 0, 0));   // cell (6, 0, 0)
    EXPECT_EQ(image.NearestPaletteIndex(rgb(16, 0, 0)), 0u);  // cell 2: 2 steps from 0, 4 from 1
    EXPECT_EQ(image.NearestPaletteIndex(rgb(32, 0, 0)), 1u);  // cell 4: 4 steps from 0, 2 from 1
    EXPECT_EQ(image.NearestPaletteIndex(rgb(24, 0, 0)), 0u);  // cell 3: equally near, lower index
    // A palette change drops the cache.
    image.SetPaletteColor(1, rgb(24, 0, 0));
    // Green 1 stays in cell (3, 0, 0), which answered 0 a moment ago, and the colour is not itself
    // an entry. The result 1 can therefore come only from a rebuilt cell.
    EXPECT_EQ(image.NearestPaletteIndex(rgb(24, 1, 0)), 1u);
}

// A cell spans 8 red, 4 green and 8 blue levels, so greys 40 to 43 share one, as do eight
// neighbouring reds. By cell alone, grey 41 would get the entry of grey 40; a colour that is in
// the palette must find its own index.
TEST(Palettes, CacheGivesAPaletteColourItsOwnEntry)
{
    // Palettes whose entries crowd into shared cache cells: 163 and 236 greys
    // in steps of one or two levels, and colours one red step apart.
    struct Case {
        const char* name;
        int count;
        std::function<Color(int)> entry;
    };
    const Case cases[] = {
        {"163 greys", 163, [](int i) { return rgb(i + 40, i + 40, i + 40); }},
        {"236 greys, descending", 236, [](int i) { return rgb(255 - i, 255 - i, 255 - i); }},
        {"reds one step apart", 200, [](int i) { return rgb(i, 7, 200); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelGraphic image;
        image.SetSize(1, 1, Res::Bits8);
        image.SetPaletteCount(c.count);
        for (int i = 0; i < c.count; ++i)
            image.SetPaletteColor(i, c.entry(i));
        // The palette must not be taken for a standard one, as those are matched without the cache
        // and the loop below would then test something else.
        ASSERT_EQ(image.GetPaletteIdent(), pUnknown);
        for (int i = 0; i < c.count; ++i)
            ASSERT_EQ(image.NearestPaletteIndex(c.entry(i)), static_cast<std::uint32_t>(i)) << "entry " << i;
    }
}

TEST(Palettes, CacheKeepsItsCellRuleForColoursOutsideThePalette)
{
    PixelGraphic image;
    image.SetSize(1, 1, Res::Bits8);
    image.SetPaletteCount(3);
    image.SetPaletteColor(0, rgb(8, 8, 8));
    image.SetPaletteColor(1, rgb(9, 9, 9));
    image.SetPaletteColor(2, rgb(8, 8, 8));
    // All in cell (1, 2, 1): a colour not in the palette gets the cell's first
    // entry, although entry 1 is nearer; a duplicated colour its lower index.
    EXPECT_EQ(image.NearestPaletteIndex(rgb(10, 10, 10)), 0u);
    EXPECT_EQ(image.NearestPaletteIndex(rgb(9, 9, 9)), 1u);
    EXPECT_EQ(image.NearestPaletteIndex(rgb(8, 8, 8)), 0u);
    // A palette change drops the exact entries with the cells.
    image.SetPaletteColor(1, rgb(12, 8, 8));
    EXPECT_EQ(image.NearestPaletteIndex(rgb(9, 9, 9)), 0u);
    EXPECT_EQ(image.NearestPaletteIndex(rgb(12, 8, 8)), 1u);
}

TEST(Palettes, SetPixelColorMatchesThroughThePalette)
{
    PixelGraphic image;
    image.SetSize(2, 1, Res::Bits4);
    image.SetPaletteIdent(pSys16);
    // The pixel stores an index, so reading it back gives the matched entry, pure red, and not the
    // colour passed in.
    image.SetPixelColor(1, 0, rgb(250, 10, 10));
    EXPECT_EQ(image.GetPixelValue(1, 0), 9u);
    EXPECT_EQ(image.GetPixelColor(1, 0), rgb(255, 0, 0));

    PixelGraphic none;
    none.SetSize(1, 1, Res::Bits8);
    // With no entries there is no nearest index to store, so the call has to throw.
    EXPECT_THROW(none.SetPixelColor(0, 0, clWhite), NoPaletteError);
}

} // namespace
} // namespace quiv
