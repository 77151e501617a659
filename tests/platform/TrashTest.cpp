/*
 * Moves files and folders into the home trash and into the trash of a second file system, then
 * checks on disk that the original is gone, the content arrived and the .trashinfo record is
 * right. The path handed back by moveToTrash leads to both halves of an entry, since the record
 * bears the same file name plus .trashinfo. The fixture empties the home trash before each test,
 * so names there start out free. A second file system is either /dev/shm or a tmpfs mounted for
 * one case, and those checks are passed over where none is to be had.
 */
#include "platform/Trash.h"

#include "common/FileSystemSupport.h"
#include "common/FolderSnapshot.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

#include <sys/mount.h>
#include <unistd.h>

namespace quiv {
namespace {

using test::readFile;
using test::writeFile;

// Every test program points XDG_DATA_HOME at a private folder, so the home
// trash used here is a temporary one.
class TrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must stay ahead of the removal: a failed ASSERT leaves SetUp at once, so a trash whose
        // path does not begin with XDG_DATA_HOME is not deleted.
        ASSERT_TRUE(homeTrashFolder().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
        QDir(homeTrashFolder()).removeRecursively();
    }

    // Takes the name the entry has inside the trash, which can differ from the name the file had
    // before.
    static QString infoText(const QString& name)
    {
        return QString::fromUtf8(readFile(homeTrashFolder() + "/info/" + name + ".trashinfo"));
    }

    QTemporaryDir dir;
};

TEST_F(TrashTest, AFileGoesToTheHomeTrashWithItsTrashInfo)
{
    // The semicolon, the spaces and the percent sign are escaped in the record, while the file in
    // the trash keeps them as they are.
    const QString file = dir.filePath("holiday; beach 100%.jpg");
    writeFile(file, "sand");
    QString trashedAs;
    QString error;
    ASSERT_TRUE(moveToTrash(file, &error, &trashedAs)) << error.toStdString();

    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(trashedAs, homeTrashFolder() + "/files/holiday; beach 100%.jpg");
    EXPECT_EQ(readFile(trashedAs), "sand");
    const QStringList lines = infoText("holiday; beach 100%.jpg").split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "[Trash Info]");
    // The expected line below uses the folder path unescaped, which is right only if the path
    // holds no character that percent-encoding would change.
    ASSERT_TRUE(QRegularExpression("^[A-Za-z0-9_./-]+$").match(dir.path()).hasMatch()) << dir.path().toStdString();
    EXPECT_EQ(lines[1], "Path=" + dir.path() + "/holiday%3B%20beach%20100%25.jpg");
    ASSERT_TRUE(lines[2].startsWith("DeletionDate="));
    // The prefix "DeletionDate=" is 13 characters long, so mid(13) is the bare time stamp.
    EXPECT_TRUE(QDateTime::fromString(lines[2].mid(13), "yyyy-MM-ddTHH:mm:ss").isValid());
}

TEST_F(TrashTest, ASecondEntryOfTheSameNameGetsAFreeNameAndFoldersGoWhole)
{
    writeFile(dir.filePath("a/pic.jpg"), "first");
    writeFile(dir.filePath("b/pic.jpg"), "second");
    QString first;
    QString second;
    ASSERT_TRUE(moveToTrash(dir.filePath("a/pic.jpg"), nullptr, &first));
    ASSERT_TRUE(moveToTrash(dir.filePath("b/pic.jpg"), nullptr, &second));
    EXPECT_NE(first, second);
    EXPECT_EQ(readFile(first), "first");
    EXPECT_EQ(readFile(second), "second");
    // The entry had to take another name, but its record still points to where the file came from.
    EXPECT_TRUE(infoText(QFileInfo(second).fileName()).contains("/b/pic.jpg"));

    QString folder;
    ASSERT_TRUE(moveToTrash(dir.filePath("a"), nullptr, &folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("a")));
}

TEST_F(TrashTest, AMissingEntryIsReportedAndNoInfoFileIsLeft)
{
    QString error;
    EXPECT_FALSE(moveToTrash(dir.filePath("missing.jpg"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QDir(homeTrashFolder() + "/info").entryList(QDir::Files).isEmpty());
}

TEST_F(TrashTest, AFileOnAnotherFileSystemGoesToItsTopDirectoryTrash)
{
    const QString shm = QStringLiteral("/dev/shm");
    // On a single device the file would go to the home trash, and the test would show nothing
    // about top-directory trashes.
    if (!QFileInfo(shm).isDir() || test::deviceOf(shm) == test::deviceOf(homeTrashFolder() + "/.."))
        GTEST_SKIP() << "no second file system";
    const QString topTrash = shm + "/.Trash-" + QString::number(::getuid());
    // Asked before the move, which may create this folder. A trash that was already there is kept
    // at the end, and just the two files of this test are taken out of it.
    const bool trashExisted = QFileInfo::exists(topTrash);
    QTemporaryDir other(shm + "/quiv-trash-XXXXXX");
    const QString file = other.filePath("pic.jpg");
    writeFile(file, "elsewhere");

    QString trashedAs;
    ASSERT_TRUE(moveToTrash(file, nullptr, &trashedAs));
    EXPECT_TRUE(trashedAs.startsWith(topTrash + "/files/"));
    const QString info = QString::fromUtf8(readFile(topTrash + "/info/" + QFileInfo(trashedAs).fileName() + ".trashinfo"));
    // A top-directory trash records the path relative to the top of its file system:
    // /dev/shm/quiv-trash-ab12cd/pic.jpg becomes quiv-trash-ab12cd/pic.jpg.
    EXPECT_TRUE(info.contains("\nPath=" + QFileInfo(other.path()).fileName() + "/pic.jpg\n")) << info.toStdString();

    QFile::remove(trashedAs);
    QFile::remove(topTrash + "/info/" + QFileInfo(trashedAs).fileName() + ".trashinfo");
    if (!trashExisted)
        QDir(topTrash).removeRecursively();
}

// Where a trash already holds something of the trashed file's name, that
// earlier entry survives byte for byte, on the home trash and on the trash of
// another file system alike.
enum class Leftover { None, TrashedFile, InfoFile };

// One combination to try; three leftovers on two kinds of file system make six.
struct TrashCase {
    Leftover leftover;
    bool otherFileSystem;
};

// A private tmpfs mounted inside a test folder, so a top-directory trash can
// be tried without touching any file system of the machine's.
class ScopedTmpfs {
public:
    explicit ScopedTmpfs(const QString& mountPoint) : mountPoint_(QFile::encodeName(mountPoint))
    {
        // The mount point has to exist before mount is called.
        QDir().mkpath(mountPoint);
        // Without root the mount is not attempted. In that case, as after a failed mount, mounted_
        // is false and the destructor unmounts nothing.
        mounted_ = test::runningAsRoot()
                   && ::mount("quiv-test", mountPoint_.constData(), "tmpfs", 0, "size=4m,mode=0755") == 0;
    }
    ~ScopedTmpfs()
    {
        // MNT_DETACH takes the mount out of the tree even while something still uses it, so the
        // folder around it can be deleted.
        if (mounted_)
            ::umount2(mountPoint_.constData(), MNT_DETACH);
    }
    // A copy would unmount the same place a second time.
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    bool mounted() const { return mounted_; }

private:
    QByteArray mountPoint_;
    bool mounted_ = false;
};

TEST_F(TrashTest, WhatATrashHeldBeforeSurvivesTrashingAFileOfTheSameName)
{
    for (const TrashCase c : {TrashCase{Leftover::None, false}, TrashCase{Leftover::TrashedFile, false},
                              TrashCase{Leftover::InfoFile, false}, TrashCase{Leftover::None, true},
                              TrashCase{Leftover::TrashedFile, true}, TrashCase{Leftover::InfoFile, true}}) {
        SCOPED_TRACE(testing::Message() << "leftover " << static_cast<int>(c.leftover) << ", other file system "
                                        << c.otherFileSystem);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QRegularExpression("^[A-Za-z0-9_./-]+$").match(folder.path()).hasMatch()) << folder.path().toStdString();
        // Declared after folder and therefore destroyed before it, so the tmpfs is unmounted by
        // the time the temporary folder is deleted.
        std::optional<ScopedTmpfs> mount;
        QString pictures = folder.filePath("pictures");
        QString trash = homeTrashFolder();
        // The home trash records absolute paths; on the other file system the picture lies at the
        // top, so its bare name is expected.
        QString recordedPath = pictures + "/my%20pic.jpg";
        if (c.otherFileSystem) {
            mount.emplace(folder.filePath("card"));
            if (!mount->mounted())
                continue;
            pictures = folder.filePath("card");
            trash = pictures + "/.Trash-" + QString::number(::getuid());
            recordedPath = "my%20pic.jpg";
        }
        // The fixture clears the trash once per test, not once per round of this loop, and it has
        // to happen before the leftover is written.
        QDir(homeTrashFolder()).removeRecursively();
        const QString file = pictures + "/my pic.jpg";
        writeFile(file, "the picture being trashed");
        if (c.leftover == Leftover::TrashedFile)
            writeFile(trash + "/files/my pic.jpg", "a picture trashed earlier, its info lost");
        if (c.leftover == Leftover::InfoFile)
            writeFile(trash + "/info/my pic.jpg.trashinfo", "[Trash Info]\nPath=/elsewhere/my%20pic.jpg\n");
        // Taken after the leftover is in place and before the move, so it holds exactly what has
        // to survive.
        const auto before = test::folderSnapshot(trash);

        QString trashedAs;
        QString error;
        ASSERT_TRUE(moveToTrash(file, &error, &trashedAs)) << error.toStdString();

        EXPECT_FALSE(QFileInfo::exists(file));
        const QString name = QFileInfo(trashedAs).fileName();
        EXPECT_EQ(QFileInfo(trashedAs).path(), trash + "/files");
        // Compares two truth values: the plain name is kept exactly when nothing was left over.
        // Either half of an earlier entry, the file or its record, is enough to make the name
        // taken.
        EXPECT_EQ(name == "my pic.jpg", c.leftover == Leftover::None) << name.toStdString();
        EXPECT_EQ(readFile(trashedAs), "the picture being trashed");
        const QString info = QString::fromUtf8(readFile(trash + "/info/" + name + ".trashinfo"));
        EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=" + recordedPath + "\nDeletionDate=")) << info.toStdString();
        auto after = test::folderSnapshot(trash);
        after.remove("files/" + name);
        after.remove("info/" + name + ".trashinfo");
        // The two folders themselves are left out on both sides, because the move may create them:
        // with just an info file left over, there was no files folder before.
        after.remove("files");
        after.remove("info");
        auto expected = before;
        expected.remove("files");
        expected.remove("info");
        EXPECT_EQ(after, expected);
    }
}

} // namespace
} // namespace quiv
