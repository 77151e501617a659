/*
 * Checks the process's private temporary folder and the exclusive creation of files in it. The
 * folder's path stays the same between calls and ends in a slash, so the tests append file names
 * to it directly.
 */
#include "platform/TempFiles.h"

#include "common/FileSystemSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace quiv {
namespace {

TEST(TempFiles, ThePrivateFolderIsMadeOnceAndOnlyItsOwnerMayEnterIt)
{
    const QString folder = privateTempFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.endsWith('/'));
    EXPECT_EQ(folder, privateTempFolder());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(test::permissionsOf(folder), 0700u);
}

TEST(TempFiles, AnExclusiveFileIsNeverHandedOutTwice)
{
    const QString name = privateTempFolder() + "exclusive.tmp";
    ASSERT_TRUE(createExclusiveFile(name));
    EXPECT_EQ(test::permissionsOf(name), 0600u);
    EXPECT_FALSE(createExclusiveFile(name));
    // The link's target does not exist, so a create that followed the link would succeed and make
    // elsewhere.tmp. Both the refusal and the absent target are checked.
    ASSERT_TRUE(test::makeSymlink(privateTempFolder() + "elsewhere.tmp", privateTempFolder() + "link.tmp"));
    EXPECT_FALSE(createExclusiveFile(privateTempFolder() + "link.tmp"));
    EXPECT_FALSE(QFileInfo::exists(privateTempFolder() + "elsewhere.tmp"));
    QFile::remove(name);
    QFile::remove(privateTempFolder() + "link.tmp");
}

} // namespace
} // namespace quiv
