// Listing a folder into the browse list: filters, sorting, the status line,
// moving through the list and the browse modes.

#include "browser/support/MainWindowFixture.h"
#include "browser/support/ThumbnailTestImages.h"

#include "browser/listing/BrowseList.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "common/TestSupport.h"
#include "foundation/desktop/ShellOperations.h"
#include "platform/UserFolders.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>

#include <sys/stat.h>

namespace quiv {
namespace {

class FolderListingTest : public test::MainWindowFixture {
protected:
    // Keeps the order of the list, so a comparison checks the sorting as well as the filtering.
    QStringList listedNames() const
    {
        QStringList names;
        for (const QString& item : window->fileList()->items())
            names << QFileInfo(item).fileName();
        return names;
    }

    // Both settings must be stored before SetDirectory, since the listing is made from them during
    // that call.
    void list(const QString& filter, bool falseExtensions = false)
    {
        window->settings().setText(Setting::CurrentFilter, filter);
        window->settings().setFlag(Setting::SupportFalseExt, falseExtensions);
        window->SetDirectory(pics(), true, false);
    }

    // Besides plain files this makes a name without an extension, a dot file, an upper-case
    // extension, a folder named like a picture, a plain folder and a named pipe. The assertion on
    // the pipe is fatal for this helper only; the calling test goes on.
    void makeMixedFolder()
    {
        for (const char* name : {"a.jpg", "b.GIF", "c.txt", "d.klv", "noext", ".hidden.png"})
            test::writeFile(pic(QString::fromLatin1(name)), "x");
        QDir().mkpath(pic(QStringLiteral("sub.gif")));
        QDir().mkpath(pic(QStringLiteral("folder")));
        // The pipe's name passes the picture filter, yet no expected list holds it. Opening a pipe
        // that has no writer can block, so the listing has to go by the kind of entry and not just
        // by its name.
        ASSERT_EQ(::mkfifo(QFile::encodeName(pic(QStringLiteral("pipe.jpg"))).constData(), 0600), 0);
    }
};

TEST_F(FolderListingTest, FiltersDecideWhatIsListed)
{
    makeMixedFolder();
    struct Case {
        const char* filter;
        bool falseExtensions;
        QStringList expected;
    };
    // An empty filter means the known picture extensions; the false-extension flag adds d.klv but
    // not c.txt or noext. Patterns ignore case, so "*.JPG" finds a.jpg. The folder sub.gif is
    // listed by the empty filter and by "*.GIF", but "*.*" gives files alone.
    const Case cases[] = {
        {"", false, {".hidden.png", "a.jpg", "b.GIF", "sub.gif"}},
        {"", true, {".hidden.png", "a.jpg", "b.GIF", "d.klv", "sub.gif"}},
        {"*.*", false, {".hidden.png", "a.jpg", "b.GIF", "c.txt", "d.klv", "noext"}},
        {"*.GIF", false, {"b.GIF", "sub.gif"}},
        {"*.JPG; *.JPE;*.JPEG", false, {"a.jpg"}},
    };
    // Field 0 sorts by name, which fixes the order the expected lists are written in.
    window->settings().setNumber(Setting::iCurrentSortField, 0);
    for (const Case& c : cases) {
        list(QString::fromLatin1(c.filter), c.falseExtensions);
        EXPECT_EQ(listedNames(), c.expected) << c.filter;
    }
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
}

TEST_F(FolderListingTest, SortsBySizeAsNumbersAndByNameAsText)
{
    // The sizes 10, 100 and 9 tell the two kinds of sorting apart: as text they would run 10, 100,
    // 9, as numbers 9, 10, 100.
    test::writeFile(pic(QStringLiteral("b.jpg")), QByteArray(10, 'x'));
    test::writeFile(pic(QStringLiteral("a.png")), QByteArray(100, 'x'));
    test::writeFile(pic(QStringLiteral("c.bmp")), QByteArray(9, 'x'));
    struct Case {
        int field;
        bool descending;
        QStringList expected;
    };
    // Field 2 is the size, 0 the name and 1 the type, where bmp, jpg, png puts c.bmp first.
    const Case cases[] = {
        {2, false, {"c.bmp", "b.jpg", "a.png"}},
        {2, true, {"a.png", "b.jpg", "c.bmp"}},
        {0, false, {"a.png", "b.jpg", "c.bmp"}},
        {1, false, {"c.bmp", "b.jpg", "a.png"}},
    };
    for (const Case& c : cases) {
        window->settings().setNumber(Setting::iCurrentSortField, c.field);
        window->settings().setFlag(Setting::bReverseSort, c.descending);
        list(QString());
        EXPECT_EQ(listedNames(), c.expected) << c.field << c.descending;
    }

    // Sorting again reads no folder: a file added meanwhile stays unlisted.
    test::writeFile(pic(QStringLiteral("d.jpg")), "x");
    window->settings().setFlag(Setting::bReverseSort, false);
    // Sorts by size the three items already held; d.jpg is on disk by now but must not show up.
    window->changeSortOrder(2);
    EXPECT_EQ(listedNames(), QStringList({"c.bmp", "b.jpg", "a.png"}));
    // This value is not a sort field: it turns the direction round and leaves the sorting by size
    // in place, as the reversed list and the stored flag show.
    window->changeSortOrder(MainWindow::kSortDescending);
    EXPECT_EQ(listedNames(), QStringList({"a.png", "b.jpg", "c.bmp"}));
    EXPECT_TRUE(window->settings().flag(Setting::bReverseSort));
}

TEST_F(FolderListingTest, AnEmptyFolderShowsZeroOfZeroAndTheFolderInTheCaption)
{
    list(QString());
    EXPECT_TRUE(window->fileList()->isEmpty());
    EXPECT_EQ(window->selectionLabel()->text(), QStringLiteral("Selected: 0 of 0"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quiv Viewer - Folder: ") + pics());
    // With no items there is nothing to move to, so the next command is off.
    EXPECT_FALSE(window->action(QStringLiteral("nextbtn"))->isEnabled());
}

TEST_F(FolderListingTest, AListedFolderIsAttachedWithItsFirstItemSelected)
{
    for (const char* name : {"1.jpg", "2.jpg", "3.jpg"})
        test::writeFile(pic(QString::fromLatin1(name)), "x");
    // The grid must be attached to the folder list and the first item must be both current and
    // selected. Current index and selection are separate states, hence the two checks.
    window->SetDirectory(pics(), true, true);
    EXPECT_EQ(window->ThumbGrid()->AttachedListbox(), window->fileList());
    EXPECT_EQ(window->fileList()->currentIndex(), 0);
    EXPECT_EQ(window->fileList()->selectedIndexes(), QList<int>({0}));
    EXPECT_EQ(window->selectionLabel()->text(), QStringLiteral("Selected: 1 of 3"));
    EXPECT_EQ(window->getCurrentListFile(), pic(QStringLiteral("1.jpg")));
    EXPECT_TRUE(window->action(QStringLiteral("nextbtn"))->isEnabled());
    // The first item is current, so there is nothing before it.
    EXPECT_FALSE(window->action(QStringLiteral("previousbtn"))->isEnabled());

    // A move replaces the selection instead of adding to it: the index goes from 0 to 1 and the
    // count stays at 1 of 3.
    window->moveByAndShow(1);
    EXPECT_EQ(window->fileList()->currentIndex(), 1);
    EXPECT_EQ(window->selectionLabel()->text(), QStringLiteral("Selected: 1 of 3"));
    EXPECT_TRUE(window->action(QStringLiteral("previousbtn"))->isEnabled());
    window->selectAllItems();
    EXPECT_EQ(window->selectionLabel()->text(), QStringLiteral("Selected: 3 of 3"));
}

TEST_F(FolderListingTest, AListedFolderBecomesTheCurrentFolderAndTheTreeFolder)
{
    list(QString());
    // Listing changes the working folder of the whole process, not just the window's idea of it.
    // Relative paths used afterwards resolve against pics().
    EXPECT_EQ(QDir::currentPath(), pics());
    EXPECT_EQ(window->folderTreePath(), pics());
}

// The listing above leaves the test's own folder current; the fixture puts the
// process's folder back, so later tests never start inside a removed folder.
TEST(MainWindowFixtureTest, TheCurrentFolderComesBackAfterATestThatListed)
{
    // The nested fixture is driven by hand. A class derived from testing::Test must define
    // TestBody to be instantiated, and since no runner is involved, TestBody calls SetUp and
    // TearDown itself.
    class ListingTest : public test::MainWindowFixture {
    public:
        void TestBody() override
        {
            SetUp();
            window->SetDirectory(pics(), true, false);
            EXPECT_EQ(QDir::currentPath(), pics());
            TearDown();
        }
    };
    const QString before = QDir::currentPath();
    {
        // The inner scope destroys the nested fixture before the working folder is compared, so
        // the checks below see the state a following test would start in.
        ListingTest listing;
        listing.TestBody();
    }
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_TRUE(QDir(before).exists());
}

TEST_F(FolderListingTest, AFolderThatIsGoneGivesTheWarningAndAnEmptyList)
{
    test::writeFile(pic(QStringLiteral("1.jpg")), "x");
    list(QString());
    ASSERT_EQ(window->fileList()->count(), 1);
    // The process's working folder is this very folder at the time, as the earlier listing made it
    // current.
    ASSERT_TRUE(QDir(pics()).removeRecursively());
    window->relistFolder(false);
    EXPECT_TRUE(window->fileList()->isEmpty());
    // Fatal, because first() needs a list that is not empty.
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_TRUE(askedTexts().first().startsWith(QStringLiteral("An error was encountered changing to the folder, ")));
    EXPECT_TRUE(askedTexts().first().endsWith(QStringLiteral(".  It may no longer be available!")));
}

TEST_F(FolderListingTest, MovingStopsAtTheEndsAndStoredPositionsShrinkWithTheList)
{
    for (const char* name : {"1.jpg", "2.jpg", "3.jpg", "4.jpg"})
        test::writeFile(pic(QString::fromLatin1(name)), "x");
    list(QString());
    // The result tells whether an end cut the move short. From index 0, -1 stays at 0 and gives
    // true; 2 lands on index 2 and gives false; a huge step is held at the last index, 3, and
    // gives true again.
    EXPECT_TRUE(window->MoveBy(-1));
    EXPECT_EQ(window->fileList()->currentIndex(), 0);
    EXPECT_FALSE(window->MoveBy(2));
    EXPECT_EQ(window->fileList()->currentIndex(), 2);
    EXPECT_TRUE(window->MoveBy(10000000));
    EXPECT_EQ(window->fileList()->currentIndex(), 3);

    // Index 3 is remembered while four files are listed. Two files are then deleted, which leaves
    // indexes 0 and 1, so restoring has to settle on 1 and select it instead of pointing past the
    // end.
    window->rememberListPosition(false);
    QFile::remove(pic(QStringLiteral("4.jpg")));
    QFile::remove(pic(QStringLiteral("3.jpg")));
    window->relistFolder(false);
    window->restoreListPosition();
    EXPECT_EQ(window->fileList()->currentIndex(), 1);
    EXPECT_EQ(window->fileList()->selectedIndexes(), QList<int>({1}));
}

TEST_F(FolderListingTest, FavouritesModeShowsTheFavouritesList)
{
    window->modeTabs()->setCurrentIndex(1);
    // The mode is taken from the tab that is current, so the tab has to be set first: tab 1 gives
    // mode 4 and tab 0, further down, gives mode 3.
    window->changeBrowseMode(nullptr);
    ASSERT_EQ(window->browseMode(), 4);
    // The file is never written; the favourites list holds paths whether or not they exist.
    window->favouriteFilesList()->setItems({pic(QStringLiteral("only.jpg"))});
    window->UpdateThumbGrid();
    EXPECT_EQ(window->ThumbGrid()->AttachedListbox(), window->favouriteFilesList());
    // With a single item a move in either direction gives false, unlike a move cut short in a
    // longer list, which gives true.
    EXPECT_FALSE(window->MoveBy(1));
    EXPECT_FALSE(window->MoveBy(-1));
    EXPECT_TRUE(window->hasListItems(true));
    // Sorting belongs to folder listings and is switched off here, while the command to remove a
    // bookmark comes into view.
    EXPECT_FALSE(window->action(QStringLiteral("btnSort"))->isEnabled());
    EXPECT_TRUE(window->action(QStringLiteral("btnRemoveBookmark"))->isVisible());

    QStringList many;
    // The loop includes 10000, so it makes 10001 items. For a count this long the label shortens
    // "Selected:" to "Sel:".
    for (int i = 0; i <= 10000; ++i)
        many << pic(QStringLiteral("f%1.jpg").arg(i));
    window->favouriteFilesList()->setItems(many);
    window->updateSelectionStatus();
    EXPECT_EQ(window->selectionLabel()->text(), QStringLiteral("Sel: 0 of 10001"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quiv Viewer - Favorites Files List: Default"));

    window->modeTabs()->setCurrentIndex(0);
    window->changeBrowseMode(nullptr);
    EXPECT_EQ(window->browseMode(), 3);
    EXPECT_EQ(window->ThumbGrid()->AttachedListbox(), window->fileList());
}

TEST_F(FolderListingTest, DisplayModesFollowThumbMode)
{
    struct Case {
        int mode;
        ThumbnailDisplayType type;
        const char* item;
    };
    // The three rows pair the stored mode number with the grid's display type and the menu item
    // that must carry the check mark.
    for (const Case c : {Case{0, tdtFilename, "mkFilenames"}, Case{1, tdtIconInfo, "mkSmallThumbs"},
                         Case{2, tdtLargeIcon, "mkThumbnails"}}) {
        window->changeThumbnailMode(c.mode);
        EXPECT_EQ(window->ThumbGrid()->ThumbDisplayType(), c.type) << c.mode;
        EXPECT_TRUE(window->action(QLatin1String(c.item))->isChecked()) << c.item;
    }
    // The loop ended on mode 2, the last one, so one step forward wraps round to 0.
    window->cycleThumbnailMode(true);
    EXPECT_EQ(window->settings().number(Setting::ThumbMode), 0);
    EXPECT_EQ(window->ThumbGrid()->ThumbDisplayType(), tdtFilename);
}

TEST_F(FolderListingTest, DimensionsComeFromTheFileAndAreCached)
{
    const QString bmp = pic(QStringLiteral("p.bmp"));
    test::writeGradientImage(bmp, 64, 48);
    EXPECT_EQ(window->GetImageDimensions(bmp, true), QStringLiteral("64 x 48"));
    // The cache is keyed by the full path and holds the same text that was returned.
    EXPECT_EQ(window->ImageDimensionsCache().ReadValue(bmp), QStringLiteral("64 x 48"));
    EXPECT_EQ(MainWindow::countImagesInFile(bmp), 1);
    // A missing file gives an empty text for its dimensions, and -1 as its image count, which
    // keeps a failure distinct from a real count.
    EXPECT_TRUE(window->GetImageDimensions(pic(QStringLiteral("none.bmp")), false).isEmpty());
    EXPECT_EQ(MainWindow::countImagesInFile(pic(QStringLiteral("none.bmp"))), -1);
}

TEST_F(FolderListingTest, ShowingAPictureAgainAddsNothingToTheDimensionsCacheFile)
{
    const QString bmp = pic(QStringLiteral("shown-again.bmp"));
    test::writeGradientImage(bmp, 64, 48);
    const TwoLevelStringCache& cache = window->ImageDimensionsCache();
    // The two parts are joined without a separator, so cacheDirectory() has to end with one.
    const QString cacheFile = cache.cacheDirectory() + cache.cacheFilename();
    // Reads the cache file afresh on every call and keeps the lines for this picture. Counting
    // them shows repeated writes that ReadValue alone would hide, as it returns one value per key.
    const auto linesOf = [&] {
        QStringList lines = QString::fromUtf8(test::readFile(cacheFile)).split(u'\n');
        lines.removeIf([&](const QString& line) { return !line.startsWith(bmp + u'='); });
        return lines;
    };
    // Four requests may leave one line: the first stores the size and the other three must find it
    // unchanged.
    for (int shown = 0; shown < 4; ++shown)
        window->GetImageDimensions(bmp, false);
    EXPECT_EQ(linesOf().size(), 1);
    // The same path now holds a smaller picture, so the stored 64 x 48 no longer applies. The
    // first request adds a second line and the next adds none. The older line stays in the file,
    // and reading must prefer the newer value.
    test::writeGradientImage(bmp, 32, 24);
    window->GetImageDimensions(bmp, false);
    window->GetImageDimensions(bmp, false);
    EXPECT_EQ(linesOf().size(), 2);
    EXPECT_EQ(window->ImageDimensionsCache().ReadValue(bmp), QStringLiteral("32 x 24"));
}

TEST_F(FolderListingTest, FolderDisplayNamesUseTheShellFolderWords)
{
    const QString pictures = GetShellFolderPath(QStringLiteral("MY PICTURES"));
    // Without a pictures folder on this machine there is no prefix to replace, so the test is
    // skipped rather than failed.
    if (pictures.isEmpty())
        GTEST_SKIP() << "no pictures folder";
    // The folder's own path becomes a quoted name, and a path below it keeps its remainder after
    // that name. A path elsewhere loses just its trailing slash.
    EXPECT_EQ(window->GetFolderDisplayName(pictures + QLatin1Char('/')), QStringLiteral("\"My Pictures\""));
    EXPECT_EQ(window->GetFolderDisplayName(pictures + QStringLiteral("/2020")),
              QStringLiteral("\"My Pictures\"/2020"));
    EXPECT_EQ(window->GetFolderDisplayName(QStringLiteral("/srv/x/")), QStringLiteral("/srv/x"));
}

} // namespace
} // namespace quiv
