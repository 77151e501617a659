#pragma once

#include <optional>

namespace quiv {

// The cell layouts of the thumbnail grid.
enum ThumbnailDisplayType {
    tdtLargeIcon, // thumbnail with the file name centred under it
    tdtSmallIcon, // half-size thumbnail alone
    tdtIconInfo,  // half-size thumbnail with three text lines: name, size and dimensions, date
    tdtFilename,  // shell icon and file name on one line
};

// The sizes and navigation rules of the thumbnail grid, as plain arithmetic
// that needs no widget. Integer division truncates.
namespace thumbgrid {

// Room kept beside and below the cells when the columns and rows are counted
// (the vertical scroll bar lives in it).
inline constexpr int SizeMargin = 20;

// Accepted range of the thumbnail box sides.
inline constexpr int MinThumbnailSide = 1;
inline constexpr int MaxThumbnailSide = 9999;

// Everything a cell's size depends on.
struct CellMetrics {
    ThumbnailDisplayType type = tdtFilename;
    int thumbnailWidth = 100; // the stored thumbnail box width
    int thumbnailHeight = 90;
    int cellPadding = 5;      // padding of large-thumbnail cells
    int iconInfoColumnWidth = 180;
    int filenameColumnWidth = 150;
    bool showIcons = true;
    int textHeight = 13;      // the height of a line of the grid's font
    int zoom = 1;
};

// The padding of one cell's content on every side.
int typePadding(ThumbnailDisplayType type, int cellPadding);

// The width that the thumbnail of an icon-and-information cell takes.
int iconInfoThumbArea(int padding, int thumbnailWidth);

// The column width (zoomed) when the thumbnail box width becomes
// newThumbnailWidth; metrics still hold the width stored so far. An
// icon-and-information column grows or shrinks by the change of its
// thumbnail area.
int columnWidth(const CellMetrics& metrics, int newThumbnailWidth);

// The row height (zoomed).
int rowHeight(const CellMetrics& metrics);

// The room for text beside the thumbnail and beside the file icon.
int iconInfoTextWidth(const CellMetrics& metrics);
int filenameIconArea(const CellMetrics& metrics);
int filenameTextWidth(const CellMetrics& metrics);

// The column count for a control width: as many columns as fit beside the
// margin, at least one; a width of 3 or less keeps the current count.
int layoutColumns(int width, int columnWidth, int currentColumns);

// The row count: enough rows for the items, but never fewer than fill the
// control's height, so the grid may hold empty rows below the last item.
int layoutRows(int height, int rowHeight, int itemCount, int columns);

struct Cell {
    int column = -1;
    int row = -1;
    bool operator==(const Cell&) const = default;
};

// Items run row by row: item = column + row x columns.
int indexOfCell(Cell cell, int columns);
Cell cellOfIndex(int index, int columns);

// Whether a point inside a cell also lies inside the cell shrunk by the
// padding on every side (a point in the padding hits no item). The cell's
// right and bottom edges are left + width and top + height.
bool insidePadding(int x, int y, int cellLeft, int cellTop, int cellWidth, int cellHeight, int padding);

// What the navigation keys see of the grid.
struct NavigationView {
    int columns = 1;
    int rows = 0;
    int visibleColumns = 1;
    int visibleRows = 1;
    int itemCount = 0;
};

// The item a navigation key (a Qt::Key: Page Up, Page Down, End, Home and the
// four arrows) moves to from the current item. No value for any other key,
// for an empty list, or when the target cell lies outside the grid's columns
// and rows. The target may lie beyond the last item (an empty cell of the
// last rows); pressing it is a press outside the items.
std::optional<int> navigationTarget(int key, int current, const NavigationView& view);

// Page Up, Page Down, End, Home and the four arrows: the direction keys that
// the grid, the main window and the full-screen thumbnail view pass on.
bool isNavigationKey(int key);

} // namespace thumbgrid
} // namespace quiv
