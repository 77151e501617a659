// The slideshow's delay, its random order and the multishow's tiles and placement.

#include "browser/display/SlideshowRules.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace quiv {
namespace {

// Checks the slideshow's arithmetic without a window: track bar position to delay, the random
// pool, the multishow's tile grid and the placing of a picture in a box. The random pool is a
// string list owned by the caller: it is rebuilt with the item numbers, loses one entry at each
// pick and can be clamped when the list gets shorter. Randomness comes in as a function, so the
// tests pass a seeded one and get the same run each time.
TEST(SlideshowRulesTest, TheDelayTrackBarCountsSecondsThenStepsOfFive)
{
    struct Case {
        int position;
        int seconds;
        const char* text;
        int interval;
    };
    // Up to 10 a position is a number of seconds, and from there each position adds five: 12 gives
    // 10 + 2 * 5 = 20 and 20 gives 10 + 10 * 5 = 60. Position 0 still yields an interval of 1 ms,
    // not 0.
    for (const Case& c : {Case{0, 0, "0 sec", 1}, Case{1, 1, "1 sec", 1000}, Case{10, 10, "10 sec", 10000},
                          Case{11, 15, "15 sec", 15000}, Case{12, 20, "20 sec", 20000},
                          Case{20, 60, "60 sec", 60000}}) {
        EXPECT_EQ(slideshow::delaySeconds(c.position), c.seconds) << c.position;
        EXPECT_EQ(slideshow::delayText(c.position), QLatin1String(c.text)) << c.position;
        EXPECT_EQ(slideshow::timerInterval(c.position), c.interval) << c.position;
    }
}

// A deterministic random source over an engine of the test's own.
slideshow::RandomSource seeded(unsigned seed)
{
    // Held by shared pointer so that copies of the returned function draw from one engine and
    // continue its sequence instead of repeating it.
    auto engine = std::make_shared<std::mt19937>(seed);
    // The distribution includes both ends, so the result runs from 0 to bound - 1. The bound must
    // be at least 1, since 0 - 1 would wrap to the largest value.
    return [engine](std::uint32_t bound) { return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(*engine); };
}

TEST(SlideshowRulesTest, EachRandomRoundIsAPermutationAndEveryPlaceIsEquallyLikely)
{
    constexpr int items = 5;
    constexpr int rounds = 5000;
    const slideshow::RandomSource random = seeded(7);
    // Counts how often an item came up at a place. With 5000 rounds of 5 items each pair is
    // expected 1000 times, and the check below allows 200 either way, about seven standard
    // deviations.
    std::map<std::pair<int, int>, int> itemAtPlace;
    QStringList pool;
    for (int round = 0; round < rounds; ++round) {
        slideshow::rebuildRandomPool(pool, items);
        std::set<int> seen;
        for (int place = 0; place < items; ++place) {
            const int item = slideshow::takeRandomEntry(pool, random);
            ASSERT_TRUE(seen.insert(item).second) << "item " << item << " twice in a round";
            ++itemAtPlace[{item, place}];
        }
        // Five distinct picks and an empty pool together make the round a permutation.
        ASSERT_TRUE(pool.isEmpty());
    }
    // Each item at each place about rounds / items times (a wide margin: no flaky bound).
    for (int item = 0; item < items; ++item)
        for (int place = 0; place < items; ++place)
            EXPECT_NEAR(itemAtPlace[std::make_pair(item, place)], rounds / items, rounds / items / 5)
                << item << " at " << place;
}

TEST(SlideshowRulesTest, ItemsRemovedDuringARandomRoundAreNeverPicked)
{
    QStringList pool;
    slideshow::rebuildRandomPool(pool, 10);
    EXPECT_EQ(pool.first(), QStringLiteral("0"));
    EXPECT_EQ(pool.last(), QStringLiteral("9"));
    // Drops the entries 4 to 9, which no longer name an item in a list of four, and keeps the rest
    // in order.
    slideshow::clampRandomPool(pool, 4);
    EXPECT_EQ(pool, (QStringList{"0", "1", "2", "3"}));
    const slideshow::RandomSource random = seeded(3);
    while (!pool.isEmpty())
        EXPECT_LT(slideshow::takeRandomEntry(pool, random), 4);
    // An empty pool yields 0, which is also a valid item, so a caller has to test for emptiness to
    // tell them apart. An entry that is no number gives 0 as well, as the last check shows.
    EXPECT_EQ(slideshow::takeRandomEntry(pool, random), 0);

    QStringList broken{QStringLiteral("x")};
    EXPECT_EQ(slideshow::takeRandomEntry(broken, random), 0);
}

TEST(SlideshowRulesTest, TilesFillRowByRowWithAOnePixelGapAndWrapToTheFirst)
{
    const QSize view(400, 300); // 4 columns of 100, 3 rows of 100
    struct Case {
        int tile;
        QRect rect;
    };
    // Tiles count from 1 along the rows, so with four columns tile 5 opens the second row. A QRect
    // made of two points includes both corners: 1 to 99 is 99 pixels, which leaves one pixel of
    // each 100 for the gap. Tile 13 of 12 falls back to the first.
    for (const Case& c : {Case{1, QRect(QPoint(1, 1), QPoint(99, 99))}, Case{2, QRect(QPoint(101, 1), QPoint(199, 99))},
                          Case{5, QRect(QPoint(1, 101), QPoint(99, 199))},
                          Case{12, QRect(QPoint(301, 201), QPoint(399, 299))},
                          Case{13, QRect(QPoint(1, 1), QPoint(99, 99))}}) {
        EXPECT_EQ(slideshow::multishowTileRect(c.tile, 3, 4, view), c.rect) << c.tile;
    }
    int tile = 1;
    for (int shown = 0; shown < 12; ++shown)
        tile = slideshow::tileAfter(tile, 3, 4);
    EXPECT_EQ(tile, 1);
    EXPECT_EQ(slideshow::tileAfter(11, 3, 4), 12);
    EXPECT_EQ(slideshow::currentTile(13, 3, 4), 1);
}

TEST(SlideshowRulesTest, APictureIsScaledIntoItsTileOnlyAsAllowedAndCentred)
{
    struct Case {
        QSize source;
        QSize box;
        bool centre, shrink, enlarge;
        QRect expected;
    };
    // In the first case 200 by 100 shrinks to 100 by 50, and half of the spare 50 rows puts it at
    // y = 25. Without shrinking, the second keeps its size and starts at the corner. In the fourth
    // the spare 75 rows halve to 37, rounded down. A source without width ends as an empty
    // rectangle.
    const Case cases[] = {
        {{200, 100}, {100, 100}, true, true, true, QRect(0, 25, 100, 50)},
        {{200, 100}, {100, 100}, true, false, true, QRect(0, 0, 200, 100)},
        {{50, 25}, {100, 100}, true, true, true, QRect(0, 25, 100, 50)},
        {{50, 25}, {100, 100}, true, true, false, QRect(25, 37, 50, 25)},
        {{50, 25}, {100, 100}, false, true, false, QRect(0, 0, 50, 25)},
        {{99, 99}, {100, 100}, true, false, false, QRect(0, 0, 99, 99)}, // within a pixel: not centred
        {{0, 10}, {100, 100}, true, true, true, QRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slideshow::GetObjectPosition(c.source, c.box, c.centre, c.shrink, c.enlarge), c.expected)
            << c.source.width() << "x" << c.source.height();
}

} // namespace
} // namespace quiv
