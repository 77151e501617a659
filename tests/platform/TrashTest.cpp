/*
 * Moves real files and folders to the trash and checks both halves of each entry: the content
 * under files/ and the matching .trashinfo under info/, which records where it came from. The
 * fixture empties the home trash before each test, so the tests can count on free names and an
 * empty info folder. The last test uses a second file system, where the trash lies at the top of
 * that file system instead of in the home trash.
 */
#include "platform/Trash.h"

#include "common/FileSystemSupport.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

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
        // The check has to come before the removal: a failed ASSERT returns from SetUp, and the
        // recursive delete is then not reached.
        ASSERT_TRUE(homeTrashFolder().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
        QDir(homeTrashFolder()).removeRecursively();
    }

    // `name` is the entry's name inside the trash, which differs from the original file name when
    // that was already taken.
    static QString infoText(const QString& name)
    {
        return QString::fromUtf8(readFile(homeTrashFolder() + "/info/" + name + ".trashinfo"));
    }

    QTemporaryDir dir;
};

TEST_F(TrashTest, AFileGoesToTheHomeTrashWithItsTrashInfo)
{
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
    EXPECT_EQ(lines[1], "Path=" + QString::fromLatin1(QFile::encodeName(file).toPercentEncoding("/")));
    // The semicolon becomes %3B, each blank %20 and the percent sign %25, while the slashes of the
    // path stay as they are.
    EXPECT_TRUE(lines[1].contains("%3B%20beach%20100%25.jpg"));
    // mid(5) drops "Path="; below, mid(13) drops "DeletionDate=".
    EXPECT_EQ(QUrl::fromPercentEncoding(lines[1].mid(5).toLatin1()), file);
    ASSERT_TRUE(lines[2].startsWith("DeletionDate="));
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
    // The info file follows the new name in the trash, while its Path still gives the original
    // one.
    EXPECT_TRUE(infoText(QFileInfo(second).fileName()).contains("/b/pic.jpg"));

    QString folder;
    // The folder is empty by now, as its picture was trashed above.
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
    if (!QFileInfo(shm).isDir() || test::deviceOf(shm) == test::deviceOf(homeTrashFolder() + "/.."))
        GTEST_SKIP() << "no second file system";
    const QString topTrash = shm + "/.Trash-" + QString::number(::getuid());
    // This trash folder is not private to the test, so it is deleted at the end only if it was
    // absent before. Otherwise just the test's own entry is removed.
    const bool trashExisted = QFileInfo::exists(topTrash);
    QTemporaryDir other(shm + "/quiv-trash-XXXXXX");
    const QString file = other.filePath("pic.jpg");
    writeFile(file, "elsewhere");

    QString trashedAs;
    ASSERT_TRUE(moveToTrash(file, nullptr, &trashedAs));
    EXPECT_TRUE(trashedAs.startsWith(topTrash + "/files/"));
    const QString info = QString::fromUtf8(readFile(topTrash + "/info/" + QFileInfo(trashedAs).fileName() + ".trashinfo"));
    // In a top directory trash the path is relative to that directory, such as
    // quiv-trash-XXXXXX/pic.jpg without /dev/shm in front. The newlines on both sides make sure
    // that the whole line is compared.
    EXPECT_TRUE(info.contains("\nPath=" + QFileInfo(other.path()).fileName() + "/pic.jpg\n")) << info.toStdString();

    QFile::remove(trashedAs);
    QFile::remove(topTrash + "/info/" + QFileInfo(trashedAs).fileName() + ".trashinfo");
    if (!trashExisted)
        QDir(topTrash).removeRecursively();
}

} // namespace
} // namespace quiv
