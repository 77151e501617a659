/*
 * Turns cell settings and control sizes into column widths, row heights, grid counts, hit tests
 * and keyboard moves, working only from the values passed in. The size functions take their
 * padding from typePadding and work in unzoomed pixels; columnWidth and rowHeight multiply by the
 * zoom as their last step. Those two results feed layoutColumns and then layoutRows, which needs
 * the column count first. navigationTarget turns the current index into a cell, moves the cell and
 * turns it back into an index, so it must be given the column count of the current layout.
 */
#include "browser/thumbnails/ThumbGridGeometry.h"

#include <QtCore/qnamespace.h>

#include <algorithm>

namespace quiv::thumbgrid {

int typePadding(ThumbnailDisplayType type, int cellPadding)
{
    switch (type) {
    case tdtLargeIcon:
        return cellPadding;
    case tdtSmallIcon:
        return 2;
    case tdtIconInfo:
    case tdtFilename:
        break;
    }
    return 1;
}

int iconInfoThumbArea(int padding, int thumbnailWidth)
{
    return 2 * padding + 15 + thumbnailWidth / 2;
}

int columnWidth(const CellMetrics& metrics, int newThumbnailWidth)
{
    const int p = typePadding(metrics.type, metrics.cellPadding);
    int width = 0;
    switch (metrics.type) {
    case tdtLargeIcon:
        width = 2 * p + 9 + newThumbnailWidth;
        break;
    case tdtSmallIcon:
        width = 2 * p + 11 + newThumbnailWidth / 2;
        break;
    case tdtIconInfo:
        // With a padding of 1, a box going from 100 to 200 wide changes the thumbnail area from 67
        // to 117, so a column of 180 becomes 230.
        width = metrics.iconInfoColumnWidth + iconInfoThumbArea(p, newThumbnailWidth)
                - iconInfoThumbArea(p, metrics.thumbnailWidth);
        break;
    case tdtFilename:
        width = metrics.filenameColumnWidth;
        break;
    }
    return width * metrics.zoom;
}

int rowHeight(const CellMetrics& metrics)
{
    const int p = typePadding(metrics.type, metrics.cellPadding);
    const int th = metrics.textHeight;
    const int halfThumbnailRow = 2 * p + 11 + metrics.thumbnailHeight / 2;
    int height = 0;
    switch (metrics.type) {
    case tdtLargeIcon:
        height = th + 2 * p + 11 + metrics.thumbnailHeight;
        break;
    case tdtSmallIcon:
        height = halfThumbnailRow;
        break;
    case tdtIconInfo:
        // The taller of text and thumbnail decides: three lines of 13 need 57 and half of a 90 box
        // needs 58, so the row is 58.
        height = std::max(3 * th + 2 * p + 16, halfThumbnailRow);
        break;
    case tdtFilename:
        height = th + 7;
        break;
    }
    return height * metrics.zoom;
}

int iconInfoTextWidth(const CellMetrics& metrics)
{
    const int p = typePadding(tdtIconInfo, metrics.cellPadding);
    return metrics.iconInfoColumnWidth - iconInfoThumbArea(p, metrics.thumbnailWidth);
}

int filenameIconArea(const CellMetrics& metrics)
{
    const int p = typePadding(tdtFilename, metrics.cellPadding);
    return 2 * p + 6 + (metrics.showIcons ? 18 : 0);
}

int filenameTextWidth(const CellMetrics& metrics)
{
    return metrics.filenameColumnWidth - filenameIconArea(metrics);
}

int layoutColumns(int width, int columnWidth, int currentColumns)
{
    if (width <= 3 || columnWidth <= 0)
        return currentColumns;
    // A width of 500 with columns of 119 leaves 480 after the margin, which holds 4 columns.
    return std::max(1, (width - SizeMargin) / columnWidth);
}

int layoutRows(int height, int rowHeight, int itemCount, int columns)
{
    columns = std::max(1, columns);
    const int rowsFillingHeight = rowHeight > 0 ? (height - SizeMargin) / rowHeight : 0;
    int rows = std::max(itemCount / columns, rowsFillingHeight);
    // The division drops a partly filled last row: 10 items in 4 columns give 2 full rows, and the
    // remainder adds a third.
    if (itemCount % columns != 0 && columns < itemCount)
        ++rows;
    return std::max(0, rows);
}

int indexOfCell(Cell cell, int columns)
{
    return cell.column + cell.row * columns;
}

Cell cellOfIndex(int index, int columns)
{
    // Keeps the divisions below from dividing by zero. Index 9 in 4 columns is column 1, row 2.
    columns = std::max(1, columns);
    return {index % columns, index / columns};
}

bool insidePadding(int x, int y, int cellLeft, int cellTop, int cellWidth, int cellHeight, int padding)
{
    // Both ends are inclusive: a cell at 0 that is 119 wide with a padding of 5 accepts x from 5
    // to 114.
    return cellLeft + padding <= x && x <= cellLeft + cellWidth - padding && cellTop + padding <= y
           && y <= cellTop + cellHeight - padding;
}

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

std::optional<int> navigationTarget(int key, int current, const NavigationView& view)
{
    if (view.itemCount <= 0 || !isNavigationKey(key))
        return std::nullopt;
    const int columns = std::max(1, view.columns);
    // A page is one row less than the view, so one row stays in common: 3 visible rows of 4
    // columns move by 8 items.
    const int pageItems = (view.visibleRows - 1) * view.visibleColumns;
    Cell target = cellOfIndex(current, columns);
    switch (key) {
    case Qt::Key_PageUp:
        target = cellOfIndex(std::max(0, current - pageItems), columns);
        break;
    case Qt::Key_PageDown:
        target = cellOfIndex(std::min(view.itemCount - 1, current + pageItems), columns);
        break;
    case Qt::Key_End:
        target = cellOfIndex(view.itemCount - 1, columns);
        break;
    case Qt::Key_Home:
        target = {0, 0};
        break;
    case Qt::Key_Left:
        // Wraps to the end of the row above. From item 0 that row is -1, which the range check
        // below turns into no target.
        if (--target.column < 0)
            target = {columns - 1, target.row - 1};
        break;
    case Qt::Key_Right:
        if (++target.column >= columns)
            target = {0, target.row + 1};
        break;
    case Qt::Key_Up:
        target.row = std::max(0, target.row - 1);
        break;
    case Qt::Key_Down:
        target.row = std::min(view.rows - 1, target.row + 1);
        break;
    }
    const bool insideGrid = target.column >= 0 && target.column < columns && target.row >= 0 && target.row < view.rows;
    if (!insideGrid)
        return std::nullopt;
    return indexOfCell(target, columns);
}

} // namespace quiv::thumbgrid
