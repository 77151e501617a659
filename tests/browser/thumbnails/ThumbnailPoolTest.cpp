#include "browser/thumbnails/ThumbnailPool.h"

#include "browser/support/ThumbnailTestImages.h"
#include "browser/thumbnails/ThumbnailDiskCache.h"
#include "common/TestSupport.h"
#include "foundation/files/FileRoutines.h"
#include "imaging/PixelGraphic.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

#include <sys/syscall.h>
#include <unistd.h>

// Every flush to disk this program asks for, the C library's own calls
// from Qt included, is counted on its way to the kernel.
namespace {
std::atomic<int> diskFlushes{0};
}

extern "C" int fdatasync(int fd)
{
    ++diskFlushes;
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

extern "C" int fsync(int fd)
{
    ++diskFlushes;
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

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

    // Pictures p0 … p(count-1) of the extension, one job each.
    std::vector<ThumbnailJob> writePictures(int count, const char* extension, QSize size) const
    {
        std::vector<ThumbnailJob> jobs;
        for (int i = 0; i < count; ++i) {
            const QString file = folder.filePath(QStringLiteral("p%1.").arg(i) + QLatin1String(extension));
            test::writeGradientImage(file, size.width(), size.height());
            jobs.push_back({file, i});
        }
        return jobs;
    }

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

    struct Cell {
        const char* name; // "large…" a 4000 × 3000 picture, any other 16 × 12
        bool inView;
    };
    // The names of the cells' pictures in the order their thumbnails arrive
    // from a pool of that many workers for any work.
    QStringList arrivalOrder(int threadCount, std::initializer_list<Cell> cells)
    {
        std::vector<ThumbnailJob> jobs;
        for (const Cell& cell : cells) {
            const bool large = QLatin1String(cell.name).startsWith(QLatin1String("large"));
            test::writeGradientImage(path(cell.name), large ? 4000 : 16, large ? 3000 : 12);
            jobs.push_back({path(cell.name), int(jobs.size()), false, cell.inView});
        }
        ThumbnailPool pool(disk, threadCount);
        QStringList arrivals;
        QObject::connect(&pool, &ThumbnailPool::thumbnailReady, &pool, [&arrivals](const ThumbnailResult& result) {
            arrivals << QFileInfo(result.job.file).fileName();
        });
        pool.newGeneration(settings);
        pool.setQueue(std::move(jobs));
        EXPECT_TRUE(finished(pool));
        return arrivals;
    }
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
    const std::vector<ThumbnailJob> jobs = writePictures(40, "bmp", QSize(300, 200));
    ThumbnailPool pool(disk, 2);
    collect(pool);
    pool.newGeneration(settings);
    pool.setQueue(jobs);
    const int current = pool.newGeneration(settings);
    ASSERT_TRUE(finished(pool));
    for (const ThumbnailResult& result : std::as_const(results))
        EXPECT_EQ(result.generation, current);
    EXPECT_TRUE(results.isEmpty());

    pool.setQueue({jobs.front()});
    ASSERT_TRUE(finished(pool));
    EXPECT_EQ(results.size(), 1);
}

// Cells out of view take no share of the cores from those in view: their
// small pictures, though free workers wait, come after the large one in view.
TEST_F(ThumbnailPoolTest, WorkOutOfViewWaitsUntilTheCellsInViewAreMade)
{
    const QStringList arrivals = arrivalOrder(3, {{"large.jpg", true}, {"small1.jpg", false}, {"small2.jpg", false}});
    ASSERT_EQ(arrivals.size(), 3);
    EXPECT_EQ(arrivals.first(), QStringLiteral("large.jpg"));
}

// The cells in view are made by more workers at once than the rest of the
// folder: with one worker for any work, a second one makes the small picture
// in view while the large one is being made.
TEST_F(ThumbnailPoolTest, CellsInViewAreMadeByMoreWorkersThanTheRestOfTheFolder)
{
    EXPECT_EQ(arrivalOrder(1, {{"large.jpg", true}, {"small.jpg", true}}),
              QStringList({QStringLiteral("small.jpg"), QStringLiteral("large.jpg")}));
}

TEST(ThumbnailPoolThreads, OneWorkerACoreBesideTheGuiThreadAndNeverFewerThanTwo)
{
    struct Case {
        int cores;
        int workers;
    };
    for (const Case& c : {Case{1, 2}, Case{2, 2}, Case{3, 2}, Case{4, 3}, Case{8, 7}, Case{15, 14}, Case{64, 63}}) {
        SCOPED_TRACE(c.cores);
        EXPECT_EQ(ThumbnailPool::threadCountFor(c.cores), c.workers);
    }
}

// The cache can always be made again: its files are replaced whole, never
// half written, but not flushed to disk one by one (nor the index at the end).
TEST_F(ThumbnailPoolTest, AFirstPageOfThumbnailsReachesTheCacheWithoutAFlushToDisk)
{
    const std::vector<ThumbnailJob> jobs = writePictures(18, "jpg", QSize(160, 120));
    const QString cacheFolder = folder.filePath(QStringLiteral("cache"));
    const int flushesBefore = diskFlushes;
    {
        ThumbnailPool pool(disk, 4);
        collect(pool);
        pool.newGeneration(settings);
        pool.setQueue(jobs);
        ASSERT_TRUE(finished(pool));
    }
    disk.SaveDiskCacheIndex();
    EXPECT_EQ(diskFlushes - flushesBefore, 0);

    EXPECT_EQ(results.size(), 18);
    EXPECT_EQ(disk.indexedFiles().size(), 18);
    QStringList names = QDir(cacheFolder).entryList(QDir::Files);
    EXPECT_EQ(names.size(), 19) << "18 thumbnails and the index, no temporary file left: " << names.join(u' ').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("~cche.idx")));
    ThumbnailDiskCache reopened;
    reopened.SetDiskCacheDirectory(cacheFolder);
    PixelGraphic thumbnail;
    ASSERT_TRUE(reopened.LoadFromDiskCache(jobs[5].file, GetFileDateSafe(jobs[5].file), QSize(100, 90), thumbnail));
    EXPECT_EQ(thumbnail.GetWidth(), 100);
    EXPECT_EQ(thumbnail.GetHeight(), 75);
}

} // namespace
} // namespace quiv
