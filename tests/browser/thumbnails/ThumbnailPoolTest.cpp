/*
 * Runs a ThumbnailPool against a disk cache in a temporary directory and checks what it reports
 * for its jobs. A test connects collect() first, starts a generation with the settings, sets the
 * queue and waits until the pool is idle. Results come back through thumbnailReady and are kept by
 * file name. The pool is local to the test body, so it is gone before the disk cache and the
 * results it uses.
 */
#include "browser/thumbnails/ThumbnailPool.h"

#include "browser/support/ThumbnailTestImages.h"
#include "browser/thumbnails/ThumbnailDiskCache.h"
#include "common/TestSupport.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quiv {
namespace {

class ThumbnailPoolTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the directory outlives the disk cache that works
    // inside it.
    QTemporaryDir folder;
    ThumbnailDiskCache disk;
    ThumbnailPoolSettings settings;
    // Keyed by file, so a second result for the same file replaces the first.
    QHash<QString, ThumbnailResult> results;

    void SetUp() override
    {
        disk.SetDiskCacheDirectory(folder.filePath(QStringLiteral("cache")));
        settings.supportedFormats = QStringLiteral("*.jpg;*.bmp");
    }

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // Call this before setQueue(), or early results could be missed. The pool is also the context
    // object, so the connection ends with it.
    void collect(ThumbnailPool& pool)
    {
        QObject::connect(&pool, &ThumbnailPool::thumbnailReady, &pool,
                         [this](const ThumbnailResult& result) { results.insert(result.job.file, result); });
    }

    // Waiting this way keeps the event loop running, which lets results from other threads be
    // delivered. Gives false if the pool is still busy after 20 seconds.
    static bool finished(const ThumbnailPool& pool) { return QTest::qWaitFor([&pool] { return pool.idle(); }, 20000); }
};

TEST_F(ThumbnailPoolTest, MakesThumbnailsAndTellsWhyOthersHaveNone)
{
    test::writeGradientImage(path("a.jpg"), 400, 300);
    test::writeGradientImage(path("b.bmp"), 40, 30);
    test::writeFile(path("broken.jpg"), "no picture");
    test::writeFile(path("notes.txt"), "text");
    test::writeGradientImage(path("missing.bmp"), 16, 16);

    ThumbnailPool pool(disk, 2);
    collect(pool);
    const int generation = pool.newGeneration(settings);
    // gone.jpg was not written, while missing.bmp does exist: its job, with index -1 and the flag
    // set, stands for the replacement picture.
    pool.setQueue({{path("a.jpg"), 0},
                   {path("b.bmp"), 1},
                   {path("broken.jpg"), 2},
                   {path("notes.txt"), 3},
                   {path("gone.jpg"), 4},
                   {path("missing.bmp"), -1, true}});
    ASSERT_TRUE(finished(pool));

    ASSERT_EQ(results.size(), 6);
    for (const ThumbnailResult& result : std::as_const(results))
        EXPECT_EQ(result.generation, generation);
    const ThumbnailResult& made = results[path("a.jpg")];
    EXPECT_EQ(made.status, ThumbnailStatus::Made);
    EXPECT_EQ(made.image.size(), QSize(100, 75));
    EXPECT_FALSE(made.fromDiskCache);
    EXPECT_EQ(made.job.index, 0);
    // 40 x 30 is enlarged by 2.5 to the same size as the reduced a.jpg.
    EXPECT_EQ(results[path("b.bmp")].image.size(), QSize(100, 75));
    EXPECT_EQ(results[path("broken.jpg")].status, ThumbnailStatus::Failed);
    EXPECT_EQ(results[path("notes.txt")].status, ThumbnailStatus::Unsupported);
    EXPECT_EQ(results[path("gone.jpg")].status, ThumbnailStatus::Missing);
    EXPECT_EQ(results[path("missing.bmp")].status, ThumbnailStatus::Made);

    // Only real thumbnails reach the disk cache; never a replacement picture
    // or anything for a file without a thumbnail.
    QStringList indexed = disk.indexedFiles();
    // Sorted so that the order in which the jobs finished does not matter.
    indexed.sort();
    EXPECT_EQ(indexed, QStringList({path("a.jpg"), path("b.bmp")}));
}

TEST_F(ThumbnailPoolTest, TheSecondVisitComesFromTheDiskCache)
{
    test::writeGradientImage(path("a.jpg"), 400, 300);
    ThumbnailPool pool(disk, 1);
    collect(pool);
    pool.newGeneration(settings);
    pool.setQueue({{path("a.jpg"), 0}});
    ASSERT_TRUE(finished(pool));
    EXPECT_FALSE(results[path("a.jpg")].fromDiskCache);

    // Without this, the entry from the first visit could pass for a new result.
    results.clear();
    pool.newGeneration(settings);
    pool.setQueue({{path("a.jpg"), 0}});
    ASSERT_TRUE(finished(pool));
    EXPECT_TRUE(results[path("a.jpg")].fromDiskCache);
    EXPECT_EQ(results[path("a.jpg")].image.size(), QSize(100, 75));

    // Another box size finds nothing on disk.
    results.clear();
    // The changed box reaches the pool with the next newGeneration() call.
    settings.look.box = QSize(50, 50);
    pool.newGeneration(settings);
    pool.setQueue({{path("a.jpg"), 0}});
    ASSERT_TRUE(finished(pool));
    EXPECT_FALSE(results[path("a.jpg")].fromDiskCache);
    // 300 * 50 / 400 is 37.5, and the fraction is dropped.
    EXPECT_EQ(results[path("a.jpg")].image.size(), QSize(50, 37));
}

TEST_F(ThumbnailPoolTest, ANewGenerationDropsTheWorkOfTheOldOne)
{
    std::vector<ThumbnailJob> jobs;
    for (int i = 0; i < 40; ++i) {
        const QString file = folder.filePath(QStringLiteral("p%1.bmp").arg(i));
        test::writeGradientImage(file, 300, 200);
        jobs.push_back({file, i});
    }
    ThumbnailPool pool(disk, 2);
    collect(pool);
    pool.newGeneration(settings);
    pool.setQueue(jobs);
    // No event loop runs between setQueue() and this call, so jobs already begun or even finished
    // must be held back as well as the waiting ones.
    const int current = pool.newGeneration(settings);
    ASSERT_TRUE(finished(pool));
    // Comes before the check for emptiness so that a stray result also shows which generation it
    // carried.
    for (const ThumbnailResult& result : std::as_const(results))
        EXPECT_EQ(result.generation, current);
    EXPECT_TRUE(results.isEmpty());

    // The pool still takes work for the current generation after dropping the old queue.
    pool.setQueue({jobs.front()});
    ASSERT_TRUE(finished(pool));
    EXPECT_EQ(results.size(), 1);
}

} // namespace
} // namespace quiv
