/*
 * Pins down the path, mask, size, date and naming helpers of FileRoutines with tables of inputs
 * and exact results. The text helpers run once per locale through UnderLocale, while the tests
 * that need free or taken names work on real files in a fresh folder. The helper fromDays builds
 * dates from day counts for the cache key and day number tests. Tests that change the default
 * locale or leave files in the shared temporary folder put things back themselves.
 */
#include "foundation/files/FileRoutines.h"

#include "common/FileSystemSupport.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Every text routine runs under an English and a German locale: only the
// size texts may differ (their decimal separator), never the cache keys.
class UnderLocale : public ::testing::TestWithParam<QLocale::Language> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(GetParam())); }
    // saved_ was filled when the fixture was constructed, before SetUp changed the default, so
    // this restores the earlier locale for the tests that follow.
    void TearDown() override { QLocale::setDefault(saved_); }
    static QString decimal() { return QLocale().decimalPoint(); }

private:
    QLocale saved_;
};

// The generator ends each test name in the language, such as English, so a failure tells which
// locale it came from.
INSTANTIATE_TEST_SUITE_P(Locales, UnderLocale, ::testing::Values(QLocale::English, QLocale::German),
                         [](const auto& info) { return QLocale::languageToString(info.param).toStdString(); });

TEST_P(UnderLocale, PathAndNameHelpers)
{
    // A slash is added only if the path lacks one, and just one is removed: /a// becomes /a/,
    // while the root stays as it is. The stem ends at the last dot, so archive.tar.gz gives
    // archive.tar and .hidden gives an empty text.
    const struct {
        const char* path;
        const char* included;
        const char* excluded;
        const char* lastFolder;
        const char* stem;
    } cases[] = {
        {"", "", "", "", ""},
        {"/home/u/Photos", "/home/u/Photos/", "/home/u/Photos", "Photos", "Photos"},
        {"/home/u/Photos/", "/home/u/Photos/", "/home/u/Photos", "Photos", ""},
        {"  /a b/c.d/pic.jpg  ", "/a b/c.d/pic.jpg/", "/a b/c.d/pic.jpg", "pic.jpg", "pic"},
        {"/a//", "/a//", "/a/", "", ""},
        {"/", "/", "/", "", ""},
        {"archive.tar.gz", "archive.tar.gz/", "archive.tar.gz", "archive.tar.gz", "archive.tar"},
        {"/x/.hidden", "/x/.hidden/", "/x/.hidden", ".hidden", ""},
        {"/x.y/noext", "/x.y/noext/", "/x.y/noext", "noext", "noext"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IncludeTrailingSlash(c.path), c.included);
        EXPECT_EQ(ExcludeTrailingSlash(c.path), c.excluded);
        EXPECT_EQ(ExtractLastFolderName(c.path), c.lastFolder);
        // The other helpers cope with blanks around the path; here they are trimmed before the
        // call.
        EXPECT_EQ(ExtractFileStem(QString(c.path).trimmed()), c.stem);
    }
}

TEST_P(UnderLocale, ExtensionsFiltersAndMasks)
{
    // The extension must be given with its dot, so a bare jpg does not match, and a dot in a
    // folder name does not count.
    const struct {
        const char* file;
        const char* ext;
        bool has;
    } extensions[] = {{"/a/x.JPG", "*.jpg", true}, {"/a/x.jpg", ".JPG", true}, {"/a/x.jpg", "jpg", false},
                      {"/a/x.jpeg", "*.jpg", false}, {"/a.jpg/x", "*.jpg", false}};
    for (const auto& c : extensions)
        EXPECT_EQ(HasExtension(c.file, c.ext), c.has) << c.file << " " << c.ext;

    const char* images = "*.JPE;*.JPEG;*.JPG;*.GIF;";
    // Extensions are compared whole: x.peg does not match *.JPEG, nor does x.pe match *.JPE. The
    // entry *.NOTHING stands for files without an extension, including a name that merely ends in
    // a dot, and an empty list matches no file.
    const struct {
        const char* file;
        const char* list;
        bool matches;
    } filters[] = {
        {"/p/x.jpg", images, true},       {"/p/x.JpEg", images, true},     {"/p/x.jpg", "*.jpg", true},
        {"/p/noext", images, false},      {"/p/noext", "*.*", true},       {"/p/noext", "*.*;", true},
        {"/p/x.tif", "*.TIFF;*.TIF", true}, {"/p/x.peg", "*.JPEG", false}, {"/p/x.pe", images, false},
        {"/p/noext", "*.NOTHING", true},  {"/p/dot.", "*.nothing;", true}, {"/p.jpg/x", images, false},
        {"/p/x.jpg.bak", images, false},  {"/p/x.jpg", "", false},
    };
    for (const auto& c : filters)
        EXPECT_EQ(MatchesFilterList(c.file, c.list), c.matches) << c.file << " " << c.list;

    // The question mark needs exactly one character, so a?c fails on ac, and *.* accepts names
    // without a dot.
    const struct {
        const char* name;
        const char* mask;
        bool matches;
    } masks[] = {{"IMG_001.JPG", "*.jpg", true}, {"a.txt", "*.jpg", false},  {"abc", "a?c", true},
                 {"abc", "*.*", true},           {"abc", "*", true},         {"x.jpg.bak", "*.jpg", false},
                 {"a.jpg", "A*.J?G", true},      {"aXbXc", "a*b*c", true},   {"ac", "a?c", false},
                 {"holiday;1.jpg", "*;*.jpg", true}};
    for (const auto& c : masks)
        EXPECT_EQ(matchesFileMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
}

TEST_P(UnderLocale, FileSizeTexts)
{
    const QString d = decimal();
    // With digits 0 the size is rounded to whole KB first: 10485247 gives 10239 KB and shows two
    // decimals, while 10485248 gives 10240 KB, a full 10 MB, and shows none. Otherwise digits is
    // the number of three-digit groups that may still appear as bytes: 1234 needs two, and 5000000
    // needs three, so with 2 it becomes 4883 KB. The thousands comma stays the same in both
    // locales.
    const struct {
        std::int64_t size;
        int digits;
        QString text;
    } cases[] = {
        {0, 0, "0 KB"},
        {511, 0, "0 KB"},
        {512, 0, "1 KB"},
        {1536, 0, "2 KB"},
        {1048575, 0, "1024 KB"},
        {1048576, 0, "1" + d + "00 MB"},
        {1179136, 0, "1" + d + "13 MB"}, // exactly 1.125 MB after rounding: halves go up
        {10485247, 0, "10" + d + "00 MB"},
        {10485248, 0, "10 MB"},
        {20000000, 0, "19 MB"},
        {999, 1, "999 bytes"},
        {1000, 1, "1 KB"},
        {1234, 2, "1,234 bytes"},
        {1234567, 3, "1,234,567 bytes"},
        {123456789, 3, "123,456,789 bytes"},
        {1234567890, 3, "1205633 KB"},
        {5000000, 2, "4883 KB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSizeToText(c.size, c.digits), c.text) << c.size << " digits " << c.digits;
}

QDateTime fromDays(int days, QTime time)
{
    // Day 0 is 30 December 1899; day 38000 is 14 January 2004.
    return QDateTime(QDate(1899, 12, 30).addDays(days), time);
}

TEST_P(UnderLocale, ThumbnailCacheKeysDoNotDependOnTheLocale)
{
    // An invalid date leaves the date part out. With a date, eight digits go in before the final F
    // part: noon turns 96354F610 into 96354, 00050000, F610.
    EXPECT_EQ(ThumbCacheKey("abc", QDateTime()), "96354F610");
    EXPECT_EQ(ThumbCacheKey("abc", fromDays(38000, QTime(12, 0))), "9635400050000F610");
    EXPECT_EQ(ThumbCacheKey("", QDateTime()), "0F0");
    // 02:57:46 is 0.1234490... of a day: five decimals .12345.
    EXPECT_EQ(ThumbCacheKey("/p/a.jpg", QDateTime()), "78797670F4802");
    EXPECT_EQ(ThumbCacheKey("/p/a.jpg", fromDays(45000, QTime(2, 57, 46))), "7879767000012345F4802");
}

TEST(ThumbCacheKey, ChangesWithTheDateAndTheLetterCase)
{
    const QDateTime date = fromDays(45000, QTime(10, 0, 0));
    const QString key = ThumbCacheKey("/p/Pic.jpg", date);
    // One step in the fifth decimal of a day is 0.864 seconds, so two seconds are sure to change
    // the key.
    EXPECT_NE(key, ThumbCacheKey("/p/Pic.jpg", date.addSecs(2)));
    EXPECT_NE(key, ThumbCacheKey("/p/pic.jpg", date));
    EXPECT_EQ(key, ThumbCacheKey("/p/Pic.jpg", date));
}

TEST(DateTimeToDays, CountsFromTheEndOf1899)
{
    EXPECT_DOUBLE_EQ(dateTimeToDays(fromDays(0, QTime(0, 0))), 0.0);
    // The time is the fraction of the day: noon is .5 and 18:00 is .75.
    EXPECT_DOUBLE_EQ(dateTimeToDays(QDateTime(QDate(2004, 1, 14), QTime(12, 0))), 38000.5);
    EXPECT_DOUBLE_EQ(dateTimeToDays(QDateTime(QDate(2004, 1, 14), QTime(18, 0))), 38000.75);
}

TEST(DateTimeToFileText, IsFitForAFileName)
{
    // Holds the default locale until the end of the test. The checks in between are non-fatal, so
    // the line that restores it is reached even after a failed one.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDateTime morning(QDate(2023, 5, 17), QTime(9, 30, 12));
    EXPECT_EQ(DateTimeToFileText(true, morning), "17.05.23_09.30.12");
    EXPECT_EQ(DateTimeToFileText(false, morning), "17.05.23093012");
    // Midnight counts as no time, so only the date is left even though separators are asked for.
    EXPECT_EQ(DateTimeToFileText(true, QDateTime(QDate(2023, 5, 17), QTime(0, 0))), "17.05.23");

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString text = DateTimeToFileText(true, morning);
    EXPECT_FALSE(text.contains('/'));
    EXPECT_FALSE(text.contains(':'));
    EXPECT_FALSE(text.contains(' '));
    // Only the beginning is compared, as the US time format puts a morning mark after it.
    EXPECT_TRUE(text.startsWith("5-17-23_9.30.12")) << text.toStdString();
    QLocale::setDefault(saved);
}

class UniqueNames : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    void touch(const QString& name) const { test::writeFile(path(name), "x"); }
    QTemporaryDir dir;
};

TEST_F(UniqueNames, FileCandidatesFollowTheSeparatorAndDigits)
{
    // With digits 0 the plain name is tried first and numbering starts at 2. With more digits it
    // starts at 1, padded to that width, and the plain name is not offered: noext is free, yet the
    // result is noext-01.
    EXPECT_EQ(UniqueFileName(path("pic.jpg"), "(", 0), path("pic.jpg"));
    touch("pic.jpg");
    EXPECT_EQ(UniqueFileName(path("pic.jpg"), "(", 0), path("pic (2).jpg"));
    EXPECT_EQ(UniqueFileName(path("pic.jpg"), "", 0), path("pic_2.jpg"));
    EXPECT_EQ(UniqueFileName(path("pic.jpg"), "_", 3), path("pic_001.jpg"));
    touch("pic_001.jpg");
    EXPECT_EQ(UniqueFileName(path("pic.jpg"), "_", 3), path("pic_002.jpg"));
    EXPECT_EQ(UniqueFileName(path("noext"), "-", 2), path("noext-01"));
}

TEST_F(UniqueNames, AnythingOfThatNameCountsAsTaken)
{
    QDir(dir.path()).mkdir("pic.jpg");
    // The link's target does not exist, so a check that follows links would call the name free;
    // the folder and the link both count, which leaves (3).
    ASSERT_TRUE(test::makeSymlink(path("gone"), path("pic (2).jpg")));
    EXPECT_EQ(UniqueFileName(path("pic.jpg"), "(", 0), path("pic (3).jpg"));
}

TEST_F(UniqueNames, FolderCandidates)
{
    EXPECT_EQ(UniqueFolderName(path("new"), "("), path("new"));
    QDir(dir.path()).mkdir("new");
    EXPECT_EQ(UniqueFolderName(path("new"), "("), path("new (2)"));
    // The number goes after the folder's name, not behind the trailing slash.
    EXPECT_EQ(UniqueFolderName(path("new/"), "("), path("new (2)"));
    EXPECT_EQ(UniqueFolderName(path("new"), " "), path("new 2"));
}

TEST_F(UniqueNames, WhenEveryCandidateIsTakenNoNameIsGiven)
{
    touch("a1");
    touch("a2");
    touch("a3");
    const auto candidate = [&](int n) { return path("a" + QString::number(n)); };
    // The second argument is the last number tried: 1 to 3 are all taken, so it throws, while a
    // limit of 4 reaches a4.
    EXPECT_THROW(firstFreeName(candidate, 3), OperationError);
    EXPECT_EQ(firstFreeName(candidate, 4), path("a4"));
}

TEST(GetTempCopyName, ReservesAFreeNameInThePrivateTemporaryFolder)
{
    const QString first = GetTempCopyName("/somewhere/else/export.drl");
    // The first call has already created its file, so the same name from another folder moves on
    // to export_2.drl. Both are removed at the end, since leftovers would shift the names in a
    // later test.
    const QString second = GetTempCopyName("/other/export.drl");
    EXPECT_EQ(first, GetTempFolder() + "export.drl");
    EXPECT_EQ(second, GetTempFolder() + "export_2.drl");
    EXPECT_TRUE(FileExistsSafe(first));
    EXPECT_TRUE(FileExistsSafe(second));
    QFile::remove(first);
    QFile::remove(second);
}

} // namespace
} // namespace quiv
