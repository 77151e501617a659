/*
 * Checks how the favourite and recent folder lists are read from favdir.txt and recent.dat and
 * written back. The tests put bytes into a temporary data folder, load the lists through
 * FolderLists, change them in some cases, then save and compare the files or load them again.
 * Loading takes a fallback folder for a list that has no file. Favourites are sorted and freed of
 * duplicates, while recent folders keep their order.
 */
#include "browser/listing/FolderLists.h"

#include "common/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

class FolderListsTest : public testing::Test {
protected:
    // Ends in a slash because file names are appended to it directly.
    QString data() const { return folder_.path() + u'/'; }
    QTemporaryDir folder_;
};

TEST_F(FolderListsTest, MissingFilesGiveThePicturesFolderAndTheRoot)
{
    // Nothing has been written yet, so each list consists of the fallback passed to its load call.
    FolderLists lists(data());
    lists.reloadFavouriteFolders(QStringLiteral("/home/me/Pictures/"));
    lists.loadRecent(QStringLiteral("/"));
    EXPECT_EQ(lists.favourites(), QStringList({"/home/me/Pictures/"}));
    EXPECT_EQ(lists.recent(), QStringList({"/"}));
    EXPECT_FALSE(lists.stale());
}

TEST_F(FolderListsTest, FavouritesAreSortedWithoutCaseAndWrittenWithCrLf)
{
    // Line ends are mixed on purpose: both CR LF and a bare LF end an entry. The repeated /a/apple
    // is dropped, but /a/Apple stays, since case is ignored for the order and not for equality.
    // Saving writes CR LF throughout.
    test::writeFile(data() + "favdir.txt", "/b/Zoo\r\n/a/apple\n/a/Apple\r\n/a/apple\r\n");
    FolderLists lists(data());
    lists.reloadFavouriteFolders(QStringLiteral("/fallback"));
    EXPECT_EQ(lists.favourites(), QStringList({"/a/apple", "/a/Apple", "/b/Zoo"}));
    ASSERT_TRUE(lists.save());
    EXPECT_EQ(test::readFile(data() + "favdir.txt"), QByteArray("/a/apple\r\n/a/Apple\r\n/b/Zoo\r\n"));
}

TEST_F(FolderListsTest, FolderNamesThatAreNotUtf8ComeBackByteForByte)
{
    // A lone E9 byte, and FF FE, are not valid UTF-8, while C3 AF is. A plain conversion to
    // QString and back would replace the bad bytes and the saved folder would no longer match the
    // one on disk.
    const QByteArray favourites = "/tmp/caf\xe9-latin1\r\n/tmp/na\xc3\xafve\r\n";
    const QByteArray recent = "/tmp/\xff\xfe/\r\n/tmp/caf\xe9-latin1\r\n";
    test::writeFile(data() + "favdir.txt", favourites);
    test::writeFile(data() + "recent.dat", recent);
    FolderLists lists(data());
    lists.reloadFavouriteFolders(QStringLiteral("/fallback"));
    lists.loadRecent(QStringLiteral("/"));
    EXPECT_EQ(lists.favourites().size(), 2);
    EXPECT_EQ(lists.recent().size(), 2);
    ASSERT_TRUE(lists.save());
    EXPECT_EQ(test::readFile(data() + "favdir.txt"), favourites);
    EXPECT_EQ(test::readFile(data() + "recent.dat"), recent);
}

TEST_F(FolderListsTest, AnEmptiedListIsSavedSoRemovedFoldersStayRemoved)
{
    test::writeFile(data() + "favdir.txt", "/a\r\n/b\r\n");
    test::writeFile(data() + "recent.dat", "/c/\r\n");
    FolderLists lists(data());
    lists.reloadFavouriteFolders(QStringLiteral("/home/me/Pictures"));
    lists.loadRecent(QStringLiteral("/"));
    lists.setFavourites({});
    lists.setRecent({});
    ASSERT_TRUE(lists.save());

    // A second object reads what the first one saved. Empty favourites fall back to the given
    // folder, but an empty recent list stays empty: a file that exists without entries differs
    // from a missing one, which would have given "/".
    FolderLists next(data());
    next.reloadFavouriteFolders(QStringLiteral("/home/me/Pictures"));
    next.loadRecent(QStringLiteral("/"));
    EXPECT_EQ(next.favourites(), QStringList({"/home/me/Pictures"}));
    EXPECT_TRUE(next.recent().isEmpty());
}

TEST_F(FolderListsTest, StaleFavouritesAreNotWrittenOverAnOutsideEdit)
{
    test::writeFile(data() + "favdir.txt", "/edited/elsewhere\r\n");
    FolderLists lists(data());
    lists.reloadFavouriteFolders(QString());
    lists.markStale();
    // Holding back the stale favourites does not count as a failure, so save() still returns true.
    ASSERT_TRUE(lists.save());
    EXPECT_EQ(test::readFile(data() + "favdir.txt"), QByteArray("/edited/elsewhere\r\n"));
}

TEST_F(FolderListsTest, FailedSaveReportsAndKeepsTheOldFile)
{
    // The data folder itself does not exist, so no file can be created in it and save() must say
    // so.
    FolderLists lists(data() + "missing-folder/");
    lists.reloadFavouriteFolders(QStringLiteral("/x"));
    EXPECT_FALSE(lists.save());
}

} // namespace
} // namespace quiv
