// Folder listing, the browse modes, the thumbnail grid and the status line.

#include "browser/mainwindow/MainWindow.h"

#include "browser/commands/DragDrop.h"
#include "browser/display/GifFrameTable.h"
#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/SplitterSizes.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/desktop/ShellOperations.h"
#include "imaging/FormatRegistry.h"
#include "platform/DirectoryEntries.h"
#include "platform/Prompts.h"
#include "platform/SystemPath.h"
#include "platform/WaitCursor.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>
#include <cstring>
#include <exception>

namespace quiv {

namespace {

// Masks matched against each entry name when CurrentFilter is empty and SupportFalseExt is off.
// They are joined with semicolons because AddListingRow passes the whole string to
// MatchesFilterList.
const QString kSupportedList = QStringLiteral(
    "*.JPE;*.JPEG;*.JPG;*.GIF;*.BMP;*.DIB;*.RLE;*.PCX;*.WMF;*.ICO;*.EMF;*.JIF;*.PNG;*.TIF;*.TIFF;*.TGA;*.PBM;*.PGM;"
    "*.PPM;");
// Takes the place of kSupportedList when SupportFalseExt is on. It repeats the same masks and adds
// five more after PPM, so a mask added to one list has to be added to the other as well.
const QString kSupportedListWithFalseExtensions = QStringLiteral(
    "*.JPE;*.JPEG;*.JPG;*.GIF;*.BMP;*.DIB;*.RLE;*.PCX;*.WMF;*.ICO;*.EMF;*.JIF;*.PNG;*.TIF;*.TIFF;*.TGA;*.PBM;*.PGM;"
    "*.PPM;*.KLV;*.VRL;*.TVN;*.X;*.XXX");

constexpr int kFolderMode = 3;
constexpr int kFavouritesMode = 4;

// The navigation buttons and the steps they move by.
struct MoveCommand {
    const char* name;
    int count;
};
// The large steps mean "to the end": MoveBy clamps them to the list. From index 7 in a list of 50,
// the target 10000007 lies past 49, so without wrapping the position becomes 49.
constexpr MoveCommand kMoveCommands[] = {
    {"firstbtn", -10000000}, {"previousbtn", -1}, {"nextbtn", 1}, {"lastbtn", 10000000}};

// Commands that work on the shown picture, and on the selection.
constexpr const char* kPictureCommands[] = {
    "btnzoomout",  "btnzoomin", "btnclipboard", "btnrotate90", "btnrotate270",   "btnrotate", "btncrop",
    "btnresize",   "btnEffects", "btnRemoveRedEye", "Printbtn", "mkClipboard",   "mkRotate",  "mkCrop",
    "mkResize",    "mkRemoveRedEye", "mkEffects"};
// Enabled by enableBrowseCommands as soon as one item is selected, whether or not a picture could
// be loaded, unlike the picture commands above.
constexpr const char* kSelectionCommands[] = {"btnnewwin", "Renamebtn", "btnCopy",           "btnMove",
                                              "Deletebtn", "btnemail",  "btnbookmark",       "btnRemoveBookmark",
                                              "btnFileInfo", "btnEditFunctions", "mkCopyFiles", "mkMoveFiles"};

// Buttons shown before the commands behind them are connected: they stay
// greyed, like their menu items, whatever the selection.
constexpr const char* kCommandsWithoutHandler[] = {
    "btnEditFunctions"};

// The date-time as the day number text of the listing table: the number with
// up to 15 significant digits.
QString dayNumberText(const QDateTime& value)
{
    // An invalid date gives an empty cell rather than a number. The 'g' format drops trailing
    // zeros, so day 45000.5 is stored as 45000.5 without padding.
    return value.isValid() ? QString::number(dateTimeToDays(value), 'g', 15) : QString();
}

// Hands the key presses and releases of a widget to the window's key road.
class KeyForwarder : public QObject {
public:
    using Handler = std::function<bool(QKeyEvent&)>;
    KeyForwarder(QObject* parent, Handler handler) : QObject(parent), handler_(std::move(handler)) {}

protected:
    // The handler's result decides what happens to the key: true stops it here, false lets the
    // watched widget handle it as usual. Other events go to the base class untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            return handler_(static_cast<QKeyEvent&>(*event));
        return QObject::eventFilter(watched, event);
    }

private:
    Handler handler_;
};

} // namespace

// ---- Set-up -----------------------------------------------------------------

bool MainWindow::hasHandler(const char* name)
{
    // The comparison is by text because the name may come from a different literal than the table
    // entry. A name that is not in the table counts as having a handler.
    return std::none_of(std::begin(kCommandsWithoutHandler), std::end(kCommandsWithoutHandler),
                        [name](const char* unhandled) { return std::strcmp(unhandled, name) == 0; });
}

// The order matters: both lists and the grid must exist before connectBrowseCommands runs, since
// it connects to the grid, and the provider is built on a reference to the grid.
void MainWindow::setupThumbGrid()
{
    lbxDirectory_ = new BrowseList(this);
    lbxDirectory_->setObjectName(QStringLiteral("lbxDirectory"));
    LbxBookmarks_ = new BrowseList(this);
    LbxBookmarks_->setObjectName(QStringLiteral("LbxBookmarks"));
    ThumbGrid_ = new ThumbnailGrid(pnlFileGrid_);
    ThumbGrid_->setObjectName(QStringLiteral("ThumbGrid"));
    // A mode page height given before the window has its size must not
    // collapse the grid's pane for good.
    splModes_->setCollapsible(splModes_->indexOf(pnlFileGrid_), false);
    pnlFileGrid_->layout()->addWidget(ThumbGrid_);
    thumbnails_ = std::make_unique<ThumbnailProvider>(*ThumbGrid_);
    thumbnails_->setSupportedFormats(supportedFormats());
    // Passing true lets repeated requests for the same file be answered from dimensionsCache_
    // instead of opening the file again.
    ThumbGrid_->SetOnGetDimensions([this](const QString& file) { return GetImageDimensions(file, true); });
    // SortGrid_ is bound once to the listing table; SortListing fills in the field, type,
    // direction and row range before each sort.
    SortGrid_.setGridToSort(&StringGrid1_);
    SortGrid_.CheckSortType = false;
    connectBrowseCommands();
}

void MainWindow::connectBrowseCommands()
{
    connect(DirBox_, &QTreeView::clicked, this, [this] { listClickedTreeFolder(); });
    // The tree must already have its model here, because QTreeView gets a new selection model when
    // a model is set and this connection would stay with the old one. A click may ask for a
    // listing of any new folder, while a mere change of the current folder does so only if the
    // listed one has vanished.
    connect(DirBox_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { followTreeFolderChange(); });
    // Moving through the tree with the keyboard lists the folder reached.
    DirBox_->installEventFilter(new KeyForwarder(this, [this](QKeyEvent& event) {
        // The release is used because the press has by then moved the tree to its new folder.
        // Returning false leaves both press and release to the tree, without which the keys would
        // no longer move through it.
        if (event.type() == QEvent::KeyRelease)
            listClickedTreeFolder();
        return false;
    }));
    connect(ThumbGrid_, &ThumbnailGrid::mouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) { showClickedListItem(button); });

    // The step is copied into the lambda, which runs long after the loop variable has gone.
    for (const MoveCommand& command : kMoveCommands)
        connect(action(QLatin1String(command.name)), &QAction::triggered, this,
                [this, count = command.count] { moveByAndShow(count); });
    connect(action(QStringLiteral("btnthumbmode")), &QAction::triggered, this, [this] { cycleThumbnailMode(true); });
    const char* const modes[] = {"mkFilenames", "mkSmallThumbs", "mkThumbnails"};
    // The index is also the value stored in ThumbMode, so these names must keep the order of
    // kTypes and of the item names in cycleThumbnailMode.
    for (int mode = 0; mode < 3; ++mode) {
        QAction* command = action(QLatin1String(modes[mode]));
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, [this, mode] { changeThumbnailMode(mode); });
    }
    QAction* selectAll = action(QStringLiteral("mkSelectall"));
    selectAll->setEnabled(true);
    connect(selectAll, &QAction::triggered, this, &MainWindow::selectAllItems);
    action(QStringLiteral("btnthumbmode"))->setEnabled(true);
}

// Gives the grid what start-up found: the formats, the replacement pictures,
// the cache folder and the screen depth, then the display mode.
void MainWindow::prepareThumbGrid()
{
    thumbnails_->setSupportedFormats(supportedFormats());
    thumbnails_->setErrorThumb(errorThumb_);
    thumbnails_->setNonSupportedFormatThumb(nonSupportedThumb_);
    thumbnails_->SetDiskCacheDirectory(cacheFolder_);
    thumbnails_->setColours256(colours256_);
    // False applies the stored display mode without stepping to the next one.
    cycleThumbnailMode(false);
}

void MainWindow::applyThumbnailSettings()
{
    thumbnails_->SetJPEGThumbnails(settings_.flag(Setting::JPEGThumbnails));
    thumbnails_->setDiskCacheMaxCount(settings_.number(Setting::DiskCacheMaxCount));
    // -1 (the default) keeps the grid's own value; the setters ignore it.
    ThumbGrid_->SetThumbnailHeight(settings_.number(Setting::ThumbHeight));
    ThumbGrid_->SetThumbnailWidth(settings_.number(Setting::ThumbWidth));
    ThumbGrid_->SetIconInfoColumnWidth(settings_.number(Setting::IconInfoColWidth));
    ThumbGrid_->SetFilenameColumnWidth(settings_.number(Setting::FilenameColWidth));
    ThumbGrid_->SetThumbQualityHigh(settings_.flag(Setting::ThumbQualityHigh));
    ThumbGrid_->SetThumbButtons(settings_.flag(Setting::ThumbnailButtons));
    ThumbGrid_->SetShowModifiedDate(settings_.flag(Setting::ShowModifiedDate));
    ThumbGrid_->SetHideFileExtensions(settings_.flag(Setting::HideFileExt));
    SetThumbTracking(settings_.flag(Setting::ThumbTracking));
}

// ---- Listing ----------------------------------------------------------------

void MainWindow::SetDirectory(const QString& folder, bool list, bool showFirst)
{
    // An empty folder means the one the tree already shows. With list false the folder is not read
    // again and the rows in StringGrid1_ are only sorted anew. The mode is taken once, so that
    // BeginDrawingBlock and EndDrawingBlock stay paired whatever happens in between.
    const bool folderMode = browseMode_ == kFolderMode;
    {
        // The cursor object lives only in this inner block, so it is gone before
        // clearPaneForEmptyList may ask about unsaved changes and before ShowImage runs.
        WaitCursor wait;
        if (folderMode)
            ThumbGrid_->BeginDrawingBlock();
        bool failed = false;
        try {
            idle_->clearFolderListing();
            clearCurrentListFile();
            StopSlideshow();
            if (!folder.isEmpty()) {
                setCurrentFolder(folder);
                setFolderTreePath(folder);
            }
            // This comes after the tree has been moved, because the check also looks at the path
            // the tree now shows. A refusal leaves the listed path empty, which keeps the failure
            // test below false, so the user gets the refusal text and not a second message.
            const QString refusal = treeFolderRefusal(folder);
            const QString listed = refusal.isEmpty() ? normalizeFolderPath(folderTreePath(), true) : QString();
            // Remembered even if reading then fails, so another click on the same folder does not
            // ask for the same listing again.
            if (list)
                lastListedFolder_ = folderTreePath();
            failed = !listed.isEmpty() && !FolderExistsSafe(folderTreePath());
            lbxDirectory_->clear();
            if (!refusal.isEmpty())
                tell(appCaption(), refusal, PromptIcon::Warning);
            // The table is emptied here so that SortListing copies nothing into the list just
            // cleared. When list is false and the folder is fine, neither branch runs and the old
            // rows refill that list.
            if (failed || !refusal.isEmpty())
                StringGrid1_.clear();
            else if (!listed.isEmpty() && list)
                failed = !readFolderInto(listed);
            SortListing();
        } catch (const std::exception&) {
            failed = true;
            lbxDirectory_->clear();
        }
        if (failed)
            tell(appCaption(),
                 QStringLiteral("An error was encountered changing to the folder, ") + folderTreePath()
                     + QStringLiteral(".  It may no longer be available!"),
                 PromptIcon::Warning);
        if (folderMode) {
            UpdateThumbGrid();
            ThumbGrid_->EndDrawingBlock(true, false);
        }
    }
    if (folderMode && lbxDirectory_->isEmpty())
        clearPaneForEmptyList();
    // The current item was chosen by UpdateThumbGrid above when in folder mode, so the picture
    // shown is the one marked in the grid.
    if (showFirst && hasListItems(false))
        ShowImage(true, true);
}

// A list with nothing in it leaves nothing of the last one in the pane.
void MainWindow::clearPaneForEmptyList()
{
    // The question about saving has to come before ClearImage, while the changed picture still
    // exists. The changed flag is then dropped whatever the answer was, so the empty pane does not
    // count as edited.
    requestLoadCancel();
    if (imageChanged_)
        AskSaveChanges();
    SetImageChanged(false);
    ClearImage();
    forgetPicture();
    updateSelectionStatus();
}

// Why the folder asked for, or the one the tree shows, cannot be listed by
// its own name; empty when it can.
QString MainWindow::treeFolderRefusal(const QString& folder) const
{
    // The requested folder is tested first, so its own message wins; the tree's path is tested
    // even when no folder was asked for.
    if (!folder.isEmpty() && !qtReachesPath(folder))
        return unreachablePathText(folder);
    const QString shown = folderTreePath();
    if (qtPathIsUnambiguous(shown))
        return {};
    return QStringLiteral("The folder tree cannot tell the folder, %1, from another whose name is not valid UTF-8.")
        .arg(shown);
}

// One pass over the folder; sizes and dates come from one look at each entry.
bool MainWindow::readFolderInto(const QString& folder)
{
    // Cleared before the read, so a folder that cannot be read leaves an empty table and not the
    // rows of the previous folder.
    StringGrid1_.clear();
    const auto entries = readDirectory(folder);
    if (!entries)
        return false;
    for (const DirectoryEntry& entry : *entries)
        AddListingRow(folder, entry.name, entry.isFolder);
    return true;
}

// Adds at most one row. The folder must end with a separator, because the path is made by plain
// joining: "/a/" and "b.jpg" give "/a/b.jpg".
void MainWindow::AddListingRow(const QString& folder, const QString& name, bool isFolder)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return;
    const QString path = folder + name;
    const QString filter = settings_.text(Setting::CurrentFilter);
    // This filter takes every file, with or without an extension, and so skips the mask matching;
    // folders are left out.
    if (filter == QLatin1String("*.*")) {
        if (isFolder)
            return;
    } else {
        // A filter chosen by the user comes first; only an empty one falls back to the built-in
        // lists.
        const QString list = !filter.isEmpty()                        ? filter
                             : settings_.flag(Setting::SupportFalseExt) ? kSupportedListWithFalseExtensions
                                                                        : kSupportedList;
        if (!MatchesFilterList(name, list))
            return;
    }
    const int row = StringGrid1_.addRow();
    StringGrid1_.setCell(ListingTable::Name, row, name);
    StringGrid1_.setCell(ListingTable::Path, row, path);
    const QString ext = ExtractJustExt(name);
    // Stored with its dot, so "a.jpg" gives ".jpg", while a name without an extension gets an
    // empty cell and not a lone dot.
    StringGrid1_.setCell(ListingTable::Extension, row, ext.isEmpty() ? QString() : QLatin1Char('.') + ext);
    std::int64_t size = 0;
    QDateTime created;
    QDateTime modified;
    // A file whose details cannot be read stays in the listing, with size 0 and no date. The date
    // kept is chosen now, so a change of ShowModifiedDate reaches the cells only when the folder
    // is read again.
    if (GetFileDetails(path, size, created, modified)) {
        const QDateTime date = settings_.flag(Setting::ShowModifiedDate) ? modified : created;
        StringGrid1_.setCell(ListingTable::Size, row, QString::number(size));
        StringGrid1_.setCell(ListingTable::Date, row, dayNumberText(date));
    } else {
        StringGrid1_.setCell(ListingTable::Size, row, QStringLiteral("0"));
        StringGrid1_.setCell(ListingTable::Date, row, QString());
    }
}

void MainWindow::SortListing()
{
    const int field = settings_.number(Setting::iCurrentSortField);
    SortGrid_.SortIndex = field;
    // Sizes are compared as numbers; as text, "1000" would sort before "90". All other columns are
    // compared as characters.
    SortGrid_.SortType = field == ListingTable::Size ? SortKeyType::Numeric : SortKeyType::Character;
    SortGrid_.SortDirection = settings_.flag(Setting::bReverseSort) ? SortOrder::Descending : SortOrder::Ascending;
    SortGrid_.StartIndex = 0;
    // The last row is included in the range. An empty table gives -1 here, which is why Sort is
    // called only when there are rows.
    SortGrid_.EndIndex = StringGrid1_.rowCount() - 1;
    try {
        if (StringGrid1_.rowCount() > 0)
            SortGrid_.Sort();
    } catch (const std::exception&) {
    }
    // Done even after a failed sort, so the files are still listed, if perhaps not in the wanted
    // order.
    CopyListingToList();
}

// The browse list receives only paths, in the table's row order. A row with an empty name is
// passed over.
void MainWindow::CopyListingToList()
{
    QStringList paths;
    paths.reserve(StringGrid1_.rowCount());
    for (int row = 0; row < StringGrid1_.rowCount(); ++row) {
        if (!StringGrid1_.cell(ListingTable::Name, row).isEmpty())
            paths << StringGrid1_.cell(ListingTable::Path, row);
    }
    lbxDirectory_->setItems(paths);
}

void MainWindow::relistFolder(bool showFirst)
{
    SetDirectory(folderTreePath(), true, showFirst);
}

void MainWindow::listTreeFolder()
{
    idle_->clearFolderListing();
    SetDirectory(QString(), true, true);
    updateSelectionStatus();
    StopSlideshow();
}

// While a remembered drag folder is set, nothing is listed. Otherwise a request goes to idle_ only
// if the tree shows a folder other than the last one listed, so clicking the same folder twice
// does not read it twice.
void MainWindow::listClickedTreeFolder()
{
    StopSlideshow();
    if (!dragDrop_->rememberedTreeFolder().isEmpty())
        return;
    if (folderTreePath() != lastListedFolder_)
        idle_->requestFolderListing();
}

// The tree moves off a listed folder that was renamed or removed elsewhere;
// the listing follows it to the folder the tree now shows.
void MainWindow::followTreeFolderChange()
{
    updateSelectionStatus();
    StopSlideshow();
    if (!lastListedFolder_.isEmpty() && folderTreePath() != lastListedFolder_ && !FolderExistsSafe(lastListedFolder_))
        idle_->requestFolderListing();
}

// ---- Browse modes -----------------------------------------------------------

void MainWindow::changeBrowseMode(QObject* sender)
{
    // A null sender means the call did not come from the user switching pages, and then the
    // present splitter size is not saved. Drawing is held until the end of the method, which is
    // reached even after an exception.
    ThumbGrid_->BeginDrawingBlock();
    // In these layouts splModes_ is vertical, so its leading size is a height. In layouts 3, 5 and
    // 6 it is a width, which must not end up in the height settings.
    const bool pagesAboveGrid = layout_ == 1 || layout_ == 2 || layout_ == 4;
    try {
        if (loading_)
            cancelRequest_ = true;
        if (imageChanged_)
            AskSaveChanges();
        deleteOldTempFiles();
        clearCurrentListFile();
        StopSlideshow();
        // browseMode_ still names the mode being left, so the height goes to the right setting:
        // going from 4 to 3 writes Mode4Height. This must stay ahead of the assignments to
        // browseMode_ below.
        if (pagesAboveGrid && !setupPending_ && sender)
            settings_.setNumber(browseMode_ == kFavouritesMode ? Setting::Mode4Height : Setting::Mode3Height,
                                leadingSize(splModes_));
        if (pgcModes_->currentWidget() == tbsDrives_) {
            browseMode_ = kFolderMode;
            // A stored height of 0 leaves the splitter where it is instead of closing the page.
            if (pagesAboveGrid && settings_.number(Setting::Mode3Height) != 0)
                setLeadingSize(splModes_, settings_.number(Setting::Mode3Height));
            if (ready_) {
                followTreeFolderChange();
                relistFolder(true);
            }
        } else {
            if (pagesAboveGrid && settings_.number(Setting::Mode4Height) != 0)
                setLeadingSize(splModes_, settings_.number(Setting::Mode4Height));
            browseMode_ = kFavouritesMode;
            // Old selections are dropped on entry; once the window is ready, UpdateThumbGrid finds
            // nothing selected and marks the first item.
            LbxBookmarks_->setAllSelected(false);
        }
        // The mode can change before the drag and drop object exists.
        if (dragDrop_)
            dragDrop_->switchGridTarget();
        if (ready_) {
            UpdateThumbGrid();
            if (currentList()->isEmpty())
                clearPaneForEmptyList();
        }
    } catch (const std::exception&) {
    }
    fitPanelButtons();
    updateSelectionStatus();
    ThumbGrid_->EndDrawingBlock(true, false);
}

// Any mode other than the folder mode yields the favourites list, so methods that must do nothing
// in other modes test browseMode_ themselves.
BrowseList* MainWindow::currentList() const
{
    return browseMode_ == kFolderMode ? lbxDirectory_ : LbxBookmarks_;
}

// Makes sure a list with items has a current item and at least one selected; an existing choice is
// kept. Attaching the list comes first, so the grid already follows it when these change.
void MainWindow::UpdateThumbGrid()
{
    BrowseList* list = currentList();
    ThumbGrid_->SetAttachedListbox(list);
    if (!list->isEmpty() && list->currentIndex() < 0)
        list->setCurrentIndex(0);
    if (!list->isEmpty() && list->selectedCount() == 0)
        list->setSelected(0, true);
    ThumbGrid_->UpdateLayout(true, true);
}

// ---- The current item ---------------------------------------------------------

QString MainWindow::getCurrentListFile() const
{
    if (browseMode_ != kFolderMode && browseMode_ != kFavouritesMode)
        return {};
    const BrowseList* list = currentList();
    // Full screen keeps its own index, so moving there does not disturb the selection in the grid.
    return list->item(fullScreen_ ? fullScreenIndex_ : list->currentIndex());
}

void MainWindow::takeCurrentListFile()
{
    currentFile_ = getCurrentListFile();
}

void MainWindow::clearCurrentListFile()
{
    currentFile_.clear();
    lastShownFile_.clear();
    lblfile_->clear();
    lblfile_->setToolTip(QStringLiteral("No Image"));
    lblssname_->hide();
    ImageScrollBox_->setToolTip(QString());
    // Comes after currentFile_ is cleared, because the picture commands are greyed by testing it.
    updateSelectionStatus();
}

bool MainWindow::hasListItems(bool selectedOnly) const
{
    const BrowseList* list = currentList();
    if (!selectedOnly)
        return !list->isEmpty();
    if (browseMode_ == kFolderMode)
        return list->selectedCount() > 0;
    // In the favourites mode a list with items is enough, even if none of them is selected; the
    // folder mode insists on a selection.
    if (browseMode_ == kFavouritesMode)
        return list->selectedCount() > 0 || !list->isEmpty();
    return false;
}

void MainWindow::SetCurrentPosition(int index)
{
    if (fullScreen_)
        fullScreenIndex_ = index;
    else
        ThumbGrid_->SelectItem(index);
}

void MainWindow::rememberListPosition(bool firstSelected)
{
    if (fullScreen_) {
        storedPosition_ = fullScreenIndex_;
        return;
    }
    if (browseMode_ != kFolderMode && browseMode_ != kFavouritesMode)
        return;
    const BrowseList* list = currentList();
    const QList<int> selected = list->selectedIndexes();
    // With firstSelected the start of the selection is kept, falling back to the current item when
    // nothing is selected. restoreListPosition uses the value after the list may have changed.
    storedPosition_ = firstSelected && !selected.isEmpty() ? selected.first() : list->currentIndex();
}

void MainWindow::restoreListPosition()
{
    const BrowseList* list = currentList();
    // The list may have become shorter: a stored position 9 in a list of now 8 items becomes 7. An
    // empty list is left alone.
    if (!list->isEmpty())
        SetCurrentPosition(std::min(storedPosition_, list->count() - 1));
}

// Returns true when the step went past either end, whether it then wrapped or stopped there. It
// only moves the position; showing the picture is up to the caller. An empty list, or a favourites
// list with one item, returns false without moving.
bool MainWindow::MoveBy(int count)
{
    const BrowseList* list = currentList();
    if (list->isEmpty())
        return false;
    if (browseMode_ != kFolderMode && browseMode_ != kFavouritesMode)
        return false;
    if (browseMode_ == kFavouritesMode && list->count() < 2)
        return false;
    // Wrapping needs both a running slideshow and a checked loop button, so moving by hand
    // otherwise stops at the ends.
    const bool wrap = slideshowRunning() && action(QStringLiteral("loopbtn"))->isChecked();
    fullScreenIndex_ = std::max(0, fullScreenIndex_);
    const int last = list->count() - 1;
    // Added in 64 bits so that the sum of two int values cannot overflow before it is clamped.
    const qint64 target = qint64(fullScreen_ ? fullScreenIndex_ : list->currentIndex()) + count;
    bool atEnd = false;
    int position = int(std::clamp<qint64>(target, 0, last));
    if (target < 0) {
        position = wrap ? last : 0;
        atEnd = true;
    } else if (target > last) {
        // With 5 items, a step of 1 from index 4 gives target 5: the position becomes 0 when
        // wrapping and stays 4 otherwise, and both count as reaching the end.
        position = wrap ? 0 : last;
        atEnd = true;
    }
    if (fullScreen_)
        fullScreenIndex_ = position;
    else
        SetCurrentPosition(position);
    return atEnd;
}

void MainWindow::moveByAndShow(int count)
{
    MoveBy(count);
    ShowImage(true, true);
}

void MainWindow::showClickedListItem(Qt::MouseButton button)
{
    dragDrop_->mouseReleased();
    updateSelectionStatus();
    ShowImage(button == Qt::LeftButton && !fsThumbsOpen(), button != Qt::RightButton);
}

void MainWindow::selectAllItems()
{
    ThumbGrid_->SelectAll();
    updateSelectionStatus();
}

// The focus moves to the grid first, so that the same press already moves
// through the grid.
bool MainWindow::handleKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Right || (key == Qt::Key_Left && DirBox_->hasFocus()))
        SafeSetFocus(ThumbGrid_);
    // False tells the caller that the key was not used here. The picture's scroll box counts as
    // well as the grid, so the keys move through the list while the picture has the focus.
    if (!thumbgrid::isNavigationKey(key) || fullScreen_ || !(ThumbGrid_->hasFocus() || ImageScrollBox_->hasFocus()))
        return false;
    ThumbGrid_->HandleNavigationKey(key, shift);
    return true;
}

// ---- Filter, sort and display mode --------------------------------------------

void MainWindow::applyFileFilter(const QString& filter)
{
    settings_.setText(Setting::CurrentFilter, filter);
    relistFolder(true);
}

void MainWindow::changeSortOrder(int field)
{
    // This value is not a column: it flips the direction and leaves the sort field as it was.
    if (field == kSortDescending)
        settings_.setFlag(Setting::bReverseSort, !settings_.flag(Setting::bReverseSort));
    else
        settings_.setNumber(Setting::iCurrentSortField, field);
    // No folder and no listing: the rows already read are sorted again, which avoids another pass
    // over the disk.
    SetDirectory(QString(), false, true);
}

void MainWindow::cycleThumbnailMode(bool advance)
{
    if (advance)
        settings_.setNumber(Setting::ThumbMode, (settings_.number(Setting::ThumbMode) + 1) % 3);
    static constexpr ThumbnailDisplayType kTypes[] = {tdtFilename, tdtIconInfo, tdtLargeIcon};
    // The stored number is an index into kTypes, so a value out of range must be brought back: 7
    // becomes 2 and -1 becomes 0.
    const int mode = std::clamp(settings_.number(Setting::ThumbMode), 0, 2);
    ThumbGrid_->BeginDrawingBlock();
    ThumbGrid_->SetThumbDisplayType(kTypes[mode]);
    ThumbGrid_->UpdateLayout(false, true);
    ThumbGrid_->EndDrawingBlock(true, false);
    const char* const items[] = {"mkFilenames", "mkSmallThumbs", "mkThumbnails"};
    for (int item = 0; item < 3; ++item)
        action(QLatin1String(items[item]))->setChecked(item == mode);
}

void MainWindow::changeThumbnailMode(int mode)
{
    settings_.setNumber(Setting::ThumbMode, mode);
    cycleThumbnailMode(false);
}

bool MainWindow::GetThumbTracking() const
{
    return ThumbGrid_->ThumbTracking();
}

void MainWindow::SetThumbTracking(bool on)
{
    ThumbGrid_->SetThumbTracking(on);
}

// ---- Image information --------------------------------------------------------

QString MainWindow::GetImageDimensions(const QString& file, bool useCache)
{
    // Returns text such as "640 x 480", or an empty string when the size cannot be found. Failures
    // are not cached, so a later call tries again. With useCache false the old entry is not read
    // but is still overwritten by the new result.
    try {
        if (useCache) {
            const QString cached = dimensionsCache_.ReadValue(file);
            if (!cached.isEmpty())
                return cached;
        }
        ImageInfo info;
        if (!GetImageFileInfo(file, 0, info) || info.Width == 0 || info.Height == 0)
            return {};
        QSize size(info.Width, info.Height);
        if (ExtractJustExt(file).compare(u"gif", Qt::CaseInsensitive) == 0) {
            // A GIF's frames are placed on its logical screen: that is the picture.
            const GifFrameTable table = readGifFrameTableFromFile(file);
            // If the file information said 100 x 80 and the logical screen is 320 x 240, the text
            // is "320 x 240". A screen size with a zero side is ignored and the first size stays.
            if (table.screenWidth > 0 && table.screenHeight > 0)
                size = QSize(table.screenWidth, table.screenHeight);
        }
        const QString text = QString::number(size.width()) + QStringLiteral(" x ") + QString::number(size.height());
        dimensionsCache_.WriteValue(file, text);
        return text;
    } catch (const std::exception&) {
        return {};
    }
}

int MainWindow::countImagesInFile(const QString& file)
{
    ImageInfo info;
    // -1 marks a file whose information could not be read, as distinct from any count the file
    // reports.
    return GetImageFileInfo(file, 0, info) ? info.ImageCount : -1;
}

QString MainWindow::GetFolderDisplayName(const QString& folder) const
{
    QString text = ExcludeTrailingSlash(folder);
    const auto replace = [&text](const QString& valueName, const QString& words) {
        const QString path = GetShellFolderPath(valueName);
        // An empty path must be skipped, since replacing an empty string would insert the words
        // between all the characters.
        if (!path.isEmpty())
            text.replace(path, QLatin1Char('"') + words + QLatin1Char('"'), Qt::CaseInsensitive);
    };
    // Pictures go first because that folder may lie inside the documents folder. With /d/docs and
    // /d/docs/pics, replacing the documents path first would change the start of the text, and
    // /d/docs/pics would no longer be found.
    replace(QStringLiteral("MY PICTURES"), QStringLiteral("My Pictures"));
    replace(QStringLiteral("PERSONAL"), QStringLiteral("My Documents"));
    return text;
}

// ---- Status line and command states ---------------------------------------------

void MainWindow::updateSelectionStatus()
{
    // The position counts from 1, so 0 means that no item is current.
    int position = 0;
    int selected = 0;
    int count = 0;
    if (browseMode_ == kFolderMode || browseMode_ == kFavouritesMode) {
        const BrowseList* list = currentList();
        if (fullScreen_) {
            position = std::max(0, fullScreenIndex_) + 1;
            selected = 1;
        } else {
            position = list->currentIndex() + 1;
            selected = list->selectedCount();
        }
        count = list->count();
    }
    // Full screen always claims one selected item; with an empty list this brings it back to 0, so
    // the empty caption below is shown.
    selected = std::min(selected, count);

    // Running shows and full screen report the place in the list, not the selection. The short
    // form starts at 1001 selected or 10001 items, to keep large numbers within the label.
    if (slideshowRunning() || fullScreen_)
        lblselected_->setText(QStringLiteral("File# %1 of %2").arg(position).arg(count));
    else if (selected > 1000 || count > 10000)
        lblselected_->setText(QStringLiteral("Sel: %1 of %2").arg(selected).arg(count));
    else
        lblselected_->setText(QStringLiteral("Selected: %1 of %2").arg(selected).arg(count));

    enableBrowseCommands(position, selected, count);
    if (selected < 1)
        showEmptySelectionCaption();
}

void MainWindow::enableBrowseCommands(int position, int selected, int count)
{
    // Names without an action are passed over, and a command without a handler stays greyed even
    // when its condition holds.
    const auto enable = [this](const char* name, bool on) {
        if (QAction* command = action(QLatin1String(name)))
            command->setEnabled(on && hasHandler(name));
    };
    const bool pictureReady = !currentFile_.isEmpty() && !pictureUnavailable_ && !loading_;
    for (const char* name : kPictureCommands)
        enable(name, pictureReady);
    for (const char* name : kSelectionCommands)
        enable(name, selected > 0);
    action(QStringLiteral("btnRemoveBookmark"))->setVisible(browseMode_ == kFavouritesMode);
    // With position 1 of 5 only the forward commands are enabled, with 5 of 5 only the backward
    // ones. An empty list has position and count 0 outside full screen, which disables all four.
    enable("firstbtn", position > 1);
    enable("previousbtn", position > 1);
    enable("lastbtn", position < count);
    enable("nextbtn", position < count);
    enable("btnrandom", count > 1);
    enable("btnSlideshow", count > 1);
    enable("btnMultiShow", count > 1);
    enable("FullScreenbtn", count > 0);
    enable("btnSort", browseMode_ != kFavouritesMode);
    // The buttons below belong to the favourites, so in other modes they keep their last state
    // until that mode is entered again.
    if (browseMode_ != kFavouritesMode)
        return;
    const auto enableButton = [this](const char* name, bool on) {
        if (auto* button = findChild<QAbstractButton*>(QLatin1String(name)))
            button->setEnabled(on);
    };
    enableButton("btnBookmarkfile", edtbookmark_->currentIndex() != 0 || count > 0);
    enableButton("bkmkup", position > 1);
    enableButton("bkmkdown", position < count);
    enableButton("btnsorted", count > 1);
    enableButton("btnupdatebkmk", count > 0);
    enableButton("btnremovebkmk", selected > 0);
    enableButton("btnclearall", count > 0);
}

// Runs when nothing is selected, so that neither the label nor the window title goes on naming an
// earlier picture. A favourites list called "trips" is shown as "trips.fvt", while "<default>" has
// its own wording without an extension.
void MainWindow::showEmptySelectionCaption()
{
    lblfile_->clear();
    lblfile_->setToolTip(QStringLiteral("No Image"));
    QString caption = appCaption();
    if (browseMode_ == kFavouritesMode) {
        const QString list = edtbookmark_->currentText();
        caption += list == QLatin1String("<default>") ? QStringLiteral(" - Favorites Files List: Default")
                                                      : QStringLiteral(" - Favorites Files List: ") + list
                                                            + QStringLiteral(".fvt");
    } else if (browseMode_ == kFolderMode && !folderTreePath().isEmpty()) {
        caption += QStringLiteral(" - Folder: ") + folderTreePath();
    }
    setWindowTitle(caption);
}

} // namespace quiv
