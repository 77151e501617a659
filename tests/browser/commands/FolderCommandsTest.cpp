// The main window's folder commands: create, rename, move, copy and delete a folder, favourite folders, drive roots.
#include "browser/commands/FolderCommands.h"

#include "browser/support/MainWindowFixture.h"
#include "common/FileSystemSupport.h"
#include "common/TestSupport.h"
#include "common/FolderSnapshot.h"
#include "dialogs/widgets/InputDialog.h"
#include "dialogs/files/OpenDirectoryDialog.h"
#include "platform/Trash.h"

#include <QAction>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QTimer>

namespace quiv {
namespace {

// Every dialog here is answered from a script. `input` holds the names to be typed, and `prompts`,
// which comes from the base fixture, holds the buttons to press. Both also record what was asked,
// so the tests can check wording and counts as well as the result on disk.
class FolderCommandsTest : public test::MainWindowFixture {
protected:
    QString folder(const QString& relative)
    {
        // mkpath creates missing parents and also succeeds when the folder is already there, so
        // nested calls such as "album" and then "album/taken" are fine. The check is an EXPECT
        // because an ASSERT cannot be used in a function that returns a value.
        const QString made = pic(relative);
        EXPECT_TRUE(QDir().mkpath(made));
        return made;
    }

    // Answers the folder chooser, once it is shown, with `destination`.
    void chooseInChooser(const QString& destination)
    {
        // This has to be called before the command that opens the chooser: the command does not
        // return until the chooser is answered, and the zero timer fires once an event loop runs
        // again. The destination is captured by value because this function has returned by then,
        // and naming the window as context drops the timer if the window goes first.
        QTimer::singleShot(0, window.get(), [this, destination] {
            OpenDirectoryDialog& chooser = window->folderChooser();
            chooser.folderEdit()->setText(destination);
            chooser.okButton()->click();
        });
    }

    // findChild gives null for an unknown object name and the callers use the result unchecked, so
    // a renamed menu action crashes these tests instead of failing them.
    QAction* popDirItem(const char* name) { return window->PopDir()->findChild<QAction*>(QLatin1String(name)); }

    ScopedScriptedInput input;
};

TEST_F(FolderCommandsTest, CreatingASubFolderTakesATypedNameAndLeavesItsPath)
{
    const QString parent = folder(QStringLiteral("album"));
    folder(QStringLiteral("album/taken"));
    // No answer at all stands for a cancelled dialog and an empty string for an accepted dialog
    // with nothing typed. Both make nothing and stay silent, while a name that is taken or leads
    // out of the parent brings up a message.
    const struct {
        std::optional<QString> answer;
        bool made;
        const char* message;
    } cases[] = {
        {std::nullopt, false, nullptr},
        {QString(), false, nullptr},
        {QStringLiteral("Summer"), true, nullptr},
        {QStringLiteral("taken"), false, "Error encountered creating the folder, "},
        {QStringLiteral("../escaped"), false, "Error encountered creating the folder, "},
        {QStringLiteral(".."), false, "Error encountered creating the folder, "},
    };
    for (const auto& c : cases) {
        // The record of prompts grows over the whole loop, so each case compares with the count
        // taken just before it.
        const std::size_t askedBefore = prompts.script().asked().size();
        input.script().queue(c.answer);
        // Cleared so that the path left by an earlier success cannot pass for the result of this
        // case.
        window->sharedResult().clear();
        // The parent goes in with a trailing slash, yet the paths expected in the result and in
        // the messages hold just one slash before the name.
        EXPECT_EQ(window->createSubfolder(parent + u'/'), c.made) << c.answer.value_or("cancel").toStdString();
        const QString name = c.answer.value_or(QString());
        if (c.made) {
            EXPECT_TRUE(QFileInfo(parent + u'/' + name).isDir());
            EXPECT_EQ(window->sharedResult(), parent + u'/' + name);
        }
        if (c.message) {
            ASSERT_EQ(prompts.script().asked().size(), askedBefore + 1);
            // The message shows the path as it was joined, not resolved: for ".." it ends in
            // "album/..".
            EXPECT_EQ(prompts.script().asked().back().text, QLatin1String(c.message) + parent + u'/' + name);
        } else {
            EXPECT_EQ(prompts.script().asked().size(), askedBefore);
        }
    }
    // From inside album, "../escaped" would land beside it in the pictures folder, so that is
    // where a stray folder is looked for.
    EXPECT_FALSE(QFileInfo::exists(pics() + QStringLiteral("/escaped")));
    EXPECT_EQ(input.script().asked().back().caption, QStringLiteral("Create Sub-Folder"));
    EXPECT_EQ(input.script().asked().back().maxLength, 100);
}

TEST_F(FolderCommandsTest, RenamingNeverReplacesAnythingAndKeepsTheTreeOnTheFolder)
{
    const QString album = folder(QStringLiteral("album"));
    folder(QStringLiteral("album/inner"));
    test::writeFile(album + QStringLiteral("/inner/a.jpg"), "a");
    const QString other = folder(QStringLiteral("other"));
    test::writeFile(other + QStringLiteral("/keep.jpg"), "keep");
    // The tree stands one level below the folder to be renamed, so keeping it in place means
    // replacing a leading part of its path, not the whole of it.
    window->setFolderTreePath(album + QStringLiteral("/inner"));

    // The four names fail for different reasons: "other" exists already, "a/b" contains a
    // separator, and "." and ".." stand for existing folders instead of naming a new one.
    for (const char* refused : {"other", "a/b", ".", ".."}) {
        input.script().queue(QLatin1String(refused));
        window->renameFolder(album);
        // The file is checked after every refusal, because a folder moved away by one name would
        // make the later ones fail for the wrong reason.
        EXPECT_TRUE(QFileInfo(album + QStringLiteral("/inner/a.jpg")).isFile()) << refused;
        EXPECT_EQ(askedTexts().back(), QStringLiteral("Quiv Viewer encountered an error renaming the folder, ") + album)
            << refused;
    }
    EXPECT_EQ(test::readFile(other + QStringLiteral("/keep.jpg")), QByteArray("keep"));
    // The dialog starts with the folder's own name and not its whole path.
    EXPECT_EQ(input.script().asked().back().initialText, QStringLiteral("album"));

    input.script().queue(QStringLiteral("renamed"));
    window->renameFolder(album);
    EXPECT_TRUE(QFileInfo(pic(QStringLiteral("renamed/inner/a.jpg"))).isFile());
    // Only the renamed part changes: album/inner becomes renamed/inner, and the tree does not fall
    // back to the parent.
    EXPECT_EQ(window->folderTreePath(), pic(QStringLiteral("renamed/inner")));
}

TEST_F(FolderCommandsTest, DeletingForGoodNamesTheContentsAndMovesTheTreeOffTheFolder)
{
    const QString album = folder(QStringLiteral("album"));
    test::writeFile(album + QStringLiteral("/sub/a.jpg"), "a");
    // With the flag off the folder is removed for good, and the question then adds "and all its
    // contents".
    window->settings().setFlag(Setting::MoveToRecycleBin, false);
    window->setFolderTreePath(album + QStringLiteral("/sub"));

    // Cancel comes first while the folder still exists; the same call is then repeated with Ok, so
    // the answer alone makes the difference.
    prompts.script().queue(PromptAnswer::Cancel);
    window->deleteFolder(album);
    EXPECT_TRUE(QFileInfo::exists(album + QStringLiteral("/sub/a.jpg")));
    EXPECT_EQ(askedTexts().back(), QStringLiteral("DIRECTORY DELETION!\n\nAre you sure you want to remove the folder, ")
                                       + album + QStringLiteral(", and all its contents?"));

    prompts.script().queue(PromptAnswer::Ok);
    window->deleteFolder(album);
    EXPECT_FALSE(QFileInfo::exists(album));
    // The tree stood on album/sub, which went with the folder, so it moves up to the parent of the
    // deleted folder.
    EXPECT_EQ(window->folderTreePath(), pics());
}

TEST_F(FolderCommandsTest, WithTheTrashSettingADeletedFolderGoesToTheTrash)
{
    const QString album = folder(QStringLiteral("album"));
    test::writeFile(album + QStringLiteral("/a.jpg"), "a");
    window->settings().setFlag(Setting::MoveToRecycleBin, true);
    prompts.script().queue(PromptAnswer::Ok);
    window->deleteFolder(album);
    // value(0) gives an empty string when nothing was asked, so a missing question fails the
    // comparison instead of reading past the end of the list. The wording leaves out the contents,
    // unlike the question for a permanent deletion.
    EXPECT_EQ(askedTexts().value(0), QStringLiteral("DIRECTORY DELETION!\n\nAre you sure you want to remove the folder, ")
                                         + album + u'?');
    EXPECT_FALSE(QFileInfo::exists(album));
    // The desktop trash keeps its items in a "files" folder, where the deleted folder is expected
    // under its own name with its contents still inside.
    EXPECT_TRUE(QFileInfo(homeTrashFolder() + QStringLiteral("/files/album/a.jpg")).isFile());
}

TEST_F(FolderCommandsTest, MovingAFolderGoesThroughTheChooserAndKeepsItsTree)
{
    const QString album = folder(QStringLiteral("album"));
    test::makeSampleTree(album);
    // Taken before the move, since the source is gone afterwards and the copy at the target has to
    // be compared with something.
    const auto before = test::folderSnapshot(album);
    const QString target = folder(QStringLiteral("target"));
    window->setFolderTreePath(album + QStringLiteral("/sub"));

    chooseInChooser(target);
    window->moveOrCopyFolder(album, true);
    EXPECT_FALSE(QFileInfo::exists(album));
    EXPECT_EQ(test::folderSnapshot(target + QStringLiteral("/album")), before);
    // The tree does not follow the folder to its new place but goes to the parent it was taken
    // from.
    EXPECT_EQ(window->folderTreePath(), pics());
    EXPECT_TRUE(window->sharedResult().isEmpty());
    // The label can still be read because the window keeps the chooser after it has closed.
    EXPECT_EQ(window->folderChooser().promptLabel()->text(),
              QStringLiteral("Where would you like to move the folder, ") + album);
}

TEST_F(FolderCommandsTest, AFolderIsNeverMovedOrCopiedIntoItself)
{
    const QString album = folder(QStringLiteral("album"));
    test::makeSampleTree(album);
    const auto before = test::folderSnapshot(album);
    for (const bool move : {true, false}) {
        chooseInChooser(album + QStringLiteral("/sub"));
        window->moveOrCopyFolder(album, move);
        EXPECT_EQ(test::folderSnapshot(album), before) << move;
        // Only the start of the message is compared, as it differs between moving and copying; the
        // reason that follows it is checked in the test with the link.
        EXPECT_TRUE(askedTexts().back().startsWith(move ? QStringLiteral("Error encountered moving this folder!")
                                                        : QStringLiteral("Error encountered copying this folder!")));
    }
}

// "Copy Folder..." and "Move Folder..." from the tree's right-click menu,
// the chooser answered with a link that points inside the folder.
TEST_F(FolderCommandsTest, AFolderIsNeverMovedOrCopiedIntoItselfThroughALink)
{
    const QString album = folder(QStringLiteral("album"));
    test::makeSampleTree(album);
    // L lies beside album and leads to album/sub. Comparing the two paths as text would find L
    // outside the folder, so the refusal depends on resolving the link first.
    ASSERT_TRUE(test::makeSymlink(album + QStringLiteral("/sub"), pic(QStringLiteral("L"))));
    // The snapshot covers the whole root, so a change to the link or a file written next to album
    // would show up too.
    const auto before = test::folderSnapshot(root.path());
    for (const char* command : {"mkCopyDir", "mkMoveDir"}) {
        SCOPED_TRACE(command);
        window->setFolderTreePath(album);
        window->prepareFolderMenu();
        // Triggering a disabled action does nothing in Qt, so without this check a greyed-out item
        // would leave the folders unchanged and hide that the command never ran.
        ASSERT_TRUE(popDirItem(command)->isEnabled());
        chooseInChooser(pic(QStringLiteral("L")));
        popDirItem(command)->trigger();
        EXPECT_EQ(test::folderSnapshot(root.path()), before);
        EXPECT_TRUE(askedTexts().back().endsWith(
            QStringLiteral("\n\nA folder cannot be moved or copied into itself or into a folder inside it.")))
            << askedTexts().back().toStdString();
    }
}

// A copy that runs out of room half-way takes back what it wrote and says
// so; the next try, with room again, is not refused.
TEST_F(FolderCommandsTest, AFolderCopyThatRunsOutOfRoomLeavesNoHalfCopy)
{
    const QString album = folder(QStringLiteral("album"));
    test::makeSampleTree(album);
    // At 512 KiB this file is twice the limit set below, so the copy is bound to fail on it.
    test::writeFile(album + QStringLiteral("/sub/deeper/large.jpg"), QByteArray(512 * 1024, 'L'));
    const auto original = test::folderSnapshot(album);
    const QString target = folder(QStringLiteral("target"));
    test::writeFile(target + QStringLiteral("/own.jpg"), "the target's own file");
    const auto targetBefore = test::folderSnapshot(target);

    window->setFolderTreePath(album);
    window->prepareFolderMenu();
    ASSERT_TRUE(popDirItem("mkCopyDir")->isEnabled());
    chooseInChooser(target);
    {
        // The block keeps the limit to this one command. The sample files are written before it,
        // and the second try runs after it has been lifted.
        const test::ScopedFileSizeLimit full(256 * 1024);
        popDirItem("mkCopyDir")->trigger();
    }
    // The target held a file of its own before the copy, so taking back the half copy must remove
    // the new album folder and nothing else.
    EXPECT_EQ(test::folderSnapshot(target), targetBefore);
    EXPECT_EQ(test::folderSnapshot(album), original);
    EXPECT_TRUE(askedTexts().back().startsWith(QStringLiteral("Error encountered copying this folder!\n\n")));
    // The middle of the message, between the fixed start and end, is left unchecked.
    EXPECT_TRUE(askedTexts().back().endsWith(QStringLiteral(" What had been copied so far was removed.")))
        << askedTexts().back().toStdString();

    const auto askedBefore = askedTexts().size();
    window->setFolderTreePath(album);
    window->prepareFolderMenu();
    chooseInChooser(target);
    popDirItem("mkCopyDir")->trigger();
    // An unchanged count means that the second try asked and reported nothing; a leftover album
    // folder in the target would have been in its way.
    EXPECT_EQ(askedTexts().size(), askedBefore) << askedTexts().back().toStdString();
    EXPECT_EQ(test::folderSnapshot(target + QStringLiteral("/album")), original);
}

TEST_F(FolderCommandsTest, DriveRootsAreNeverRenamedMovedCopiedOrDeleted)
{
    const char* const guarded[] = {"RenameDirectory1", "mkMoveDir", "mkCopyDir", "puDeleteDir"};
    // The home folder is guarded in the same way as the root of the file system.
    for (const QString& root : {QStringLiteral("/"), QDir::homePath()}) {
        window->setFolderTreePath(root);
        // Were the tree to refuse the path, the menu would be prepared for some other folder and
        // the checks below would say nothing about this one.
        ASSERT_EQ(window->folderTreePath(), root);
        window->prepareFolderMenu();
        for (const char* name : guarded) {
            EXPECT_FALSE(popDirItem(name)->isEnabled()) << name << " on " << root.toStdString();
            // The disabled item is triggered all the same; the empty records after the loop show
            // that no name was asked for and no question was put.
            popDirItem(name)->trigger();
        }
    }
    EXPECT_TRUE(input.script().asked().empty());
    EXPECT_TRUE(prompts.script().asked().empty());

    // The counterpart: on an ordinary folder the same four items are enabled, so they are not
    // simply off all the time.
    window->setFolderTreePath(folder(QStringLiteral("album")));
    window->prepareFolderMenu();
    for (const char* name : guarded)
        EXPECT_TRUE(popDirItem(name)->isEnabled()) << name;
}

TEST_F(FolderCommandsTest, TheTwentyFirstFavouriteFolderIsRefusedWithAMessage)
{
    QStringList twenty;
    // The numbers are padded to two digits, fav00 to fav19, so that sorting by name and counting
    // give the same order.
    for (int n = 0; n < FolderCommands::kFavouriteFolderLimit; ++n)
        twenty << folder(QStringLiteral("fav%1").arg(n, 2, 10, QLatin1Char('0')));
    window->folderLists().setFavourites(twenty.mid(0, 19));
    EXPECT_TRUE(window->folderCommands().addFavouriteFolder(twenty[19]));
    // The list is full at this point, yet a folder it already holds is turned down without a
    // message, so the duplicate has to be noticed before the limit.
    EXPECT_FALSE(window->folderCommands().addFavouriteFolder(twenty[19])) << "already listed";
    EXPECT_TRUE(prompts.script().asked().empty());

    EXPECT_FALSE(window->folderCommands().addFavouriteFolder(folder(QStringLiteral("zz-one-too-many"))));
    // The refused folder neither joins the list nor pushes out an older entry.
    EXPECT_EQ(window->folderLists().favourites(), twenty);
    ASSERT_EQ(prompts.script().asked().size(), 1u);
    EXPECT_EQ(prompts.script().asked()[0].icon, PromptIcon::Warning);
}

TEST(PathInsideTest, InsideStopsAtASeparator)
{
    // A folder counts as inside itself, and a trailing slash on either side makes no difference.
    // "/a/bc" begins with the text "/a/b" but goes on with a letter instead of a separator, so it
    // is outside.
    const struct {
        const char* path;
        const char* folder;
        bool inside;
    } cases[] = {
        {"/a/b", "/a/b", true},   {"/a/b/", "/a/b", true}, {"/a/b/c", "/a/b/", true}, {"/a/bc", "/a/b", false},
        {"/a", "/a/b", false},    {"/x/y", "/", true},     {"", "/a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPathInside(QLatin1String(c.path), QLatin1String(c.folder)), c.inside) << c.path << " in " << c.folder;
}

} // namespace
} // namespace quiv
