/*
 * Checks which slot of the cache a thumbnail lands in and which one it pushes out. Writes go round
 * a fixed number of slots in turn, find() tells the slot or -1, and lookup() gives the image or a
 * null one.
 */
#include "browser/thumbnails/ThumbnailMemoryCache.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

// The width marks the picture, so a test can tell from lookup() which of several was kept.
QImage picture(int width)
{
    QImage image(width, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

TEST(ThumbnailMemoryCache, ReplacesRoundRobinWithoutPreferringFreedSlots)
{
    ThumbnailMemoryCache cache(3);
    // Three writes fill slots 0 to 2 and bring the write position back to 0.
    for (const char* file : {"/a", "/b", "/c"})
        cache.add(QString::fromLatin1(file), picture(1));
    cache.invalidate(QStringLiteral("/a"));
    EXPECT_EQ(cache.find(QStringLiteral("/a")), -1);

    // The next write goes to slot 0 (the oldest write), not to the freed one.
    cache.add(QStringLiteral("/d"), picture(2));
    EXPECT_EQ(cache.find(QStringLiteral("/d")), 0);
    // This write takes slot 1 and so pushes out /b, while /c stays in slot 2.
    cache.add(QStringLiteral("/e"), picture(3));
    EXPECT_EQ(cache.find(QStringLiteral("/e")), 1);
    EXPECT_EQ(cache.find(QStringLiteral("/b")), -1);
    EXPECT_EQ(cache.find(QStringLiteral("/c")), 2);
    EXPECT_EQ(cache.lookup(QStringLiteral("/e")).width(), 3);
}

TEST(ThumbnailMemoryCache, KeepsTheFirstThumbnailOfAFileAndComparesPathsExactly)
{
    ThumbnailMemoryCache cache(4);
    cache.add(QStringLiteral("/pics/A.jpg"), picture(1));
    cache.add(QStringLiteral("/pics/A.jpg"), picture(2));
    // The repeated add neither replaced the picture nor used up a slot.
    EXPECT_EQ(cache.nextSlot(), 1);
    EXPECT_EQ(cache.lookup(QStringLiteral("/pics/A.jpg")).width(), 1);
    EXPECT_TRUE(cache.lookup(QStringLiteral("/pics/a.jpg")).isNull());
    cache.add(QStringLiteral("/pics/a.jpg"), picture(5));
    EXPECT_EQ(cache.lookup(QStringLiteral("/pics/a.jpg")).width(), 5);
}

TEST(ThumbnailMemoryCache, ClearingKeepsEverySlot)
{
    ThumbnailMemoryCache cache(100);
    // The last 50 writes wrap round and replace /f0 to /f49, so clearing starts from a full cache
    // with its write position at 50.
    for (int i = 0; i < 150; ++i)
        cache.add(QStringLiteral("/f%1").arg(i), picture(1));
    cache.clear();
    // Clearing an already empty cache must change nothing.
    cache.clear();
    EXPECT_EQ(cache.slotCount(), 100);
    EXPECT_EQ(cache.nextSlot(), 0);
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(cache.find(QStringLiteral("/f%1").arg(i)), -1);
}

TEST(ThumbnailMemoryCache, NoSlotsKeepNothingUntilSlotsAreAdded)
{
    ThumbnailMemoryCache cache(0);
    cache.add(QStringLiteral("/a"), picture(1));
    EXPECT_EQ(cache.find(QStringLiteral("/a")), -1);
    cache.ensureSlots(2);
    cache.add(QStringLiteral("/a"), picture(1));
    EXPECT_EQ(cache.find(QStringLiteral("/a")), 0);
    // A smaller number does not shrink the cache.
    cache.ensureSlots(1);
    EXPECT_EQ(cache.slotCount(), 2);
    // An index past the last slot gives a null image.
    EXPECT_TRUE(cache.image(7).isNull());
}

} // namespace
} // namespace quiv
