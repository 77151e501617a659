// Names that are not UTF-8 reach their own file through every platform call:
// folder listings, reading, renaming, the Trash, addresses for other programs
// and drags, and the calls that cannot carry such a name refuse it.

#include "platform/SystemPath.h"

#include "common/ByteNames.h"
#include "platform/DirectoryEntries.h"
#include "platform/FileCopy.h"
#include "platform/FileDragDrop.h"
#include "platform/Launch.h"
#include "platform/SaveWhole.h"
#include "platform/Trash.h"

#include <QDir>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace quiv {
namespace {

using test::entryNames;
using test::readAt;
using test::writeAt;

// x\xe9.jpg (Latin-1 "xé.jpg") and x\xef\xbf\xbd.jpg (the valid UTF-8 "x�.jpg"):
// decoding the first as UTF-8 with replacement gives the second.
const QByteArray kLatin1 = "x\xe9.jpg";
const QByteArray kReplacement = "x\xef\xbf\xbd.jpg";
// The byte E8 opens a three-byte UTF-8 sequence that the following dot breaks off. Unlike kLatin1,
// this name has no sibling in the folder that a lossy decoding would hit, so a lossy lookup finds
// nothing at all.
const QByteArray kLone = "caf\xe8.jpg";

// Gives each test its own folder with the three files. Each file's content repeats its name, so a
// call that reached the wrong one shows in what is read back.
class SystemPathTest : public ::testing::Test {
protected:
    QTemporaryDir root;

    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const QByteArray& name : {kLatin1, kReplacement, kLone})
            ASSERT_TRUE(writeAt(at(name), "content of " + name));
    }

    // Runs before the destructor of root and removes by bytes, because Qt's own classes do not
    // reach two of these names. The home trash is cleared the same way, since a test may have
    // moved such a file there.
    void TearDown() override
    {
        test::removeTreeAt(folder());
        test::removeTreeAt(test::bytesOf(homeTrashFolder()));
    }

    QByteArray folder() const { return test::bytesOf(root.path()); }
    QByteArray at(const QByteArray& name) const { return folder() + '/' + name; }

    // The listed path of the entry with these bytes, as the viewer holds it.
    QString listed(const QByteArray& name) const
    {
        // An unreadable folder counts as an empty list here and so ends in the failure below. That
        // failure does not stop the test: the caller goes on with an empty path.
        const auto entries = readDirectory(root.path());
        for (const DirectoryEntry& entry : entries.value_or(std::vector<DirectoryEntry>{})) {
            // The comparison is made on the bytes given back, not on the text, so the two
            // look-alike names cannot be confused.
            if (systemPath(entry.name) == name)
                return root.path() + u'/' + entry.name;
        }
        ADD_FAILURE() << "not listed: " << name.toHex().constData();
        return {};
    }
};

TEST_F(SystemPathTest, ThePairAndTheLoneByteListAsThreeNamesEachGivingBackItsBytes)
{
    const auto entries = readDirectory(root.path());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    // Sets drop duplicates, so two files listed under one text or one byte name would leave fewer
    // than three members.
    std::set<QByteArray> names;
    std::set<QString> texts;
    for (const DirectoryEntry& entry : *entries) {
        names.insert(systemPath(entry.name));
        texts.insert(entry.name);
    }
    EXPECT_EQ(names, (std::set<QByteArray>{kLatin1, kReplacement, kLone}));
    EXPECT_EQ(texts.size(), 3u) << "two names that differ in bytes are two texts";
    EXPECT_EQ(pathFromSystem(kReplacement), QStringLiteral("x\uFFFD.jpg"));
    // A byte that is not valid UTF-8 becomes a lone low surrogate, 0xDC00 plus the byte: 0xDC00 +
    // 0xE9 = 0xDCE9. Valid UTF-8 never decodes to a lone surrogate, so the way back to the byte
    // stays unambiguous.
    EXPECT_EQ(pathFromSystem(kLatin1), QStringLiteral("x") + QChar(char16_t(0xDCE9)) + QStringLiteral(".jpg"));
}

TEST_F(SystemPathTest, OnlyNamesOfValidUtf8AreReachedByQtsOwnClasses)
{
    EXPECT_TRUE(qtReachesPath(listed(kReplacement)));
    EXPECT_FALSE(qtReachesPath(listed(kLatin1)));
    EXPECT_FALSE(qtReachesPath(listed(kLone)));
    // The first miss in list order is wanted: kReplacement is passed over, and kLone comes before
    // kLatin1.
    EXPECT_EQ(firstPathQtMisses({listed(kReplacement), listed(kLone), listed(kLatin1)}), listed(kLone));
    // For display the stray byte is spelled out as \xE9, while the valid four-byte character after
    // it stays as it is.
    EXPECT_EQ(displayedPath(pathFromSystem("/a/x\xe9 \xf0\x9f\x93\xb7.jpg")), QStringLiteral("/a/x\\xE9 \U0001F4F7.jpg"));
}

TEST_F(SystemPathTest, ReadingOpensTheListedFileItself)
{
    for (const QByteArray& name : {kLatin1, kReplacement, kLone}) {
        QFile file;
        ASSERT_TRUE(openForReading(file, listed(name))) << name.toHex().constData();
        EXPECT_EQ(file.readAll(), "content of " + name);
    }
    QFile missing;
    QString reason;
    EXPECT_FALSE(openForReading(missing, root.path() + QStringLiteral("/none.jpg"), &reason));
    EXPECT_EQ(reason, QStringLiteral("No such file or directory"));
}

TEST_F(SystemPathTest, RemovingAndRenamingActOnTheListedFileOnly)
{
    ASSERT_TRUE(renameInPlace(listed(kLone), root.path() + QStringLiteral("/cafe.jpg")));
    ASSERT_TRUE(removeFile(listed(kLatin1)));
    // Had the removal hit the other half of the pair, kLatin1 would still be listed here instead
    // of kReplacement.
    EXPECT_EQ(entryNames(folder()), (std::set<QByteArray>{kReplacement, "cafe.jpg"}));
    EXPECT_EQ(readAt(at("cafe.jpg")), "content of " + kLone);
    EXPECT_EQ(readAt(at(kReplacement)), "content of " + kReplacement);
}

TEST_F(SystemPathTest, TheTrashTakesTheListedFileAndRecordsItsOwnBytes)
{
    // An entry left from before would break the exact listing below, and one of the same name
    // would force a different name in the trash.
    QDir(homeTrashFolder()).removeRecursively();
    QString trashedAs;
    ASSERT_TRUE(moveToTrash(listed(kLatin1), nullptr, &trashedAs));
    EXPECT_EQ(entryNames(folder()), (std::set<QByteArray>{kReplacement, kLone}));
    const QByteArray trash = test::bytesOf(homeTrashFolder());
    EXPECT_EQ(entryNames(trash + "/files"), std::set<QByteArray>{kLatin1});
    EXPECT_EQ(readAt(trash + "/files/" + kLatin1), "content of " + kLatin1);
    const auto info = readAt(trash + "/info/" + kLatin1 + ".trashinfo");
    ASSERT_TRUE(info);
    // The raw byte E9 is recorded as %E9. A path that had passed through a lossy decoding would
    // read x%EF%BF%BD.jpg instead. The slash is exempt from the encoding.
    EXPECT_TRUE(info->contains("\nPath=" + folder().toPercentEncoding("/") + "/x%E9.jpg\n")) << info->constData();
}

TEST_F(SystemPathTest, AddressesAndDragsCarryTheBytesToOtherPrograms)
{
    const QUrl address = fileUrl(listed(kLatin1));
    EXPECT_EQ(address.toEncoded(), "file://" + folder().toPercentEncoding("/") + "/x%E9.jpg");
    EXPECT_EQ(pathOfFileUrl(address), listed(kLatin1));
    // For a name that is valid UTF-8 the address must equal the one Qt itself makes.
    EXPECT_EQ(fileUrl(listed(kReplacement)), QUrl::fromLocalFile(listed(kReplacement)));

    const std::unique_ptr<QMimeData> dragged(fileDragData({listed(kLatin1), listed(kReplacement)}));
    EXPECT_TRUE(dragged->data(QStringLiteral("text/uri-list")).contains("/x%E9.jpg\r\n"));
    EXPECT_TRUE(dragged->data(QStringLiteral("text/uri-list")).contains("/x%EF%BF%BD.jpg"));
    EXPECT_EQ(droppedLocalFiles(dragged.get()), QStringList({listed(kLatin1), listed(kReplacement)}));
}

TEST_F(SystemPathTest, CallsThatCannotCarryTheNameRefuseItAndTouchNoOtherFile)
{
    const QString latin1 = listed(kLatin1);
    QString error;
    // The program is rm so that a name passed on in altered form would do visible harm: the
    // replacement-character sibling would be gone from the listing below.
    EXPECT_FALSE(startProgram(QStringLiteral("/bin/rm"), {latin1}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("x\\xE9.jpg"))) << error.toStdString();
    // An exit status of a program that ran lies between 0 and 255, so -1 tells a refusal from an
    // rm that started and failed.
    EXPECT_EQ(runProgramAndWait(QStringLiteral("/bin/rm"), {latin1}), -1);
    EXPECT_FALSE(runProgramQuietly(QStringLiteral("/bin/rm"), {latin1}, 5000));
    EXPECT_FALSE(saveWhole(latin1, "overwritten"));
    EXPECT_EQ(entryNames(folder()), (std::set<QByteArray>{kLatin1, kReplacement, kLone}));
    for (const QByteArray& name : {kLatin1, kReplacement, kLone})
        EXPECT_EQ(readAt(at(name)), "content of " + name) << name.toHex().constData();
}

TEST(SystemPath, ArgumentsAndTheCurrentFolderKeepTheirBytes)
{
    QTemporaryDir root;
    const QByteArray odd = test::bytesOf(root.path()) + "/d\xe9";
    ASSERT_EQ(::mkdir(odd.constData(), 0700), 0);
    // The working folder belongs to the whole process, so it is remembered here and restored
    // before the result is checked and the odd folder removed.
    const QByteArray previous = test::bytesOf(QDir::currentPath());
    ASSERT_EQ(::chdir(odd.constData()), 0);
    const QString current = currentFolder();
    ASSERT_EQ(::chdir(previous.constData()), 0);
    EXPECT_EQ(systemPath(current), odd);

    // The entries of argv point to modifiable characters, so these are arrays rather than string
    // literals.
    char program[] = "quivview";
    char file[] = "/pics/x\xe9.jpg";
    char* argv[] = {program, file};
    const QStringList arguments = argumentsFromSystem(2, argv);
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(systemPath(arguments[1]), QByteArray("/pics/x\xe9.jpg"));
    // Removed by bytes before root's destructor runs, as in the fixture's TearDown.
    test::removeTreeAt(odd);
}

} // namespace
} // namespace quiv
