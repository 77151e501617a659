#include "browser/thumbnails/ThumbGridGeometry.h"

#include <QtCore/qnamespace.h>

#include <gtest/gtest.h>

#include <optional>

namespace quiv::thumbgrid {
namespace {

CellMetrics metricsFor(ThumbnailDisplayType type, int textHeight = 13, int zoom = 1)
{
    CellMetrics metrics;
    metrics.type = type;
    metrics.textHeight = textHeight;
    metrics.zoom = zoom;
    return metrics;
}

TEST(ThumbGridGeometry, PaddingByDisplayType)
{
    EXPECT_EQ(typePadding(tdtLargeIcon, 5), 5);
    EXPECT_EQ(typePadding(tdtLargeIcon, 8), 8);
    EXPECT_EQ(typePadding(tdtSmallIcon, 5), 2);
    EXPECT_EQ(typePadding(tdtIconInfo, 5), 1);
    EXPECT_EQ(typePadding(tdtFilename, 5), 1);
}

struct SizeCase {
    ThumbnailDisplayType type;
    int textHeight;
    int zoom;
    int columnWidth;
    int rowHeight;
};

// Default box 100 x 90, padding 5, icon-info column 180, file-name column 150.
TEST(ThumbGridGeometry, ColumnWidthAndRowHeightByDisplayType)
{
    const SizeCase cases[] = {
        {tdtLargeIcon, 13, 1, 119, 124},
        {tdtSmallIcon, 13, 1, 65, 60},
        // The taller of three text lines and the half-size thumbnail.
        {tdtIconInfo, 13, 1, 180, 58},
        {tdtIconInfo, 20, 1, 180, 78},
        {tdtFilename, 13, 1, 150, 20},
        {tdtLargeIcon, 13, 2, 238, 248},
        {tdtFilename, 16, 3, 450, 69},
    };
    for (const SizeCase& c : cases) {
        const CellMetrics metrics = metricsFor(c.type, c.textHeight, c.zoom);
        SCOPED_TRACE(testing::Message() << "type " << c.type << " text " << c.textHeight << " zoom " << c.zoom);
        EXPECT_EQ(columnWidth(metrics, metrics.thumbnailWidth), c.columnWidth);
        EXPECT_EQ(rowHeight(metrics), c.rowHeight);
    }
}

TEST(ThumbGridGeometry, NewThumbnailWidthChangesTheColumnWidth)
{
    EXPECT_EQ(columnWidth(metricsFor(tdtLargeIcon), 150), 169);
    EXPECT_EQ(columnWidth(metricsFor(tdtSmallIcon), 151), 90);
    // The icon-and-information column grows by the change of its thumbnail area.
    EXPECT_EQ(columnWidth(metricsFor(tdtIconInfo), 120), 190);
    EXPECT_EQ(columnWidth(metricsFor(tdtIconInfo, 13, 2), 80), 340);
    EXPECT_EQ(columnWidth(metricsFor(tdtFilename), 400), 150);
}

TEST(ThumbGridGeometry, TextWidthsBesideThumbnailAndIcon)
{
    CellMetrics metrics = metricsFor(tdtFilename);
    EXPECT_EQ(iconInfoTextWidth(metrics), 113);
    EXPECT_EQ(filenameIconArea(metrics), 26);
    EXPECT_EQ(filenameTextWidth(metrics), 124);
    metrics.showIcons = false;
    EXPECT_EQ(filenameIconArea(metrics), 8);
    EXPECT_EQ(filenameTextWidth(metrics), 142);
}

TEST(ThumbGridGeometry, ColumnCount)
{
    struct Case {
        int width;
        int current;
        int expected;
    };
    const Case cases[] = {
        {20 + 3 * 119, 7, 3},
        {20 + 3 * 119 - 1, 7, 2},
        {50, 7, 1},  // narrower than the margin plus one column: still one
        {10, 7, 1},
        {4, 7, 1},
        {3, 7, 7},   // 3 pixels or less keep the count
        {0, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layoutColumns(c.width, 119, c.current), c.expected) << "width " << c.width;
}

TEST(ThumbGridGeometry, RowCount)
{
    struct Case {
        int items;
        int columns;
        int expected;
    };
    const int height = 20 + 10 * 30 + 29; // ten rows of 30 fill the height
    const Case cases[] = {
        {5, 3, 11},  // 1 full row beside the 10 visible ones, plus one for the started row
        {3, 3, 10},  // one exact row: only the visible-row count
        {2, 3, 10},  // fewer items than columns add no row
        {0, 3, 10},
        {30, 3, 10},
        {31, 3, 11},
        {100, 3, 34},
        {100, 1, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layoutRows(height, 30, c.items, c.columns), c.expected) << c.items << " items";
    EXPECT_EQ(layoutRows(5, 30, 0, 3), 0);
    EXPECT_EQ(layoutRows(5, 30, 4, 3), 2);
}

TEST(ThumbGridGeometry, IndexAndCellMapping)
{
    EXPECT_EQ(indexOfCell({2, 3}, 4), 14);
    EXPECT_EQ(cellOfIndex(14, 4), (Cell{2, 3}));
    EXPECT_EQ(cellOfIndex(0, 4), (Cell{0, 0}));
    for (int index = 0; index < 30; ++index)
        EXPECT_EQ(indexOfCell(cellOfIndex(index, 7), 7), index);
}

TEST(ThumbGridGeometry, PaddingOfACellHitsNoItem)
{
    // A large-thumbnail cell of 119 x 124 at the origin with 5 pixels of padding.
    struct Case {
        int x;
        int y;
        bool inside;
    };
    const Case cases[] = {
        {4, 50, false}, {5, 50, true},   {114, 50, true}, {115, 50, false},
        {50, 4, false}, {50, 5, true},   {50, 119, true}, {50, 120, false},
        {5, 5, true},   {114, 119, true}, {0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(insidePadding(c.x, c.y, 0, 0, 119, 124, 5), c.inside) << c.x << "," << c.y;
    EXPECT_TRUE(insidePadding(124, 130, 119, 124, 119, 124, 5));
    EXPECT_FALSE(insidePadding(123, 130, 119, 124, 119, 124, 5));
}

TEST(ThumbGridGeometry, NavigationTargets)
{
    // 10 items in 3 columns and 4 rows, 3 rows in view: item 9 alone in the last row.
    const NavigationView view{3, 4, 3, 3, 10};
    struct Case {
        int key;
        int current;
        std::optional<int> target;
    };
    const Case cases[] = {
        {Qt::Key_Right, 1, 2},
        {Qt::Key_Right, 2, 3},             // past the last column to the next row
        {Qt::Key_Right, 9, 10},            // an empty cell beyond the last item
        {Qt::Key_Left, 4, 3},
        {Qt::Key_Left, 3, 2},              // from column 0 to the row above
        {Qt::Key_Left, 0, std::nullopt},   // nothing above row 0
        {Qt::Key_Up, 4, 1},
        {Qt::Key_Up, 1, 1},                // stays on row 0
        {Qt::Key_Down, 4, 7},
        {Qt::Key_Down, 7, 10},             // into the empty cell below the last item
        {Qt::Key_Down, 9, 9},              // stays on the last row
        {Qt::Key_PageDown, 0, 6},          // (3 - 1) rows of 3
        {Qt::Key_PageDown, 8, 9},          // at most the last item
        {Qt::Key_PageUp, 8, 2},
        {Qt::Key_PageUp, 1, 0},            // at least the first item
        {Qt::Key_Home, 7, 0},
        {Qt::Key_End, 2, 9},
        {Qt::Key_A, 2, std::nullopt},
        {Qt::Key_Right, -1, 0},            // no current item: from before the first
        {Qt::Key_Down, -1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(navigationTarget(c.key, c.current, view), c.target) << "key " << c.key << " from " << c.current;
}

TEST(ThumbGridGeometry, NavigationEdgeCases)
{
    const NavigationView oneRowInView{3, 4, 3, 1, 10};
    EXPECT_EQ(navigationTarget(Qt::Key_PageUp, 5, oneRowInView), 5);
    EXPECT_EQ(navigationTarget(Qt::Key_PageDown, 5, oneRowInView), 5);
    const NavigationView empty{3, 10, 3, 10, 0};
    EXPECT_EQ(navigationTarget(Qt::Key_Home, 0, empty), std::nullopt);
    const NavigationView oneColumn{1, 5, 1, 2, 5};
    EXPECT_EQ(navigationTarget(Qt::Key_Right, 2, oneColumn), 3);
    EXPECT_EQ(navigationTarget(Qt::Key_Right, 4, oneColumn), std::nullopt);
    EXPECT_EQ(navigationTarget(Qt::Key_Left, 2, oneColumn), 1);
}

} // namespace
} // namespace quiv::thumbgrid
