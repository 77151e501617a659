/*
 * Exercises copyFile, copyFolder, moveEntry and removeEntry on real files below a temporary
 * folder. Tests build a small tree, make the call, and then compare the returned flag and the
 * error text with what is left on disk, so that a stray temporary file or a changed source counts
 * as a failure. Moves between file systems are staged by a ScopedMoveCalls object that has to stay
 * alive during the call, with one test using /dev/shm as a real second file system. The last test
 * runs a table that crosses copy and move with collision mode, file system and kind of target.
 */
#include "platform/FileCopy.h"

#include "common/FileSystemSupport.h"
#include "common/FolderSnapshot.h"
#include "common/MoveStaging.h"
#include "common/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quiv {
namespace {

using test::acrossFileSystems;
using test::readFile;
using test::writeFile;

// gtest constructs a new fixture for each test, so each starts in an empty folder of its own, and
// QTemporaryDir deletes that folder when the test ends.
class FileCopyTest : public ::testing::Test {
protected:
    // Only joins the name to the folder and does not tidy the result. Parts such as "L/../A2"
    // reach the tested functions as written, which the link tests depend on.
    QString path(const QString& name) const { return dir.filePath(name); }
    // Hidden and system entries are listed too, so that a leftover dot file, a pipe or a dangling
    // link shows up. Sorting by name lets the result be compared with a literal list. Without an
    // argument it lists the test folder itself, one level deep.
    QStringList entries(const QString& folder = {}) const
    {
        return QDir(folder.isEmpty() ? dir.path() : folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    // Whole seconds and well in the past: a target stamped with the time of the copy could not
    // match it by chance.
    const QDateTime lastYear = QDateTime(QDate(2023, 5, 17), QTime(9, 30, 12));
};

TEST_F(FileCopyTest, CopyKeepsContentsModificationTimeAndPermissionsAndLeavesNoTemporaryFile)
{
    writeFile(path("a.jpg"), "picture");
    ASSERT_TRUE(test::setModificationTime(path("a.jpg"), lastYear));
    // Owner read and write plus group read is 0400 + 0200 + 0040 = 0640, the value expected below.
    // A new file under the common umask 022 would get 0644, so a copy that ignored the source's
    // permissions would be noticed.
    QFile::setPermissions(path("a.jpg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

    QString error;
    ASSERT_TRUE(copyFile(path("a.jpg"), path("b.jpg"), Collision::Refuse, &error)) << error.toStdString();
    EXPECT_EQ(readFile(path("b.jpg")), "picture");
    EXPECT_EQ(test::modificationTime(path("b.jpg")), lastYear);
    EXPECT_EQ(test::permissionsOf(path("b.jpg")), 0640u);
    // The exact list also proves that the source is still there and that no temporary name, hidden
    // or not, remains.
    EXPECT_EQ(entries(), (QStringList{"a.jpg", "b.jpg"}));
}

TEST_F(FileCopyTest, CollisionDecidesWhetherAnExistingTargetIsReplaced)
{
    writeFile(path("a.jpg"), "new");
    writeFile(path("b.jpg"), "old");
    // The refused call comes first, so the old contents have to survive it before the same pair is
    // tried again with Replace.
    EXPECT_FALSE(copyFile(path("a.jpg"), path("b.jpg"), Collision::Refuse));
    EXPECT_EQ(readFile(path("b.jpg")), "old");
    EXPECT_TRUE(copyFile(path("a.jpg"), path("b.jpg"), Collision::Replace));
    EXPECT_EQ(readFile(path("b.jpg")), "new");
}

// Replacing a file by itself could destroy its only contents. The four spellings cover a "." part,
// a detour through the parent folder, a symbolic link and a hard link. The hard link has a real
// path of its own, so comparing resolved paths would not reveal that both names mean one file.
TEST_F(FileCopyTest, CopyOrMoveOntoTheSameFileIsRefusedWhateverThePathText)
{
    writeFile(path("a.jpg"), "only copy");
    ASSERT_TRUE(test::makeSymlink(path("a.jpg"), path("link.jpg")));
    ASSERT_TRUE(test::makeHardLink(path("a.jpg"), path("hard.jpg")));
    const QStringList sameFile = {dir.path() + "/./a.jpg",
                                  dir.path() + "/../" + QFileInfo(dir.path()).fileName() + "/a.jpg",
                                  path("link.jpg"), path("hard.jpg")};
    for (const QString& other : sameFile) {
        QString error;
        EXPECT_FALSE(copyFile(path("a.jpg"), other, Collision::Replace, &error)) << other.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(moveEntry(path("a.jpg"), other, Collision::Replace)) << other.toStdString();
        // Checked after each spelling, because a single call that truncated or removed the file
        // would make the later rounds meaningless.
        EXPECT_EQ(readFile(path("a.jpg")), "only copy");
    }
}

TEST_F(FileCopyTest, ASourceThatIsNoRegularFileIsRefusedWithoutBlocking)
{
    // Opening a pipe for reading normally waits until a writer appears. None does here, so a copy
    // that simply opened its source would hang the test instead of failing it.
    ASSERT_TRUE(test::makeFifo(path("pipe.jpg")));
    EXPECT_FALSE(copyFile(path("pipe.jpg"), path("b.jpg"), Collision::Replace));
    QDir().mkdir(path("folder"));
    EXPECT_FALSE(copyFile(path("folder"), path("b.jpg"), Collision::Replace));
    EXPECT_FALSE(QFileInfo::exists(path("b.jpg")));
}

// Two failures are provoked, one on each side: a source that does not exist, and a target that is
// a folder. Replace is passed both times, so the refusals do not come from the collision mode.
TEST_F(FileCopyTest, AFailedCopyLeavesTheOldTargetAndNoTemporaryFile)
{
    writeFile(path("b.jpg"), "old");
    EXPECT_FALSE(copyFile(path("missing.jpg"), path("b.jpg"), Collision::Replace));
    QDir().mkdir(path("target-is-folder"));
    writeFile(path("a.jpg"), "new");
    EXPECT_FALSE(copyFile(path("a.jpg"), path("target-is-folder"), Collision::Replace));
    EXPECT_EQ(readFile(path("b.jpg")), "old");
    EXPECT_EQ(entries(), (QStringList{"a.jpg", "b.jpg", "target-is-folder"}));
    // The file must not be dropped inside the folder either, as the cp command would do with such
    // a target.
    EXPECT_TRUE(entries(path("target-is-folder")).isEmpty());
}

// The steps build on each other: the refused move must leave a.jpg in place for the next one,
// which turns it into c.jpg, and that in turn replaces b.jpg. At the end b.jpg holds "a".
TEST_F(FileCopyTest, MoveRenamesAndRefusesToReplaceUnlessAsked)
{
    writeFile(path("a.jpg"), "a");
    writeFile(path("b.jpg"), "b");
    ASSERT_TRUE(test::setModificationTime(path("a.jpg"), lastYear));
    EXPECT_FALSE(moveEntry(path("a.jpg"), path("b.jpg"), Collision::Refuse));
    EXPECT_EQ(readFile(path("b.jpg")), "b");
    ASSERT_TRUE(moveEntry(path("a.jpg"), path("c.jpg"), Collision::Refuse));
    EXPECT_FALSE(QFileInfo::exists(path("a.jpg")));
    EXPECT_EQ(test::modificationTime(path("c.jpg")), lastYear);
    ASSERT_TRUE(moveEntry(path("c.jpg"), path("b.jpg"), Collision::Replace));
    EXPECT_EQ(readFile(path("b.jpg")), "a");
}

TEST_F(FileCopyTest, MoveToAnotherFileSystemCopiesThenRemovesTheSource)
{
    const QString shm = QStringLiteral("/dev/shm");
    // The test needs two different devices. When the temporary folder itself lies on the device of
    // /dev/shm, or that folder is missing, a move would be a plain rename and prove nothing, so
    // the test is skipped.
    if (!QFileInfo(shm).isDir() || test::deviceOf(shm) == test::deviceOf(dir.path()))
        GTEST_SKIP() << "no second file system to move to";
    // QTemporaryDir replaces the X characters with random ones and removes the folder afterwards,
    // so parallel runs do not collide and the shared memory folder is not left filled.
    QTemporaryDir other(shm + "/quiv-move-XXXXXX");
    ASSERT_TRUE(other.isValid());
    writeFile(path("a.jpg"), "travels");
    ASSERT_TRUE(test::setModificationTime(path("a.jpg"), lastYear));
    // The file lies two folders deep, so moving "tree" has to carry nested folders across and then
    // remove them all from the source side.
    writeFile(path("tree/inner/b.jpg"), "deep");

    QString error;
    ASSERT_TRUE(moveEntry(path("a.jpg"), other.filePath("a.jpg"), Collision::Refuse, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("a.jpg")));
    EXPECT_EQ(readFile(other.filePath("a.jpg")), "travels");
    EXPECT_EQ(test::modificationTime(other.filePath("a.jpg")), lastYear);

    ASSERT_TRUE(moveEntry(path("tree"), other.filePath("tree"), Collision::Refuse, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("tree")));
    EXPECT_EQ(readFile(other.filePath("tree/inner/b.jpg")), "deep");
}

// Without a rename between file systems a move is a copy followed by a removal, and the removal
// can fail after the copy has worked. The old target then has to be still there or back again, and
// with no old target the new copy must be gone.
TEST_F(FileCopyTest, AMoveAcrossFileSystemsKeepsTheOldTargetUntilTheSourceIsGone)
{
    // One round: whether the staged calls let the source be removed, whether a target exists
    // beforehand, and whether the move is expected to succeed.
    struct Case {
        bool sourceRemovable;
        bool targetExists;
        bool moved;
    };
    for (const Case& c : {Case{false, true, false}, Case{false, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "removable " << c.sourceRemovable << ", target " << c.targetExists);
        // Empties the folder between rounds. removeRecursively deletes the folder itself as well,
        // so it has to be made again before files are written into it.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        writeFile(path("from/pic.jpg"), "new");
        if (c.targetExists)
            writeFile(path("pic.jpg"), "old");
        // Created after the files are in place and destroyed at the end of the round, so the
        // staging covers this round's move and not the next round's preparation.
        const ScopedMoveCalls staged(acrossFileSystems(c.sourceRemovable));

        QString error;
        EXPECT_EQ(moveEntry(path("from/pic.jpg"), path("pic.jpg"), Collision::Replace, &error), c.moved);
        // The error text has to agree with the result: empty after success, filled after failure.
        EXPECT_EQ(error.isEmpty(), c.moved);
        EXPECT_EQ(QFileInfo::exists(path("from/pic.jpg")), !c.moved);
        // With an unremovable source and no earlier target there is no pic.jpg to read; the list
        // below then expects "from" alone.
        if (c.moved || c.targetExists) {
            EXPECT_EQ(readFile(path("pic.jpg")), c.moved ? "new" : "old");
        }
        EXPECT_EQ(entries(), c.moved || c.targetExists ? (QStringList{"from", "pic.jpg"}) : QStringList{"from"});
    }
}

// Replace lets a folder take the place of an empty folder, but not of one that holds something.
// The refused call must leave both albums untouched, since the second half moves the same source
// again.
TEST_F(FileCopyTest, AFolderMovedAcrossFileSystemsNeverReplacesWhatAnotherFolderHolds)
{
    writeFile(path("from/album/pic.jpg"), "new");
    writeFile(path("to/album/pic.jpg"), "old");
    QDir().mkpath(path("to/empty"));
    const ScopedMoveCalls staged(acrossFileSystems(true));

    QString error;
    EXPECT_FALSE(moveEntry(path("from/album"), path("to/album"), Collision::Replace, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(path("to/album/pic.jpg")), "old");
    EXPECT_EQ(readFile(path("from/album/pic.jpg")), "new");

    ASSERT_TRUE(moveEntry(path("from/album"), path("to/empty"), Collision::Replace, &error)) << error.toStdString();
    EXPECT_EQ(readFile(path("to/empty/pic.jpg")), "new");
    EXPECT_FALSE(QFileInfo::exists(path("from/album")));
}

// Four kinds of entry are put into the source: files, a subfolder, a relative link and a pipe. The
// pipe is left out of the copy without making the copy fail, which is why the expected list has
// three names.
TEST_F(FileCopyTest, CopyFolderCopiesTheTreeWithLinksAsLinksAndRefusesToCopyIntoItself)
{
    writeFile(path("src/a.jpg"), "a");
    writeFile(path("src/sub/b.jpg"), "b");
    ASSERT_TRUE(test::makeSymlink("sub/b.jpg", path("src/link.jpg")));
    ASSERT_TRUE(test::makeFifo(path("src/pipe")));

    QString error;
    ASSERT_TRUE(copyFolder(path("src"), path("dst"), Collision::Refuse, &error)) << error.toStdString();
    EXPECT_EQ(entries(path("dst")), (QStringList{"a.jpg", "link.jpg", "sub"}));
    EXPECT_EQ(readFile(path("dst/sub/b.jpg")), "b");
    // The link's relative text "sub/b.jpg" is kept, so inside the copy it leads to the copy's own
    // b.jpg. A link rewritten to an absolute path would still point into src.
    EXPECT_EQ(QFileInfo(path("dst/link.jpg")).symLinkTarget(), path("dst/sub/b.jpg"));

    // The target lies below the source, so a copy that listed folders while writing could keep
    // finding its own output.
    EXPECT_FALSE(copyFolder(path("src"), path("src/sub/copy"), Collision::Refuse));
    EXPECT_FALSE(QFileInfo::exists(path("src/sub/copy")));
}

// A link that leads into the folder is followed to where it really points
// before anything is written: copying A into L -> A/sub would otherwise
// copy the folder into itself until the path got too long.
TEST_F(FileCopyTest, AFolderIsNeverCopiedOrMovedIntoItselfThroughALink)
{
    writeFile(path("A/sub/pic.jpg"), "pic");
    ASSERT_TRUE(test::makeSymlink(path("A/sub"), path("L")));
    ASSERT_TRUE(test::makeSymlink("../A", path("A/sub/up")));
    const auto before = test::folderSnapshot(dir.path());
    const QString refusal = "A folder cannot be moved or copied into itself or into a folder inside it.";
    // L leads to A/sub, so "L/A" is really A/sub/A, and "L/deeper/A" has a parent folder that does
    // not exist yet. "L/../A2" is the trap: shortened as text it is A2 beside the folder, but the
    // system follows L first and arrives at A/A2, inside it.
    const char* const targets[] = {"L/A", "L/deeper/A", "A/sub/up/sub/A", "L/../A2"};
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        QString error;
        EXPECT_FALSE(copyFolder(path("A"), path(target), Collision::Refuse, &error));
        EXPECT_EQ(error, refusal);
        EXPECT_FALSE(moveEntry(path("A"), path(target), Collision::Refuse, &error));
        EXPECT_EQ(error, refusal);
        // The third attempt has the move calls staged as for two file systems, where a move has to
        // copy. The refusal must be the same there and must come before anything is written.
        const ScopedMoveCalls staged(acrossFileSystems(true));
        EXPECT_FALSE(moveEntry(path("A"), path(target), Collision::Refuse, &error));
        EXPECT_EQ(error, refusal);
        EXPECT_EQ(test::folderSnapshot(dir.path()), before);
    }
    // Beside the folder, not in it, even when the words go through the link.
    QString error;
    // The reverse of the trap above: L is A/sub, the first ".." gives A, the second the test
    // folder, so the target is "copy" beside A. Judged by its text alone, the path would lead out
    // of the test folder.
    ASSERT_TRUE(copyFolder(path("A/sub"), path("L/../../copy"), Collision::Refuse, &error)) << error.toStdString();
    EXPECT_EQ(readFile(path("copy/pic.jpg")), "pic");
}

// A copy that cannot finish takes back what it made, and only that: the
// entries the target held before stay byte for byte, and a second try is not
// refused for a half copy left in the way.
TEST_F(FileCopyTest, AFolderCopyThatFailsHalfWayRemovesWhatItMadeAndNothingElse)
{
    writeFile(path("src/a.jpg"), "small a");
    writeFile(path("src/sub/b.jpg"), "small b");
    writeFile(path("src/sub/deeper/c.jpg"), "small c");
    // Only this file, 256 KiB, exceeds the 64 KiB limit set below. The small files around it at
    // several depths fit, so there can be finished entries to take back when it fails.
    writeFile(path("src/sub/big.jpg"), QByteArray(256 * 1024, 'x'));
    writeFile(path("src/z.jpg"), "small z");
    ASSERT_TRUE(test::makeSymlink("a.jpg", path("src/link.jpg")));
    writeFile(path("merged/own.jpg"), "was there before");
    // Gives the target a "sub" folder of its own that the copy has to merge into. Cleaning up must
    // then delete the new entries inside it, but neither the folder nor this file.
    writeFile(path("merged/sub/own.jpg"), "was there before too");
    const auto mergedBefore = test::folderSnapshot(path("merged"));
    const auto sourceBefore = test::folderSnapshot(path("src"));

    struct Case {
        const char* target;
        Collision collision;
    };
    for (const Case& c : {Case{"fresh", Collision::Refuse}, Case{"merged", Collision::Replace}}) {
        SCOPED_TRACE(c.target);
        const auto targetBefore = test::folderSnapshot(path(c.target));
        QString error;
        {
            // The limit applies to the whole process, so it is confined to this block and lifted
            // before the snapshots and checks that follow.
            const test::ScopedFileSizeLimit full(64 * 1024);
            EXPECT_FALSE(copyFolder(path("src"), path(c.target), c.collision, &error));
        }
        EXPECT_TRUE(error.startsWith("The destination cannot be written: ")) << error.toStdString();
        EXPECT_TRUE(error.endsWith(" What had been copied so far was removed.")) << error.toStdString();
        EXPECT_EQ(test::folderSnapshot(path(c.target)), targetBefore);
        EXPECT_EQ(test::folderSnapshot(path("src")), sourceBefore);
    }
    // Asked separately, since comparing snapshots need not tell a missing folder from an empty
    // one.
    EXPECT_FALSE(QFileInfo::exists(path("fresh")));
    EXPECT_EQ(test::folderSnapshot(path("merged")), mergedBefore);

    QString error;
    // Refuse is used on purpose: this call succeeds only if the failed attempt left no "fresh"
    // behind.
    ASSERT_TRUE(copyFolder(path("src"), path("fresh"), Collision::Refuse, &error)) << error.toStdString();
    EXPECT_EQ(test::folderSnapshot(path("fresh")), sourceBefore);
}

// The reason names the side whose system call failed.
TEST_F(FileCopyTest, AFailedMoveSaysWhichSideFailed)
{
    writeFile(path("from/pic.jpg"), "picture");
    writeFile(path("from/big.jpg"), QByteArray(256 * 1024, 'b'));
    QDir().mkpath(path("to"));
    // Stays in force for all three moves. With false the source cannot be removed, which the first
    // move reports as its reason.
    const ScopedMoveCalls staged(acrossFileSystems(false));
    QString error;
    EXPECT_FALSE(moveEntry(path("from/pic.jpg"), path("to/pic.jpg"), Collision::Refuse, &error));
    EXPECT_EQ(error, "The source cannot be removed from its folder: Permission denied.");
    {
        const test::ScopedFileSizeLimit full(64 * 1024);
        // The copy runs into the size limit before any removal matters, so the destination is
        // named although this source could not have been removed either.
        EXPECT_FALSE(moveEntry(path("from/big.jpg"), path("to/big.jpg"), Collision::Refuse, &error));
    }
    EXPECT_EQ(error, "The destination cannot be written: File too large.");
    EXPECT_FALSE(moveEntry(path("from/missing.jpg"), path("to/missing.jpg"), Collision::Refuse, &error));
    EXPECT_EQ(error, "The source cannot be read: No such file or directory.");
    // The first move failed only when its source was to be removed, so this also shows that the
    // copy already made was taken away again.
    EXPECT_EQ(entries(path("to")), QStringList{});
    EXPECT_EQ(readFile(path("from/pic.jpg")), "picture");
}

// The link inside the tree points to a folder outside it. Removal has to delete the link itself;
// descending through it would delete keep.jpg. The second call shows that removing something that
// does not exist reports failure.
TEST_F(FileCopyTest, RemoveEntryRemovesATreeButNeverFollowsALinkOutOfIt)
{
    writeFile(path("outside/keep.jpg"), "keep");
    writeFile(path("tree/sub/a.jpg"), "a");
    ASSERT_TRUE(test::makeSymlink(path("outside"), path("tree/sub/out")));
    ASSERT_TRUE(removeEntry(path("tree")));
    EXPECT_FALSE(QFileInfo::exists(path("tree")));
    EXPECT_EQ(readFile(path("outside/keep.jpg")), "keep");
    EXPECT_FALSE(removeEntry(path("tree")));
}

// Every road of a copy or a move onto every kind of target: what is refused
// leaves the folder byte for byte as it was, and what is done leaves exactly
// the source's bytes under the target's name (and, for a move, no source),
// never a hidden temporary copy or a lost file.
enum class Road { Copy, Move };
// The values serve as indices into the word list in describe, so both have to keep the same order.
enum class TargetKind { Missing, File, Folder, DanglingLink };

struct SafetyCase {
    Road road;
    Collision collision;
    bool acrossFileSystems;
    TargetKind target;
    // The expected result of the call, and with it whether the error text has to be empty.
    bool done;
};

// Names the case in failure messages, for example "move replace across file systems onto a
// dangling link target". A new TargetKind needs its word at the matching position, or the lookup
// reads the wrong entry or runs past the list.
std::string describe(const SafetyCase& c)
{
    const char* kinds[] = {"missing", "file", "folder", "dangling link"};
    return std::string(c.road == Road::Copy ? "copy" : "move") + (c.collision == Collision::Replace ? " replace" : " refuse")
           + (c.acrossFileSystems ? " across file systems" : " on one file system") + " onto a "
           + kinds[static_cast<int>(c.target)] + " target";
}

// Writes the digest as 40 lowercase hex digits, the form in which folderSnapshot records a file's
// contents, so that the two can be compared directly.
QString sha1Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

TEST_F(FileCopyTest, EveryCopyAndMoveRoadKeepsTheSourceAndTheOldTargetUnlessTheyAreMeantToGo)
{
    // Two roads, two file system settings and eight rows make 32 cases. The expected result
    // depends only on the collision mode and the target, so road and file system must make no
    // difference.
    std::vector<SafetyCase> cases;
    for (const Road road : {Road::Copy, Road::Move})
        for (const bool across : {false, true}) {
            cases.push_back({road, Collision::Refuse, across, TargetKind::Missing, true});
            cases.push_back({road, Collision::Refuse, across, TargetKind::File, false});
            cases.push_back({road, Collision::Refuse, across, TargetKind::Folder, false});
            // A dangling link occupies the name, although a check that follows links would report
            // nothing there. Refuse must therefore turn it down.
            cases.push_back({road, Collision::Refuse, across, TargetKind::DanglingLink, false});
            cases.push_back({road, Collision::Replace, across, TargetKind::Missing, true});
            cases.push_back({road, Collision::Replace, across, TargetKind::File, true});
            cases.push_back({road, Collision::Replace, across, TargetKind::Folder, false});
            // The link itself is replaced. Writing through it would create nowhere.jpg, which the
            // expected snapshot does not contain.
            cases.push_back({road, Collision::Replace, across, TargetKind::DanglingLink, true});
        }

    const QByteArray sourceBytes("the only copy of this picture");
    for (const SafetyCase& c : cases) {
        SCOPED_TRACE(describe(c));
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString source = folder.filePath("from/pic.jpg");
        const QString target = folder.filePath("to/pic.jpg");
        writeFile(source, sourceBytes);
        QDir().mkpath(folder.filePath("to"));
        if (c.target == TargetKind::File)
            writeFile(target, "an older picture of that name");
        if (c.target == TargetKind::Folder)
            writeFile(target + "/inside.jpg", "a picture in a folder of that name");
        if (c.target == TargetKind::DanglingLink) {
            ASSERT_TRUE(test::makeSymlink("nowhere.jpg", target));
        }
        // Taken once the source and target are set up and before the call, so it is the exact
        // state a refused case must return to.
        const auto before = test::folderSnapshot(folder.path());

        // Optional because only half of the cases need staging. It is destroyed at the end of each
        // round, so a following case on one file system uses the ordinary calls again.
        std::optional<ScopedMoveCalls> staged;
        if (c.acrossFileSystems)
            staged.emplace(acrossFileSystems(true));
        QString error;
        const bool done = c.road == Road::Copy ? copyFile(source, target, c.collision, &error)
                                               : moveEntry(source, target, c.collision, &error);

        EXPECT_EQ(done, c.done) << error.toStdString();
        EXPECT_EQ(error.isEmpty(), c.done);
        // The expectation is the earlier state with just the permitted changes applied, so any
        // additional, missing or altered entry makes the comparison fail.
        auto expected = before;
        if (c.done) {
            expected.remove("to/pic.jpg/inside.jpg");
            // Adds the entry when the target was missing and overwrites it when an old file or
            // link was there.
            expected["to/pic.jpg"] = sha1Of(sourceBytes);
            if (c.road == Road::Move)
                expected.remove("from/pic.jpg");
        }
        EXPECT_EQ(test::folderSnapshot(folder.path()), expected);
    }
}

} // namespace
} // namespace quiv
