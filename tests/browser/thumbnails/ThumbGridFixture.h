#pragma once

#include "browser/listing/BrowseList.h"
#include "browser/thumbnails/ThumbnailGrid.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace quiv::test {

// A shown grid attached to a list of made-up paths, whose cell painter
// records which items it painted.
class ThumbGridFixture : public ::testing::Test {
protected:
    BrowseList list;
    ThumbnailGrid grid;
    QSet<int> painted;
    std::vector<ThumbCell> paintedCells;

    ThumbGridFixture()
    {
        grid.SetCellPainter([this](QPainter&, const ThumbCell& cell) {
            painted.insert(cell.index);
            paintedCells.push_back(cell);
        });
    }

    static QStringList madePaths(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << QStringLiteral("/pics/img%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        return paths;
    }

    // Shows `items` items in a grid sized for `columns` columns and `rows`
    // whole rows in view, the first item current and selected, as the main
    // window attaches a freshly listed folder.
    void showGrid(int items, int columns, int rows, ThumbnailDisplayType type = tdtLargeIcon)
    {
        grid.SetThumbDisplayType(type);
        list.setItems(madePaths(items));
        if (items > 0) {
            list.setCurrentIndex(0);
            list.setSelected(0, true);
        }
        grid.SetAttachedListbox(&list);
        grid.resize(sizeFor(columns, rows));
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.UpdateLayout(true, true);
        grid.EndDrawingBlock(true, false);
        settle();
        ASSERT_EQ(grid.columnCount(), columns);
        ASSERT_EQ(grid.visibleRowCount(), std::min(rows, grid.rowCount()));
    }

    QSize sizeFor(int columns, int rows) const
    {
        const int frame = 2 * grid.frameWidth();
        return {thumbgrid::SizeMargin + columns * grid.defaultColumnWidth() + grid.defaultColumnWidth() / 2,
                frame + rows * grid.defaultRowHeight() + grid.defaultRowHeight() / 2};
    }

    // Lets the pending paints run and forgets what was painted before.
    void settle()
    {
        QCoreApplication::processEvents();
        painted.clear();
        paintedCells.clear();
    }

    QSet<int> paintsAfterEvents()
    {
        QCoreApplication::processEvents();
        return painted;
    }

    QPoint centreOf(int index) const { return grid.cellRect(index).center(); }

    void click(int index, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers shift = {})
    {
        QTest::mouseClick(grid.viewport(), button, shift, centreOf(index));
    }
    void press(int index, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers shift = {})
    {
        QTest::mousePress(grid.viewport(), button, shift, centreOf(index));
    }
    void release(int index, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers shift = {})
    {
        QTest::mouseRelease(grid.viewport(), button, shift, centreOf(index));
    }

    // A navigation key as the main window passes it on: down, then up.
    void navigate(int key, Qt::KeyboardModifiers shift = {})
    {
        grid.HandleNavigationKey(key, shift);
        grid.FinishNavigationKey(key, shift);
    }

    QList<int> selection() const { return list.selectedIndexes(); }

    QSet<int> visibleItems() const
    {
        QSet<int> items;
        for (int i = grid.firstVisibleIndex(); i >= 0 && i <= grid.lastVisibleIndex(); ++i)
            items.insert(i);
        return items;
    }
};

} // namespace quiv::test
