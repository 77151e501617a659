/*
 * Checks the directory listing against a real temporary folder. The first test fills it with
 * files, a subfolder, a pipe and links, then compares name and kind of what comes back. The second
 * asks for paths that cannot be listed and expects an empty result instead of an empty list.
 */
#include "platform/DirectoryEntries.h"

#include "common/FileSystemSupport.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace quiv {
namespace {

TEST(DirectoryEntries, ListsRegularFilesAndFoldersOnlyWithLinksJudgedByTheirTarget)
{
    QTemporaryDir dir;
    test::writeFile(dir.filePath("a.jpg"), "a");
    test::writeFile(dir.filePath(".hidden.jpg"), "h");
    QDir(dir.path()).mkdir("sub");
    // The pipe has a picture's name, so only a check of the file type can leave it out.
    ASSERT_TRUE(test::makeFifo(dir.filePath("pipe.jpg")));
    ASSERT_TRUE(test::makeSymlink(dir.filePath("a.jpg"), dir.filePath("file-link.jpg")));
    ASSERT_TRUE(test::makeSymlink(dir.filePath("sub"), dir.filePath("folder-link")));
    // The target is never created. With nothing to judge it by, the link is left out.
    ASSERT_TRUE(test::makeSymlink(dir.filePath("gone.jpg"), dir.filePath("dangling.jpg")));

    auto entries = readDirectory(dir.path());
    ASSERT_TRUE(entries);
    // A listing has no promised order, so it is sorted by name before the comparison by index.
    std::sort(entries->begin(), entries->end(), [](const auto& x, const auto& y) { return x.name < y.name; });
    struct Expected {
        const char* name;
        bool isFolder;
        bool isSymlink;
    };
    const Expected expected[] = {{".hidden.jpg", false, false}, {"a.jpg", false, false},
                                 {"file-link.jpg", false, true}, {"folder-link", true, true},
                                 {"sub", true, false}};
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(entries->size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ((*entries)[i].name, expected[i].name);
        EXPECT_EQ((*entries)[i].isFolder, expected[i].isFolder) << expected[i].name;
        EXPECT_EQ((*entries)[i].isSymlink, expected[i].isSymlink) << expected[i].name;
    }
}

TEST(DirectoryEntries, AFolderThatCannotBeReadGivesNothing)
{
    QTemporaryDir dir;
    test::writeFile(dir.filePath("file.jpg"), "x");
    EXPECT_FALSE(readDirectory(dir.filePath("missing")));
    // A path that exists but is a file fails in the same way as a missing one.
    EXPECT_FALSE(readDirectory(dir.filePath("file.jpg")));
}

} // namespace
} // namespace quiv
