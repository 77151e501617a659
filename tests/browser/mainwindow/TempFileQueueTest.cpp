/*
 * Runs TempFileQueue against real folders: createTempCopy makes an empty file under a fresh name
 * and queues its path, and deleteOldTempFiles removes the queued files, keeping those it could not
 * delete for a later call. The tests read files() to see what is still queued.
 */
#include "browser/mainwindow/TempFileQueue.h"

#include "common/FileSystemSupport.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

TEST(TempFileQueueTest, CopiesGetFreshNamesAndNeverTakeOverAUsersFile)
{
    QTemporaryDir folder;
    // This is the plain '~' form of the name both requests below ask for, so the queue has to pick
    // another.
    const QString users = folder.filePath(QStringLiteral("~photo.bmp"));
    test::writeFile(users, "the user's own file");

    TempFileQueue queue;
    const QString first = queue.createTempCopy(folder.path(), QStringLiteral("/elsewhere/photo.bmp"));
    // Only the file name of the source counts: a bare name and a path in another folder both land
    // in the given folder.
    const QString second = queue.createTempCopy(folder.path(), QStringLiteral("photo.bmp"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_NE(first, users);
    for (const QString& made : {first, second}) {
        const QFileInfo info(made);
        EXPECT_EQ(info.path(), folder.path());
        EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("~photo"))) << made.toStdString();
        EXPECT_EQ(info.suffix(), QStringLiteral("bmp"));
        EXPECT_TRUE(info.isFile());
        EXPECT_EQ(info.size(), 0);
    }

    // Deletion must go by the queued paths; matching "~photo*" would also take the user's file.
    queue.deleteOldTempFiles();
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_EQ(test::readFile(users), QByteArray("the user's own file"));
    EXPECT_TRUE(queue.files().isEmpty());
}

TEST(TempFileQueueTest, AFileThatCannotBeDeletedStaysQueued)
{
    QTemporaryDir folder;
    TempFileQueue queue;
    const QString kept = queue.createTempCopy(folder.path(), QStringLiteral("a.jpg"));
    const QString gone = queue.createTempCopy(folder.path(), QStringLiteral("b.jpg"));
    // A queued file that has already vanished must leave the queue, not wait there as a failed
    // deletion.
    ASSERT_TRUE(QFile::remove(gone));
    {
        // The inner scope ends the lock before the second deletion, which then succeeds and
        // empties the queue.
        test::UndeletableFile lock(kept);
        if (!lock.active())
            GTEST_SKIP() << "no way to make a file undeletable here";
        queue.deleteOldTempFiles();
        EXPECT_EQ(queue.files(), QStringList({kept}));
    }
    queue.deleteOldTempFiles();
    EXPECT_TRUE(queue.files().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(kept));
}

TEST(TempFileQueueTest, AFolderThatCannotTakeTheCopyGivesNoName)
{
    TempFileQueue queue;
    EXPECT_TRUE(queue.createTempCopy(QStringLiteral("/nonexistent-folder-of-quiv"), QStringLiteral("a.jpg")).isEmpty());
    EXPECT_TRUE(queue.files().isEmpty());
}

} // namespace
} // namespace quiv
