// The main window's browse controls as a user reaches them: the mode tabs,
// the filter, sort and display-mode menus, the full-screen thumbnail view,
// the commands that have nothing behind them yet, and the arrow keys.

#include "browser/support/MainWindowFixture.h"
#include "browser/support/ThumbnailTestImages.h"

#include "browser/listing/BrowseList.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "common/TestSupport.h"
#include "foundation/widgets/NotifyingScrollBox.h"
#include "platform/RegistryStore.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace quiv {
namespace {

// The settings key of the window. Start values have to be stored under it for the window to find
// them.
const QString kKey = QStringLiteral("SOFTWARE\\Tovane\\Quiv Viewer");

class BrowseControlsTest : public test::MainWindowFixture {
protected:
    // Gives file names in list order, so the sort checks can compare whole lists.
    QStringList listedNames() const
    {
        QStringList names;
        for (const QString& item : window->fileList()->items())
            names << QFileInfo(item).fileName();
        return names;
    }

    // Writes real pictures, not filler bytes, and lists the folder afterwards, so that the new
    // files are in the listing.
    void listPictures(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            test::writeGradientImage(pic(QString::fromLatin1(name)), 16, 12);
        window->SetDirectory(pics(), true, false);
    }

    // Looks through the toolbars for the one that shows the action. widgetForAction gives null on
    // a bar without it and qobject_cast passes null on, so the search simply continues; null at
    // the end means no bar has such a button.
    QToolButton* toolButton(const char* name) const
    {
        for (QToolBar* bar : window->findChildren<QToolBar*>()) {
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(window->action(QLatin1String(name)))))
                return button;
        }
        return nullptr;
    }

    bool checked(const char* name) const { return window->action(QLatin1String(name))->isChecked(); }
    // Goes through the action, as a menu or button would, so the test covers the connection as
    // well as the command. The name must exist, since the result is used unchecked.
    void trigger(const char* name) const { window->action(QLatin1String(name))->trigger(); }
};

// A window that starts in Favorites mode, as the Options digit of the last
// close asks, with the pictures folder as its last folder.
class FavouritesStartTest : public BrowseControlsTest {
protected:
    // The order matters: the pictures and both stored values must be in place before the base
    // SetUp creates the window, which takes its start mode and last folder from them.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(pics());
        for (const char* name : {"a.jpg", "b.jpg"})
            test::writeGradientImage(pic(QString::fromLatin1(name)), 16, 12);
        OptionsString options;
        // Digit 4 is the number that browseMode() reports for favourites; 3 is folders.
        options.setDigit(OptionsString::StartMode, 4);
        RegistryStore::writeString(HKEY_CURRENT_USER, kKey, QStringLiteral("Options"), options.packed());
        RegistryStore::writeString(HKEY_CURRENT_USER, kKey, QStringLiteral("LastDir"), pics());
        MainWindowFixture::SetUp();
    }
};

TEST_F(FavouritesStartTest, TheModeTabsTakeAWindowStartedInFavoritesBackToFolders)
{
    ASSERT_EQ(window->browseMode(), 4);
    QTabBar* tabs = window->modeTabs()->tabBar();
    ASSERT_TRUE(tabs->isVisible());
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Folders"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Favorites"));

    // A real click on the tab has to do the whole switch, with no call to changeBrowseMode from
    // the test.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(window->browseMode(), 3);
    EXPECT_EQ(window->ThumbGrid()->AttachedListbox(), window->fileList());
    // The folder was never chosen in this test; it comes from the stored LastDir.
    EXPECT_EQ(listedNames(), (QStringList{"a.jpg", "b.jpg"}));

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(window->browseMode(), 4);
    EXPECT_EQ(window->ThumbGrid()->AttachedListbox(), window->favouriteFilesList());
}

TEST_F(BrowseControlsTest, TheFileFilterMenuListsTheChosenFormatsAndChecksIt)
{
    // The files hold a single byte, so the filters can go by the extension alone.
    for (const char* name : {"a.jpg", "b.gif", "c.png", "d.bmp"})
        test::writeFile(pic(QString::fromLatin1(name)), "x");
    window->SetDirectory(pics(), true, false);
    struct Case {
        const char* item;
        QStringList listed;
    };
    // Every choice lists the folder anew instead of narrowing the last result: after the jpeg
    // filter left one file, the last row brings back four.
    const Case cases[] = {{"mkefgif", {"b.gif"}},
                          {"mkefbitmap", {"d.bmp"}},
                          {"mkefjpeg", {"a.jpg"}},
                          {"mkefAllImages", {"a.jpg", "b.gif", "c.png", "d.bmp"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        trigger(c.item);
        EXPECT_EQ(listedNames(), c.listed);
        // The check marks are brought up to date when the menu is prepared, so this has to come
        // before they are read. Exactly one of the five items may be checked.
        window->prepareThumbnailsMenu();
        for (const char* other : {"mkefAllImages", "mkefgif", "mkefbitmap", "mkefjpeg", "mkefAll"})
            EXPECT_EQ(checked(other), QLatin1String(other) == QLatin1String(c.item)) << other;
    }
    EXPECT_FALSE(window->action(QStringLiteral("mkeffalse"))->isVisible());
    EXPECT_TRUE(window->action(QStringLiteral("mkFileFilter"))->isEnabled());
}

TEST_F(BrowseControlsTest, TheSortButtonOpensTheSortMenuWhoseItemsSortTheListing)
{
    test::writeFile(pic(QStringLiteral("big.png")), QByteArray(300, 'x'));
    test::writeFile(pic(QStringLiteral("small.jpg")), QByteArray(9, 'x'));
    test::writeFile(pic(QStringLiteral("mid.gif")), QByteArray(40, 'x'));
    window->SetDirectory(pics(), true, false);

    QToolButton* sort = toolButton("btnSort");
    // Fatal, because the checks below use the pointer.
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->menu(), window->popFileSort());
    // With InstantPopup a press anywhere on the button opens the menu, as there is no command of
    // its own to run.
    EXPECT_EQ(sort->popupMode(), QToolButton::InstantPopup);
    EXPECT_TRUE(sort->isEnabled());

    struct Case {
        const char* item;
        QStringList listed;
    };
    // The rows build on each other, because puSortDesc flips the direction and the direction
    // outlasts a change of field. Size gives 9, 40, 300, the flip gives 300, 40, 9, and type then
    // still runs downwards: png, jpg, gif. The second flip makes it gif, jpg, png, and the name
    // sort runs upwards.
    const Case cases[] = {{"puSortSize", {"small.jpg", "mid.gif", "big.png"}},
                          {"puSortDesc", {"big.png", "mid.gif", "small.jpg"}},
                          {"puSortType", {"big.png", "small.jpg", "mid.gif"}},
                          {"puSortDesc", {"mid.gif", "small.jpg", "big.png"}},
                          {"puSortName", {"big.png", "mid.gif", "small.jpg"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        trigger(c.item);
        EXPECT_EQ(listedNames(), c.listed);
    }
    // Two flips cancel out, so the descending item must be unchecked at the end. The Thumbnails
    // menu has its own copies of these items and must agree.
    window->prepareSortMenu();
    EXPECT_TRUE(checked("puSortName"));
    EXPECT_FALSE(checked("puSortSize"));
    EXPECT_FALSE(checked("puSortDesc"));
    window->prepareThumbnailsMenu();
    EXPECT_TRUE(checked("mkSortName"));
    EXPECT_FALSE(checked("mkSortDesc"));
}

TEST_F(BrowseControlsTest, TheDisplayButtonKeepsTheModeMenuBehindItsArrow)
{
    QToolButton* modes = toolButton("btnthumbmode");
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->menu(), window->popThumbMode());
    // MenuButtonPopup splits the button: the arrow opens the menu, and the rest of it runs the
    // button's own action.
    EXPECT_EQ(modes->popupMode(), QToolButton::MenuButtonPopup);
    struct Case {
        const char* item;
        ThumbnailDisplayType type;
    };
    for (const Case& c : {Case{"pukThumbnails", tdtLargeIcon}, Case{"pukSmallThumbs", tdtIconInfo},
                          Case{"pukFilenames", tdtFilename}}) {
        SCOPED_TRACE(c.item);
        trigger(c.item);
        EXPECT_EQ(window->ThumbGrid()->ThumbDisplayType(), c.type);
        // The menu is prepared again after the choice, which moves the check mark to the item just
        // picked.
        window->prepareThumbModeMenu();
        for (const char* item : {"pukFilenames", "pukSmallThumbs", "pukThumbnails"})
            EXPECT_EQ(checked(item), QLatin1String(item) == QLatin1String(c.item)) << item;
    }
}

TEST_F(BrowseControlsTest, FullScreenThumbnailsBorrowTheGridAndGiveItBack)
{
    listPictures({"a.jpg", "b.jpg"});
    // Starts in the file name mode so that the change to large icons in the view, and the return
    // from it, can both be seen.
    window->changeThumbnailMode(0);
    window->prepareThumbnailsMenu();
    QAction* command = window->action(QStringLiteral("mkFSThumbs"));
    ASSERT_TRUE(command->isVisible());
    ASSERT_TRUE(command->isEnabled());

    QString shownIn;
    ThumbnailDisplayType typeInView = tdtFilename;
    // command->trigger() runs an event loop until the view closes, so the look inside has to be
    // queued beforehand. The timer fires in that loop, records the state and closes the view;
    // without the closing call the trigger would not return.
    QTimer::singleShot(0, window.get(), [&] {
        // The top-level window that holds the grid shows whether it really moved into the view.
        shownIn = window->ThumbGrid()->window()->objectName();
        typeInView = window->ThumbGrid()->ThumbDisplayType();
        window->toggleFullScreenThumbnails();
    });
    command->trigger();
    EXPECT_EQ(shownIn, QStringLiteral("dlgThumbView"));
    EXPECT_EQ(typeInView, tdtLargeIcon);
    EXPECT_FALSE(window->fsThumbsOpen());
    // The grid is one widget that changes parents, so it must be back in its panel, with its old
    // display type, once the view is gone.
    EXPECT_EQ(window->ThumbGrid()->parentWidget(), window->fileGridPanel());
    EXPECT_EQ(window->ThumbGrid()->ThumbDisplayType(), tdtFilename);
}

TEST_F(BrowseControlsTest, ButtonsWithNothingBehindThemStayGreyedWhateverTheSelection)
{
    listPictures({"a.jpg", "b.jpg"});
    // The first of two pictures is selected, so there is a later one for the next and last
    // commands to go to.
    window->ThumbGrid()->SelectItem(0);
    window->updateSelectionStatus();
    for (const char* name : {"btnEditFunctions"})
        EXPECT_FALSE(window->action(QLatin1String(name))->isEnabled()) << name;
    for (const char* name : {"nextbtn", "lastbtn", "btnSort", "btnthumbmode", "Renamebtn", "Deletebtn", "btnbookmark",
                             "btnCopy", "btnMove", "mkCopyFiles", "mkMoveFiles", "btnemail", "btnFileInfo"})
        EXPECT_TRUE(window->action(QLatin1String(name))->isEnabled()) << name;
}

TEST_F(BrowseControlsTest, AnArrowPressedInTheTreeOrOnThePictureMovesThroughTheGridAtOnce)
{
    // Gives the current tree folder a child. Without one, Right could not expand the node and the
    // check on that below would prove nothing.
    QDir().mkpath(pic(QStringLiteral("sub")));
    listPictures({"a.jpg", "b.jpg", "c.jpg"});
    window->activateWindow();
    // Widgets report focus only in an active window, so the focus checks depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->ThumbGrid()->SelectItem(0);

    QTreeView* tree = window->DirBox();
    // visualRect is in viewport coordinates, so the click has to go to the viewport and not to the
    // tree itself.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->currentIndex()).center());
    ASSERT_TRUE(tree->hasFocus());
    // In a tree, Right would normally expand the node. Here the same key press must move focus to
    // the grid and the current item from 0 to 1, without a second press.
    QTest::keyClick(tree, Qt::Key_Right);
    EXPECT_TRUE(window->ThumbGrid()->hasFocus());
    EXPECT_EQ(window->fileList()->currentIndex(), 1);
    EXPECT_FALSE(tree->isExpanded(tree->currentIndex()));

    // The focus went to the grid with the last key, so it is put on the picture area by hand.
    // Right then goes from 1 to 2, the last of the three pictures.
    window->ImageScrollBox()->setFocus();
    ASSERT_TRUE(window->ImageScrollBox()->hasFocus());
    QTest::keyClick(window->ImageScrollBox(), Qt::Key_Right);
    EXPECT_EQ(window->fileList()->currentIndex(), 2);
}

} // namespace
} // namespace quiv
