/*
 * Checks a string cache that keeps recent entries in memory and records changes in a text file. A
 * write goes to both levels, and a read tries memory first and then the file. To prove that
 * something really reached the file, tests open a second instance on the same folder, whose memory
 * starts empty, or read the raw lines. New values are appended and a later line for a key
 * overrides an earlier one, which explains many of the expected line counts. Without a folder the
 * cache works in memory alone.
 */
#include "foundation/settings/TwoLevelStringCache.h"

#include "common/TestSupport.h"
#include "foundation/core/CommonRoutines.h"
#include "platform/FileText.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

using test::readFile;
using test::writeFile;

class DimensionsCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        cache.setCacheDirectory(dir.path());
        // A limit of two lets a third key push the first one out, so the tests can reach the file
        // level with few writes.
        cache.setMemoryCacheCount(2);
    }
    QString cacheFile() const { return dir.filePath("~ImgeDim.che"); }
    // Dropping empty parts removes the one after the final line break, so the size equals the
    // number of written lines, the section header included.
    QStringList fileLines() const { return QString::fromUtf8(readFile(cacheFile())).split('\n', Qt::SkipEmptyParts); }

    QTemporaryDir dir;
    TwoLevelStringCache cache;
};

TEST_F(DimensionsCache, TheFolderGetsATrailingSlashAndTheFileItsSection)
{
    EXPECT_EQ(cache.cacheDirectory(), dir.path() + "/");
    EXPECT_EQ(cache.cacheFilename(), "~ImgeDim.che");
    cache.WriteValue("/p/a.jpg", "640x480");
    EXPECT_EQ(fileLines(), (QStringList{"[Dimensions_Cache]", "/p/a.jpg=640x480"}));
}

TEST_F(DimensionsCache, TheOldestEntriesLeaveMemoryButStayInTheFile)
{
    cache.WriteValue("/p/1.jpg", "1x1");
    cache.WriteValue("/p/2.jpg", "2x2");
    cache.WriteValue("/p/3.jpg", "3x3");
    // The third write exceeds the limit of two and drops key 1 from memory. The file still has it,
    // so the full read below finds it.
    EXPECT_EQ(cache.memoryEntryCount(), 2);
    EXPECT_EQ(cache.ReadMemoryValue("/p/1.jpg"), "");
    EXPECT_EQ(cache.ReadValue("/p/1.jpg"), "1x1");
    EXPECT_EQ(cache.ReadMemoryValue("/p/1.jpg"), "") << "a file hit is not copied into memory";
    EXPECT_EQ(cache.ReadMemoryValue("/p/3.jpg"), "3x3");
}

TEST_F(DimensionsCache, ReplacingAValueDoesNotMakeItNewer)
{
    cache.WriteValue("/p/a.jpg", "1x1");
    cache.WriteValue("/p/b.jpg", "2x2");
    // The key keeps its original place in the queue. Order of age stays a, b, so writing c evicts
    // a although its value was set last.
    cache.WriteValue("/p/a.jpg", "9x9");
    cache.WriteValue("/p/c.jpg", "3x3");
    EXPECT_EQ(cache.ReadMemoryValue("/p/a.jpg"), "");
    EXPECT_EQ(cache.ReadMemoryValue("/p/b.jpg"), "2x2");
    EXPECT_EQ(cache.ReadValue("/p/a.jpg"), "9x9");
}

TEST_F(DimensionsCache, KeysKeepTheirCase)
{
    cache.WriteValue("/p/Pic.jpg", "1x1");
    cache.WriteValue("/p/pic.jpg", "2x2");
    EXPECT_EQ(cache.ReadValue("/p/Pic.jpg"), "1x1");
    EXPECT_EQ(cache.ReadValue("/p/pic.jpg"), "2x2");
    EXPECT_EQ(cache.ReadValue("/p/PIC.jpg"), "");
    // The first instance could answer from memory, so a fresh one shows that lookups in the file
    // respect case as well.
    TwoLevelStringCache fresh;
    fresh.setCacheDirectory(dir.path());
    EXPECT_EQ(fresh.ReadValue("/p/Pic.jpg"), "1x1");
    EXPECT_EQ(fresh.ReadValue("/P/PIC.JPG"), "");
}

TEST_F(DimensionsCache, AnEmptyValueRemovesTheKeyFromMemoryAndReadsAsNothing)
{
    cache.WriteValue("/p/a.jpg", "1x1");
    cache.WriteValue("/p/a.jpg", "");
    EXPECT_EQ(cache.memoryEntryCount(), 0);
    EXPECT_EQ(cache.ReadValue("/p/a.jpg"), "");
    // The removal is recorded as a line with nothing after the equals sign. It overrides the
    // earlier 1x1, which would otherwise come back on the next file read.
    EXPECT_EQ(fileLines().last(), "/p/a.jpg=");
}

TEST_F(DimensionsCache, OnlyAValueThatChangesIsWritten)
{
    for (int i = 0; i < 5; ++i)
        cache.WriteValue("/p/a.jpg", "640 x 480");
    // An unknown key already reads as empty, so writing an empty value changes nothing and adds no
    // line.
    cache.WriteValue("/p/never.jpg", "");
    EXPECT_EQ(fileLines(), (QStringList{"[Dimensions_Cache]", "/p/a.jpg=640 x 480"}));
    // Also when the value is only in the file, as after a restart.
    TwoLevelStringCache restarted;
    restarted.setCacheDirectory(dir.path());
    // Memory is empty here, so the cache must compare with the value in the file to see that
    // nothing changed.
    restarted.WriteValue("/p/a.jpg", "640 x 480");
    EXPECT_EQ(fileLines().size(), 2);
    restarted.WriteValue("/p/a.jpg", "480 x 640");
    restarted.WriteValue("/p/a.jpg", "480 x 640");
    // The old line stays and the new one follows it: header, first value, second value. The
    // repeated write adds nothing.
    EXPECT_EQ(fileLines(), (QStringList{"[Dimensions_Cache]", "/p/a.jpg=640 x 480", "/p/a.jpg=480 x 640"}));
}

TEST(DimensionsCacheInMemory, WithoutAFolderNothingIsWrittenAndMemoryIsNotLimited)
{
    QTemporaryDir dir;
    TwoLevelStringCache cache;
    cache.setMemoryCacheCount(2);
    for (const char* key : {"a", "b", "c"})
        cache.WriteValue(key, "v");
    // The limit of two does not apply without a folder. An evicted entry could not be read back
    // from anywhere.
    EXPECT_EQ(cache.memoryEntryCount(), 3);
    EXPECT_EQ(cache.ReadFileValue("a"), "");
    EXPECT_EQ(cache.ReadValue("c"), "v");
}

TEST_F(DimensionsCache, KeysAndValuesTheFormatWouldMisreadRoundTrip)
{
    // Equals signs, leading comment and section marks, backslashes, line breaks and outer blanks
    // in keys or values would all be misread if written as they are.
    const struct {
        const char* key;
        const char* value;
    } cases[] = {{"/p/x=y.jpg", "1x1"},        {";leading.jpg", "2x2"},       {"[leading].jpg", "3x3"},
                 {"/p/back\\slash.jpg", "a\\b"}, {"/p/line\nbreak.jpg", "x\r\ny"}, {" spaced .jpg ", " 5x5 "},
                 {"/p/ünï©ødé.jpg", "=6x6="}};
    for (const auto& c : cases)
        cache.WriteValue(c.key, c.value);
    TwoLevelStringCache fresh;
    fresh.setCacheDirectory(dir.path());
    for (const auto& c : cases)
        EXPECT_EQ(fresh.ReadValue(c.key), c.value) << c.key;
    // Without escaping, the line for /p/x=y.jpg would read as key /p/x with the value y.jpg=1x1.
    // The next check does the same for the leading semicolon.
    EXPECT_EQ(fresh.ReadValue("/p/x"), "");
    EXPECT_EQ(fresh.ReadValue("leading.jpg"), "");
}

TEST_F(DimensionsCache, PathsThatAreNotUtf8ComeBackByteForByte)
{
    // The byte e9 followed by a hyphen is not valid UTF-8. The path must survive as text and be
    // written back as that same single byte.
    const QString stray = textFromFileBytes("/tmp/caf\xe9-latin1/p.jpg");
    cache.WriteValue(stray, "1 x 1");
    EXPECT_TRUE(readFile(cacheFile()).contains("/tmp/caf\xe9-latin1/p.jpg=1 x 1\n"));
    TwoLevelStringCache fresh;
    fresh.setCacheDirectory(dir.path());
    EXPECT_EQ(fresh.ReadValue(stray), "1 x 1");
    // The properly encoded letter is two bytes in UTF-8 and thus names a different file, so it
    // must not match.
    EXPECT_EQ(fresh.ReadValue(QStringLiteral("/tmp/caf\u00e9-latin1/p.jpg")), "");
}

TEST_F(DimensionsCache, WritesOfAnotherInstanceAreSeen)
{
    TwoLevelStringCache other;
    other.setCacheDirectory(dir.path());
    cache.WriteValue("/p/a.jpg", "1x1");
    EXPECT_EQ(other.ReadValue("/p/a.jpg"), "1x1");
    cache.WriteValue("/p/b.jpg", "2x2");
    // This instance writes after the other one has added b, and must neither overwrite nor miss
    // that line.
    other.WriteValue("/p/c.jpg", "3x3");
    EXPECT_EQ(other.ReadValue("/p/b.jpg"), "2x2");
    EXPECT_EQ(cache.ReadFileValue("/p/c.jpg"), "3x3");
    cache.WriteValue("/p/d.jpg", "4x4");
    EXPECT_EQ(other.ReadFileValue("/p/d.jpg"), "4x4");
    // Its own earlier entry is still there after the other instance has written once more.
    EXPECT_EQ(other.ReadFileValue("/p/c.jpg"), "3x3");
}

TEST_F(DimensionsCache, ALineCutShortIsIgnoredAndOtherSectionsAreKept)
{
    // The last line has no line break, so 2x may be just the beginning of a value and is not
    // trusted. The section occurs twice, with both kinds of line ending, and entries of either
    // part count.
    writeFile(cacheFile(), "[Dimensions_Cache]\r\n/p/a.jpg=1x1\r\n[Other]\r\nx=1\r\n[Dimensions_Cache]\n/p/b.jpg=2x");
    EXPECT_EQ(cache.ReadValue("/p/a.jpg"), "1x1");
    EXPECT_EQ(cache.ReadValue("/p/b.jpg"), "");
    EXPECT_EQ(cache.ReadValue("x"), "");
    cache.WriteValue("/p/c.jpg", "3x3");
    const QStringList lines = fileLines();
    EXPECT_TRUE(lines.contains("x=1"));
    EXPECT_TRUE(lines.contains("/p/a.jpg=1x1"));
    EXPECT_TRUE(lines.contains("/p/c.jpg=3x3"));
    // The incomplete line has to go before anything is added, or the new text would be joined to
    // it.
    EXPECT_FALSE(lines.join('\n').contains("/p/b.jpg"));
    EXPECT_EQ(cache.ReadValue("/p/a.jpg"), "1x1");
}

TEST_F(DimensionsCache, TheFileDoesNotGrowWithoutBound)
{
    for (int i = 0; i < 3000; ++i)
        cache.WriteValue("/p/a.jpg", QString::number(i));
    // Appending alone would give 3001 lines for 3000 changes, so lines that were overridden must
    // be dropped from time to time. The latest value has to survive that.
    EXPECT_LT(fileLines().size(), 1100);
    TwoLevelStringCache fresh;
    fresh.setCacheDirectory(dir.path());
    EXPECT_EQ(fresh.ReadValue("/p/a.jpg"), "2999");
}

TEST(DimensionsCacheErrors, AFolderThatCannotBeWrittenRaises)
{
    QTemporaryDir dir;
    TwoLevelStringCache cache;
    cache.setCacheDirectory(dir.filePath("missing"));
    // The failure is raised, but the value has already been put into memory and remains readable
    // there.
    EXPECT_THROW(cache.WriteValue("/p/a.jpg", "1x1"), OperationError);
    EXPECT_EQ(cache.ReadValue("/p/a.jpg"), "1x1") << "memory still holds it";
    EXPECT_EQ(cache.ReadFileValue("/p/a.jpg"), "");
}

} // namespace
} // namespace quiv
