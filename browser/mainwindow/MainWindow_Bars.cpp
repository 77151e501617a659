// The bars of the main window: the View menu's toggles of the toolbars, the
// status bar and the menu bar, a user's close of a toolbar, the toolbar
// labels that follow the dock, the toolbar rows that follow the window's
// width, and the enabling of the menus as they open.

#include "browser/mainwindow/MainWindow.h"

#include "browser/listing/BrowseList.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <vector>

namespace quiv {

namespace {

// The browseMode_ value in which prepareImageMenu() allows a favourite to be added;
// prepareThumbnailsMenu() and ShowFileLabels() compare with the same 3.
constexpr int kFolderMode = 3;

// The View menu's bar items and the setting each shows or hides.
struct BarToggle {
    // The key given to action(); the handler beside it is a member pointer, so one connect() in
    // setupBars() serves the whole table.
    const char* name;
    void (MainWindow::*handler)();
};
// Each name here also has a line in prepareViewMenu(), which sets its check mark from the setting.
// A new toggle needs both, or its mark would not follow the setting.
constexpr BarToggle kBarToggles[] = {
    {"mkmaintoolbar", &MainWindow::toggleMainToolbar},  {"mkEditingToolbar", &MainWindow::toggleEditingToolbar},
    {"mkSlideshowToolbar", &MainWindow::toggleSlideshowToolbar}, {"mkZoomToolbar", &MainWindow::toggleZoomToolbar},
    {"mkStatusBar", &MainWindow::toggleStatusBar},      {"mkMenu", &MainWindow::toggleMenuBar},
};

// The action that holds a toolbar's label widget.
QAction* labelAction(QToolBar* bar, const char* label)
{
    // Qt wraps a widget placed on a toolbar in an action, and the widget can only be shown or
    // hidden reliably through that action. That is why the action is returned and not the label
    // itself.
    for (QAction* item : bar->actions()) {
        if (QWidget* widget = bar->widgetForAction(item); widget && widget->objectName() == QLatin1String(label))
            return item;
    }
    return nullptr;
}

} // namespace

// Runs once, after the actions, toolbars and menus exist. A second run would connect every toggle
// twice, and one click would then flip a setting and flip it straight back.
void MainWindow::setupBars()
{
    for (const BarToggle& toggle : kBarToggles) {
        QAction* item = action(QLatin1String(toggle.name));
        item->setEnabled(true);
        // Connected to triggered and not to toggled, so the setChecked() calls of
        // prepareViewMenu() do not run the handlers.
        connect(item, &QAction::triggered, this, toggle.handler);
    }
    statusBar()->setSizeGripEnabled(true);
    // The label of a toolbar docked at the left or right would stand across it.
    for (auto [bar, label] : {std::pair{tbrZoom_, "lblZoomToolbar"}, std::pair{tbrSlideshow_, "lblslideshow"}}) {
        QAction* labelItem = labelAction(bar, label);
        connect(bar, &QToolBar::orientationChanged, this,
                [labelItem](Qt::Orientation orientation) { labelItem->setVisible(orientation == Qt::Horizontal); });
    }
    for (QToolBar* bar : {tbrMain_, tbrediting_, tbrSlideshow_, tbrZoom_}) {
        // Hiding, showing, floating or docking a bar changes how much room its row needs, so each
        // of these asks for a new fit.
        connect(bar, &QToolBar::visibilityChanged, this, &MainWindow::queueToolbarRowFit);
        connect(bar, &QToolBar::topLevelChanged, this, &MainWindow::queueToolbarRowFit);
    }
    // A toolbar's own menu closes it; that is the one hide a setting keeps.
    for (QToolBar* bar : {tbrMain_, tbrediting_, tbrSlideshow_, tbrZoom_}) {
        // With this policy Qt emits customContextMenuRequested. Otherwise the right-click would
        // reach QMainWindow's own popup of bars, whose hide does not pass through
        // toolbarClosedByUser() and so is not stored.
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](QPoint position) {
            QMenu menu(bar);
            QAction* close = menu.addAction(QStringLiteral("Close ") + bar->windowTitle());
            // exec() returns null when the menu is dismissed, which never equals the Close action,
            // so the bar then stays.
            if (menu.exec(bar->mapToGlobal(position)) == close)
                toolbarClosedByUser(bar);
        });
    }
    // aboutToShow comes before the menu is drawn, so the items are already right when they are
    // seen. A menu name that is not found is passed over.
    const auto onOpen = [this](const char* menuName, void (MainWindow::*handler)()) {
        if (auto* menu = menuBar()->findChild<QMenu*>(QLatin1String(menuName)))
            connect(menu, &QMenu::aboutToShow, this, handler);
    };
    onOpen("MenuImage", &MainWindow::prepareImageMenu);
    onOpen("mnuEdit", &MainWindow::prepareEditMenu);
    onOpen("MenuView", &MainWindow::prepareViewMenu);
}

// While everything is hidden, the first use only ends that state and leaves the setting alone.
// With ZoomingViz on and hideAll_ set, one click brings the bars back with ZoomingViz still on;
// the next click turns it off.
void MainWindow::toggleBarSetting(Setting setting)
{
    if (hideAll_) {
        setHideAll(false);
        return;
    }
    settings_.setFlag(setting, !settings_.flag(setting));
    UpdateToolbars();
}

void MainWindow::toggleMainToolbar()
{
    toggleBarSetting(Setting::ToolbarViz);
}

void MainWindow::toggleEditingToolbar()
{
    toggleBarSetting(Setting::EditingViz);
}

void MainWindow::toggleSlideshowToolbar()
{
    toggleBarSetting(Setting::SlideshowViz);
}

void MainWindow::toggleStatusBar()
{
    toggleBarSetting(Setting::StatusViz);
}

void MainWindow::toggleZoomToolbar()
{
    toggleBarSetting(Setting::ZoomingViz);
}

// Does not go through toggleBarSetting(), so MenuViz flips even while hideAll_ is set.
void MainWindow::toggleMenuBar()
{
    settings_.setFlag(Setting::MenuViz, !settings_.flag(Setting::MenuViz));
    UpdateToolbars();
}

void MainWindow::setMenusVisible(bool visible)
{
    // The menus are always switched together here, so the one at 2 stands for all of them. It is
    // dereferenced untested, so topMenus_ must have that entry.
    if (topMenus_.value(2)->menuAction()->isVisible() != visible) {
        for (QMenu* menu : std::as_const(topMenus_))
            menu->menuAction()->setVisible(visible);
    }
    // An empty menu bar would still take its row.
    menuBar()->setVisible(visible);
}

// A toolbar the user closes stays closed until the View menu shows it again.
void MainWindow::toolbarClosedByUser(QToolBar* bar)
{
    // The bar is hidden directly and only the setting is written afterwards; UpdateToolbars() is
    // not needed. The hide also queues a new row fit through visibilityChanged.
    bar->hide();
    if (bar == tbrZoom_)
        closeZoomToolbar();
    else if (bar == tbrMain_)
        settings_.setFlag(Setting::ToolbarViz, false);
    else
        settings_.setFlag(bar == tbrediting_ ? Setting::EditingViz : Setting::SlideshowViz, false);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    queueToolbarRowFit();
}

// Gathers a burst of changes into one fit: a resize that comes with two bars being hidden posts a
// single call. The call waits for the event loop, so it sees the state after all of them.
void MainWindow::queueToolbarRowFit()
{
    if (toolbarFitQueued_)
        return;
    toolbarFitQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the fit, so that a change the fit itself causes can queue another
            // one.
            toolbarFitQueued_ = false;
            fitToolbarRows();
        },
        Qt::QueuedConnection);
}

// Only adds breaks; it takes none out, so a window made wider keeps the rows it has. Bars at the
// left and right are left alone.
void MainWindow::fitToolbarRows()
{
    // The sort below reads the bars' positions, so pending layout work must be done first.
    layout()->activate();
    for (const Qt::ToolBarArea area : {Qt::TopToolBarArea, Qt::BottomToolBarArea}) {
        std::vector<QToolBar*> bars;
        for (QToolBar* bar : {tbrMain_, tbrediting_, tbrSlideshow_, tbrZoom_}) {
            if (bar->isVisible() && !bar->isFloating() && toolBarArea(bar) == area)
                bars.push_back(bar);
        }
        // In the order the rows show them.
        std::sort(bars.begin(), bars.end(), [](const QToolBar* one, const QToolBar* other) {
            const QPoint a = one->geometry().topLeft();
            const QPoint b = other->geometry().topLeft();
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        });
        int rowWidth = 0;
        for (QToolBar* bar : bars) {
            // A break already standing before this bar starts a new row, so the sum starts again.
            if (toolBarBreak(bar))
                rowWidth = 0;
            const int needed = bar->sizeHint().width();
            // In a window 800 wide, bars of 300, 350 and 200 add up to 300, 650 and 850, so the
            // third gets a break and its row starts at 200. The test for a row width above 0 keeps
            // a bar wider than the window from getting a useless break at the start of a row.
            if (rowWidth > 0 && rowWidth + needed > width()) {
                insertToolBarBreak(bar);
                rowWidth = 0;
            }
            rowWidth += needed;
        }
    }
}

void MainWindow::closeZoomToolbar()
{
    settings_.setFlag(Setting::ZoomingViz, false);
}

void MainWindow::prepareImageMenu()
{
    const bool current = !currentFile_.isEmpty();
    const bool picture = current && !pictureUnavailable_ && !loading_;
    // An item without a handler stays grey whatever its condition says.
    const auto enable = [this](const char* name, bool on) { action(QLatin1String(name))->setEnabled(on && hasHandler(name)); };
    // Follows the toolbar's button, which SetImageChanged() switches, so both always agree when
    // the menu opens.
    enable("mkSave", action(QStringLiteral("btnSave"))->isEnabled());
    enable("mkAddtoFavorites", current && browseMode_ == kFolderMode);
    for (const char* name : {"mkRename", "mkCopyFiles", "mkMoveFiles", "mkFileInfo", "mkDelete", "mkemail"})
        enable(name, current);
    for (const char* name : {"mkConvertImage", "mkwallpaper", "mkPrint"})
        enable(name, current && picture);
    updateWatchFolderItem();
}

void MainWindow::prepareEditMenu()
{
    const bool picture = !currentFile_.isEmpty() && !pictureUnavailable_ && !loading_;
    // Undo depends on a change and not on the file, because discardChanges() simply loads the
    // picture again. It waits for a running load to end.
    action(QStringLiteral("mkUndo"))->setEnabled(imageChanged_ && !loading_);
    for (const char* name : {"mkClipboard", "mkEffects", "mkRotate", "mkCrop", "mkResize", "mkRemoveRedEye", "mkLaunch"})
        action(QLatin1String(name))->setEnabled(picture);
}

void MainWindow::prepareViewMenu()
{
    const bool picture = !pictureUnavailable_;
    const bool hasItems = hasListItems(false);
    // Sets state only; setChecked() does not emit triggered. The two show items share
    // slideshowRunning_ and are told apart by multishowMode_, so at most one of them is checked.
    const auto set = [this](const char* name, bool enabled, bool checked) {
        QAction* item = action(QLatin1String(name));
        item->setEnabled(enabled);
        item->setChecked(checked);
    };
    action(QStringLiteral("mknewwin"))->setEnabled(picture && hasHandler("mknewwin"));
    action(QStringLiteral("mkZoom"))->setEnabled(picture);
    set("mkSlideshow", hasItems, slideshowRunning_ && !multishowMode_);
    set("mkmultishow", hasItems, slideshowRunning_ && multishowMode_);
    set("mkShrink", true, options_.digit(OptionsString::ShrinkLarge) == 1);
    set("mkStretch", true, options_.digit(OptionsString::StretchSmall) == 1);
    set("mkFullScreen", hasItems, fullScreen_);
    set("mkfast", true, action(QStringLiteral("btnFast"))->isChecked());
    set("mkmaintoolbar", true, settings_.flag(Setting::ToolbarViz));
    set("mkStatusBar", true, settings_.flag(Setting::StatusViz));
    set("mkZoomToolbar", true, settings_.flag(Setting::ZoomingViz));
    set("mkEditingToolbar", !slideshowRunning_, settings_.flag(Setting::EditingViz));
    set("mkSlideshowToolbar", slideshowRunning_, settings_.flag(Setting::SlideshowViz));
    set("mkMenu", true, settings_.flag(Setting::MenuViz));
}

} // namespace quiv
