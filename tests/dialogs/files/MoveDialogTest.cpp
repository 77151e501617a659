// The move/copy dialog: its question, the recent destinations, clashing files and files that would meet themselves.
#include "dialogs/files/MoveDialog.h"

#include "browser/listing/BrowseList.h"
#include "browser/support/MainWindowFixture.h"
#include "common/FileSystemSupport.h"
#include "common/MoveStaging.h"
#include "common/TestSupport.h"
#include "dialogs/files/OverwriteDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>

namespace quiv {
namespace {

// Moves and copies real files between folders of the fixture's tree. Sources contain "new" and
// their name, so a test can tell from a target's contents which file ended up there.
class MoveDialogTest : public test::MainWindowFixture {
protected:
    // Lists the pictures folder with the named files in it, all selected.
    void listAndSelect(const QStringList& names)
    {
        // Written again on each call, which puts back files that an earlier round of a loop has
        // moved away.
        for (const QString& name : names)
            test::writeFile(pic(name), QByteArray("new ") + name.toUtf8());
        window->setFolderTreePath(pics());
        window->SetDirectory(pics(), true, false);
        BrowseList* list = window->fileList();
        // The folder may hold no other listed files, or the count is wrong. A failed ASSERT
        // returns from this helper alone; the test itself goes on.
        ASSERT_EQ(list->count(), names.size());
        // All files are selected and the first is made current before the window takes it over, as
        // a user's click would have done.
        list->setAllSelected(true);
        list->setCurrentIndex(0);
        window->takeCurrentListFile();
    }

    QString destination(const QString& name) const { return path(name); }

    // The Move button's menu item for a recent folder, the menu shown first.
    QAction* quickMoveItem(const QString& folder) const
    {
        // The button may have no menu at all, which gives null just as an unknown folder does.
        // Callers assert the result before they trigger it.
        QMenu* quickMove = window->action(QStringLiteral("btnMove"))->menu();
        if (!quickMove)
            return nullptr;
        // Sent by hand, as the menu is not opened on screen and whatever prepares its items on
        // showing would not run.
        emit quickMove->aboutToShow();
        for (QAction* candidate : quickMove->actions())
            if (candidate->toolTip() == folder)
                return candidate;
        return nullptr;
    }

    // Answers the overwrite question for the whole test and records what was asked.
    ScopedScriptedOverwrite overwrite;
};

TEST_F(MoveDialogTest, TheQuestionNamesTheFileOrTheNumberOfFiles)
{
    listAndSelect({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    // The setting alone chooses between the copy and the move wording, in the title and in the
    // question.
    window->settings().setFlag(Setting::MoveFiles, false);
    MoveDialog several(*window);
    several.show();
    EXPECT_EQ(several.windowTitle(), QStringLiteral("Copy Files"));
    EXPECT_EQ(several.promptLabel()->text(), QStringLiteral("Where would you like to copy these 3 files?"));

    // With one file left in the selection the question gives a name instead of a number.
    window->fileList()->setAllSelected(false);
    window->fileList()->setSelected(1, true);
    window->settings().setFlag(Setting::MoveFiles, true);
    MoveDialog one(*window);
    one.show();
    EXPECT_EQ(one.windowTitle(), QStringLiteral("Move Files"));
    EXPECT_EQ(one.promptLabel()->text(), QStringLiteral("Where would you like to move the file, a.jpg?"));
}

TEST_F(MoveDialogTest, FilesAreMovedOrCopiedIntoTheFolderWhichIsCreatedOnRequest)
{
    // Copying comes first. The move then uses a path with two missing levels, both of which have
    // to be created.
    for (const bool move : {false, true}) {
        listAndSelect({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
        const QString target = destination(move ? QStringLiteral("moved/deeper") : QStringLiteral("copied"));
        // Answers the question whether to create the folder.
        prompts.script().queue(PromptAnswer::Ok);
        ASSERT_TRUE(MoveDialog::runTo(*window, move, target));
        for (const char* name : {"a.jpg", "b.jpg"}) {
            EXPECT_EQ(test::readFile(target + u'/' + QLatin1String(name)), QByteArray("new ") + name) << move;
            // The sources remain after a copy and are gone after a move.
            EXPECT_EQ(QFileInfo::exists(pic(QLatin1String(name))), !move) << move;
        }
        EXPECT_EQ(askedTexts().back(),
                  QStringLiteral("The directory, ") + target + QStringLiteral("/ does not exist.  Would you like to create it?"));
    }
}

TEST_F(MoveDialogTest, OverwriteAnswersDecideEachClashingFile)
{
    const QStringList names{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")};
    // A case gives the answers in order, the number of questions expected and the fate of a, b and
    // c. OverwriteAll asks once and replaces all three. Skip spares one file and goes on. Cancel
    // ends the run, so after OK and Cancel a is replaced while b and c stay old: "roo".
    const struct {
        const char* name;
        std::vector<OverwriteAnswer> answers;
        std::size_t questions;
        const char* replaced; // one letter per file: r replaced, o kept
    } cases[] = {
        {"All", {OverwriteAnswer::OverwriteAll}, 1, "rrr"},
        {"Skip, OK, Skip", {OverwriteAnswer::Skip, OverwriteAnswer::Overwrite, OverwriteAnswer::Skip}, 3, "oro"},
        {"Cancel", {OverwriteAnswer::Cancel}, 1, "ooo"},
        {"OK, Cancel", {OverwriteAnswer::Overwrite, OverwriteAnswer::Cancel}, 2, "roo"},
    };
    int round = 0;
    for (const auto& c : cases) {
        // A new target folder for each round, filled with old files, so that no result of the
        // round before can be mistaken for this one's.
        const QString target = destination(QStringLiteral("clash%1").arg(round++));
        for (const QString& name : names)
            test::writeFile(target + u'/' + name, QByteArray("old ") + name.toUtf8());
        listAndSelect(names);
        // Takes over from the fixture's script for this round, which makes the number of questions
        // start at zero.
        ScopedScriptedOverwrite answers;
        for (const OverwriteAnswer answer : c.answers)
            answers.script().queue(answer);
        // True even for the rounds that end in Cancel: the destination was accepted, which is what
        // the result tells.
        ASSERT_TRUE(MoveDialog::runTo(*window, false, target)) << c.name;
        EXPECT_EQ(answers.script().asked().size(), c.questions) << c.name;
        for (int i = 0; i < names.size(); ++i) {
            const QByteArray expected = (c.replaced[i] == 'r' ? QByteArray("new ") : QByteArray("old ")) + names[i].toUtf8();
            EXPECT_EQ(test::readFile(target + u'/' + names[i]), expected) << c.name << " " << names[i].toStdString();
        }
        // The first question is about a.jpg in each case, with the target's full path and the
        // source's.
        EXPECT_EQ(answers.script().asked()[0].target, target + QStringLiteral("/a.jpg")) << c.name;
        EXPECT_EQ(answers.script().asked()[0].source, pic(QStringLiteral("a.jpg"))) << c.name;
    }
}

TEST_F(MoveDialogTest, InFullScreenTheShownFileAloneGoesAndThePositionStepsBack)
{
    // All three files are selected, so a run that followed the selection would take them all.
    listAndSelect({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    // Switched off so that going to full screen does not stop at its warning.
    window->settings().setFlag(Setting::WarningFullScreen, false);
    window->switchFullScreen(true, false, false);
    ASSERT_TRUE(window->fullScreen());
    // From position 1 the position steps back to 0. At position 0 it stays there and does not
    // become -1.
    const struct {
        int shown;
        const char* target;
        int after;
    } cases[] = {{1, "b.jpg", 0}, {0, "a.jpg", 0}};
    for (const auto& c : cases) {
        const QString target = destination(QLatin1String(c.target) + QStringLiteral("-only"));
        // Made beforehand, so no question about creating it comes up.
        ASSERT_TRUE(QDir().mkpath(target));
        window->SetCurrentPosition(c.shown);
        ASSERT_TRUE(MoveDialog::runTo(*window, false, target));
        EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{QLatin1String(c.target)});
        EXPECT_EQ(window->fullScreenIndex(), c.after) << c.target;
    }
    // Leaves full screen before the fixture takes the window down.
    window->switchFullScreen(false, false, false);
}

TEST_F(MoveDialogTest, ARenamedClashArrivesUnderTheNewNameAndReplacesNothing)
{
    const QString target = destination(QStringLiteral("clash"));
    test::writeFile(target + QStringLiteral("/a.jpg"), "old a.jpg");
    listAndSelect({QStringLiteral("a.jpg")});
    // The answer carries the full path that the user chose, and the file has to go there instead
    // of to the clashing name.
    overwrite.script().queue(OverwriteAnswer::Renamed, target + QStringLiteral("/Copy of a.jpg"));
    ASSERT_TRUE(MoveDialog::runTo(*window, true, target));
    EXPECT_EQ(test::readFile(target + QStringLiteral("/a.jpg")), QByteArray("old a.jpg"));
    EXPECT_EQ(test::readFile(target + QStringLiteral("/Copy of a.jpg")), QByteArray("new a.jpg"));
    // A renamed arrival is still a move, so the source is gone.
    EXPECT_FALSE(QFileInfo::exists(pic(QStringLiteral("a.jpg"))));
}

TEST_F(MoveDialogTest, AFileIsNeverMovedOrCopiedOntoItself)
{
    // A second path to the pictures folder, which a comparison of the path texts would take for
    // another place.
    ASSERT_TRUE(test::makeSymlink(pics(), path(QStringLiteral("pics-link"))));
    // The same folder as it is, with a "." step in it, and through the link. All three have to be
    // recognised as the source folder.
    const QString sameFolderAs[] = {pics(), pics() + QStringLiteral("/./"), path(QStringLiteral("pics-link"))};
    for (const bool move : {false, true}) {
        for (const QString& target : sameFolderAs) {
            listAndSelect({QStringLiteral("a.jpg")});
            // New prompts for each round, so value(0) is the first text of this round. If nothing
            // was asked it gives an empty string instead of failing on the index.
            ScopedScriptedPrompts quiet;
            ASSERT_TRUE(MoveDialog::runTo(*window, move, target));
            EXPECT_EQ(test::askedTexts(quiet).value(0),
                      QStringLiteral("The source folder and destination folder for this file are the same, so it will "
                                     "be ignored"))
                << target.toStdString();
            // The contents count, not just the name: a copy onto itself could empty the file, and
            // a move could delete it.
            EXPECT_EQ(test::readFile(pic(QStringLiteral("a.jpg"))), QByteArray("new a.jpg")) << target.toStdString();
        }
    }
    // The file is passed over before the overwrite question, although the target name exists.
    EXPECT_TRUE(overwrite.script().asked().empty());
}

TEST_F(MoveDialogTest, RecentDestinationsKeepTheFifteenLatestWithoutDuplicates)
{
    listAndSelect({QStringLiteral("a.jpg")});
    window->folderLists().setRecent({});
    QStringList chosen;
    // Sixteen destinations for fifteen places: dest16 ends up first, dest2 last, and dest1 drops
    // out.
    for (int n = 1; n <= 16; ++n) {
        const QString folder = destination(QStringLiteral("dest%1").arg(n));
        QDir().mkpath(folder);
        // The list keeps its folders with a closing slash, and the latest goes to the front.
        chosen.prepend(folder + u'/');
        ASSERT_TRUE(MoveDialog::runTo(*window, false, folder));
    }
    EXPECT_EQ(window->folderLists().recent(), chosen.mid(0, 15));

    // Leading blanks and the step through dest9 have to be cleaned away before the comparison, so
    // this is dest5 again. It moves to the front and the list stays at fifteen. dest5 already
    // holds a.jpg from the loop, so this run meets a clash, which falls to the fixture's overwrite
    // script.
    ASSERT_TRUE(MoveDialog::runTo(*window, false, QStringLiteral("  ") + destination(QStringLiteral("dest9/../dest5"))));
    const QStringList& recent = window->folderLists().recent();
    EXPECT_EQ(recent.size(), 15);
    EXPECT_EQ(recent.first(), destination(QStringLiteral("dest5/")));
    EXPECT_EQ(recent.count(destination(QStringLiteral("dest5/"))), 1);
    // The menus are marked as out of date here and not compared themselves.
    EXPECT_TRUE(window->folderLists().menusNeedRebuild());
}

TEST_F(MoveDialogTest, ADestinationMustBeGiven)
{
    listAndSelect({QStringLiteral("a.jpg")});
    // Blanks count as nothing entered, and so does a relative path, which would depend on the
    // program's current folder.
    for (const char* typed : {"", "   ", "relative/folder"}) {
        ScopedScriptedPrompts quiet;
        // False, unlike a run that has a folder but passes its files over. The files are not
        // touched.
        EXPECT_FALSE(MoveDialog::runTo(*window, true, QLatin1String(typed))) << typed;
        EXPECT_EQ(test::askedTexts(quiet), QStringList{QStringLiteral("You have not entered a folder to move or copy to!")});
    }
    EXPECT_TRUE(QFileInfo::exists(pic(QStringLiteral("a.jpg"))));
}

TEST_F(MoveDialogTest, TheMostRecentDestinationIsProposed)
{
    listAndSelect({QStringLiteral("a.jpg")});
    const QString recent = destination(QStringLiteral("recent/"));
    QDir().mkpath(recent);
    window->folderLists().setRecent({recent, destination(QStringLiteral("older/"))});
    MoveDialog dialog(*window);
    // The second tab is chosen before the dialog is shown, and the last check makes sure that this
    // page is the one with the recent folders.
    dialog.folderTabs()->setCurrentIndex(1);
    dialog.show();
    EXPECT_EQ(dialog.destinationEdit()->text(), recent);
    ASSERT_EQ(dialog.recentFolderList()->count(), 2);
    // The first row is the current one, in step with the path proposed in the edit.
    EXPECT_EQ(dialog.recentFolderList()->currentRow(), 0);
    EXPECT_EQ(dialog.recentFolderList()->parentWidget(), dialog.folderTabs()->currentWidget());
}

TEST_F(MoveDialogTest, TheMoveButtonsMenuMovesStraightToARecentFolder)
{
    listAndSelect({QStringLiteral("a.jpg")});
    // Written with the closing slash, so that it equals the text that quickMoveItem looks for.
    const QString recent = destination(QStringLiteral("recent/"));
    QDir().mkpath(recent);
    window->folderLists().setRecent({recent});
    QAction* item = quickMoveItem(recent);
    ASSERT_TRUE(item);
    // Goes straight to the move without opening the dialog: the menu item already names the
    // folder.
    item->trigger();
    EXPECT_EQ(test::readFile(recent + QStringLiteral("a.jpg")), QByteArray("new a.jpg"));
    EXPECT_FALSE(QFileInfo::exists(pic(QStringLiteral("a.jpg"))));
}

// Quick Move to a recent folder on another file system, the picture's own
// folder refusing to let it go: the message names the source side.
TEST_F(MoveDialogTest, AFailedMoveSaysWhichSideFailed)
{
    listAndSelect({QStringLiteral("a.jpg")});
    const QString recent = destination(QStringLiteral("recent/"));
    QDir().mkpath(recent);
    window->folderLists().setRecent({recent});
    // Stands in for the file system calls of the move until the end of the test, so it must be in
    // place before the item is triggered.
    const ScopedMoveCalls staged(test::acrossFileSystems(false));
    QAction* item = quickMoveItem(recent);
    // Triggering a disabled action does nothing, and the test would then fail on the message
    // without showing why.
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    EXPECT_EQ(askedTexts().back(), QStringLiteral("Quiv Viewer encountered an error moving the file, a.jpg.  The source "
                                                  "cannot be removed from its folder: Permission denied."));
    // Between file systems a move is a copy followed by removing the source. When the removal
    // fails, the source has to stay whole.
    EXPECT_EQ(test::readFile(pic(QStringLiteral("a.jpg"))), QByteArray("new a.jpg"));
    // The copy already made has to be taken back. Hidden and system entries are listed too, so
    // that a leftover temporary file would also be noticed.
    EXPECT_TRUE(QDir(recent).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

} // namespace
} // namespace quiv
