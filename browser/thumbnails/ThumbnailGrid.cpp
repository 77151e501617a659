/*
 * Shows the items of an attached BrowseList as a scrolling grid of cells, with the vertical scroll
 * bar's value serving as the top row. Setters change the cell metrics, recomputeCellSize derives
 * the pixel sizes, and UpdateLayout counts columns and rows from them. A change of the top row
 * arrives in scrollContentsBy, which pulls the view back to the current item unless a flag marks
 * the scroll as explicit or part of a layout. Painting is skipped while a drawing block or layout
 * change is active and is noted in paintMissed_. Changes of the visible index range are reported
 * through one signal.
 */
#include "browser/thumbnails/ThumbnailGrid.h"

#include "browser/listing/BrowseList.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "platform/SystemPath.h"

#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdint>

namespace quiv {

using thumbgrid::Cell;

namespace {

// The look of a cell while no cell painter is installed: the file name, the
// selection colour and a frame round the current item.
void paintPlainCell(QPainter& painter, const ThumbCell& cell, const QPalette& palette)
{
    if (cell.selected)
        painter.fillRect(cell.inner, palette.highlight());
    painter.setPen(palette.color(cell.selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect textRect = cell.inner.adjusted(3, 0, -3, 0);
    const QString name = painter.fontMetrics().elidedText(displayedPath(QFileInfo(cell.path).fileName()), Qt::ElideRight,
                                                          textRect.width());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, name);
    if (cell.current) {
        painter.setPen(palette.color(QPalette::Dark));
        painter.setBrush(Qt::NoBrush);
        // drawRect with a one pixel pen covers one pixel more than the rectangle's width and
        // height, so the rectangle is reduced by one to keep the frame inside.
        painter.drawRect(cell.inner.adjusted(0, 0, -1, -1));
    }
}

} // namespace

ThumbnailGrid::ThumbnailGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    QScrollBar* bar = verticalScrollBar();
    // The bar counts rows, not pixels, so one step is one row.
    bar->setSingleStep(1);
    // Without tracking, the value changes when a dragged slider is released, not during the drag.
    bar->setTracking(false);
    // Every scroll-bar action (a click, a drag, the wheel) is a scroll the
    // user asked for: the view then stays where it was taken.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int) {
        // Qt emits this signal after the slider position has moved but before the value follows.
        // If the two are equal no scroll will come, and a flag set now would wrongly exempt a
        // later one.
        if (bar->sliderPosition() != bar->value())
            explicitScroll_ = true;
    });
    // The row height depends on the text height, so the font is measured before the cell size is
    // computed.
    metrics_.textHeight = fontMetrics().height();
    recomputeCellSize(metrics_.thumbnailWidth);
    updateScrollRange();
}

ThumbnailGrid::~ThumbnailGrid() = default;

// ---- The attached list and the hooks -------------------------------------------

void ThumbnailGrid::SetAttachedListbox(BrowseList* list)
{
    // Attaching the same list again would otherwise be treated as a change of list.
    if (list_ == list)
        return;
    // Drops every connection from the old list to this grid, so its changes no longer cause
    // repaints here.
    if (list_)
        disconnect(list_, nullptr, this, nullptr);
    list_ = list;
    if (list_) {
        connect(list_, &BrowseList::itemsChanged, this, &ThumbnailGrid::listChanged);
        connect(list_, &BrowseList::selectionChanged, this, &ThumbnailGrid::listChanged);
        connect(list_, &BrowseList::currentChanged, this, &ThumbnailGrid::listChanged);
    }
    // The rows are not counted here; that happens in UpdateLayout.
    viewport()->update();
    noteVisibleRange();
}

void ThumbnailGrid::SetCellPainter(CellPainter painter)
{
    cellPainter_ = std::move(painter);
    viewport()->update();
}

void ThumbnailGrid::SetOnGetDimensions(DimensionsQuery query)
{
    dimensionsQuery_ = std::move(query);
}

void ThumbnailGrid::listChanged()
{
    // While editingList_ is set the repaint is left out, but the visible range is still checked.
    if (!editingList_)
        viewport()->update();
    noteVisibleRange();
}

// ---- Cell layout ----------------------------------------------------------------

int ThumbnailGrid::TypePadding() const
{
    return thumbgrid::typePadding(metrics_.type, metrics_.cellPadding);
}

void ThumbnailGrid::recomputeCellSize(int newThumbnailWidth)
{
    rowHeight_ = thumbgrid::rowHeight(metrics_);
    // The width stored in metrics_ must still be the old one here, because columnWidth works out
    // the change of the thumbnail area from it. It is replaced on the next line.
    columnWidth_ = thumbgrid::columnWidth(metrics_, newThumbnailWidth);
    metrics_.thumbnailWidth = newThumbnailWidth;
    updateScrollRange();
    viewport()->update();
}

void ThumbnailGrid::SetThumbDisplayType(ThumbnailDisplayType type)
{
    if (type == metrics_.type)
        return;
    metrics_.type = type;
    recomputeCellSize(metrics_.thumbnailWidth);
    // Comes after the cell size is recomputed, since the column and row counts are derived from
    // it.
    UpdateLayout(true, true);
}

void ThumbnailGrid::SetThumbnailWidth(int width)
{
    // An unchanged width is deliberately let through: the column width setters call this method
    // with the stored width to get the recalculation and relayout.
    if (width < thumbgrid::MinThumbnailSide || width > thumbgrid::MaxThumbnailSide)
        return;
    const int oldColumnWidth = columnWidth_;
    const bool boxChanged = width != metrics_.thumbnailWidth;
    recomputeCellSize(width);
    if (boxChanged)
        emit thumbnailBoxChanged();
    // The box can change without the column changing: in a small-icon grid 100 and 101 both halve
    // to 50, and file-name columns do not depend on the box at all.
    if (columnWidth_ != oldColumnWidth)
        UpdateLayout(true, true);
}

void ThumbnailGrid::SetThumbnailHeight(int height)
{
    if (height < thumbgrid::MinThumbnailSide || height > thumbgrid::MaxThumbnailSide
        || height == metrics_.thumbnailHeight)
        return;
    metrics_.thumbnailHeight = height;
    recomputeCellSize(metrics_.thumbnailWidth);
    emit thumbnailBoxChanged();
}

void ThumbnailGrid::SetFilenameColumnWidth(int width)
{
    if (width < 0 || width == metrics_.filenameColumnWidth)
        return;
    metrics_.filenameColumnWidth = width;
    // Passing the stored box width emits no box signal, and a relayout follows only if the current
    // display type uses this column width.
    SetThumbnailWidth(metrics_.thumbnailWidth);
}

void ThumbnailGrid::SetIconInfoColumnWidth(int width)
{
    if (width < 0 || width == metrics_.iconInfoColumnWidth)
        return;
    metrics_.iconInfoColumnWidth = width;
    SetThumbnailWidth(metrics_.thumbnailWidth);
}

void ThumbnailGrid::SetCellPadding(int padding)
{
    if (padding < 0 || padding == metrics_.cellPadding)
        return;
    metrics_.cellPadding = padding;
    recomputeCellSize(metrics_.thumbnailWidth);
    UpdateLayout(true, true);
}

void ThumbnailGrid::SetZoom(int zoom)
{
    if (zoom < 1 || zoom > 255 || zoom == metrics_.zoom)
        return;
    metrics_.zoom = zoom;
    recomputeCellSize(metrics_.thumbnailWidth);
}

void ThumbnailGrid::SetShowIcons(bool show)
{
    setFlagAndRepaint(metrics_.showIcons, show);
}

void ThumbnailGrid::SetHighlightCurrentCell(bool on)
{
    setFlagAndRepaint(highlightCurrentCell_, on);
}

void ThumbnailGrid::SetThumbButtons(bool on)
{
    setFlagAndRepaint(thumbButtons_, on);
}

void ThumbnailGrid::SetHideFileExtensions(bool on)
{
    setFlagAndRepaint(hideFileExtensions_, on);
}

void ThumbnailGrid::SetShowModifiedDate(bool on)
{
    setFlagAndRepaint(showModifiedDate_, on);
}

// Takes the member by reference so that the flag setters share one rule: repaint on a real change
// only. None of these flags enters the column width or row height, so no relayout is needed.
void ThumbnailGrid::setFlagAndRepaint(bool& flag, bool on)
{
    if (flag == on)
        return;
    flag = on;
    viewport()->update();
}

bool ThumbnailGrid::ThumbTracking() const
{
    return verticalScrollBar()->hasTracking();
}

void ThumbnailGrid::SetThumbTracking(bool on)
{
    verticalScrollBar()->setTracking(on);
}

// ---- Layout ---------------------------------------------------------------------

void ThumbnailGrid::UpdateLayout(bool repaint, bool bringCurrentIntoView)
{
    if (!list_)
        return;
    // Changing the range or the top row can call scrollContentsBy at once; this flag stops
    // RepositionToCurrent from moving the view in the middle of the count.
    layoutRunning_ = true;
    countColumnsAndRows();
    paintMissed_ = true;
    layoutSettled_ = true;
    resizePending_ = false;
    layoutRunning_ = false;
    if (bringCurrentIntoView)
        FocusCurrent(false);
    // update only queues a paint event, so by the time it is handled layoutChanging_ has been
    // cleared below and paintEvent draws.
    if (repaint)
        viewport()->update();
    layoutChanging_ = false;
    noteVisibleRange();
}

void ThumbnailGrid::countColumnsAndRows()
{
    // Uses the widget's own width, not the viewport's, so the scroll bar appearing or vanishing
    // does not alter the column count. Columns come first because the row count depends on them.
    const int columns = thumbgrid::layoutColumns(width(), columnWidth_, columns_);
    if (columns != columns_) {
        layoutChanging_ = true;
        columns_ = columns;
    }
    itemCount_ = list_->count();
    const int rows = thumbgrid::layoutRows(height(), rowHeight_, itemCount_, columns_);
    if (rows != rows_) {
        layoutChanging_ = true;
        if (resizePending_) {
            // After a resize the view starts again from the top and goes to
            // the current item; it is then left alone until the next time the
            // grid scrolls an item into view.
            resizePending_ = false;
            scrollingIntoView_ = true;
            setTopRow(0);
            setRowCount(rows);
            ScrollRowIntoView(rowOf(GetCurrentIndex()));
            // ScrollRowIntoView has just cleared the flag. Setting it again keeps
            // RepositionToCurrent from acting until a later ScrollRowIntoView clears it.
            scrollingIntoView_ = true;
        } else {
            setRowCount(rows);
        }
    }
    if (itemCount_ == 0) {
        setTopRow(0);
        // Remembered so that the first layout with items starts at the top row.
        listWasEmpty_ = true;
        return;
    }
    if (listWasEmpty_) {
        listWasEmpty_ = false;
        setTopRow(0);
    }
}

void ThumbnailGrid::setRowCount(int rows)
{
    rows_ = rows;
    updateScrollRange();
}

void ThumbnailGrid::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    const int wholeRows = wholeRowsInView();
    bar->setPageStep(wholeRows);
    // The last position shows the last rows in full: 10 rows with 3 in view give a range of 0 to
    // 7. Setting the range may also pull the current value down.
    bar->setRange(0, std::max(0, rows_ - wholeRows));
}

int ThumbnailGrid::wholeRowsInView() const
{
    // At least one, even when a row is taller than the viewport, so the page step and the scroll
    // arithmetic never work with zero.
    return rowHeight_ > 0 ? std::max(1, viewport()->height() / rowHeight_) : 1;
}

// ---- Scrolling ------------------------------------------------------------------

int ThumbnailGrid::topRow() const
{
    return verticalScrollBar()->value();
}

void ThumbnailGrid::setTopRow(int row)
{
    verticalScrollBar()->setValue(row);
}

int ThumbnailGrid::visibleRowCount() const
{
    // Near the end fewer rows may remain than fit in the view. The lower limit of one also covers
    // a grid without rows.
    return std::max(1, std::min(wholeRowsInView(), rows_ - topRow()));
}

int ThumbnailGrid::visibleColumnCount() const
{
    const int inView = columnWidth_ > 0 ? viewport()->width() / columnWidth_ : columns_;
    return std::max(1, std::min(columns_, inView));
}

bool ThumbnailGrid::isRowVisible(int row) const
{
    // A row cut off at the bottom edge counts as not visible, unlike in lastVisibleIndex.
    return row >= topRow() && row < topRow() + wholeRowsInView();
}

void ThumbnailGrid::ScrollToRow(int row)
{
    const int target = std::clamp(row, 0, verticalScrollBar()->maximum());
    // If the value does not change, scrollContentsBy does not run and explicitScroll_ would stay
    // set, exempting a later, unrelated scroll.
    if (target == topRow())
        return;
    explicitScroll_ = true;
    setTopRow(target);
}

void ThumbnailGrid::MakeRowVisible(int row)
{
    // A hidden row is brought to the top of the view, as far as the scroll range allows, and the
    // scroll counts as explicit.
    if (!isRowVisible(row))
        ScrollToRow(row);
}

void ThumbnailGrid::ScrollRowIntoView(int row)
{
    // setTopRow leads back into RepositionToCurrent through scrollContentsBy; the flag ends that
    // second call early.
    scrollingIntoView_ = true;
    // Moves as little as possible: a row above becomes the top row and a row below becomes the
    // last whole one. With 3 whole rows in view, row 9 gives a top row of 7.
    if (!isRowVisible(row))
        setTopRow(row < topRow() ? row : row - wholeRowsInView() + 1);
    scrollingIntoView_ = false;
}

void ThumbnailGrid::Reposition()
{
    RepositionToCurrent();
}

// Runs on every change of the top row: a scroll the user asked for keeps its
// view, every other change (a relayout, setTopRow) is pulled back to the
// current item.
void ThumbnailGrid::RepositionToCurrent()
{
    if (explicitScroll_) {
        // The exemption holds for one change of the top row only.
        explicitScroll_ = false;
        return;
    }
    if (blockDrawing_ > 0 || layoutRunning_ || scrollingIntoView_ || layoutChanging_)
        return;
    const int current = GetCurrentIndex();
    if (current < 0)
        return;
    repositionRunning_ = true;
    ScrollRowIntoView(rowOf(current));
    repositionRunning_ = false;
}

void ThumbnailGrid::FlashScrollbars()
{
    verticalScrollBar()->update();
}

void ThumbnailGrid::scrollContentsBy(int, int)
{
    // The pixel offsets are not needed, because the cell rectangles are computed from the bar's
    // value at each paint.
    viewport()->update();
    RepositionToCurrent();
    noteVisibleRange();
}

void ThumbnailGrid::resizeEvent(QResizeEvent*)
{
    paintMissed_ = true;
    // Has to be set before UpdateLayout, so that a changed row count restarts the view from the
    // top and goes to the current item.
    resizePending_ = true;
    updateScrollRange();
    UpdateLayout(false, false);
    // UpdateLayout was told not to repaint, and without a list it returns at once, so the repaint
    // and the range check are done here as well.
    viewport()->update();
    noteVisibleRange();
}

void ThumbnailGrid::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // The text height is part of the row height in every display type but small icons, so a
        // new font needs new cell sizes.
        metrics_.textHeight = fontMetrics().height();
        recomputeCellSize(metrics_.thumbnailWidth);
    }
    QAbstractScrollArea::changeEvent(event);
}

// ---- Cells and points -------------------------------------------------------------

QRect ThumbnailGrid::cellRectAt(Cell cell) const
{
    // Rows above the top row get a negative y, which places them outside the viewport.
    return {cell.column * columnWidth_, (cell.row - topRow()) * rowHeight_, columnWidth_, rowHeight_};
}

QRect ThumbnailGrid::cellRect(int index) const
{
    return cellRectAt(CellOfIndex(index));
}

Cell ThumbnailGrid::cellAtPoint(QPoint point) const
{
    // Negative points are refused first because division truncates toward zero: x = -5 would
    // otherwise land in column 0.
    if (point.x() < 0 || point.y() < 0 || columnWidth_ <= 0 || rowHeight_ <= 0)
        return {};
    // With a top row of 5 and rows of 124, y = 250 is row 7.
    const Cell cell{point.x() / columnWidth_, topRow() + point.y() / rowHeight_};
    if (cell.column >= columns_ || cell.row >= rows_)
        return {};
    return cell;
}

Cell ThumbnailGrid::CellAtPointInside(QPoint point) const
{
    const Cell cell = cellAtPoint(point);
    if (cell.column < 0)
        return {};
    const QRect rect = cellRectAt(cell);
    if (!thumbgrid::insidePadding(point.x(), point.y(), rect.left(), rect.top(), rect.width(), rect.height(),
                                  TypePadding()))
        return {};
    return cell;
}

int ThumbnailGrid::ItemAtPoint(int x, int y) const
{
    // The result can lie beyond the last item, since the grid may contain empty cells; compare it
    // with the list's count before using it.
    const Cell cell = cellAtPoint({x, y});
    return cell.column < 0 ? -1 : IndexOfCell(cell);
}

int ThumbnailGrid::firstVisibleIndex() const
{
    const int first = IndexOfCell({0, topRow()});
    // The list may have grown or shrunk since the last layout, so both its count and the cells
    // laid out limit the index.
    return list_ && first < std::min(list_->count(), columns_ * rows_) ? first : -1;
}

int ThumbnailGrid::lastVisibleIndex() const
{
    if (firstVisibleIndex() < 0)
        return -1;
    // Rounds up so that a partly shown last row is included: a viewport of 300 with rows of 124
    // gives 3.
    const int rowsShowing = rowHeight_ > 0 ? (viewport()->height() + rowHeight_ - 1) / rowHeight_ : 1;
    const int lastRow = std::min(rows_, topRow() + rowsShowing);
    // With 4 columns, 10 items and 3 rows showing from the top, the cells would end at 11, so the
    // count limits the result to 9.
    return std::min(list_->count(), lastRow * columns_) - 1;
}

void ThumbnailGrid::noteVisibleRange()
{
    const int first = firstVisibleIndex();
    const int last = lastVisibleIndex();
    // Called after scrolls, layouts and list changes alike; this check keeps listeners from being
    // told the same range twice.
    if (first == visibleFirst_ && last == visibleLast_)
        return;
    visibleFirst_ = first;
    visibleLast_ = last;
    emit visibleRangeChanged(first, last);
}

void ThumbnailGrid::repaintItem(int index)
{
    if (index < 0 || index >= columns_ * rows_)
        return;
    const QRect rect = cellRect(index);
    // Cells scrolled out of view need no update, since they are painted when they come into view.
    if (rect.intersects(viewport()->rect()))
        viewport()->update(rect);
}

// ---- Drawing --------------------------------------------------------------------

void ThumbnailGrid::BeginDrawingBlock()
{
    ++blockDrawing_;
}

void ThumbnailGrid::EndDrawingBlock(bool repaint, bool onlyIfMissed)
{
    // Blocks nest, and only the outermost end may repaint. An end without a begin leaves the count
    // at 0.
    blockDrawing_ = std::max(0, blockDrawing_ - 1);
    if (blockDrawing_ > 0 || !repaint)
        return;
    if (!onlyIfMissed || paintMissed_)
        viewport()->update();
    paintMissed_ = false;
}

void ThumbnailGrid::paintEvent(QPaintEvent* event)
{
    if (blockDrawing_ > 0 || !list_ || layoutChanging_) {
        // Lets EndDrawingBlock know that a repaint is owed.
        paintMissed_ = true;
        return;
    }
    paintMissed_ = false;
    QPainter painter(viewport());
    const int count = std::min(list_->count(), columns_ * rows_);
    const int first = std::max(0, firstVisibleIndex());
    const int last = std::min(count - 1, lastVisibleIndex());
    for (int index = first; index <= last; ++index) {
        const QRect rect = cellRect(index);
        // After repaintItem the region may be a single cell, and the cells outside it are not
        // drawn again.
        if (event->region().intersects(rect))
            paintCell(painter, index, rect);
    }
}

void ThumbnailGrid::paintCell(QPainter& painter, int index, const QRect& rect)
{
    const int p = TypePadding();
    ThumbCell cell;
    cell.index = index;
    cell.path = list_->item(index);
    cell.rect = rect;
    cell.inner = rect.adjusted(p, p, -p, -p);
    cell.current = highlightCurrentCell_ && index == GetCurrentIndex();
    cell.selected = list_->isSelected(index);
    emit processing();
    // The clip keeps a cell painter from drawing over its neighbours. Saving and restoring
    // prevents its pen, brush and clip from carrying over to the next cell, and the restore also
    // runs after an exception.
    painter.save();
    painter.setClipRect(rect);
    try {
        if (cellPainter_)
            cellPainter_(painter, cell);
        else
            paintPlainCell(painter, cell, palette());
    } catch (...) {
        // A cell that cannot be drawn stays as far as it got; the others are
        // still painted.
    }
    painter.restore();
    emit processingEnd();
}

// ---- Item information -------------------------------------------------------------

ThumbItemInfo ThumbnailGrid::GetItemInfo(int index, bool wantDimensions, bool wantDate, bool wantSize) const
{
    ThumbItemInfo info;
    if (!list_ || !list_->isValidIndex(index))
        return info;
    info.name = list_->item(index);
    if (wantDimensions && dimensionsQuery_)
        info.dimensions = dimensionsQuery_(info.name);
    // One file query serves both size and date. If it fails, both fields keep their initial values
    // while the name and dimensions remain filled in.
    if (wantSize || wantDate) {
        std::int64_t size = 0;
        QDateTime created;
        QDateTime modified;
        if (GetFileDetails(info.name, size, created, modified)) {
            if (wantSize)
                info.size = FileSizeToText(size, 0);
            if (wantDate)
                info.date = DateTimeToText(showModifiedDate_ ? modified : created);
        }
    }
    return info;
}

int ThumbnailGrid::GetCurrentIndex() const
{
    return list_ ? list_->currentIndex() : -1;
}

} // namespace quiv
