// Where the view control paints: tiles and their flips, the background bands, the progress clocks.
#include "imaging/view/PaintLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quiv {
namespace {

// Checks pure geometry: layoutTiles turns a picture box, client size, tiling mode and clip into
// rectangles with flips, backgroundBands gives what the box leaves uncovered, and progressClocks
// places clocks and their hands. The tests feed rectangles as left, top, right, bottom and compare
// exact results without painting. This constant is a clip wide enough to leave out no tile.
const PixelRect Everything{-10000, -10000, 10000, 10000};

// Finds a tile by its top left corner. The pointer leads into the caller's vector and is null when
// no tile starts there.
const PaintTile* tileAt(const std::vector<PaintTile>& tiles, int left, int top)
{
    const auto found = std::find_if(tiles.begin(), tiles.end(),
                                    [&](const PaintTile& t) { return t.rect.left == left && t.rect.top == top; });
    return found == tiles.end() ? nullptr : &*found;
}

TEST(Tiles, MirroredNeighboursAroundTheBox)
{
    // Tiles of 20 pixels start at -10, 10, 30 and 50 across and at -10, 10 and 30 down, so 4 * 3 =
    // 12.
    const std::vector<PaintTile> tiles = layoutTiles({10, 10, 30, 30}, 60, 50, tMirror, false, false, Everything);
    // Columns -1 .. 2, rows -1 .. 1.
    EXPECT_EQ(tiles.size(), 12u);
    // Odd columns and rows are mirrored, and -1 is odd as well, although -1 % 2 gives -1 in C++.
    struct Expect {
        int left, top;
        bool h, v;
    } const expected[] = {
        {10, 10, false, false}, {30, 10, true, false}, {-10, 10, true, false}, {50, 10, false, false},
        {10, -10, false, true}, {30, 30, true, true},  {-10, -10, true, true},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(testing::Message() << e.left << "," << e.top);
        const PaintTile* tile = tileAt(tiles, e.left, e.top);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->flipHorizontal, e.h);
        EXPECT_EQ(tile->flipVertical, e.v);
    }
}

// A flip of the whole picture and the mirroring of an odd tile cancel out: with tMirror and flipH
// the tile at column 1, row 1 keeps just its vertical flip.
TEST(Tiles, FlipsAndTilingKinds)
{
    struct Case {
        TilingMode tiling;
        bool flipH;
        bool flipV;
        PaintTile even;
        PaintTile odd; // column 1, row 1
    } const cases[] = {
        {tRepeat, false, false, {{0, 0, 20, 20}, false, false}, {{20, 20, 40, 40}, false, false}},
        {tMirrorHorizontal, false, false, {{0, 0, 20, 20}, false, false}, {{20, 20, 40, 40}, true, false}},
        {tMirrorVertical, false, false, {{0, 0, 20, 20}, false, false}, {{20, 20, 40, 40}, false, true}},
        {tMirror, true, false, {{0, 0, 20, 20}, true, false}, {{20, 20, 40, 40}, false, true}},
        {tMirror, true, true, {{0, 0, 20, 20}, true, true}, {{20, 20, 40, 40}, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tiling " << int(c.tiling));
        const std::vector<PaintTile> tiles = layoutTiles({0, 0, 20, 20}, 40, 40, c.tiling, c.flipH, c.flipV, Everything);
        ASSERT_EQ(tiles.size(), 4u);
        EXPECT_EQ(*tileAt(tiles, 0, 0), c.even);
        EXPECT_EQ(*tileAt(tiles, 20, 20), c.odd);
    }
}

TEST(Tiles, OnlyThoseTouchingTheClip)
{
    const std::vector<PaintTile> tiles = layoutTiles({0, 0, 20, 20}, 100, 100, tRepeat, false, false, {25, 25, 40, 40});
    // Edges included: the tiles from 20 to 40 and those starting at 40.
    EXPECT_EQ(tiles.size(), 4u);
    EXPECT_TRUE(tileAt(tiles, 40, 40));
    EXPECT_FALSE(tileAt(tiles, 0, 0));
}

TEST(Tiles, WithoutTilingOrUnderOnePixelOneTile)
{
    EXPECT_EQ(layoutTiles({5, 5, 25, 25}, 100, 100, tNone, true, false, Everything),
              (std::vector<PaintTile>{{{5, 5, 25, 25}, true, false}}));
    // The box is 0 pixels wide, so a tile step would not advance; a single tile comes back
    // instead.
    EXPECT_EQ(layoutTiles({5, 5, 5, 25}, 100, 100, tMirror, false, false, Everything).size(), 1u);
    EXPECT_TRUE(layoutTiles({5, 5, 25, 25}, 100, 100, tNone, false, false, {50, 50, 60, 60}).empty());
}

TEST(Background, BandsBesideTheBox)
{
    // The bands above and below span the full width and those at the sides the full height, so
    // they overlap in the corners.
    EXPECT_EQ(backgroundBands({10, 20, 30, 40}, 50, 60),
              (std::vector<PixelRect>{{0, 0, 50, 20}, {0, 40, 50, 60}, {0, 0, 10, 60}, {30, 0, 50, 60}}));
    EXPECT_TRUE(backgroundBands({0, 0, 50, 60}, 50, 60).empty());
}

TEST(ProgressClocks, FiveClocksOnALargeBoxAndHandsByStageAndPercent)
{
    const std::vector<ProgressClock> clocks = progressClocks({0, 0, 200, 120}, 1, 25, true);
    ASSERT_EQ(clocks.size(), 5u);
    EXPECT_EQ(clocks[0].origin, (PixelPoint{93, 53}));
    EXPECT_EQ(clocks[1].origin, (PixelPoint{5, 5}));
    EXPECT_EQ(clocks[4].origin, (PixelPoint{180, 100}));
    // A quarter: the minute hand points right, the hour hand a little past twelve.
    EXPECT_EQ(clocks[0].minuteHand, (PixelPoint{100 + 7, 60}));
    // 25 percent is a quarter of an hour, 7.5 degrees for a hand of 6 pixels: 0.8 right and 5.9 up
    // from (100, 60), rounded to (101, 54).
    EXPECT_EQ(clocks[0].hourHand, (PixelPoint{101, 54}));
    // The hour is one less than the stage, so stage 4 is three o'clock. A box of 50 by 50 gets the
    // middle clock alone.
    const std::vector<ProgressClock> secondStage = progressClocks({0, 0, 50, 50}, 4, 0, true);
    ASSERT_EQ(secondStage.size(), 1u);
    // Three hours: pointing right.
    EXPECT_EQ(secondStage[0].hourHand, (PixelPoint{18 + 7 + 6, 25}));
    EXPECT_EQ(secondStage[0].minuteHand, (PixelPoint{25, 18 + 7 - 7}));
    EXPECT_TRUE(progressClocks({0, 0, 20, 50}, 1, 0, true).empty());
    EXPECT_EQ(progressClocks({0, 0, 200, 200}, 1, 0, false).size(), 1u);
}

} // namespace
} // namespace quiv
