// Favourites lists of a running main window: their files, switching and the
// save question, the list commands, list names, and the favourite folders.

#include "browser/commands/Favourites.h"

#include "browser/listing/BrowseList.h"
#include "browser/listing/FolderLists.h"
#include "browser/support/MainWindowFixture.h"
#include "common/TestSupport.h"
#include "dialogs/widgets/InputDialog.h"
#include "dialogs/files/OverwriteDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace quiv {
namespace {

// The main window runs with its questions answered from three scripts: yes-or-no prompts, typed
// names and overwrite choices. Answers are queued before the call that asks, and what was asked is
// read back afterwards.
class FavouritesTest : public test::MainWindowFixture {
protected:
    ScopedScriptedInput input;
    ScopedScriptedOverwrite overwrite;

    // The data folder is shared by the whole test program: no list outlives its test.
    void TearDown() override
    {
        // The window names the data folder, so the lists are removed before the base class takes
        // the window down. Both extensions are listed because the conversion test leaves an old
        // .bkmk file behind.
        QDir data(window->findDataFolder());
        for (const QString& file : data.entryList({QStringLiteral("*.fvt"), QStringLiteral("*.bkmk")}, QDir::Files))
            data.remove(file);
        MainWindowFixture::TearDown();
    }

    Favourites& favourites() { return window->favourites(); }
    BrowseList& list() { return *window->favouriteFilesList(); }
    QComboBox& combo() { return *window->favouritesListComboBox(); }
    // The name is joined without a separator, so this relies on findDataFolder() ending in a
    // slash.
    QString data(const QString& name) const { return window->findDataFolder() + name; }

    void enterFavouritesMode()
    {
        // Setting the tab is followed by a direct call of the mode change, so the window works on
        // the favourites list once this returns.
        window->modeTabs()->setCurrentIndex(1);
        window->changeBrowseMode(nullptr);
    }

    // Adds p0.jpg, p1.jpg and so on, filled(3) ending with p2.jpg. The files are not created; a
    // test that needs them on disk writes them itself. Nothing is cleared first, so a test wanting
    // exact counts starts from an empty list.
    QStringList filled(int count)
    {
        QStringList files;
        for (int i = 0; i < count; ++i) {
            files << pic(QStringLiteral("p%1.jpg").arg(i));
            favourites().addFile(files.back());
        }
        return files;
    }

    void choose(const QString& name)
    {
        // findText() finds just the names already in the box. After writing a list file by hand,
        // call refillListChoice() first, or the index is -1 and no list is chosen.
        combo().setCurrentIndex(combo().findText(name));
        favourites().switchToChosenList();
    }
};

TEST_F(FavouritesTest, SaveAsWritesOnePathALineAndLoadsBackTheSame)
{
    // The accented name shows that the list is written and read back as UTF-8.
    const QStringList files{pic(QStringLiteral("sea.jpg")), pic(QStringLiteral("Mère.png"))};
    for (const QString& file : files)
        favourites().addFile(file);
    favourites().addFile(files[0]); // an entry added again moves to the end
    input.script().queue(QStringLiteral("Trip"));
    favourites().saveFavouritesListAs();

    // The first file was added again and moved behind the second, so the file starts with
    // files[1].
    EXPECT_EQ(test::readFile(data(QStringLiteral("Trip.fvt"))),
              (files[1] + QStringLiteral("\r\n") + files[0] + QStringLiteral("\r\n")).toUtf8());
    EXPECT_EQ(combo().currentText(), QStringLiteral("Trip"));
    EXPECT_TRUE(favourites().unsavedName().isEmpty());

    // Emptied first, so the entries compared below can come only from the file.
    list().clear();
    favourites().LoadBookmarkFile(data(QStringLiteral("Trip.fvt")));
    EXPECT_EQ(list().items(), (QStringList{files[1], files[0]}));
    EXPECT_EQ(input.script().asked().front().caption, QStringLiteral("Save Favorite Files List"));
}

TEST_F(FavouritesTest, LeavingAChangedUnnamedListAsksAndNamesIt)
{
    struct Case {
        int entries;
        bool asked;
    };
    // A changed list is asked about whatever its length, from one entry to 30, while an empty one
    // is dropped without a question.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{29, true}, Case{30, true}}) {
        // Every pass starts again from the empty unnamed list, otherwise the entries of the pass
        // before would still be there.
        favourites().refillListChoice();
        favourites().LoadBookmarkFile(QString());
        filled(c.entries);
        // With no entries addFile() is never called, so the change is marked by hand. This shows
        // that emptiness, not the lack of a change, suppresses the question.
        if (c.entries == 0)
            favourites().markChanged();
        // The record of questions grows over the whole test, so each pass counts from where it
        // began.
        const auto before = prompts.script().asked().size();
        // Queued just for the passes that ask; an unused answer would be taken by a later
        // question.
        if (c.asked)
            prompts.script().queue(PromptAnswer::No);
        favourites().offerToSaveList();
        EXPECT_EQ(prompts.script().asked().size() - before, c.asked ? 1u : 0u) << c.entries;
    }

    favourites().LoadBookmarkFile(QString());
    filled(3);
    // Two questions follow one another: whether to save, then under which name, because this list
    // has none yet.
    prompts.script().queue(PromptAnswer::Yes);
    input.script().queue(QStringLiteral("Three"));
    favourites().offerToSaveList();
    EXPECT_EQ(test::readFile(data(QStringLiteral("Three.fvt"))).count('\n'), 3);
    EXPECT_EQ(askedTexts().back(),
              QStringLiteral("Your Favorites Files List, <default> has changed.  Do you want to save it?"));
}

TEST_F(FavouritesTest, NamingTheUnnamedListAfterAnExistingOneAsksFirst)
{
    test::writeFile(data(QStringLiteral("Kept.fvt")), "/old.jpg\r\n");
    filled(2);
    prompts.script().queue(PromptAnswer::Yes);
    input.script().queue(QStringLiteral("Kept"));
    // Skipping the overwrite question gives up the save, so the old file keeps its single line and
    // the two new entries stay in the list.
    overwrite.script().queue(OverwriteAnswer::Skip);
    favourites().offerToSaveList();
    EXPECT_EQ(test::readFile(data(QStringLiteral("Kept.fvt"))), QByteArray("/old.jpg\r\n"));
    ASSERT_EQ(overwrite.script().asked().size(), 1u);
    EXPECT_EQ(overwrite.script().asked()[0].source, QStringLiteral("Kept.fvt"));

    // The second try answers with another target. The list is written there, and the choice box
    // takes the name of the file really written, not the one typed.
    overwrite.script().queue(OverwriteAnswer::Renamed, data(QStringLiteral("Kept 2.fvt")));
    input.script().queue(QStringLiteral("Kept"));
    favourites().saveFavouritesListAs();
    EXPECT_EQ(test::readFile(data(QStringLiteral("Kept.fvt"))), QByteArray("/old.jpg\r\n"));
    EXPECT_EQ(test::readFile(data(QStringLiteral("Kept 2.fvt"))).count('\n'), 2);
    EXPECT_EQ(combo().currentText(), QStringLiteral("Kept 2"));
}

TEST_F(FavouritesTest, ListNamesNeverActAsPaths)
{
    // Separators of both kinds, a leading dot, control characters and an empty name are refused.
    // Spaces and accented letters are allowed.
    const std::pair<const char*, bool> cases[] = {
        {"Holiday", true}, {"Sea and sand", true}, {"../escape", false}, {"a/b", false},   {"..", false},
        {".hidden", false}, {"", false},          {"tab\there", false}, {"back\\slash", false}, {"Mère", true},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(Favourites::isValidListName(QString::fromUtf8(name)), valid) << name;

    filled(1);
    input.script().queue(QStringLiteral("../outside"));
    // A refused name is asked for again, so a second answer is needed; no value means the input
    // was cancelled. Cancelling gives no message, which is why just one is expected below.
    input.script().queue(std::nullopt);
    favourites().saveFavouritesListAs();
    EXPECT_FALSE(QFileInfo::exists(window->findDataFolder() + QStringLiteral("../outside.fvt")));
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("You failed to enter a valid filename")});
}

TEST_F(FavouritesTest, OldListsTakeTheNewExtensionWithoutReplacingOne)
{
    // Old exists only with the old extension and is converted. Both exists with each, so its newer
    // file must stay as it is and the old one must not be deleted.
    test::writeFile(data(QStringLiteral("Old.bkmk")), "/a.jpg\r\n");
    test::writeFile(data(QStringLiteral("Both.bkmk")), "/old.jpg\r\n");
    test::writeFile(data(QStringLiteral("Both.fvt")), "/new.jpg\r\n");
    // The conversion happens while the choice of lists is filled again.
    favourites().refillListChoice();
    EXPECT_EQ(test::readFile(data(QStringLiteral("Old.fvt"))), QByteArray("/a.jpg\r\n"));
    EXPECT_EQ(test::readFile(data(QStringLiteral("Both.fvt"))), QByteArray("/new.jpg\r\n"));
    EXPECT_TRUE(QFileInfo::exists(data(QStringLiteral("Both.bkmk"))));
    QStringList names;
    for (int i = 0; i < combo().count(); ++i)
        names << combo().itemText(i);
    // Sorted so that the test does not depend on the order in the box. Both appears once although
    // two files carry that name.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("<default>"), QStringLiteral("Both"), QStringLiteral("Old")}));
}

TEST_F(FavouritesTest, ClearingAsksFromThirtyOneEntries)
{
    // The limit lies between these two: 30 entries go without a question, 31 bring one. No answer
    // is queued for it, and the list is still expected to end empty.
    for (const auto& [entries, asked] : {std::pair{30, false}, std::pair{31, true}}) {
        favourites().LoadBookmarkFile(QString());
        filled(entries);
        const auto before = prompts.script().asked().size();
        favourites().clearFavouritesList();
        EXPECT_EQ(prompts.script().asked().size() - before, asked ? 1u : 0u) << entries;
        EXPECT_TRUE(list().isEmpty()) << entries;
    }
}

TEST_F(FavouritesTest, MovingWrapsAroundTheEnds)
{
    // Turned off so that the moves below are not held up by a warning.
    window->settings().setFlag(Setting::WarningDragBookmarks, false);
    enterFavouritesMode();
    const QStringList files = filled(3);
    list().setCurrentIndex(0);
    // Moving the first entry up puts it at the end and shifts the others forward: p0, p1, p2
    // becomes p1, p2, p0.
    favourites().moveFavouritesEntry(-1);
    EXPECT_EQ(list().items(), (QStringList{files[1], files[2], files[0]}));
    // The entry now stands last, and moving it down brings it back to the front, which restores
    // the first order.
    list().setCurrentIndex(2);
    favourites().moveFavouritesEntry(1);
    EXPECT_EQ(list().items(), files);
}

TEST_F(FavouritesTest, UpdateDropsMissingFilesAndRemoveDropsTheSelection)
{
    enterFavouritesMode();
    const QStringList files = filled(4);
    // Of the four entries, only files[1] gets no file on disk, so it alone is dropped.
    test::writeFile(files[0], "x");
    test::writeFile(files[2], "x");
    test::writeFile(files[3], "x");
    favourites().removeMissingEntries();
    EXPECT_EQ(list().items(), (QStringList{files[0], files[2], files[3]}));

    // Selections left from earlier steps are cleared first, or more than the two chosen entries
    // would go.
    list().setAllSelected(false);
    list().setSelected(0, true);
    // Index 2 counts in the shortened list and therefore means files[3]. With files[0] gone too,
    // files[2] is left.
    list().setSelected(2, true);
    favourites().removeSelectedEntries();
    EXPECT_EQ(list().items(), QStringList{files[2]});
    // Removing entries counts as a change, and an unnamed list reports itself as <default>.
    EXPECT_EQ(favourites().unsavedName(), QStringLiteral("<default>"));
}

TEST_F(FavouritesTest, RefusingToDeleteAListKeepsItsEdits)
{
    test::writeFile(data(QStringLiteral("Walks.fvt")), "/a.jpg\r\n");
    favourites().refillListChoice();
    choose(QStringLiteral("Walks"));
    // The list now holds an entry that its file lacks, so a reload after the refused deletion
    // would show as one entry instead of two.
    favourites().addFile(pic(QStringLiteral("b.jpg")));
    prompts.script().queue(PromptAnswer::No);
    favourites().deleteFavouritesList();
    EXPECT_TRUE(QFileInfo::exists(data(QStringLiteral("Walks.fvt"))));
    EXPECT_EQ(list().count(), 2);
    EXPECT_EQ(favourites().unsavedName(), QStringLiteral("Walks"));

    prompts.script().queue(PromptAnswer::Yes);
    favourites().deleteFavouritesList();
    EXPECT_FALSE(QFileInfo::exists(data(QStringLiteral("Walks.fvt"))));
    EXPECT_TRUE(list().isEmpty());
    // With its file gone the list's name cannot stay chosen, so the box returns to the unnamed
    // list.
    EXPECT_EQ(combo().currentText(), QStringLiteral("<default>"));
}

TEST_F(FavouritesTest, SwitchingListsAsksAboutTheChangedOne)
{
    test::writeFile(data(QStringLiteral("A.fvt")), "/a.jpg\r\n");
    test::writeFile(data(QStringLiteral("B.fvt")), "/b.jpg\r\n");
    favourites().refillListChoice();
    choose(QStringLiteral("A"));
    favourites().addFile(QStringLiteral("/c.jpg"));
    prompts.script().queue(PromptAnswer::Yes);
    // The box already shows B when the question about A is answered. The edits must therefore be
    // saved under the name of the list being left, not the name now in the box. No name is asked
    // for, since A has one.
    choose(QStringLiteral("B"));
    EXPECT_EQ(test::readFile(data(QStringLiteral("A.fvt"))), QByteArray("/a.jpg\r\n/c.jpg\r\n"));
    EXPECT_EQ(list().items(), QStringList{QStringLiteral("/b.jpg")});
    EXPECT_TRUE(favourites().unsavedName().isEmpty());
}

TEST_F(FavouritesTest, ClosingTheWindowAsksAboutTheChangedList)
{
    filled(2);
    prompts.script().queue(PromptAnswer::Yes);
    input.script().queue(QStringLiteral("Last"));
    // The two answers above are used up during close(). The window object itself remains, as the
    // next line still asks it for the data folder.
    window->close();
    EXPECT_EQ(test::readFile(data(QStringLiteral("Last.fvt"))).count('\n'), 2);
}

TEST_F(FavouritesTest, FolderMenusShowFavouritesAndRecentFolders)
{
    FolderLists& lists = window->folderLists();
    // Both folder lists are set to known contents, which fixes the number of menu items: one
    // recent folder, a separator, the favourites submenu, another separator and Browse.
    lists.setFavourites({});
    lists.setRecent({pics()});
    QMenu quickMove;
    favourites().fillFolderMenu(&quickMove, 1);
    QStringList captions;
    for (QAction* item : quickMove.actions())
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    ASSERT_EQ(captions.size(), 5);
    // The full path is in the tool tip, so the folder is recognised by that and its caption is
    // left out of the comparison below.
    EXPECT_EQ(quickMove.actions()[0]->toolTip(), pics());
    EXPECT_EQ(captions.mid(1), (QStringList{QStringLiteral("-"), QStringLiteral("Favorite Folders"),
                                            QStringLiteral("-"), QStringLiteral("Browse...")}));
    // An empty favourites list still gives the submenu one item, which says so.
    EXPECT_EQ(quickMove.actions()[2]->menu()->actions()[0]->text(),
              QStringLiteral("There are no folders in your favorites list"));

    window->setFolderTreePath(pics());
    // Adding takes the folder chosen in the tree, so that choice is confirmed first.
    ASSERT_EQ(window->folderTreePath(), pics());
    favourites().addTreeFolderToFavourites();
    // Added twice on purpose: a folder already in the list must not appear a second time.
    favourites().addTreeFolderToFavourites();
    EXPECT_EQ(lists.favourites(), QStringList{pics()});
    // The change marks the folder menus as out of date.
    EXPECT_TRUE(lists.menusNeedRebuild());
}

TEST_F(FavouritesTest, TheFilePopupsQuickMenusMoveOrCopyTheSelectionToARecentFolder)
{
    test::writeFile(pic(QStringLiteral("a.jpg")), "a");
    window->setFolderTreePath(pics());
    // Copying comes first and leaves a.jpg in place for the move. In the other order there would
    // be nothing left to copy.
    for (const char* name : {"mkcopyto", "mkmoveto"}) {
        // The path ends in a slash because the file name is joined to it directly below.
        const QString target = path(QLatin1String(name) + u'/');
        ASSERT_TRUE(QDir().mkpath(target));
        // The target is the one recent folder, so it is the first item of the submenu.
        window->folderLists().setRecent({target});
        window->SetDirectory(pics(), true, false);
        window->fileList()->setAllSelected(true);
        window->takeCurrentListFile();
        // Called after the file is selected and taken as current, because the menu's items are
        // then expected to be enabled for it.
        window->prepareFilesMenu();
        QAction* entry = window->fileListMenu()->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(entry, nullptr) << name;
        ASSERT_TRUE(entry->isEnabled()) << name;
        QMenu* folders = entry->menu();
        // The submenu is filled when it is about to open. Sending the signal by hand fills it
        // without putting a menu on the screen.
        emit folders->aboutToShow();
        ASSERT_FALSE(folders->actions().isEmpty()) << name;
        EXPECT_EQ(folders->actions()[0]->toolTip(), target) << name;
        folders->actions()[0]->trigger();
        EXPECT_EQ(test::readFile(target + QStringLiteral("a.jpg")), QByteArray("a")) << name;
    }
    // Checked after the loop, since the file should be gone only once the move has run too.
    EXPECT_FALSE(QFileInfo::exists(pic(QStringLiteral("a.jpg"))));
    EXPECT_EQ(window->fileListMenu()->findChild<QAction*>(QStringLiteral("mkmoveto"))->text(), QStringLiteral("Quick Move"));
}

} // namespace
} // namespace quiv
