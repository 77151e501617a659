/*
 * Runs the disk cache against a real temporary folder and compares its index with the files that
 * are actually there. The tests store small one-colour thumbnails under invented image paths, so
 * the caller supplies the image's date and no picture has to exist. An entry is found again only
 * by the same path, date and box. The index runs from the least to the most recently used entry,
 * and both adding and loading move an entry to its end. It reaches the disk after a number of
 * writes or on request, and a second cache object over the same folder shows what was saved.
 */
#include "browser/thumbnails/ThumbnailDiskCache.h"

#include "common/TestSupport.h"
#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"
#include "platform/FileText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// The sides differ, so that a box with width and height swapped counts as another box.
const QSize kBox(100, 90);

// A cache over a folder from the start.
class FolderCache : public ThumbnailDiskCache {
public:
    explicit FolderCache(const QString& folder) { SetDiskCacheDirectory(folder); }
};

class ThumbnailDiskCacheTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString folder;
    // Passed to every add and used by the lookups. A test that changes it acts as if the image had
    // been modified.
    QDateTime date = QDateTime(QDate(2020, 5, 6), QTime(7, 8, 10));

    void SetUp() override
    {
        InitializeImageLibrary();
        ASSERT_TRUE(root.isValid());
        // The slash at the end lets the tests build paths as folder + name.
        folder = root.filePath(QStringLiteral("cache/"));
    }

    static void fill(PixelGraphic& thumbnail, std::uint32_t value)
    {
        thumbnail.SetSize(10, 8, ColorResolution::Bits24);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                thumbnail.SetPixelValue(x, y, value);
    }

    void add(ThumbnailDiskCache& cache, const QString& file, std::uint32_t value = 0x00336699,
             QSize box = kBox)
    {
        PixelGraphic thumbnail;
        fill(thumbnail, value);
        cache.AddToDiskCache(thumbnail, file, date, box);
    }

    QStringList thumbnailFiles() const
    {
        // Matches thumbnails such as "~x100x90-…" but not the index file "~cche.idx".
        return QDir(folder).entryList({QStringLiteral("~x*")}, QDir::Files, QDir::Name);
    }

    static QString image(int n) { return QStringLiteral("/pics/img%1.jpg").arg(n); }
};

TEST_F(ThumbnailDiskCacheTest, CreatesItsFolderAndReadsBackWhatItWrote)
{
    FolderCache cache(folder);
    EXPECT_EQ(cache.directory(), folder);
    EXPECT_TRUE(QDir(folder).exists());

    // The three colour bytes differ, so a swapped channel would show. BMP loses nothing, which
    // allows an exact comparison.
    add(cache, image(1), 0x00102030);
    PixelGraphic loaded;
    ASSERT_TRUE(cache.LoadFromDiskCache(image(1), date, kBox, loaded));
    EXPECT_EQ(loaded.GetWidth(), 10);
    EXPECT_EQ(loaded.GetHeight(), 8);
    EXPECT_EQ(loaded.GetPixelValue(3, 4), 0x00102030u);
    // The content is a BMP file whatever the name says.
    const QStringList files = thumbnailFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(test::readFile(folder + files[0]).left(2), QByteArray("BM"));
}

TEST_F(ThumbnailDiskCacheTest, FileNamesTellBoxesDatesAndSuffixesApart)
{
    // No folder is set: the name follows from path, date, box and the two settings alone.
    ThumbnailDiskCache cache;
    const QString name = cache.DiskCacheFileName(image(1), date, kBox);
    EXPECT_TRUE(name.startsWith(QStringLiteral("~x100x90-")));
    EXPECT_NE(name, cache.DiskCacheFileName(image(1), date, QSize(110, 100)));
    // The same numbers the other way round must give another name.
    EXPECT_NE(name, cache.DiskCacheFileName(image(1), date, QSize(90, 100)));
    EXPECT_NE(name, cache.DiskCacheFileName(image(1), date.addSecs(60), kBox));
    // Upper and lower case count as different paths.
    EXPECT_NE(name, cache.DiskCacheFileName(QStringLiteral("/pics/IMG1.jpg"), date, kBox));

    // With noExt a single letter replaces the extension, "e" for JPEG and "b" for BMP.
    struct Case {
        bool jpeg, noExt;
        const char* suffix;
    };
    for (const Case c : {Case{true, true, "e"}, Case{true, false, ".jpg"}, Case{false, true, "b"},
                         Case{false, false, ".bmp"}}) {
        cache.SetJPEGThumbnails(c.jpeg);
        cache.setNoThumbnailExt(c.noExt);
        EXPECT_TRUE(cache.DiskCacheFileName(image(1), date, kBox).endsWith(QLatin1String(c.suffix))) << c.suffix;
    }
}

TEST_F(ThumbnailDiskCacheTest, AnotherBoxOrDateIsAMiss)
{
    FolderCache cache(folder);
    add(cache, image(1));
    PixelGraphic loaded;
    // Each lookup differs from the stored entry in one part only: the box, the date by two
    // seconds, or the path.
    EXPECT_FALSE(cache.LoadFromDiskCache(image(1), date, QSize(90, 100), loaded));
    EXPECT_FALSE(cache.LoadFromDiskCache(image(1), date.addSecs(2), kBox, loaded));
    EXPECT_FALSE(cache.LoadFromDiskCache(image(2), date, kBox, loaded));
}

TEST_F(ThumbnailDiskCacheTest, AddingAgainReplacesTheEntryAndItsFile)
{
    FolderCache cache(folder);
    add(cache, image(1));
    add(cache, image(2));
    // The date is part of the file name, so the second add writes under a new name. Unless the old
    // file is removed, three files would remain instead of two.
    date = date.addDays(1); // the image changed
    add(cache, image(1));
    EXPECT_EQ(cache.indexedFiles(), QStringList({image(2), image(1)}));
    EXPECT_EQ(thumbnailFiles().size(), 2);
}

TEST_F(ThumbnailDiskCacheTest, EvictsTheOldestBeyondTheMaximum)
{
    FolderCache cache(folder);
    cache.setMaxCount(5);
    for (int i = 1; i <= 5; ++i)
        add(cache, image(i));
    PixelGraphic loaded;
    // The load turns the order 1 2 3 4 5 into 2 3 4 5 1. Adding 6 then pushes out 2, not 1, and
    // removes its file too.
    ASSERT_TRUE(cache.LoadFromDiskCache(image(1), date, kBox, loaded)); // now the most recent
    add(cache, image(6));
    EXPECT_EQ(cache.indexedFiles(), QStringList({image(3), image(4), image(5), image(1), image(6)}));
    EXPECT_EQ(thumbnailFiles().size(), 5);
    EXPECT_FALSE(QFile::exists(folder + cache.DiskCacheFileName(image(2), date, kBox)));
}

TEST_F(ThumbnailDiskCacheTest, NoLimitNeverEvictsAndZeroWritesNothing)
{
    FolderCache cache(folder);
    cache.setMaxCount(ThumbnailDiskCache::kUnlimited);
    for (int i = 0; i < 12; ++i)
        add(cache, image(i));
    EXPECT_EQ(cache.indexedFiles().size(), 12);

    FolderCache off(root.filePath(QStringLiteral("off")));
    // A maximum of zero switches the cache off even though it has a folder; adding then leaves
    // neither an entry nor a file.
    off.setMaxCount(0);
    EXPECT_FALSE(off.enabled());
    add(off, image(1));
    EXPECT_TRUE(off.indexedFiles().isEmpty());
    EXPECT_TRUE(QDir(root.filePath(QStringLiteral("off"))).isEmpty());
}

TEST_F(ThumbnailDiskCacheTest, SavesTheIndexAfterThirtyOneWritesWithCrLfLines)
{
    FolderCache cache(folder);
    const QString indexFile = folder + QStringLiteral("~cche.idx");
    for (int i = 1; i <= 30; ++i)
        add(cache, image(i));
    // Thirty writes are not yet enough for a save; the thirty-first writes the index and sets the
    // counter back to 0.
    EXPECT_FALSE(QFile::exists(indexFile));
    EXPECT_EQ(cache.writesSinceSave(), 30);
    add(cache, image(31));
    EXPECT_EQ(cache.writesSinceSave(), 0);

    const QList<QByteArray> lines = test::readFile(indexFile).split('\n');
    ASSERT_EQ(lines.size(), 32); // 31 lines and the empty rest after the last line end
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < 31; ++i) {
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;
        // A line holds the thumbnail's file name, a tab and the image path. Splitting at the line
        // feed leaves the carriage return at its end.
        EXPECT_TRUE(lines[i].endsWith((QLatin1Char('\t') + image(i + 1)).toUtf8() + '\r')) << lines[i].constData();
    }

    // A new cache object over the folder reads the same index back.
    FolderCache again(folder);
    EXPECT_EQ(again.indexedFiles().size(), 31);
    PixelGraphic loaded;
    EXPECT_TRUE(again.LoadFromDiskCache(image(7), date, kBox, loaded));
}

TEST_F(ThumbnailDiskCacheTest, PathsThatAreNotUtf8ComeBackFromTheIndexByteForByte)
{
    // The byte e9 followed by a dot is not valid UTF-8. The dot also ends the hex escape, which
    // would swallow a hex digit in its place.
    const QByteArray latin1 = "/pics/caf\xe9.jpg";
    const QString stray = textFromFileBytes(latin1);
    FolderCache cache(folder);
    add(cache, stray);
    // Thirty more images make 31 writes in all, which triggers the save of the index.
    for (int i = 2; i <= 31; ++i)
        add(cache, image(i));
    EXPECT_TRUE(test::readFile(folder + QStringLiteral("~cche.idx")).contains('\t' + latin1 + "\r\n"));
    FolderCache again(folder);
    EXPECT_TRUE(again.indexedFiles().contains(stray));
    PixelGraphic loaded;
    EXPECT_TRUE(again.LoadFromDiskCache(stray, date, kBox, loaded));
}

TEST_F(ThumbnailDiskCacheTest, DeletingFindsTheFileWrittenEvenAfterTheImageChanged)
{
    FolderCache cache(folder);
    add(cache, image(1));
    add(cache, image(2));
    // Only the path is given, so the name of the file to delete has to come from the index entry.
    cache.DeleteDiskCacheEntry(image(1)); // its date is not asked
    EXPECT_EQ(cache.indexedFiles(), QStringList({image(2)}));
    EXPECT_EQ(thumbnailFiles().size(), 1);
    // Deleting a path that has no entry leaves the others alone.
    cache.DeleteDiskCacheEntry(image(9));
    EXPECT_EQ(cache.indexedFiles().size(), 1);
}

TEST_F(ThumbnailDiskCacheTest, ClearingRemovesEveryThumbnailFileAndTheIndex)
{
    FolderCache cache(folder);
    for (int i = 1; i <= 3; ++i)
        add(cache, image(i));
    cache.SaveDiskCacheIndex();
    // Not in the index, yet it has to go: clearing works by file name pattern, not just by
    // entries. "keep.txt" doesn't fit the pattern and stays.
    test::writeFile(folder + QStringLiteral("~x10-123b"), {}); // left by an earlier run
    test::writeFile(folder + QStringLiteral("keep.txt"), {});

    cache.ClearDiskCache();
    EXPECT_TRUE(cache.indexedFiles().isEmpty());
    EXPECT_TRUE(thumbnailFiles().isEmpty());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("~cche.idx")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("keep.txt")));
}

TEST_F(ThumbnailDiskCacheTest, AnUnreadableThumbnailIsAMissAndAMalformedIndexLineIsSkipped)
{
    {
        // The block ends this cache's life before the index is appended to. By then the line for
        // image(1) has to be on disk, as the reopened cache is expected to find it.
        FolderCache cache(folder);
        add(cache, image(1));
        test::writeFile(folder + cache.DiskCacheFileName(image(1), date, kBox), "not a bitmap");
        PixelGraphic loaded;
        EXPECT_FALSE(cache.LoadFromDiskCache(image(1), date, kBox, loaded));
        // A failed load does not drop the entry.
        EXPECT_TRUE(cache.contains(image(1)));
    }
    QFile index(folder + QStringLiteral("~cche.idx"));
    ASSERT_TRUE(index.open(QIODevice::Append));
    // The first line lacks the tab, the second names a file outside the cache folder. Both are
    // skipped without losing the good line before them.
    index.write("no tab here\r\n../escape\t/pics/x.jpg\r\n");
    index.close();
    FolderCache again(folder);
    EXPECT_EQ(again.indexedFiles(), QStringList({image(1)}));
}

TEST_F(ThumbnailDiskCacheTest, AFolderThatCannotBeMadeSwitchesTheCacheOff)
{
    // A plain file stands where the parent folder would have to be, so the folder can't be
    // created.
    test::writeFile(root.filePath(QStringLiteral("file")), {});
    FolderCache cache(root.filePath(QStringLiteral("file/cache")));
    EXPECT_TRUE(cache.directory().isEmpty());
    EXPECT_FALSE(cache.enabled());
    add(cache, image(1));
    EXPECT_TRUE(cache.indexedFiles().isEmpty());
}

TEST_F(ThumbnailDiskCacheTest, PathsWithLineBreaksAreNotCached)
{
    FolderCache cache(folder);
    // The index keeps one entry per line, and a line feed within a path would split it in two.
    add(cache, QStringLiteral("/pics/two\nlines.jpg"));
    EXPECT_TRUE(cache.indexedFiles().isEmpty());
    EXPECT_TRUE(thumbnailFiles().isEmpty());
}

} // namespace
} // namespace quiv
