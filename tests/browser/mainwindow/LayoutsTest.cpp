// The seven window layouts as widget trees, the bars in full screen and
// hide-all, the View menu's bar toggles, the menus' enabling, the buttons
// under the tree, the toolbar at the design width, and the help pages.

#include "browser/support/ImageDisplayFixture.h"

#include "browser/listing/BrowseList.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "common/AskedTexts.h"
#include "dialogs/about/AboutDialog.h"
#include "foundation/widgets/NotifyingScrollBox.h"
#include "imaging/view/ImageView.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <ostream>
#include <set>
#include <utility>

namespace quiv {
namespace {

// What one layout number must produce: the direction of two splitters and which panel holds the
// grid. The picture belongs in the other panel.
struct LayoutCase {
    int layout;
    Qt::Orientation leftPanel;   // splMain: Horizontal = a column on the left
    Qt::Orientation modePages;   // splModes: Horizontal = beside the grid
    // True when the grid sits in ImagePanel() and the picture in fileGridPanel(), false for the
    // reverse.
    bool gridInLargeArea;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failed case instead of
// the raw bytes. It has to stay in the namespace of LayoutCase.
void PrintTo(const LayoutCase& layoutCase, std::ostream* out)
{
    *out << "layout " << layoutCase.layout;
}

const LayoutCase kLayouts[] = {
    {0, Qt::Vertical, Qt::Vertical, true},      {1, Qt::Horizontal, Qt::Vertical, false},
    {2, Qt::Horizontal, Qt::Vertical, true},    {3, Qt::Horizontal, Qt::Horizontal, false},
    {4, Qt::Vertical, Qt::Vertical, false},     {5, Qt::Vertical, Qt::Horizontal, false},
    {6, Qt::Vertical, Qt::Horizontal, true},
};

class LayoutsTest : public test::ImageDisplayFixture {
protected:
    void SetUp() override
    {
        test::ImageDisplayFixture::SetUp();
        window->settings().setFlag(Setting::WarningFullScreen, false);
    }

    // Searches the whole tree below the window and gives null when no object has both the name and
    // the type T. The tests use the result without a check, so the names must match the window's.
    template <typename T = QWidget>
    T* child(const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }

    QAction* command(const char* name) const { return window->action(QLatin1String(name)); }

    // Needs a count of at least 1, because the first file is shown before the list is returned.
    QStringList listPictures(int count)
    {
        QStringList files;
        for (int i = 0; i < count; ++i)
            files << writePicture(QStringLiteral("p%1.png").arg(i), 16, 12);
        showFile(files.first());
        return files;
    }

    // Emits the signal without popping the menu up. The handlers that enable and check the items
    // run, and no popup is left waiting for input.
    void openMenu(const char* name)
    {
        emit child<QMenu>(name)->aboutToShow();
    }

    // A slideshow in the window, its bars kept, stepping only when told.
    void toggleSlideshow()
    {
        window->settings().setFlag(Setting::FullScreenSlideshow, false);
        window->DelayTrack()->setValue(20);
        QAction* slideshow = command("btnSlideshow");
        ASSERT_TRUE(slideshow->isEnabled());
        // The same action starts and stops the show, so the tests call this in pairs.
        slideshow->trigger();
        settle();
    }
};

class LayoutTreeTest : public LayoutsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTreeTest, PlacesThePanelsThePagesTheGridAndThePicture)
{
    const LayoutCase& expected = GetParam();
    window->applyWindowLayout(expected.layout, true);
    settle();
    EXPECT_EQ(child<QSplitter>("splMain")->orientation(), expected.leftPanel);
    EXPECT_EQ(child<QSplitter>("splModes")->orientation(), expected.modePages);
    // The two panels are the fixed places. The grid and the image pane are what a layout moves
    // between them, so their parents tell which layout is in force.
    QWidget* large = window->ImagePanel();
    QWidget* small = window->fileGridPanel();
    EXPECT_EQ(window->ThumbGrid()->parentWidget(), expected.gridInLargeArea ? large : small);
    EXPECT_EQ(window->ImageScrollBox()->parentWidget(), expected.gridInLargeArea ? small : large);
    for (QWidget* shown : {child("LeftPanel"), large, small, static_cast<QWidget*>(window->ThumbGrid()),
                           static_cast<QWidget*>(window->ImageScrollBox()), static_cast<QWidget*>(window->modeTabs())})
        EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
    // The reset sizes leave the picture room in every layout.
    EXPECT_GT(window->ImageScrollBox()->width(), 0);
    EXPECT_GT(window->ImageScrollBox()->height(), 0);
    // As a column the left panel must leave width for the rest of the window, as a row it must
    // leave height within the splitter.
    if (expected.leftPanel == Qt::Horizontal)
        EXPECT_LT(child("LeftPanel")->width(), window->width());
    else
        EXPECT_LT(child("LeftPanel")->height(), child<QSplitter>("splMain")->height());
}

// The tiles cover the image pane, never the grid, whichever panel the layout
// has put the pane in.
TEST_P(LayoutTreeTest, TheMultishowTilesThePanelThatHoldsThePicture)
{
    // Two tiles across and one down, so each takes half the width of the view.
    window->settings().setNumber(Setting::SSMultiHorz, 2);
    window->settings().setNumber(Setting::SSMultiVert, 1);
    window->DelayTrack()->setValue(20);
    QStringList files;
    // Gives the colours (40, 250, 90), (120, 170, 90) and (200, 90, 90), far enough apart to be
    // told from each other and listed again below.
    for (int i = 0; i < 3; ++i)
        files << writePicture(QStringLiteral("p%1.png").arg(i), 16, 12, makeColor(40 + 80 * i, 250 - 80 * i, 90));
    showFile(files.first());
    window->applyWindowLayout(GetParam().layout, true);
    settle();
    QAction* multishow = command("btnMultiShow");
    ASSERT_TRUE(multishow->isEnabled());
    multishow->trigger();
    settle();
    ASSERT_TRUE(window->multishowMode());

    // Positions are turned into window coordinates, since the three widgets compared can have
    // different parents.
    const auto inWindow = [this](const QWidget* widget) {
        return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    };
    const QRect tiles = inWindow(window->slideshowView());
    EXPECT_TRUE(window->slideshowView()->isVisible());
    EXPECT_EQ(tiles, inWindow(window->ImageScrollBox()));
    EXPECT_FALSE(tiles.intersects(inWindow(window->ThumbGrid())));

    // The first tile's middle shows one of the pictures.
    const QImage shot = window->grab().toImage();
    const QSize view = window->slideshowView()->viewport()->size();
    // With two tiles side by side, the middle of the left one is at a quarter of the width and
    // half the height.
    const QPoint firstTile = window->slideshowView()->viewport()->mapTo(window.get(), QPoint(view.width() / 4, view.height() / 2));
    // Keeps the upper four bits of each colour part and drops the alpha, so a slight change of
    // colour in drawing need not matter: 250 and 245 both become 240.
    const QRgb shown = shot.pixel(firstTile) & 0xF0F0F0;
    // Any of the three may be in the first tile, so the test does not depend on the order of the
    // show.
    const std::set<QRgb> pictures = {qRgb(40, 250, 90) & 0xF0F0F0u, qRgb(120, 170, 90) & 0xF0F0F0u,
                                     qRgb(200, 90, 90) & 0xF0F0F0u};
    EXPECT_TRUE(pictures.count(shown)) << std::hex << shown;
    multishow->trigger();
    settle();
}

// Runs both parameterised tests once for each row of kLayouts.
INSTANTIATE_TEST_SUITE_P(Seven, LayoutTreeTest, ::testing::ValuesIn(kLayouts));

TEST_F(LayoutsTest, FullScreenInLayoutTwoShowsThePictureAloneAndLeavingRestoresTheSwap)
{
    window->applyWindowLayout(2, true);
    listPictures(2);
    window->toggleFullScreen();
    settle();
    ASSERT_TRUE(window->fullScreen());
    // In layout 2 the picture normally sits in the smaller panel. Full screen moves it into the
    // large one, and the left panel goes out of sight.
    EXPECT_EQ(window->ImageScrollBox()->parentWidget(), window->ImagePanel());
    EXPECT_FALSE(child("LeftPanel")->isVisible());
    window->toggleFullScreen();
    settle();
    EXPECT_EQ(window->ImageScrollBox()->parentWidget(), window->fileGridPanel());
    EXPECT_EQ(window->ThumbGrid()->parentWidget(), window->ImagePanel());
    EXPECT_TRUE(child("LeftPanel")->isVisible());
}

TEST_F(LayoutsTest, HidingTheBarsInFullScreenLeavesTheirSettingsAsTheyWere)
{
    listPictures(2);
    window->settings().setFlag(Setting::HideAllInFS, true);
    // The zoom toolbar is switched on so that leaving full screen has one more bar to bring back
    // than the main one.
    window->settings().setFlag(Setting::ZoomingViz, true);
    window->UpdateToolbars();
    window->toggleFullScreen();
    settle();
    for (const char* bar : {"tbrMain", "tbrZoom", "tbrediting"})
        EXPECT_FALSE(child(bar)->isVisible()) << bar;
    EXPECT_FALSE(window->statusBar()->isVisible());
    window->toggleFullScreen();
    settle();
    EXPECT_TRUE(child("tbrMain")->isVisible());
    EXPECT_TRUE(child("tbrZoom")->isVisible());
    // This bar was not switched on before, so leaving full screen must restore the earlier state
    // and not simply show each bar.
    EXPECT_FALSE(child("tbrediting")->isVisible());
    EXPECT_TRUE(window->statusBar()->isVisible());
    // If hiding wrote to these settings, the bars would stay away after full screen.
    EXPECT_TRUE(window->settings().flag(Setting::ToolbarViz));
    EXPECT_TRUE(window->settings().flag(Setting::ZoomingViz));
    EXPECT_TRUE(window->settings().flag(Setting::StatusViz));
}

TEST_F(LayoutsTest, TheViewMenuShowsTheZoomToolbarAndAUsersCloseKeepsItClosed)
{
    openMenu("MenuView");
    QAction* toggle = command("mkZoomToolbar");
    ASSERT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(window->settings().flag(Setting::ZoomingViz));
    auto* zoomBar = child<QToolBar>("tbrZoom");
    EXPECT_TRUE(zoomBar->isVisible());
    // The check mark is brought up to date as the menu opens, so it has to be opened again before
    // it is read.
    openMenu("MenuView");
    EXPECT_TRUE(toggle->isChecked());

    window->toolbarClosedByUser(zoomBar);
    EXPECT_FALSE(zoomBar->isVisible());
    EXPECT_FALSE(window->settings().flag(Setting::ZoomingViz));
    // UpdateToolbars goes by the settings. The close must therefore clear the setting as well as
    // hide the bar, or this call would bring it back.
    window->UpdateToolbars();
    EXPECT_FALSE(zoomBar->isVisible());
}

// Closed from its right-click menu, a toolbar stays closed through the
// window's updates of the bars until the View menu shows it again.
TEST_F(LayoutsTest, AToolbarClosedFromItsMenuStaysClosedUntilTheViewMenuShowsIt)
{
    listPictures(2);
    const struct {
        const char* bar;
        const char* viewItem;
        Setting setting;
        bool duringSlideshow;
    } cases[] = {
        {"tbrediting", "mkEditingToolbar", Setting::EditingViz, false},
        {"tbrSlideshow", "mkSlideshowToolbar", Setting::SlideshowViz, true},
        {"tbrMain", "mkmaintoolbar", Setting::ToolbarViz, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar);
        window->settings().setFlag(c.setting, true);
        // The slideshow toolbar is tested with a show running, and the show is stopped again at
        // the end of its round.
        if (c.duringSlideshow)
            toggleSlideshow();
        window->UpdateToolbars();
        auto* bar = child<QToolBar>(c.bar);
        ASSERT_TRUE(bar->isVisible());

        // Queued before the signal below, because the menu holds up that call until it is closed.
        // The timer fires while the menu is open and works it from inside.
        QTimer::singleShot(0, window.get(), [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            ASSERT_FALSE(menu->actions().isEmpty());
            QAction* close = menu->actions().first();
            EXPECT_TRUE(close->text().startsWith(QStringLiteral("Close ")));
            // Return acts on the active item, so the first one is made active and then chosen by
            // key as a user would do it.
            menu->setActiveAction(close);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // Comes back only after the menu has closed, so the next line already sees the result.
        emit bar->customContextMenuRequested(QPoint(2, 2));
        EXPECT_FALSE(bar->isVisible());
        // Gives the window the chance to show the bar again, which it must not take while the
        // setting is off.
        window->UpdateToolbars();
        settle();
        EXPECT_FALSE(bar->isVisible()) << "back at the next update of the bars";
        EXPECT_FALSE(window->settings().flag(c.setting));

        openMenu("MenuView");
        QAction* item = command(c.viewItem);
        ASSERT_TRUE(item->isEnabled());
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        EXPECT_TRUE(bar->isVisible());
        if (c.duringSlideshow)
            toggleSlideshow();
    }
}

// At the design size, every shown toolbar shows all its buttons: one that
// would not fit beside another takes a row of its own.
TEST_F(LayoutsTest, EveryShownToolbarShowsAllItsButtonsInTheDesignSizedWindow)
{
    listPictures(2);
    window->resize(800, 600);
    for (Setting shown : {Setting::EditingViz, Setting::ZoomingViz, Setting::SlideshowViz, Setting::ToolbarViz})
        window->settings().setFlag(shown, true);
    // Checks the bars as they stand at one moment. It is called four times, for small and large
    // buttons, each without and with a show.
    const auto expectWhole = [this](const char* moment) {
        window->UpdateToolbars();
        settle();
        for (auto* bar : window->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!bar->isVisible())
                continue;
            SCOPED_TRACE(moment + (" " + bar->objectName().toStdString()));
            // Qt's own button for the items that do not fit, found by its internal name. The bar
            // passes if there is none or if it is hidden.
            auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            EXPECT_TRUE(more == nullptr || !more->isVisible());
            const QRect inside = bar->rect();
            for (QAction* item : bar->actions()) {
                QWidget* button = bar->widgetForAction(item);
                // Items that are hidden, or have no widget in the bar, take up no room to be
                // checked.
                if (!item->isVisible() || !button)
                    continue;
                EXPECT_TRUE(button->isVisible()) << item->objectName().toStdString();
                // A button's geometry is relative to the bar, so it can be compared with the bar's
                // own rectangle directly.
                EXPECT_TRUE(inside.contains(button->geometry())) << item->objectName().toStdString();
            }
        }
    };
    for (const bool large : {false, true}) {
        window->SetLargeToolbarImages(large);
        expectWhole(large ? "large buttons" : "small buttons");
        toggleSlideshow();
        ASSERT_TRUE(child<QToolBar>("tbrSlideshow")->isVisible());
        expectWhole(large ? "large buttons, slideshow" : "small buttons, slideshow");
        // Stops the show, so the round with large buttons also begins without it.
        toggleSlideshow();
    }
}

TEST_F(LayoutsTest, TheZoomToolbarDockedAtTheSideHidesItsLabel)
{
    window->settings().setFlag(Setting::ZoomingViz, true);
    window->UpdateToolbars();
    auto* zoomBar = child<QToolBar>("tbrZoom");
    QWidget* label = child("lblZoomToolbar");
    ASSERT_TRUE(label->isVisible());
    window->addToolBar(Qt::LeftToolBarArea, zoomBar);
    // Makes sure the bar itself is visible after the move. A label out of sight is then due to the
    // docking side and not to a hidden bar.
    zoomBar->show();
    settle();
    EXPECT_FALSE(label->isVisible());
    window->addToolBar(Qt::TopToolBarArea, zoomBar);
    zoomBar->show();
    settle();
    EXPECT_TRUE(label->isVisible());
}

TEST_F(LayoutsTest, HidingTheMenuBarHidesAllSixMenusAndShowingItShowsThemAgain)
{
    // Taken before the bar is hidden, so the same six actions are looked at in both states.
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), 6);
    command("mkMenu")->trigger();
    EXPECT_FALSE(window->settings().flag(Setting::MenuViz));
    // The six menus are checked apart from the bar, since hiding the bar widget alone would leave
    // their actions visible.
    for (QAction* menu : menus)
        EXPECT_FALSE(menu->isVisible()) << menu->text().toStdString();
    EXPECT_FALSE(window->menuBar()->isVisible());
    window->toggleMenuBar();
    for (QAction* menu : menus)
        EXPECT_TRUE(menu->isVisible()) << menu->text().toStdString();
    EXPECT_TRUE(window->menuBar()->isVisible());
}

// The letter after a single "&" in a caption; none for a caption without one.
QChar accessKey(const QString& caption)
{
    // A doubled "&" stands for the character itself, so the search jumps over both. In "Save &&
    // &Exit" it finds 5, goes on from 7, finds 8 and returns E. A lone "&" at the very end gives
    // no key.
    for (qsizetype i = caption.indexOf(u'&'); i >= 0 && i + 1 < caption.size(); i = caption.indexOf(u'&', i + 2)) {
        // Upper case makes "&w" and "&W" count as the same key.
        if (caption[i + 1] != u'&')
            return caption[i + 1].toUpper();
    }
    return {};
}

// Shown items of a menu (or the menu bar) that share an access key, as "W: Set as Wallpaper | Watch Folder...".
QStringList sharedAccessKeys(const QList<QAction*>& items)
{
    // A QMap is sorted by its key, so the clashes are reported in the order of their letters.
    QMap<QChar, QStringList> byKey;
    for (const QAction* item : items) {
        const QChar key = accessKey(item->text());
        // Hidden items are passed over, so two items that are not shown together may share a key.
        if (item->isVisible() && !item->isSeparator() && !key.isNull())
            byKey[key] << QString(item->text()).remove(u'&');
    }
    QStringList shared;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        if (it.value().size() > 1)
            shared << QString(it.key()) + QStringLiteral(": ") + it.value().join(QStringLiteral(" | "));
    }
    return shared;
}

TEST_F(LayoutsTest, EveryItemOfAMenuHasAnAccessKeyOfItsOwn)
{
    window->settings().setFlag(Setting::AdvancedFunctionsAvailable, true);
    listPictures(2);
    EXPECT_EQ(sharedAccessKeys(window->menuBar()->actions()), QStringList());
    // A queue of menus still to check. Submenus are added at the end, so the walk reaches menus at
    // any depth.
    QList<QMenu*> menus;
    for (const QAction* top : window->menuBar()->actions())
        menus << top->menu();
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        ASSERT_NE(menu, nullptr);
        // Opening a menu can change which items are shown, so its handlers run before the items
        // are read.
        emit menu->aboutToShow();
        EXPECT_EQ(sharedAccessKeys(menu->actions()), QStringList()) << menu->title().toStdString();
        for (const QAction* item : menu->actions()) {
            if (item->menu())
                menus << item->menu();
        }
    }
}

TEST_F(LayoutsTest, TheAboutBoxShowsEachLabelBesideItsLinkWithoutOverlap)
{
    // Both addresses are filled in, because a link that is not visible is not counted below.
    window->settings().setText(Setting::MakerWebSite, QStringLiteral("https://www.tovane.example/"));
    window->settings().setText(Setting::MakerEMail, QStringLiteral("viewer@tovane.example"));
    openMenu("mnuHelp");
    QAction* about = command("About1");
    ASSERT_TRUE(about->isEnabled());
    QStringList seen;
    // The dialog is modal and holds up about->trigger() until it closes. This is queued first, so
    // that it runs while the box is open.
    QTimer::singleShot(0, window.get(), [&seen] {
        auto* box = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
        // Without the box nothing is added to the list, so the comparison at the end fails.
        if (!box)
            return;
        const auto texts = box->findChildren<QLabel*>();
        for (const auto& [caption, link] : {std::pair{QStringLiteral("Web:"), box->webAddressLabel()},
                                            std::pair{QStringLiteral("E-mail:"), box->emailAddressLabel()}}) {
            const auto label = std::find_if(texts.begin(), texts.end(), [&](QLabel* l) { return l->text() == caption; });
            if (label == texts.end() || !link->isVisible())
                continue;
            // Uses the size the text asks for, not the size the label was given, so text too wide
            // for its label counts as an overlap.
            const QRect captionArea((*label)->pos(), (*label)->sizeHint());
            const QRect linkArea(link->pos(), link->sizeHint());
            if (!captionArea.intersects(linkArea) && box->rect().contains(linkArea))
                seen << caption;
        }
        // Ends the dialog, which lets about->trigger() return to the test.
        box->reject();
    });
    about->trigger();
    EXPECT_EQ(seen, QStringList({QStringLiteral("Web:"), QStringLiteral("E-mail:")}));
}

TEST_F(LayoutsTest, TheMenusEnableTheirItemsAsTheyOpen)
{
    // With no picture open, renaming and full screen have nothing to work on, while the editing
    // toolbar can still be switched.
    openMenu("MenuImage");
    EXPECT_FALSE(command("mkRename")->isEnabled());
    openMenu("MenuView");
    EXPECT_FALSE(command("mkFullScreen")->isEnabled());
    EXPECT_FALSE(command("mkSlideshowToolbar")->isEnabled());
    EXPECT_TRUE(command("mkEditingToolbar")->isEnabled());

    listPictures(2);
    // The enabled states are set as a menu opens, so the menu is opened again after the pictures
    // are listed.
    openMenu("MenuImage");
    for (const char* name : {"mkRename", "mkCopyFiles", "mkMoveFiles", "mkDelete", "mkConvertImage", "mkAddtoFavorites",
                             "mkFileInfo"})
        EXPECT_TRUE(command(name)->isEnabled()) << name;
    // The picture has not been changed yet, so there is nothing to save or undo.
    EXPECT_FALSE(command("mkSave")->isEnabled());
    openMenu("mnuEdit");
    EXPECT_FALSE(command("mkUndo")->isEnabled());
    EXPECT_TRUE(command("mkRotate")->isEnabled());
    // Stands in for an edit: marking the picture as changed is enough to enable Undo at the next
    // opening of the menu.
    window->SetImageChanged(true);
    openMenu("mnuEdit");
    EXPECT_TRUE(command("mkUndo")->isEnabled());
    window->SetImageChanged(false);

    openMenu("MenuView");
    EXPECT_TRUE(command("mkFullScreen")->isEnabled());
    EXPECT_TRUE(command("mkmaintoolbar")->isChecked());
    EXPECT_TRUE(command("mkStatusBar")->isChecked());
    EXPECT_FALSE(command("mkZoomToolbar")->isChecked());
}

TEST_F(LayoutsTest, TheButtonsUnderANarrowTreeTakeShortCaptions)
{
    auto* create = child<QPushButton>("btnCreateSubFolder");
    auto* favourites = child<QPushButton>("btnShowFavDir");
    auto* splitter = child<QSplitter>("splMain");
    // Gives the left panel 400 pixels and the rest of the splitter's width to the other side.
    splitter->setSizes({400, splitter->width() - 400});
    settle();
    window->fitPanelButtons();
    EXPECT_EQ(create->text(), QStringLiteral("Create Folder"));
    EXPECT_EQ(favourites->text(), QStringLiteral("Favorite Folders"));
    // The button keeps to a limit of 105 pixels even though the panel has far more room.
    EXPECT_LE(create->width(), 105);

    splitter->setSizes({150, splitter->width() - 150});
    settle();
    window->fitPanelButtons();
    EXPECT_EQ(create->text(), QStringLiteral("Create"));
    EXPECT_EQ(favourites->text(), QStringLiteral("Favorites"));
    // The two buttons together must fit in the panel that holds them, which is what the short
    // captions are for.
    EXPECT_LE(create->width() + favourites->width(), child("pnlGoto")->width());
}

TEST_F(LayoutsTest, TheWholeMainToolbarShowsInAWindowOfTheDesignWidth)
{
    // The large images need the most width, so this is the harder case.
    window->SetLargeToolbarImages(true);
    window->resize(800, 600);
    settle();
    auto* bar = child<QToolBar>("tbrMain");
    auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    // Unlike in the test of all toolbars, the button has to exist here, so that its hidden state
    // really tells something.
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->isVisible());
    // A button without its icon would still pass the check of the width, so the icons are looked
    // at separately.
    for (const char* name : {"firstbtn", "btnrandom", "Renamebtn", "btnCopy", "btnSort", "OptionsButton"})
        EXPECT_FALSE(command(name)->icon().isNull()) << name;
}

// Opens file addresses instead of the desktop's browser.
class OpenedAddresses : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Qt calls this by the name given to setUrlHandler, so it has to be a slot named "open" in a
    // class with Q_OBJECT. That is also why the moc file is included at the end.
    void open(const QUrl& url) { opened << url; }
};

TEST_F(LayoutsTest, TheHelpItemsOpenTheirPagesBesideTheProgram)
{
    OpenedAddresses addresses;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &addresses, "open");
    QDir().mkpath(path(QStringLiteral("bin/help")));
    // Of the two pages asked for below, just this one is created, so the test covers a page that
    // is there and one that is missing.
    QFile page(path(QStringLiteral("bin/help/keyboard.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
    page.close();

    command("mkkeyboard")->trigger();
    ASSERT_EQ(addresses.opened.size(), 1);
    EXPECT_EQ(addresses.opened.first().toLocalFile(), path(QStringLiteral("bin/help/keyboard.html")));

    command("Contents1")->trigger();
    // Still the one address from before: the missing page is not opened, and the user is told its
    // name instead.
    EXPECT_EQ(addresses.opened.size(), 1);
    EXPECT_TRUE(askedTexts().join(u'\n').contains(QStringLiteral("index.html")));
    // The handler is a local object, so its registration is taken back before it goes out of
    // scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

} // namespace
} // namespace quiv

#include "LayoutsTest.moc"
