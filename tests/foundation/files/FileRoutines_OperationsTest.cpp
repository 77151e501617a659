/*
 * Exercises the file and folder helpers against real entries on disk: probing, dates, permissions,
 * copying, moving, deleting by mask, listing, creating folders and drive queries. Each test gets a
 * fresh temporary folder from the fixture and addresses entries by short names that the fixture
 * turns into full paths. Prompts are scripted, so a test can queue an answer beforehand and
 * afterwards read what was asked, or confirm that nothing was. Failure cases check the return
 * value and also what is left on disk, since a failed operation must not lose data or leave
 * half-made folders behind.
 */
#include "foundation/files/FileRoutines.h"

#include "common/FileSystemSupport.h"
#include "common/MoveStaging.h"
#include "common/TestSupport.h"
#include "platform/FileCopy.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

using test::readFile;

class FileRoutines : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    void touch(const QString& name, const QByteArray& bytes = "x") const { test::writeFile(path(name), bytes); }
    void mkdir(const QString& name) const { QDir(dir.path()).mkpath(name); }
    // Lists hidden and system entries too, in name order, so a leftover temporary file would show
    // up in a comparison. An empty name lists the fixture's own folder.
    QStringList entries(const QString& folder) const
    {
        return QDir(path(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name);
    }

    QTemporaryDir dir;
    // Captures prompts for the whole life of a test, so the list of asked prompts accumulates over
    // several calls within it.
    ScopedScriptedPrompts scripted;
};

TEST_F(FileRoutines, ExistenceProbes)
{
    touch("a.jpg");
    mkdir("sub");
    // A pipe exists under a picture-like name but is neither a file nor a folder, so both probes
    // must say no.
    ASSERT_TRUE(test::makeFifo(path("pipe.jpg")));
    ASSERT_TRUE(test::makeSymlink(path("a.jpg"), path("link.jpg")));
    // The target is never created. A link counts as what it points to, so link.jpg is a file and
    // this one is nothing.
    ASSERT_TRUE(test::makeSymlink(path("gone.jpg"), path("dangling.jpg")));
    const struct {
        const char* name;
        bool file;
        bool folder;
    } cases[] = {{"a.jpg", true, false},     {"sub", false, true},          {"pipe.jpg", false, false},
                 {"link.jpg", true, false},  {"dangling.jpg", false, false}, {"missing", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(FileExistsSafe(path(c.name)), c.file) << c.name;
        EXPECT_EQ(FolderExistsSafe(path(c.name)), c.folder) << c.name;
    }
    EXPECT_FALSE(FileExistsSafe(""));
    EXPECT_FALSE(FolderExistsSafe(""));
}

TEST_F(FileRoutines, FileDatesAndDetails)
{
    touch("a.jpg", "12345");
    const QDateTime written(QDate(2021, 3, 4), QTime(5, 6, 7, 800));
    ASSERT_TRUE(test::setModificationTime(path("a.jpg"), written));
    // The seconds come back even and without milliseconds: 5:06:07.800 reads as 5:06:06. An exact
    // comparison with the written time would fail.
    EXPECT_EQ(GetFileDateSafe(path("a.jpg")), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 6)));
    EXPECT_FALSE(GetFileDateSafe(path("missing")).isValid());

    std::int64_t size = -1;
    QDateTime created;
    QDateTime modified;
    ASSERT_TRUE(GetFileDetails(path("a.jpg"), size, created, modified));
    EXPECT_EQ(size, 5);
    // Unlike the date above, the details keep the odd second, so the comparison is on whole
    // seconds and drops just the milliseconds.
    EXPECT_EQ(modified.toSecsSinceEpoch(), written.toSecsSinceEpoch());
    EXPECT_TRUE(created.isValid());
    EXPECT_TRUE(GetFileDateSafe(path("a.jpg"), true).isValid());

    // The three variables still hold the results of the successful call, so this shows that a
    // failure resets them instead of leaving old values.
    EXPECT_FALSE(GetFileDetails(path("missing"), size, created, modified));
    EXPECT_EQ(size, 0);
    EXPECT_FALSE(created.isValid());
    EXPECT_FALSE(modified.isValid());
    // A zero file time stands for no date and must not turn into a real one.
    EXPECT_FALSE(FileTimeToLocalDateTime(0, 0).isValid());
}

TEST_F(FileRoutines, ReadOnlyFlag)
{
    touch("a.jpg");
    QFile::setPermissions(path("a.jpg"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_TRUE(IsReadOnlyFile(path("a.jpg")));
    EXPECT_TRUE(ClearReadOnly(path("a.jpg")));
    EXPECT_FALSE(IsReadOnlyFile(path("a.jpg")));
    // Only the owner's write bit is added: 0440 becomes 0640, and the group does not gain write
    // access.
    EXPECT_EQ(test::permissionsOf(path("a.jpg")), 0640u);
    // A missing file is not reported as read-only, yet clearing its flag still counts as a
    // failure.
    EXPECT_FALSE(IsReadOnlyFile(path("missing")));
    EXPECT_FALSE(ClearReadOnly(path("missing")));
}

TEST_F(FileRoutines, CopyAndMoveKeepTheDateAndRefuseTheSameFile)
{
    // The blanks and the semicolon check that the name is taken as one path and not split.
    touch("holiday; day 1.jpg", "sun");
    const QDateTime taken(QDate(2020, 8, 1), QTime(12, 0, 0));
    ASSERT_TRUE(test::setModificationTime(path("holiday; day 1.jpg"), taken));
    touch("old.jpg", "old");

    ASSERT_TRUE(CopyFileChecked(path("holiday; day 1.jpg"), path("old.jpg"), true));
    EXPECT_EQ(readFile(path("old.jpg")), "sun");
    EXPECT_EQ(test::modificationTime(path("old.jpg")), taken);
    // The same file spelled differently. Comparing the path strings would miss it, so the check
    // has to resolve both paths first.
    EXPECT_FALSE(CopyFileChecked(path("old.jpg"), dir.path() + "/./old.jpg"));
    EXPECT_FALSE(CopyFileChecked(path("missing.jpg"), path("x.jpg")));

    ASSERT_TRUE(MoveFileByCopy(path("holiday; day 1.jpg"), path("moved.jpg"), true));
    EXPECT_FALSE(QFileInfo::exists(path("holiday; day 1.jpg")));
    EXPECT_EQ(test::modificationTime(path("moved.jpg")), taken);
    // Goes up to the parent and back down to the same file. Copying it onto itself and then
    // removing the source would destroy the only copy, hence the content check that follows.
    EXPECT_FALSE(MoveFileByCopy(path("moved.jpg"), dir.path() + "/../" + QFileInfo(dir.path()).fileName() + "/moved.jpg"));
    EXPECT_EQ(readFile(path("moved.jpg")), "sun");
}

TEST_F(FileRoutines, MoveFileByCopyWhoseSourceCannotBeRemovedKeepsTheOldTarget)
{
    touch("from/pic.jpg", "new");
    touch("pic.jpg", "old");
    // Stages the move calls for the rest of the test so that the source cannot be removed after
    // the copy.
    const ScopedMoveCalls staged(test::acrossFileSystems(false));
    EXPECT_FALSE(MoveFileByCopy(path("from/pic.jpg"), path("pic.jpg")));
    EXPECT_EQ(readFile(path("pic.jpg")), "old");
    EXPECT_EQ(readFile(path("from/pic.jpg")), "new");
    // Besides the two contents being unchanged, no temporary or backup file may remain next to the
    // target.
    EXPECT_EQ(entries(""), (QStringList{"from", "pic.jpg"}));
}

TEST_F(FileRoutines, DeleteFilesByMaskDeletesMatchingFilesOnly)
{
    touch("f/a.jpg");
    touch("f/b.JPG");
    touch("f/c.png");
    mkdir("f/sub.jpg");
    // The mask ignores case, so b.JPG goes as well, while the folder sub.jpg stays although its
    // name matches.
    EXPECT_TRUE(DeleteFilesByMask(path("f"), "*.jpg"));
    EXPECT_EQ(entries("f"), (QStringList{"c.png", "sub.jpg"}));
    // Nothing to delete counts as success, so a missing folder returns true. An empty folder or
    // mask is a caller's error and throws.
    EXPECT_TRUE(DeleteFilesByMask(path("missing"), "*.*"));
    EXPECT_THROW(DeleteFilesByMask("", "*.*"), OperationError);
    EXPECT_THROW(DeleteFilesByMask(path("f"), ""), OperationError);
}

TEST_F(FileRoutines, DeleteFilesByMaskReportsAFileItCouldNotDelete)
{
    touch("f/a.jpg");
    touch("f/b.jpg");
    // Keeps b.jpg from being deleted while it is in scope. Where the system does not allow that,
    // the test is skipped, because the failure could not be provoked.
    test::UndeletableFile stuck(path("f/b.jpg"));
    if (!stuck.active())
        GTEST_SKIP() << "cannot make an undeletable file here";
    EXPECT_FALSE(DeleteFilesByMask(path("f"), "*.jpg"));
}

TEST_F(FileRoutines, ListFolderFiltersMasksAndFormsTheNames)
{
    touch("f/b.jpg");
    touch("f/A.JPG");
    touch("f/c.png");
    touch("f/.hidden.jpg");
    touch("f/noext");
    touch("f/holiday;1.jpg");
    mkdir("f/sub");
    ASSERT_TRUE(test::makeFifo(path("f/pipe.jpg")));
    const QString folder = path("f");
    // Each row is one call with its expected list. The filter takes several patterns separated by
    // semicolons, a trailing one included, and ignores case. "*.*" also admits names without a dot
    // and, when no mask is given, the subfolder. The mask then narrows the result: "b*" leaves
    // b.jpg alone. The pipe is expected in no row.
    const struct {
        bool hidden;
        const char* filter;
        bool fullPath;
        bool strip;
        const char* mask;
        QStringList expected;
    } cases[] = {
        {false, "*.JPG;*.PNG;", false, false, "", {"A.JPG", "b.jpg", "c.png", "holiday;1.jpg"}},
        {true, "*.JPG;", false, false, "", {".hidden.jpg", "A.JPG", "b.jpg", "holiday;1.jpg"}},
        {false, "*.*", false, false, "", {"A.JPG", "b.jpg", "c.png", "holiday;1.jpg", "noext", "sub"}},
        {false, "*.*", false, true, "*.jpg", {"A", "b", "holiday;1"}},
        {false, "*.JPG;*.PNG;", true, false, "b*", {folder + "/b.jpg"}},
    };
    for (const auto& c : cases) {
        // The list starts with an entry that must be gone afterwards, as the call replaces the
        // contents and does not append.
        QStringList list{"stale"};
        ASSERT_TRUE(ListFolder(list, folder, c.hidden, false, c.filter, c.fullPath, c.strip, true, c.mask));
        EXPECT_EQ(list, c.expected) << c.filter << " " << c.mask;
    }
    EXPECT_TRUE(scripted.script().asked().empty());
}

TEST_F(FileRoutines, ListFolderOfAMissingFolderFailsAndSaysSoWhenAsked)
{
    QStringList list{"stale"};
    EXPECT_FALSE(ListFolder(list, path("missing"), false, false, "*.*", false, false, false));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(scripted.script().asked().empty());
    // The same call with the last flag set: the result is still a failure, but now it is reported
    // in a prompt.
    EXPECT_FALSE(ListFolder(list, path("missing"), false, false, "*.*", false, false, true));
    ASSERT_EQ(scripted.script().asked().size(), 1u);
    EXPECT_EQ(scripted.script().asked()[0].text, "Unable to change to the folder, " + path("missing") + ".");
}

TEST_F(FileRoutines, ForceFoldersCreatesEveryLevel)
{
    EXPECT_TRUE(ForceFolders(path("a/b/c"), false, true));
    EXPECT_TRUE(FolderExistsSafe(path("a/b/c")));
    // A trailing slash and a folder that already exists are both fine, so repeating the call
    // succeeds.
    EXPECT_TRUE(ForceFolders(path("a/b/c/"), false, true));
    EXPECT_TRUE(EnsureFolder(path("a/b"), true));
    EXPECT_TRUE(scripted.script().asked().empty());
}

TEST_F(FileRoutines, ForceFoldersNeverCreatesTheRootAndAsksFirstWhenTold)
{
    // The root and an empty path are refused before the question is put, even though asking is
    // switched on.
    EXPECT_FALSE(ForceFolders("/", true, true));
    EXPECT_FALSE(ForceFolders("", true, true));
    EXPECT_TRUE(scripted.script().asked().empty());

    // The answer must be queued before the call that asks. Cancelling has to leave even the first
    // level, x, uncreated.
    scripted.script().queue(PromptAnswer::Cancel);
    EXPECT_FALSE(ForceFolders(path("x/y"), true, true));
    EXPECT_FALSE(QFileInfo::exists(path("x")));
    ASSERT_EQ(scripted.script().asked().size(), 1u);
    EXPECT_EQ(scripted.script().asked()[0].text,
              "The folder, " + path("x/y") + ", does not exist.  Would you like to create it?");
}

TEST_F(FileRoutines, ForceFoldersRemovesWhatItMadeWhenALevelFails)
{
    // A name of 300 characters exceeds the usual limit of 255 for one path component, so new1 and
    // new2 can be made before the last level fails. Both must then be removed again.
    const QString tooLong = path("new1/new2/") + QString(300, 'n');
    EXPECT_FALSE(ForceFolders(tooLong, false, true));
    EXPECT_FALSE(QFileInfo::exists(path("new1")));
    EXPECT_FALSE(EnsureFolder(tooLong, false));

    touch("file");
    // A plain file stands where a folder is needed. Cleaning up must not remove it, because the
    // call did not create it.
    EXPECT_FALSE(ForceFolders(path("file/x/y"), false, true));
    EXPECT_TRUE(FileExistsSafe(path("file")));

    // Two prompts from three failures: EnsureFolder was told to stay silent.
    ASSERT_EQ(scripted.script().asked().size(), 2u);
    EXPECT_EQ(scripted.script().asked()[1].text,
              "An error was encountered whilst trying to create the folder, " + path("file/x/y/") + ".");
    EXPECT_EQ(scripted.script().asked()[1].icon, PromptIcon::Warning);
}

TEST_F(FileRoutines, DrivesAndLabels)
{
    EXPECT_EQ(GetPathDriveType(""), DriveType::Unknown);
    // The location decides here, since the path does not exist: anything under /media like this
    // counts as removable.
    EXPECT_TRUE(IsRemovablePath("/media/quiv-no-such-card/DCIM/100CANON"));
    EXPECT_FALSE(IsRemovablePath(""));
    EXPECT_FALSE(IsRemovablePath("/proc"));

    QString label = "stale";
    // Both outputs start with non-default values, so the later checks prove that a failed query
    // clears them. The label of the real drive depends on the machine and is therefore not
    // compared.
    std::uint32_t serial = 7;
    EXPECT_TRUE(QueryDriveLabel(dir.path(), label, serial));
    EXPECT_NO_THROW(GetDriveLabel(dir.path()));
    EXPECT_FALSE(QueryDriveLabel(path("missing"), label, serial));
    EXPECT_TRUE(label.isEmpty());
    EXPECT_EQ(serial, 0u);
    EXPECT_THROW(GetDriveLabel(path("missing")), DriveReadError);
}

} // namespace
} // namespace quiv
