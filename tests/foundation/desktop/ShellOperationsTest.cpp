/*
 * Exercises copying, moving and deleting through the shell-style functions on real files in a
 * temporary folder, and the lookup of user folders by name. Prompts are scripted: a test queues
 * its answers before the call, the operation takes them in order, and asked() lists what was put
 * to the user since the test began. The Trash is not part of the temporary folder, so the fixture
 * clears it both before and after a test.
 */
#include "foundation/desktop/ShellOperations.h"

#include "common/FileSystemSupport.h"
#include "common/MoveStaging.h"
#include "common/TestSupport.h"
#include "platform/FileCopy.h"
#include "platform/Prompts.h"
#include "platform/UserFolders.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

using test::readFile;

TEST(ShellFolders, TraditionalNamesGiveTheXdgFolders)
{
    EXPECT_EQ(GetShellFolderPath("PERSONAL"), documentsFolder());
    EXPECT_EQ(GetShellFolderPath("My Pictures"), picturesFolder());
    EXPECT_EQ(GetShellFolderPath("LOCAL APPDATA"), qEnvironmentVariable("XDG_DATA_HOME"));
    EXPECT_EQ(GetShellFolderPath("SENDTO"), qEnvironmentVariable("XDG_DATA_HOME") + "/applications");
    EXPECT_EQ(GetShellFolderPath("NO SUCH FOLDER"), "");
}

class ShellOperations : public ::testing::Test {
protected:
    void SetUp() override { QDir(homeTrashFolder()).removeRecursively(); }
    // One test puts a plain file where the Trash folder belongs. QFile::remove() clears that but
    // not a folder, which is left to removeRecursively().
    void TearDown() override
    {
        QFile::remove(homeTrashFolder());
        QDir(homeTrashFolder()).removeRecursively();
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    void touch(const QString& name, const QByteArray& bytes) const { test::writeFile(path(name), bytes); }
    const std::vector<PromptRequest>& asked() { return scripted.script().asked(); }
    void answer(PromptAnswer a) { scripted.script().queue(a); }

    QTemporaryDir dir;
    ScopedScriptedPrompts scripted;
};

TEST_F(ShellOperations, CopyOfSeveralSourcesIntoOneFolderKeepsNamesAndDates)
{
    touch("a; b.jpg", "first");
    touch("c.jpg", "second");
    const QDateTime taken(QDate(2019, 1, 2), QTime(3, 4, 6));
    ASSERT_TRUE(test::setModificationTime(path("a; b.jpg"), taken));
    // A single target for two sources is taken as a folder, and it is created here because it does
    // not exist yet.
    ASSERT_TRUE(ShellCopyFiles({path("a; b.jpg"), path("c.jpg")}, {path("out")}, false, true));
    EXPECT_EQ(readFile(path("out/a; b.jpg")), "first");
    EXPECT_EQ(readFile(path("out/c.jpg")), "second");
    EXPECT_EQ(test::modificationTime(path("out/a; b.jpg")), taken);
    EXPECT_TRUE(QFileInfo::exists(path("a; b.jpg")));
    EXPECT_TRUE(asked().empty());
}

TEST_F(ShellOperations, ACollisionIsAskedAboutRenamedOrReplaced)
{
    touch("a.jpg", "new");
    touch("b.jpg", "new b");
    touch("out/a.jpg", "old");
    touch("out/b.jpg", "old b");
    const QStringList sources{path("a.jpg"), path("b.jpg")};

    // No keeps the old a.jpg and goes on to b.jpg, where Cancel ends the copy. The result is false
    // because not everything was copied.
    answer(PromptAnswer::No);
    answer(PromptAnswer::Cancel);
    EXPECT_FALSE(ShellCopyFiles(sources, {path("out")}, false, false));
    EXPECT_EQ(readFile(path("out/a.jpg")), "old");
    EXPECT_EQ(readFile(path("out/b.jpg")), "old b");
    ASSERT_EQ(asked().size(), 2u);
    EXPECT_EQ(asked()[0].text, path("out/a.jpg") + " already exists.  Do you want to replace it?");

    answer(PromptAnswer::Yes);
    answer(PromptAnswer::No);
    EXPECT_FALSE(ShellCopyFiles(sources, {path("out")}, false, false)); // b was skipped
    EXPECT_EQ(readFile(path("out/a.jpg")), "new");
    EXPECT_EQ(readFile(path("out/b.jpg")), "old b");

    // With the third argument true, a taken name gets a number, so b.jpg arrives as "b (2).jpg".
    // With it false and the fourth true, the target is replaced without a prompt.
    EXPECT_TRUE(ShellCopyFiles({path("b.jpg")}, {path("out/b.jpg")}, true, true));
    EXPECT_EQ(readFile(path("out/b (2).jpg")), "new b");
    EXPECT_TRUE(ShellCopyFiles({path("b.jpg")}, {path("out/b.jpg")}, false, true));
    EXPECT_EQ(readFile(path("out/b.jpg")), "new b");
    // The first two calls asked twice each, and the last two added nothing.
    EXPECT_EQ(asked().size(), 4u);
}

TEST_F(ShellOperations, CopyOntoItselfFailsUnlessRenamed)
{
    touch("a.jpg", "one");
    // The target spells the same file with an extra "/./", so comparing the path texts would not
    // notice it. The failure is told to the user even though these arguments let a replacement
    // pass without a prompt.
    EXPECT_FALSE(ShellCopyFiles({path("a.jpg")}, {dir.path() + "/./a.jpg"}, false, true));
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_TRUE(asked()[0].text.startsWith("Cannot copy " + path("a.jpg") + ": "));
    EXPECT_TRUE(ShellCopyFiles({path("a.jpg")}, {path("a.jpg")}, true, true));
    EXPECT_EQ(readFile(path("a (2).jpg")), "one");
    EXPECT_EQ(readFile(path("a.jpg")), "one");
}

TEST_F(ShellOperations, MoveTakesOneTargetPerSourceAndFolders)
{
    touch("a.jpg", "a");
    touch("tree/inner/b.jpg", "b");
    touch("a2.jpg", "old");
    // Two targets for two sources are paired by position, and a folder moves whole under its new
    // name. The same false, false that makes ShellCopyFiles() ask about a collision replaces
    // a2.jpg here without asking.
    ASSERT_TRUE(ShellMoveFiles({path("a.jpg"), path("tree")}, {path("a2.jpg"), path("moved")}, false, false));
    EXPECT_EQ(readFile(path("a2.jpg")), "a");
    EXPECT_EQ(readFile(path("moved/inner/b.jpg")), "b");
    EXPECT_FALSE(QFileInfo::exists(path("a.jpg")));
    EXPECT_FALSE(QFileInfo::exists(path("tree")));
    EXPECT_TRUE(asked().empty());

    // Two sources and three targets cannot be paired, so the call fails before anything is moved.
    EXPECT_FALSE(ShellMoveFiles({path("a2.jpg"), path("moved")}, {path("x"), path("y"), path("z")}, false, false));
    EXPECT_TRUE(QFileInfo::exists(path("a2.jpg")));
}

TEST_F(ShellOperations, AMoveWithoutConfirmationWhoseSourceCannotBeRemovedKeepsTheOldTarget)
{
    touch("from/pic.jpg", "new");
    touch("to/pic.jpg", "old");
    // The staging makes the move act as one between file systems whose source cannot be removed,
    // and it has to stay in scope during the call. The old target must survive until the source is
    // really gone.
    const ScopedMoveCalls staged(test::acrossFileSystems(false));
    EXPECT_FALSE(ShellMoveFiles({path("from/pic.jpg")}, {path("to")}, false, false));
    EXPECT_EQ(readFile(path("to/pic.jpg")), "old");
    EXPECT_EQ(readFile(path("from/pic.jpg")), "new");
    // Hidden entries are listed too, so a leftover temporary or set-aside file would show up here.
    EXPECT_EQ(QDir(path("to")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"pic.jpg"});
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_TRUE(asked()[0].text.startsWith("Cannot move " + path("from/pic.jpg")));
}

TEST_F(ShellOperations, DeleteToTheTrashTakesEveryListedFile)
{
    touch("one; two.jpg", "1");
    touch("three.jpg", "3");
    ASSERT_TRUE(ShellDeleteFiles({path("one; two.jpg"), path("three.jpg")}, true, false, true, false));
    EXPECT_FALSE(QFileInfo::exists(path("one; two.jpg")));
    EXPECT_FALSE(QFileInfo::exists(path("three.jpg")));
    EXPECT_EQ(readFile(homeTrashFolder() + "/files/one; two.jpg"), "1");
    EXPECT_TRUE(QFileInfo::exists(homeTrashFolder() + "/info/three.jpg.trashinfo"));
    EXPECT_TRUE(asked().empty());
}

TEST_F(ShellOperations, DeleteAsksFirstWhenToldAndDeletesFoldersForGood)
{
    touch("a.jpg", "a");
    touch("tree/sub/b.jpg", "b");
    // One question covers the whole list, and a folder counts as one item whatever it holds, so
    // a.jpg and tree make 2. Answering No leaves both in place.
    answer(PromptAnswer::No);
    EXPECT_FALSE(ShellDeleteFiles({path("a.jpg"), path("tree")}, false, true, true, true));
    EXPECT_TRUE(QFileInfo::exists(path("a.jpg")));
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].text, "Are you sure you want to permanently delete these 2 items?");

    answer(PromptAnswer::Yes);
    EXPECT_TRUE(ShellDeleteFiles({path("a.jpg"), path("tree")}, false, true, true, true));
    EXPECT_FALSE(QFileInfo::exists(path("a.jpg")));
    EXPECT_FALSE(QFileInfo::exists(path("tree")));
    EXPECT_FALSE(QFileInfo::exists(homeTrashFolder() + "/files/a.jpg"));
}

TEST_F(ShellOperations, AFileThatCannotBeTrashedIsDeletedOnlyWhenTheUserSaysSo)
{
    // A plain file in the place of the Trash folder keeps that folder from being created, so
    // trashing must fail. The parent is made first because it may not exist yet.
    QDir().mkpath(QFileInfo(homeTrashFolder()).path());
    test::writeFile(homeTrashFolder(), "a file where the Trash should be");
    touch("a.jpg", "a");

    answer(PromptAnswer::No);
    EXPECT_FALSE(ShellDeleteFiles({path("a.jpg")}, true, false, true, false));
    EXPECT_TRUE(QFileInfo::exists(path("a.jpg")));
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_TRUE(asked()[0].text.startsWith(path("a.jpg") + " cannot be moved to the Trash"));
    // With No as the default, a hasty confirmation does not delete the file for good.
    EXPECT_EQ(asked()[0].defaultAnswer, PromptAnswer::No);

    answer(PromptAnswer::Yes);
    EXPECT_TRUE(ShellDeleteFiles({path("a.jpg")}, true, false, true, false));
    EXPECT_FALSE(QFileInfo::exists(path("a.jpg")));
}

TEST_F(ShellOperations, AMissingFileFailsTheDeleteAndIsReportedWhenAsked)
{
    EXPECT_FALSE(ShellDeleteFiles({path("missing.jpg")}, true, false, true, false));
    EXPECT_TRUE(asked().empty());
    // This call differs in two arguments, the Trash being off and the last one true, and now the
    // failure is told to the user.
    EXPECT_FALSE(ShellDeleteFiles({path("missing.jpg")}, false, false, true, true));
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_TRUE(asked()[0].text.startsWith("Cannot delete " + path("missing.jpg")));
}

} // namespace
} // namespace quiv
