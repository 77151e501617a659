// The browse menus: file filter, sort order, thumbnail display mode and the full-screen thumbnail view.

#include "browser/mainwindow/MainWindow.h"

#include "browser/listing/BrowseList.h"
#include "browser/thumbnails/FullScreenThumbnailView.h"
#include "browser/thumbnails/ThumbnailGrid.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <span>

namespace quiv {

namespace {

// The pattern is kept as the action's data and compared as whole text with the stored
// CurrentFilter, down to the space in the JPEG row. After a pattern is edited, a filter stored in
// its old form no longer gets its check mark.
struct FilterItem {
    const char* name;
    const char* caption;
    const char* pattern;
};

// The File Filter menu; "All Image Formats" has no pattern of its own, so it
// selects the supported formats.
constexpr FilterItem kFilterItems[] = {
    {"mkefAllImages", "All Image Formats", ""},
    {"mkefAll", "All Files", "*.*"},
    {"mkefgif", "GIF", "*.GIF"},
    {"mkefjpeg", "JPEG", "*.JPG; *.JPE;*.JPEG"},
    {"mkefportable", "Portable Bitmaps (PBM, PGM, PPM)", "*.PBM;*.PGM;*.PPM"},
    {"mkefpng", "PNG", "*.PNG"},
    {"mkeftiff", "TIFF", "*.TIFF;*.TIF"},
    {"mkeftga", "Targa", "*.TGA"},
    {"mkefpcx", "PCX", "*.PCX"},
    {"mkefbitmap", "Bitmaps (BMP, RLE, DIB)", "*.BMP;*.RLE;*.DIB"},
    {"mkeficon", "Icons", "*.ICO"},
    {"mkefmeta", "Metafiles (WMF, EMF)", "*.WMF;*.EMF"},
    {"mkeffalse", "False Extensions", "*.KLV;*.VRL;*.TVN;*.X;*.XXX"},
};

// The filters that "All Image Formats" stands for.
const QString kDefaultFilters[] = {
    QStringLiteral("*.JPE;*.JPEG;*.JPG;*.GIF;*.BMP;*.DIB;*.RLE;*.PCX;*.WMF;*.ICO;*.EMF;*.JIF;*.PNG;*.TIF;*.TIFF;*.TGA;"
                   "*.PBM;*.PGM;*.PPM;"),
    QStringLiteral("*.JPE;*.JPEG;*.JPG;*.GIF;*.BMP;*.DIB;*.RLE;*.PCX;*.WMF;*.ICO;*.EMF;*.JIF;*.PNG;*.TIF;*.TIFF;*.TGA;"
                   "*.PBM;*.PGM;*.PPM;*.KLV;*.VRL;*.TVN;*.X;*.XXX"),
};

// Each command stands in two menus, the Sort submenu and the Sort button's popup, and needs its
// own action name in each. The field number is what changeSortOrder() receives and what
// iCurrentSortField is compared with; the kSortDescending row is no field but the direction,
// checked from bReverseSort.
struct SortItem {
    const char* menuName;
    const char* popupName;
    const char* caption;
    int field;
};

constexpr SortItem kSortItems[] = {
    {"mkSortName", "puSortName", "&Filename", 0},
    {"mkSortType", "puSortType", "File &Type", 1},
    {"mkSortSize", "puSortSize", "File &Size", 2},
    {"mkSortDate", "puSortDate", "File &Date", 3},
    {"mkSortDesc", "puSortDesc", "D&escending", MainWindow::kSortDescending},
};

struct ModeItem {
    const char* name;
    const char* caption;
};

// The position in this table is the stored ThumbMode: 0, 1 or 2. Reordering the rows would change
// the meaning of settings already saved.
constexpr ModeItem kThumbModeItems[] = {
    {"pukFilenames", "&Filenames"}, {"pukSmallThumbs", "&Small Thumbs"}, {"pukThumbnails", "&Thumbnails"}};

// The button a toolbar made for a command. Null without a bar, or when the command is not on it,
// so callers test the result before attaching a menu.
QToolButton* toolButtonOf(QToolBar* bar, QAction* command)
{
    return bar ? qobject_cast<QToolButton*>(bar->widgetForAction(command)) : nullptr;
}

} // namespace

// Needs the menu mnuThumbnails and the action mkSelectall to exist already, as both are used
// untested. Runs once, since it creates the menus and their connections.
void MainWindow::setupBrowseMenus()
{
    QMenu* thumbnailsMenu = findChild<QMenu*>(QStringLiteral("mnuThumbnails"));
    // Everything is inserted before this one item, so the calls below appear in the order they are
    // made: filter, sorting, separator.
    QAction* before = action(QStringLiteral("mkSelectall"));

    QMenu* filterMenu = new QMenu(QStringLiteral("File F&ilter"), this);
    filterMenu->setObjectName(QStringLiteral("mnuFileFilter"));
    for (const FilterItem& item : kFilterItems) {
        QAction* command = addCommand(filterMenu, item.name, QLatin1String(item.caption), true);
        command->setData(QLatin1String(item.pattern));
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, [this, command] { applyFileFilter(command->data().toString()); });
    }
    QAction* fileFilter = thumbnailsMenu->insertMenu(before, filterMenu);
    fileFilter->setObjectName(QStringLiteral("mkFileFilter"));
    // insertMenu() returns an action that did not come from addCommand(), so it is entered by
    // hand; prepareThumbnailsMenu() asks for it by this name. The Sort entry below is handled
    // alike.
    actions_.insert(QStringLiteral("mkFileFilter"), fileFilter);

    QMenu* sortMenu = new QMenu(QStringLiteral("S&ort"), this);
    sortMenu->setObjectName(QStringLiteral("mnuSorting"));
    popFileSort_ = new QMenu(this);
    popFileSort_->setObjectName(QStringLiteral("popFileSort"));
    for (const SortItem& item : kSortItems) {
        for (auto [menu, name] : {std::pair{sortMenu, item.menuName}, std::pair{popFileSort_, item.popupName}}) {
            // Puts the direction apart from the fields, in both menus.
            if (item.field == kSortDescending)
                menu->addSeparator();
            QAction* command = addCommand(menu, name, QLatin1String(item.caption), true);
            command->setEnabled(true);
            connect(command, &QAction::triggered, this, [this, field = item.field] { changeSortOrder(field); });
        }
    }
    QAction* sorting = thumbnailsMenu->insertMenu(before, sortMenu);
    sorting->setObjectName(QStringLiteral("mkSorting"));
    actions_.insert(QStringLiteral("mkSorting"), sorting);
    thumbnailsMenu->insertSeparator(before);
    // The popup has its own preparation because it opens without the Thumbnails menu; the Sort
    // submenu gets its marks from prepareThumbnailsMenu() when its parent opens.
    connect(popFileSort_, &QMenu::aboutToShow, this, &MainWindow::prepareSortMenu);
    connect(thumbnailsMenu, &QMenu::aboutToShow, this, &MainWindow::prepareThumbnailsMenu);

    popThumbMode_ = new QMenu(this);
    popThumbMode_->setObjectName(QStringLiteral("popThumbMode"));
    for (int mode = 0; mode < int(std::size(kThumbModeItems)); ++mode) {
        QAction* command = addCommand(popThumbMode_, kThumbModeItems[mode].name,
                                      QLatin1String(kThumbModeItems[mode].caption), true);
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, [this, mode] { changeThumbnailMode(mode); });
    }
    connect(popThumbMode_, &QMenu::aboutToShow, this, &MainWindow::prepareThumbModeMenu);

    // The Sort button opens its menu; the display button steps through the
    // modes and keeps its menu behind the arrow.
    if (QToolButton* button = toolButtonOf(tbrMain_, action(QStringLiteral("btnSort")))) {
        button->setMenu(popFileSort_);
        button->setPopupMode(QToolButton::InstantPopup);
    }
    if (QToolButton* button = toolButtonOf(tbrMain_, action(QStringLiteral("btnthumbmode")))) {
        button->setMenu(popThumbMode_);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }

    connect(action(QStringLiteral("mkFSThumbs")), &QAction::triggered, this, &MainWindow::toggleFullScreenThumbnails);
}

// Takes every mark and state from the settings each time the menu opens, so the commands that
// change a setting need not update the menu themselves.
void MainWindow::prepareThumbnailsMenu()
{
    const bool folderMode = browseMode_ == 3;
    action(QStringLiteral("mkeffalse"))->setVisible(settings_.flag(Setting::SupportFalseExt));
    action(QStringLiteral("mkFileFilter"))->setEnabled(folderMode);
    action(QStringLiteral("mkSorting"))->setEnabled(folderMode);
    const int field = settings_.number(Setting::iCurrentSortField);
    // Field and direction are independent: field 2 with bReverseSort set checks both File Size and
    // Descending.
    for (const SortItem& item : kSortItems)
        action(QLatin1String(item.menuName))
            ->setChecked(item.field == kSortDescending ? settings_.flag(Setting::bReverseSort) : item.field == field);
    const int mode = settings_.number(Setting::ThumbMode);
    const char* const modes[] = {"mkFilenames", "mkSmallThumbs", "mkThumbnails"};
    for (int item = 0; item < 3; ++item)
        action(QLatin1String(modes[item]))->setChecked(item == mode);
    const bool items = hasListItems(false);
    for (const char* name : {"mkFSThumbs", "mkCreateHTML", "mkCreateLists", "mkDRLExport"})
        action(QLatin1String(name))->setEnabled(items);

    const QString filter = settings_.text(Setting::CurrentFilter);
    action(QStringLiteral("mkefAllImages"))->setToolTip(QString());
    for (const FilterItem& item : kFilterItems) {
        // The row with the empty pattern is checked for an empty filter and for either of the full
        // lists. A stored "*.PNG" checks only the PNG row, and a filter that equals no row leaves
        // them all unchecked.
        const bool allImages = *item.pattern == '\0';
        const bool checked = allImages ? filter.isEmpty() || filter == kDefaultFilters[0] || filter == kDefaultFilters[1]
                                       : filter == QLatin1String(item.pattern);
        action(QLatin1String(item.name))->setChecked(checked);
    }

    QAction* album = action(QStringLiteral("mkNessaExport"));
    album->setVisible(!settings_.text(Setting::NessaAlbumFolder).isEmpty());
    album->setEnabled(items);
    action(QStringLiteral("mkDRLExport"))->setText(QStringLiteral("Create DVD player Slideshow..."));
    action(QStringLiteral("mkCreateLists"))->setVisible(settings_.flag(Setting::AdvancedFunctionsAvailable));
}

// The same rule as in prepareThumbnailsMenu(), applied to the popup's own action names.
void MainWindow::prepareSortMenu()
{
    const int field = settings_.number(Setting::iCurrentSortField);
    for (const SortItem& item : kSortItems)
        action(QLatin1String(item.popupName))
            ->setChecked(item.field == kSortDescending ? settings_.flag(Setting::bReverseSort) : item.field == field);
}

void MainWindow::prepareThumbModeMenu()
{
    const int mode = settings_.number(Setting::ThumbMode);
    for (int item = 0; item < int(std::size(kThumbModeItems)); ++item)
        action(QLatin1String(kThumbModeItems[item].name))->setChecked(item == mode);
}

void MainWindow::toggleFullScreenThumbnails()
{
    setFullScreenThumbnails(!thumbView_);
}

// The view borrows the grid while it is shown modally; the grid comes back to
// its panel, in its own display mode, when the view closes.
void MainWindow::setFullScreenThumbnails(bool on)
{
    // thumbView_ is the open state itself, so a second request to open does nothing and the grid
    // is lent only once.
    if (on == (thumbView_ != nullptr))
        return;
    // accept() only ends the exec() that the opening call is still waiting in. The mode and the
    // pointer are put back there, so this returns before the closing work is done.
    if (!on) {
        thumbView_->accept();
        return;
    }
    const FullScreenThumbnailView::Handlers handlers{
        [this](QKeyEvent* key) { handleKeyDown(key->key(), key->modifiers()); },
        [this](QKeyEvent* key) {
            // Completes a move through the thumbnails and then asks for an unforced show, so a key
            // that leaves the same file selected loads nothing.
            ThumbGrid_->FinishNavigationKey(key->key(), key->modifiers());
            updateSelectionStatus();
            ShowImage(true, false);
        },
        [this] { ShowImage(true, false); }};
    auto view = std::make_unique<FullScreenThumbnailView>(ThumbGrid_, handlers, this);
    // Set before exec(), so that a toggle arriving while the view is open takes the closing branch
    // above.
    thumbView_ = view.get();
    const int mode = settings_.number(Setting::ThumbMode);
    // Mode 0 lists only file names, so the view switches to thumbnails, mode 2, for as long as it
    // is open.
    if (mode == 0) {
        settings_.setNumber(Setting::ThumbMode, 2);
        cycleThumbnailMode(false);
    }
    // Covers the screen also where no window manager maximises it.
    view->setGeometry(screen()->geometry());
    view->exec();
    thumbView_ = nullptr;
    // Compares with the mode found at the start, which also undoes a change made while the view
    // was open. Opened in mode 0, the setting is 2 by now, so 0 is written back and applied.
    if (settings_.number(Setting::ThumbMode) != mode) {
        settings_.setNumber(Setting::ThumbMode, mode);
        cycleThumbnailMode(false);
    }
    view.reset();
    ThumbGrid_->viewport()->update();
    // Forced, because the selected file may be the one already shown and an unforced call would
    // then return early.
    if (hasListItems(false))
        ShowImage(true, true);
}

} // namespace quiv
