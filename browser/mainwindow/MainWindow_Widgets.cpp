// The main window's widgets, menus and toolbars.

#include "browser/mainwindow/MainWindow.h"

#include "browser/mainwindow/ToolbarIcons.h"
#include "foundation/core/CommonRoutines.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <span>

namespace quiv {

namespace {

// Builds the main window's panes, menus and toolbars, largely from constant tables, and adjusts
// them later to settings and screen. setupWidgets makes the splitters and pages; setupActions
// walks the tables, and addCommand creates each command disabled and files it in actions_ under
// its name, where action() finds it. The names in the tables are therefore keys that other code
// depends on. The folder tree methods share treeFolderToShow_ and treeScrollQueued_ to hold the
// chosen folder in view while the file model loads. SetLargeToolbarImages and UpdateToolbars need
// the bars to exist already.
QWidget* panel(const char* name, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

struct CommandDef {
    // Object name and key in actions_. It may be empty only for a separator that no code has to
    // find again.
    const char* name;
    const char* caption;
    // Lets the item carry a tick; it does not tie items together into a choice of one.
    bool checkable = false;
};

// One toolbar button. An empty name makes a separator, and its other fields are then not read.
struct ButtonDef {
    const char* name;
    // Used twice: as the text of the action and as its tool tip.
    const char* hint;
    const char* icon; // the freedesktop icon name; a picture of our own stands in
    bool checkable = false;
};

// Puts a button's command on a toolbar with the button's hint and icon.
void placeButton(QToolBar* bar, QAction* command, const ButtonDef& button)
{
    command->setToolTip(QLatin1String(button.hint));
    // Without an icon the button shows the action's text, which is the hint.
    if (button.icon)
        command->setIcon(toolbarIcon(button.icon));
    bar->addAction(command);
}

// The menus, each with its commands in order; a command without a caption is
// a separator.
constexpr CommandDef kMenuImageCommands[] = {
    {"mkSave", "&Save"},
    {"mkConvertImage", "Save &As..."},
    {"", ""},
    {"mkRename", "&Rename..."},
    {"mkCopyFiles", "&Copy to..."},
    {"mkMoveFiles", "&Move to..."},
    {"mkDelete", "&Delete"},
    {"mkFileInfo", "File &Information..."},
    {"mkFileDescription", "Image &Description..."},
    {"mkAddtoFavorites", "Add to &Favorites"},
    {"", ""},
    {"mkPrint", "&Print..."},
    {"mkExternalPrint", "Print Images with..."},
    {"mkemail", "&E-mail..."},
    {"mkwallpaper", "Set as Wa&llpaper"},
    {"mkAcquire", "Ac&quire Images..."},
    {"sepWatchFolder", ""},
    {"mkWatchDirectory", "&Watch Folder...", true},
    {"", ""},
    {"mkOptions", "&Options..."},
    {"mkResetSettings", "Reset Settings"},
    {"", ""},
    {"mkExit", "E&xit"},
};

// The letter after & picks the command from the keyboard. In this menu U, B, E, R, C, S, Y and P
// are each used once; a new command needs a letter of its own.
constexpr CommandDef kMnuEditCommands[] = {
    {"mkUndo", "&Undo"},
    {"mkClipboard", "Copy to Clip&board"},
    {"", ""},
    {"mkEffects", "&Effects..."},
    {"mkRotate", "&Rotate..."},
    {"mkCrop", "&Crop..."},
    {"mkResize", "Re&size..."},
    {"mkRemoveRedEye", "Remove Red E&ye..."},
    {"", ""},
    {"mkLaunch", "Edit with External &Program..."},
};

// The first three can each carry a tick, but nothing in this table makes them exclude one another.
constexpr CommandDef kMnuThumbnailsCommands[] = {
    {"mkFilenames", "&Filenames", true},
    {"mkSmallThumbs", "&Small Thumbs", true},
    {"mkThumbnails", "&Thumbnails", true},
    {"", ""},
    {"mkSelectall", "Select &All"},
    {"mkFSThumbs", "Full Screen Thumbnails"},
    {"", ""},
    {"mkThumbsheets", "Thumbnail Sheets..."},
    {"mkCreateHTML", "Create HTML Thumbnails..."},
    {"mkCreateLists", "Create File Lists..."},
    {"mkNessaExport", "Export to Album..."},
    {"mkDRLExport", "Create DVD player Slideshow..."},
};

constexpr CommandDef kMenuViewCommands[] = {
    {"mkFullScreen", "&Full Screen", true},
    {"mkfast", "Fast &Loading", true},
    {"mkShrink", "&Shrink Large Images", true},
    {"mkStretch", "S&tretch Small Images", true},
    {"mkZoom", "&Zoom"},
    {"", ""},
    {"mkSlideshow", "Slideshow", true},
    {"mkmultishow", "Multishow", true},
    {"mknewwin", "New &Window"},
    {"", ""},
    {"mkmaintoolbar", "Mai&n Toolbar", true},
    {"mkEditingToolbar", "&Editing Toolbar", true},
    {"mkSlideshowToolbar", "Sli&deshow Toolbar", true},
    {"mkZoomToolbar", "Zoom T&oolbar", true},
    {"mkStatusBar", "Status &Bar", true},
    {"mkMenu", "&Menu Bar", true},
};

constexpr CommandDef kMnuWindowCommands[] = {
    {"mkCloseall", "Close all other windows"},
    {"mkaddall", "Add all other windows to Favorites"},
};

// The separator has a name so that hideUnofferedCommands can hide it along with the Features item.
constexpr CommandDef kMnuHelpCommands[] = {
    {"Contents1", "&Contents"},
    {"mkkeyboard", "&Keyboard Shortcuts"},
    {"mkquicktips", "Show Tip of the Day"},
    {"KolvoFeatures1", "Features"},
    {"divider1", ""},
    {"About1", "&About..."},
};

struct MenuDef {
    const char* name;
    const char* caption;
    // Only a view of the table, which is safe to hold because the tables are constants that live
    // as long as the program.
    std::span<const CommandDef> commands;
};

// The order here is the order on the menu bar and also the order of topMenus_.
constexpr MenuDef kMenus[] = {
    {"MenuImage", "&File", kMenuImageCommands},
    {"mnuEdit", "&Edit", kMnuEditCommands},
    {"mnuThumbnails", "&Thumbnails", kMnuThumbnailsCommands},
    {"MenuView", "&View", kMenuViewCommands},
    {"mnuWindow", "&Window", kMnuWindowCommands},
    {"mnuHelp", "&Help", kMnuHelpCommands},
};

// Each button gets an action of its own, apart from the menu command for the same job. btnSave and
// mkSave are two entries in actions_, so enabling, ticking or connecting one does nothing to the
// other.
constexpr ButtonDef kMainButtons[]{
    {"firstbtn", "First image", "go-first"},
    {"previousbtn", "Previous image", "go-previous"},
    {"nextbtn", "Next image", "go-next"},
    {"lastbtn", "Last image", "go-last"},
    {"btnrandom", "Shows an image at random [*]", "media-playlist-shuffle"},
    {"btnstop", "Stop", "process-stop"},
    {"", "", nullptr},
    {"btnSave", "Save", "document-save"},
    {"Renamebtn", "Rename", "edit-rename"},
    {"btnCopy", "Copy", "edit-copy"},
    {"btnMove", "Move", "go-jump"},
    {"Deletebtn", "Delete", "edit-delete"},
    {"btnFileInfo", "File information", "document-properties"},
    {"btnEditFunctions", "File functions", "document-edit"},
    {"Printbtn", "Print", "document-print"},
    {"btnemail", "E-mail", "mail-send"},
    {"btnbookmark", "Add to Favorites", "bookmark-new"},
    {"btnRemoveBookmark", "Remove from Favorites", "bookmark-remove"},
    {"", "", nullptr},
    {"btnthumbmode", "Thumbnail display", "view-grid"},
    {"btnSort", "Sort", "view-sort-ascending"},
    {"btnFast", "Speed up loading of images", "media-seek-forward", true},
    {"FullScreenbtn", "Full screen", "view-fullscreen", true},
    {"btnSlideshow", "Slideshow (Ctrl+click: Reset Slideshow Options) [S]", "media-playback-start", true},
    {"btnMultiShow", "Displays images in sequence in multiple rows and columns", "view-tiles", true},
    {"btnnewwin", "New window", "window-new"},
    {"btnAcquire", "Acquire images", "scanner"},
    {"OptionsButton", "Options", "preferences-system"},
};

// Icons may repeat, as edit-copy does here and on the main toolbar. Names may not, since action()
// could then find only one of the two commands.
constexpr ButtonDef kEditingButtons[]{
    {"btnrotate90", "Rotate 90 degrees", "object-rotate-right"},
    {"btnrotate270", "Rotate 270 degrees", "object-rotate-left"},
    {"btnrotate", "Rotate", "transform-rotate"},
    {"btncrop", "Crop", "transform-crop"},
    {"btnresize", "Resize", "transform-scale"},
    {"btnEffects", "Edit Image", "image-effects"},
    {"btnRemoveRedEye", "Remove red eye", "tools-red-eye"},
    {"btnclipboard", "Copy to clipboard", "edit-copy"},
};

// Commands that stay in place but are not offered.
constexpr const char* kUnofferedCommands[] = {
    "mkThumbsheets", "mkCreateLists",
    "KolvoFeatures1", "mkquicktips",   "mkFileDescription", "divider1",
    "btnstop",
};

// Commands that work from the first start; every other command is enabled
// once it has something to act on.
constexpr const char* kCommandsAvailable[] = {"mkExit",    "About1",     "mkResetSettings",
                                              "mkAcquire", "btnAcquire", "mkWatchDirectory"};

} // namespace

void MainWindow::setupWidgets()
{
    splMain_ = new QSplitter(Qt::Horizontal, this);
    splMain_->setObjectName(QStringLiteral("splMain"));
    setCentralWidget(splMain_);

    // A widget created with a splitter as its parent becomes the next pane, so the order of
    // creation sets the pane numbers: LeftPanel_ is 0 and ImagePanel_, made further down, is 1.
    // The same holds for the pages and the grid in splModes_.
    LeftPanel_ = panel("LeftPanel", splMain_);
    auto* leftLayout = new QVBoxLayout(LeftPanel_);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    splModes_ = new QSplitter(Qt::Vertical, LeftPanel_);
    splModes_->setObjectName(QStringLiteral("splModes"));
    leftLayout->addWidget(splModes_);

    pgcModes_ = new QTabWidget(splModes_);
    pgcModes_->setObjectName(QStringLiteral("pgcModes"));
    pgcModes_->setDocumentMode(true);
    setupFolderPage();
    setupFavouritesPage();
    // Adding the first tab already makes it current and emits currentChanged. The signal is
    // connected only after this line, so changeBrowseMode does not run while the window is being
    // built.
    pgcModes_->setCurrentWidget(tbsDrives_);
    // The page tabs are the browse-mode switch; the program turns pages with
    // the signals blocked and runs the mode change itself.
    connect(pgcModes_, &QTabWidget::currentChanged, this, [this] { changeBrowseMode(pgcModes_); });

    // The thumbnail grid goes into this panel.
    pnlFileGrid_ = panel("pnlFileGrid", splModes_);
    auto* gridLayout = new QVBoxLayout(pnlFileGrid_);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    // The picture is shown inside the image pane of this panel.
    ImagePanel_ = panel("ImagePanel", splMain_);
    auto* imageLayout = new QVBoxLayout(ImagePanel_);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    ImageScrollBox_ = new NotifyingScrollBox(ImagePanel_);
    ImageScrollBox_->setObjectName(QStringLiteral("ImageScrollBox"));
    ImageScrollBox_->setAlignment(Qt::AlignCenter);
    ImageScrollBox_->setAutoFillBackground(true);
    imageLayout->addWidget(ImageScrollBox_);

    for (QSplitter* splitter : {splMain_, splModes_}) {
        // When the window is resized, pane 0 keeps its size and pane 1 takes the difference: the
        // picture in splMain_, the thumbnail grid in splModes_.
        splitter->setStretchFactor(0, 0);
        splitter->setStretchFactor(1, 1);
    }
    // However wide the left panel is made, the picture keeps room to be seen.
    splMain_->setCollapsible(1, false);
    ImagePanel_->setMinimumSize(ScaleForDPI(160), ScaleForDPI(120));

    statusBar()->setObjectName(QStringLiteral("Statusbar"));
    lblselected_ = new QLabel(this);
    lblselected_->setObjectName(QStringLiteral("lblselected"));
    lblfile_ = new QLabel(this);
    lblfile_->setObjectName(QStringLiteral("lblfile"));
    lblfile_->setToolTip(QStringLiteral("No Image"));
    statusBar()->addWidget(lblselected_);
    // The stretch of 1 gives the file label all the width that the selection label does not need.
    statusBar()->addWidget(lblfile_, 1);
}

// Lays the window out at its design size before it is first shown, so that
// the panel sizes that start-up reads and limits are the real ones.
void MainWindow::settleLayout()
{
    resize(800, 600);
    // Works the layout out at once; without it the widths and heights read below would still be
    // those from before the resize.
    layout()->activate();
    // With a splitter 800 wide this asks for 344 and 456, and QSplitter fits both into the space
    // its handle leaves.
    splMain_->setSizes({344, splMain_->width() - 344});
    splModes_->setSizes({ScaleForDPI(220), splModes_->height() - ScaleForDPI(220)});
}

void MainWindow::setupFolderPage()
{
    tbsDrives_ = panel("tbsDrives", pgcModes_);
    auto* layout = new QVBoxLayout(tbsDrives_);
    layout->setContentsMargins(0, 0, 0, 0);

    // The tree shows folders only; its root is set once start-up may show
    // the user's folders.
    dirModel_ = new QFileSystemModel(this);
    dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    DirBox_ = new QTreeView(tbsDrives_);
    DirBox_->setObjectName(QStringLiteral("DirBox"));
    DirBox_->setModel(dirModel_);
    DirBox_->setHeaderHidden(true);
    // Column 0 holds the folder name; the model's other columns, such as size and date, are
    // hidden.
    for (int column = 1; column < dirModel_->columnCount(); ++column)
        DirBox_->hideColumn(column);
    // All four signals can move rows, so they share one handler. Loading a big folder may send
    // many of them, which keepTreeFolderInView gathers into one scroll.
    const auto treeRowsMoved = [this] { keepTreeFolderInView(); };
    connect(dirModel_, &QFileSystemModel::directoryLoaded, this, treeRowsMoved);
    connect(dirModel_, &QFileSystemModel::rowsInserted, this, treeRowsMoved);
    connect(dirModel_, &QFileSystemModel::rowsRemoved, this, treeRowsMoved);
    connect(dirModel_, &QFileSystemModel::layoutChanged, this, treeRowsMoved);
    // Emptying the path ends the hold on the chosen folder until setFolderTreePath sets a new one.
    const auto userMovedTree = [this] { treeFolderToShow_.clear(); };
    // actionTriggered comes from the user's scrolling and not from a plain change of value, so the
    // program's own scrollTo does not end the hold.
    connect(DirBox_->verticalScrollBar(), &QScrollBar::actionTriggered, this, userMovedTree);
    // Collapsing a branch ends the hold too, since scrollTo opens the parents of its target and
    // would undo it.
    connect(DirBox_, &QTreeView::collapsed, this, userMovedTree);
    layout->addWidget(DirBox_, 1);

    auto* pnlGoto = panel("pnlGoto", tbsDrives_);
    auto* buttons = new QHBoxLayout(pnlGoto);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(ScaleForDPI(2));
    // fitPanelButtons fits the buttons to the panel, however narrow it is made.
    pnlGoto->setMinimumWidth(1);
    // This stretch and the one after the buttons keep them centred in the panel.
    buttons->addStretch(1);
    btnShowFavDir_ = new QPushButton(QStringLiteral("Favorite Folders"), pnlGoto);
    btnShowFavDir_->setObjectName(QStringLiteral("btnShowFavDir"));
    btnCreateSubFolder_ = new QPushButton(QStringLiteral("Create Folder"), pnlGoto);
    btnCreateSubFolder_->setObjectName(QStringLiteral("btnCreateSubFolder"));
    for (QPushButton* button : {btnShowFavDir_, btnCreateSubFolder_}) {
        button->setEnabled(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addWidget(pnlGoto);
    pgcModes_->addTab(tbsDrives_, QStringLiteral("Folders"));
}

void MainWindow::setupFavouritesPage()
{
    tabfavorites_ = panel("tabfavorites", pgcModes_);
    // Like the folder page, the page may be made narrower than its buttons.
    tabfavorites_->setMinimumWidth(1);
    auto* layout = new QVBoxLayout(tabfavorites_);
    auto* group = new QGroupBox(QStringLiteral("Favorites list"), tabfavorites_);
    group->setObjectName(QStringLiteral("GrpBookmarkFile"));
    auto* row = new QHBoxLayout(group);
    edtbookmark_ = new QComboBox(group);
    edtbookmark_->setObjectName(QStringLiteral("edtbookmark"));
    // The combo box is never without an entry at the start; this one has index 0.
    edtbookmark_->addItem(QStringLiteral("<default>"));
    row->addWidget(edtbookmark_, 1);
    layout->addWidget(group);
    // Takes up the spare height, so that the group box stays at the top of the page.
    layout->addStretch(1);
    pgcModes_->addTab(tabfavorites_, QStringLiteral("Favorites"));
}

// Creates a command and files it under its name. The window owns the action; a null menu means
// that the caller places it, as the toolbar code does.
QAction* MainWindow::addCommand(QMenu* menu, const char* name, const QString& caption, bool checkable)
{
    auto* command = new QAction(caption, this);
    command->setObjectName(QLatin1String(name));
    command->setCheckable(checkable);
    // setupActions enables the few commands of kCommandsAvailable again; the others wait until
    // there is something for them to act on.
    command->setEnabled(false);
    if (menu)
        menu->addAction(command);
    actions_.insert(QLatin1String(name), command);
    return command;
}

void MainWindow::setupMenus()
{
    for (const MenuDef& menuDef : kMenus) {
        QMenu* menu = menuBar()->addMenu(QLatin1String(menuDef.caption));
        menu->setObjectName(QLatin1String(menuDef.name));
        topMenus_ << menu;
        for (const CommandDef& command : menuDef.commands) {
            // The caption decides between command and separator, and the name whether a separator
            // can be found again. {"", ""} gives a plain line, while {"sepWatchFolder", ""} is
            // filed in actions_, where updateWatchFolderItem shows or hides it.
            if (*command.caption == '\0') {
                QAction* separator = menu->addSeparator();
                if (*command.name != '\0') {
                    separator->setObjectName(QLatin1String(command.name));
                    actions_.insert(QLatin1String(command.name), separator);
                }
                continue;
            }
            addCommand(menu, command.name, QLatin1String(command.caption), command.checkable);
        }
    }
}

QToolBar* MainWindow::addBar(const char* name, const QString& title)
{
    QToolBar* bar = addToolBar(title);
    // QMainWindow tells toolbars apart by object name when it saves and restores their state, so
    // each bar needs a name of its own.
    bar->setObjectName(QLatin1String(name));
    return bar;
}

void MainWindow::setupToolbars()
{
    const auto fill = [this](QToolBar* bar, std::span<const ButtonDef> buttons) {
        for (const ButtonDef& button : buttons) {
            // Tested before addCommand, so no command with an empty name gets into actions_.
            if (*button.name == '\0') {
                bar->addSeparator();
                continue;
            }
            placeButton(bar, addCommand(nullptr, button.name, QLatin1String(button.hint), button.checkable), button);
        }
    };
    // The bars line up in the order they are added: main, editing, slideshow, zoom.
    tbrMain_ = addBar("tbrMain", QStringLiteral("Main Toolbar"));
    fill(tbrMain_, kMainButtons);
    tbrediting_ = addBar("tbrediting", QStringLiteral("Editing Toolbar"));
    fill(tbrediting_, kEditingButtons);
    setupSlideshowToolbar();
    setupZoomToolbar();
}

void MainWindow::setupSlideshowToolbar()
{
    tbrSlideshow_ = addBar("tbrSlideshow", QStringLiteral("Slideshow Toolbar"));
    auto* label = new QLabel(QStringLiteral(" Slideshow:  "), tbrSlideshow_);
    label->setObjectName(QStringLiteral("lblslideshow"));
    tbrSlideshow_->addWidget(label);

    slideshowOrder_ = new QActionGroup(this);
    // Ticking one of the three order buttons unticks the other two.
    slideshowOrder_->setExclusive(true);
    constexpr ButtonDef order[] = {
        {"btnssdown", "Show files in reverse order", "go-previous", true},
        {"btnssup", "Show files in a sequential order", "go-next", true},
        {"btnssrandom", "Show files in a random order", "media-playlist-shuffle", true},
        {"loopbtn", "Loops the slideshow continuously", "media-playlist-repeat", true},
    };
    for (const ButtonDef& button : order) {
        QAction* command = addCommand(nullptr, button.name, QLatin1String(button.hint), button.checkable);
        // Looping goes with any order, so its button stays out of the exclusive group and is
        // switched on its own.
        if (QLatin1String(button.name) != QLatin1String("loopbtn"))
            slideshowOrder_->addAction(command);
        placeButton(tbrSlideshow_, command, button);
    }
    // Start state: files in sequence, with looping on. The group then has a ticked button from the
    // beginning.
    action(QStringLiteral("btnssup"))->setChecked(true);
    action(QStringLiteral("loopbtn"))->setChecked(true);

    DelayTrack_ = new QSlider(Qt::Horizontal, tbrSlideshow_);
    DelayTrack_->setObjectName(QStringLiteral("DelayTrack"));
    DelayTrack_->setRange(0, 20);
    // The start value has to agree with the text "1 sec" given to DelayEdit_ below, as both are
    // set by hand.
    DelayTrack_->setValue(1);
    DelayTrack_->setToolTip(QStringLiteral("Set delay in seconds"));
    DelayTrack_->setMaximumWidth(ScaleForDPI(120));
    tbrSlideshow_->addWidget(DelayTrack_);
    DelayEdit_ = new QLineEdit(QStringLiteral("1 sec"), tbrSlideshow_);
    DelayEdit_->setObjectName(QStringLiteral("DelayEdit"));
    DelayEdit_->setReadOnly(true);
    DelayEdit_->setToolTip(QStringLiteral("Current delay between slides"));
    DelayEdit_->setMaximumWidth(ScaleForDPI(60));
    tbrSlideshow_->addWidget(DelayEdit_);

    QAction* nameButton = addCommand(nullptr, "Btnssname", QStringLiteral("Name"), true);
    nameButton->setToolTip(QStringLiteral("Show the file name during the slideshow"));
    tbrSlideshow_->addAction(nameButton);
    // Belongs to the window and not to the toolbar, so it can be shown while the bar is hidden.
    lblssname_ = new QLabel(this);
    lblssname_->setObjectName(QStringLiteral("lblssname"));
    lblssname_->hide();
}

void MainWindow::setupZoomToolbar()
{
    tbrZoom_ = addBar("tbrZoom", QStringLiteral("Zoom Toolbar"));
    auto* label = new QLabel(QStringLiteral("Zoom"), tbrZoom_);
    label->setObjectName(QStringLiteral("lblZoomToolbar"));
    tbrZoom_->addWidget(label);
    QAction* zoomOut = addCommand(nullptr, "btnzoomout", QStringLiteral("Zoom out"));
    zoomOut->setIcon(toolbarIcon("zoom-out"));
    tbrZoom_->addAction(zoomOut);
    trkZoom_ = new QSlider(Qt::Horizontal, tbrZoom_);
    trkZoom_->setObjectName(QStringLiteral("trkZoom"));
    // The slider starts at 1, so it cannot give a zoom of 0. Its value of 100 has to agree with
    // the "100%" in edtZoom_.
    trkZoom_->setRange(1, 200);
    trkZoom_->setValue(100);
    // Disabled like the two zoom buttons beside it, which addCommand leaves disabled.
    trkZoom_->setEnabled(false);
    trkZoom_->setMaximumWidth(ScaleForDPI(150));
    tbrZoom_->addWidget(trkZoom_);
    QAction* zoomIn = addCommand(nullptr, "btnzoomin", QStringLiteral("Zoom in"));
    zoomIn->setIcon(toolbarIcon("zoom-in"));
    tbrZoom_->addAction(zoomIn);
    edtZoom_ = new QLineEdit(QStringLiteral("100%"), tbrZoom_);
    edtZoom_->setObjectName(QStringLiteral("edtZoom"));
    edtZoom_->setReadOnly(true);
    edtZoom_->setMaximumWidth(ScaleForDPI(50));
    tbrZoom_->addWidget(edtZoom_);
}

// The menus and toolbars come first because the lines after them use what action() returns without
// a check.
void MainWindow::setupActions()
{
    setupMenus();
    setupToolbars();
    for (const char* name : kCommandsAvailable)
        action(QLatin1String(name))->setEnabled(true);
    // Leaving through close() sends a close event, so this command saves settings just as closing
    // the window does.
    connect(action(QStringLiteral("mkExit")), &QAction::triggered, this, &QWidget::close);
    connect(action(QStringLiteral("About1")), &QAction::triggered, this, &MainWindow::showAboutBox);
    connect(action(QStringLiteral("mkResetSettings")), &QAction::triggered, this, &MainWindow::resetViewOptions);
    // The menu item and the toolbar button are separate actions, so both have to be connected.
    for (const char* name : {"mkAcquire", "btnAcquire"})
        connect(action(QLatin1String(name)), &QAction::triggered, this, &MainWindow::acquireImages);
}

void MainWindow::hideUnofferedCommands()
{
    // The commands stay in actions_, so code that looks them up, connects or enables them goes on
    // working.
    for (const char* name : kUnofferedCommands)
        action(QLatin1String(name))->setVisible(false);
}

QAction* MainWindow::action(const QString& name) const
{
    // Gives a null pointer for an unknown name. Names must match the tables letter for letter, as
    // in "mkemail" or "Btnssname".
    return actions_.value(name);
}

QString MainWindow::folderTreePath() const
{
    const QModelIndex current = DirBox_->currentIndex();
    // An empty string means that no folder is chosen.
    return current.isValid() ? dirModel_->filePath(current) : QString();
}

void MainWindow::setFolderTreePath(const QString& folder)
{
    // The model gets the root of the file system, so a folder anywhere below it can be found.
    dirModel_->setRootPath(QStringLiteral("/"));
    const QModelIndex index = dirModel_->index(normalizeFolderPath(folder, false));
    // A folder the model cannot find changes nothing: the earlier choice and the hold on it
    // remain.
    if (!index.isValid())
        return;
    DirBox_->setCurrentIndex(index);
    DirBox_->scrollTo(index);
    // Stored in the model's own spelling, because keepTreeFolderInView compares it with
    // folderTreePath, which gets its text from the same filePath call.
    treeFolderToShow_ = dirModel_->filePath(index);
}

// The tree reads its folders in the background, and rows that come in, go or
// are re-sorted push the chosen folder out of view; it is scrolled back after
// each such change, until another folder is chosen or the user scrolls.
void MainWindow::keepTreeFolderInView()
{
    // Nothing is being held in view, or a scroll is already on its way and will serve this change
    // too.
    if (treeFolderToShow_.isEmpty() || treeScrollQueued_)
        return;
    // Another folder has become current since, so the hold is dropped instead of pulling the view
    // back.
    if (folderTreePath() != treeFolderToShow_) {
        treeFolderToShow_.clear();
        return;
    }
    // Queued, so that the view has laid out the rows first; one scroll serves
    // every change that comes in before it runs.
    treeScrollQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            treeScrollQueued_ = false;
            // Checked again, as the user may have scrolled or chosen another folder between the
            // queueing and this call.
            if (!treeFolderToShow_.isEmpty() && folderTreePath() == treeFolderToShow_)
                DirBox_->scrollTo(DirBox_->currentIndex());
        },
        Qt::QueuedConnection);
}

// The buttons with a drop-down arrow are wider than the rest; a button
// without a picture keeps the width of its text. The large buttons are
// narrow enough for the whole main toolbar to fit the 800-pixel window.
void MainWindow::SetLargeToolbarImages(bool large)
{
    largeToolbarImages_ = large;
    const int size = ScaleForDPI(large ? 24 : 16);
    // Compares whole names, with upper and lower case kept apart.
    const auto among = [](const QString& name, std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&name](const char* one) { return name == QLatin1String(one); });
    };
    // Widths before scaling: btnCopy gets 40 with large images and 35 with small ones, btnSort 36
    // and 32, and a plain button such as btnSave 28 and 23. The heights set below are 30 and 22.
    const auto buttonWidth = [large, among](const QString& name) {
        if (among(name, {"btnthumbmode", "btnMove", "btnCopy"}))
            return large ? 40 : 35;
        if (among(name, {"btnEditFunctions", "btnSort", "btnEffects"}))
            return large ? 36 : 32;
        return large ? 28 : 23;
    };
    // The zoom bar is not in this list, so its icons keep their size whichever is chosen.
    for (QToolBar* bar : {tbrediting_, tbrSlideshow_, tbrMain_}) {
        bar->setIconSize(QSize(size, size));
        // The buttons' own widths hold their margins.
        bar->layout()->setSpacing(0);
        for (QAction* command : bar->actions()) {
            // Labels, sliders and separators are no tool buttons, so the cast gives null and their
            // size is left alone.
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(command));
            if (button && !command->icon().isNull())
                button->setFixedSize(ScaleForDPI(buttonWidth(command->objectName())), ScaleForDPI(large ? 30 : 22));
        }
    }
    // Needed after the widths have changed, since the bars may now fit their rows differently.
    queueToolbarRowFit();
}

void MainWindow::UpdateToolbars()
{
    // Hiding everything takes either hideAll_, or full screen together with its setting; full
    // screen alone hides nothing here.
    const bool hidden = hideAll_ || (fullScreen_ && settings_.flag(Setting::HideAllInFS));
    const bool slideshow = slideshowRunning();
    tbrMain_->setVisible(settings_.flag(Setting::ToolbarViz) && !hidden);
    // Each bar needs its own setting as well. During a slideshow its bar takes the place of the
    // editing and zoom bars, which come back when UpdateToolbars runs after the show has ended.
    tbrSlideshow_->setVisible(settings_.flag(Setting::SlideshowViz) && !hidden && slideshow);
    tbrediting_->setVisible(settings_.flag(Setting::EditingViz) && !hidden && !slideshow);
    tbrZoom_->setVisible(settings_.flag(Setting::ZoomingViz) && !hidden && !slideshow);
    statusBar()->setVisible(settings_.flag(Setting::StatusViz) && !hidden);
    // The menus follow their setting alone: in full screen with HideAllInFS set, the four toolbars
    // and the status bar go, but this call is unaffected by that.
    setMenusVisible(settings_.flag(Setting::MenuViz));
}

} // namespace quiv
