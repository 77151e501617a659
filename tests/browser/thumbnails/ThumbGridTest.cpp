// The thumbnail grid's layout, scrolling, painting hooks and item information,
// on the offscreen platform.

#include "ThumbGridFixture.h"

#include "common/TestSupport.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <stdexcept>

namespace quiv::test {
namespace {

using ThumbGridLayout = ThumbGridFixture;

// The row count starts from the visible rows or the full item rows, whichever is more, and gains
// one for a started row if there are more items than columns. 5 items: 10 + 1 = 11. 3 items: one
// exact row, so 10. 40 items: 13 full rows + 1 = 14.
TEST_F(ThumbGridLayout, RowsHoldTheItemsButFillTheView)
{
    showGrid(5, 3, 10);
    EXPECT_EQ(grid.ItemCount(), 5);
    EXPECT_EQ(grid.rowCount(), 11);

    list.setItems(madePaths(3));
    grid.UpdateLayout(true, true);
    EXPECT_EQ(grid.rowCount(), 10);

    list.setItems(madePaths(40));
    grid.UpdateLayout(true, true);
    EXPECT_EQ(grid.rowCount(), 14);
    // The scroll range is the rows that do not fit: 14 - 10 = 4.
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), 4);
}

TEST_F(ThumbGridLayout, ColumnsFollowTheWidth)
{
    showGrid(20, 3, 2);
    // No UpdateLayout follows, since the resize itself must lay out the columns. sizeFor adds half
    // a column to spare, so the count does not hang on a single pixel.
    grid.resize(sizeFor(5, 2));
    EXPECT_EQ(grid.columnCount(), 5);
    // 40 pixels less the margin of 20 are far too few for a column of 119, but the count does not
    // fall below one.
    grid.resize(40, grid.height());
    EXPECT_EQ(grid.columnCount(), 1);
    // Going back to 4 first makes the next check meaningful: at a width of 3 pixels the old count
    // is kept, and 4 can be told from the minimum of 1.
    grid.resize(sizeFor(4, 2));
    EXPECT_EQ(grid.columnCount(), 4);
    grid.resize(3, grid.height());
    EXPECT_EQ(grid.columnCount(), 4);
}

TEST_F(ThumbGridLayout, ResizeKeepsTheCurrentItemInView)
{
    showGrid(60, 3, 2);
    // Item 40 is in row 13 with three columns and in row 20 with two, so keeping the old top row
    // would lose it. The index is set on the list directly, and UpdateLayout brings its row into
    // view.
    list.setCurrentIndex(40);
    grid.UpdateLayout(true, true);
    ASSERT_TRUE(grid.isRowVisible(grid.CellOfIndex(40).row));
    grid.resize(sizeFor(2, 3));
    EXPECT_EQ(grid.columnCount(), 2);
    EXPECT_TRUE(grid.isRowVisible(20));
}

// Values outside the accepted range are dropped, not clamped to the nearest limit: the getters
// still give the defaults, the cells keep their size and thumbnailBoxChanged stays silent.
TEST_F(ThumbGridLayout, OutOfRangeSettingsChangeNothing)
{
    showGrid(10, 3, 2);
    const int columnWidth = grid.defaultColumnWidth();
    const int rowHeight = grid.defaultRowHeight();
    QSignalSpy box(&grid, &ThumbnailGrid::thumbnailBoxChanged);

    grid.SetThumbnailWidth(0);
    grid.SetThumbnailWidth(10000);
    grid.SetThumbnailHeight(0);
    grid.SetThumbnailHeight(10000);
    grid.SetFilenameColumnWidth(-1);
    grid.SetIconInfoColumnWidth(-1);
    grid.SetZoom(0);
    grid.SetZoom(256);

    EXPECT_EQ(grid.ThumbnailWidth(), 100);
    EXPECT_EQ(grid.ThumbnailHeight(), 90);
    EXPECT_EQ(grid.FilenameColumnWidth(), 150);
    EXPECT_EQ(grid.IconInfoColumnWidth(), 180);
    EXPECT_EQ(grid.Zoom(), 1);
    EXPECT_EQ(grid.defaultColumnWidth(), columnWidth);
    EXPECT_EQ(grid.defaultRowHeight(), rowHeight);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(box.count(), 0);
}

TEST_F(ThumbGridLayout, ThumbnailWidthRelayoutsButHeightDoesNot)
{
    showGrid(30, 3, 2);
    QSignalSpy box(&grid, &ThumbnailGrid::thumbnailBoxChanged);
    const int rows = grid.rowCount();

    // The height changes the row height but leaves the row count as it was. With a text height of
    // 13 the new row is 13 + 10 + 11 + 190 = 224 pixels.
    grid.SetThumbnailHeight(190);
    EXPECT_EQ(grid.defaultRowHeight(), grid.textHeight() + 2 * 5 + 11 + 190);
    EXPECT_EQ(grid.rowCount(), rows);

    grid.SetThumbnailWidth(200);
    EXPECT_EQ(grid.defaultColumnWidth(), 2 * 5 + 9 + 200);
    // The grid is still 20 + 3 * 119 + 59 = 436 pixels wide, so (436 - 20) / 219 leaves one
    // column. The new width takes effect without a call to UpdateLayout.
    EXPECT_EQ(grid.columnCount(), (grid.width() - thumbgrid::SizeMargin) / 219);
    EXPECT_EQ(box.count(), 2);
}

TEST_F(ThumbGridLayout, ZoomScalesTheCells)
{
    showGrid(10, 3, 2, tdtFilename);
    grid.SetZoom(2);
    EXPECT_EQ(grid.Zoom(), 2);
    EXPECT_EQ(grid.defaultColumnWidth(), 300);
    // Zoom multiplies the whole cell, text line and padding included. For a text height of 13 that
    // is 2 * 20 = 40.
    EXPECT_EQ(grid.defaultRowHeight(), 2 * (grid.textHeight() + 7));
    // Zoom is already 2 here, so this shows that a refused value keeps the current zoom and does
    // not fall back to 1.
    grid.SetZoom(0);
    EXPECT_EQ(grid.Zoom(), 2);
    EXPECT_EQ(grid.defaultColumnWidth(), 300);
}

TEST_F(ThumbGridLayout, DisplayTypeChangesTheCellSize)
{
    showGrid(10, 3, 2, tdtFilename);
    EXPECT_EQ(grid.defaultColumnWidth(), 150);
    EXPECT_EQ(grid.TypePadding(), 1);
    grid.SetThumbDisplayType(tdtSmallIcon);
    EXPECT_EQ(grid.defaultColumnWidth(), 65);
    EXPECT_EQ(grid.TypePadding(), 2);
    // The width was sized for three columns of 150: 20 + 450 + 75 = 545, and (545 - 20) / 65 gives
    // 8 columns.
    EXPECT_EQ(grid.columnCount(), (grid.width() - thumbgrid::SizeMargin) / 65);
    // The width is set while small icons are shown and is used once the type changes to
    // tdtIconInfo.
    grid.SetIconInfoColumnWidth(200);
    grid.SetThumbDisplayType(tdtIconInfo);
    EXPECT_EQ(grid.defaultColumnWidth(), 200);
    EXPECT_EQ(grid.IconInfoTextWidth(), 200 - 67);
}

// ItemAtPoint maps a point to a cell and ignores both the padding and the item count. Cell 5 is
// returned although there are 4 items, so a caller must check the index against the count itself.
TEST_F(ThumbGridLayout, ItemAtPointCountsThePadding)
{
    showGrid(4, 3, 2);
    const QRect cell = grid.cellRect(1);
    EXPECT_EQ(grid.ItemAtPoint(cell.left() + 1, cell.top() + 1), 1);
    EXPECT_EQ(grid.ItemAtPoint(grid.cellRect(5).center().x(), grid.cellRect(5).center().y()), 5);
    // The half column to spare at the right of the grid belongs to no cell, so a point there gives
    // -1, as does one left of the grid.
    EXPECT_EQ(grid.ItemAtPoint(3 * grid.defaultColumnWidth() + 2, 5), -1);
    EXPECT_EQ(grid.ItemAtPoint(-1, 5), -1);
}

// ---- Scrolling --------------------------------------------------------------------

using ThumbGridScrolling = ThumbGridFixture;

TEST_F(ThumbGridScrolling, ScrollBarLeavesTheCurrentItemOutOfView)
{
    showGrid(60, 3, 2);
    // Each page step moves by the two whole rows in view, so two of them lead to row 4. The
    // current item stays in row 0, and scrolling by the bar does not pull the view back to it.
    grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(grid.topRow(), 4);
    EXPECT_FALSE(grid.isRowVisible(0));
}

TEST_F(ThumbGridScrolling, WheelScrollsAwayFromTheCurrentItem)
{
    showGrid(60, 3, 2);
    grid.SelectItem(0);
    const QPoint at = centreOf(4);
    // An angle of -120 is one notch of a common wheel, turned towards the user, which scrolls
    // down.
    QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &wheel);
    EXPECT_GT(grid.topRow(), 0);
    EXPECT_EQ(list.currentIndex(), 0);
}

TEST_F(ThumbGridScrolling, OtherTopRowChangesArePulledBackToTheCurrentItem)
{
    showGrid(60, 3, 2);
    grid.SelectItem(15); // row 5
    // Rows 10 and 11 would show, and row 5 lies above them, so it becomes the top row.
    grid.setTopRow(10);
    EXPECT_EQ(grid.topRow(), 5);
    // Rows 0 and 1 would show, and row 5 lies below them, so the view moves just far enough to
    // make it the last whole row: 5 - 2 + 1 = 4.
    grid.setTopRow(0);
    EXPECT_EQ(grid.topRow(), 4);

    grid.ScrollToRow(12); // a scroll: the view stays
    EXPECT_EQ(grid.topRow(), 12);
    // Reposition applies the pull that ScrollToRow left out. Row 5 is above the view at 12, so it
    // becomes the top row again.
    grid.Reposition();
    EXPECT_EQ(grid.topRow(), 5);
}

TEST_F(ThumbGridScrolling, DrawingBlockLeavesTheViewAlone)
{
    showGrid(60, 3, 2);
    // Inside a drawing block the pull to the current item is off. Item 0 is current, so without
    // the block the top row would go back to 0.
    grid.BeginDrawingBlock();
    grid.setTopRow(10);
    EXPECT_EQ(grid.topRow(), 10);
    grid.EndDrawingBlock(true, true);
}

TEST_F(ThumbGridScrolling, MakeRowVisibleScrollsOnlyWhenNeeded)
{
    showGrid(60, 3, 2);
    grid.MakeRowVisible(1);
    EXPECT_EQ(grid.topRow(), 0);
    // Row 1 was already in view and moved nothing. Row 7 is not, and it is put at the top of the
    // view, not at the bottom edge.
    grid.MakeRowVisible(7);
    EXPECT_EQ(grid.topRow(), 7);
    // 500 is past the last row, and the top row stops at the end of the scroll range.
    grid.ScrollToRow(500);
    EXPECT_EQ(grid.topRow(), grid.verticalScrollBar()->maximum());
}

TEST_F(ThumbGridScrolling, VisibleRangeFollowsTheView)
{
    showGrid(20, 3, 2);
    // Two whole rows and half of a third show.
    EXPECT_EQ(grid.firstVisibleIndex(), 0);
    EXPECT_EQ(grid.lastVisibleIndex(), 8);
    QSignalSpy range(&grid, &ThumbnailGrid::visibleRangeChanged);
    // 20 items make 7 rows, so rows 5 and 6 show. Row 6 holds items 18 and 19 and an empty cell,
    // and the range ends at the last item, 19, not at the last cell, 20.
    grid.ScrollToRow(5);
    ASSERT_EQ(range.count(), 1);
    EXPECT_EQ(range.at(0).at(0).toInt(), 15);
    EXPECT_EQ(range.at(0).at(1).toInt(), 19);

    // Without items both ends are -1. visibleItems() depends on this, as its loop stops at once on
    // a negative start.
    list.setItems({});
    grid.UpdateLayout(true, true);
    EXPECT_EQ(grid.firstVisibleIndex(), -1);
    EXPECT_EQ(grid.lastVisibleIndex(), -1);
}

// ---- Painting ---------------------------------------------------------------------

using ThumbGridPainting = ThumbGridFixture;

// The steps of showGrid are written out because showGrid ends the drawing block itself. The grid
// has a block count of 1 here without any call to BeginDrawingBlock, so showing it paints no
// cells.
TEST_F(ThumbGridPainting, NothingIsPaintedBeforeTheBlockEnds)
{
    list.setItems(madePaths(6));
    grid.SetAttachedListbox(&list);
    grid.resize(sizeFor(3, 2));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.UpdateLayout(true, true);
    EXPECT_EQ(grid.BlockDrawing(), 1);
    EXPECT_TRUE(paintsAfterEvents().isEmpty());

    grid.BeginDrawingBlock();
    // Blocks nest: this end matches the begin above and brings the count back to 1, so painting is
    // still held.
    grid.EndDrawingBlock(true, true);
    EXPECT_TRUE(paintsAfterEvents().isEmpty());

    grid.EndDrawingBlock(true, true); // the paint held back is made now
    EXPECT_EQ(paintsAfterEvents(), (QSet<int>{0, 1, 2, 3, 4, 5}));
    // One end too many is harmless to the count, which stays at 0. A negative count would let a
    // later BeginDrawingBlock fail to block.
    grid.EndDrawingBlock(true, true);
    EXPECT_EQ(grid.BlockDrawing(), 0);
}

TEST_F(ThumbGridPainting, PainterGetsTheCellAndItsState)
{
    showGrid(6, 3, 2);
    list.setSelected(4, true);
    list.setCurrentIndex(4);
    // The two list changes and this update are merged into one paint by the event loop, which is
    // why exactly six cells are recorded.
    grid.viewport()->update();
    QCoreApplication::processEvents();

    ASSERT_EQ(paintedCells.size(), 6u);
    for (const ThumbCell& cell : paintedCells) {
        SCOPED_TRACE(cell.index);
        EXPECT_EQ(cell.path, list.item(cell.index));
        EXPECT_EQ(cell.rect, grid.cellRect(cell.index));
        EXPECT_EQ(cell.inner, cell.rect.adjusted(5, 5, -5, -5));
        // Moving the current item on the list does not clear the selection, so item 0 from
        // showGrid is still selected beside 4.
        EXPECT_EQ(cell.selected, cell.index == 0 || cell.index == 4);
        EXPECT_EQ(cell.current, cell.index == 4);
    }

    grid.SetHighlightCurrentCell(false);
    // Drops the cells recorded with the highlight on. They would fail the check below, since cell
    // 4 was painted as current.
    settle();
    grid.viewport()->update();
    QCoreApplication::processEvents();
    for (const ThumbCell& cell : paintedCells)
        EXPECT_FALSE(cell.current);
}

TEST_F(ThumbGridPainting, ProcessingSignalsFrameEachCell)
{
    showGrid(4, 3, 2);
    QSignalSpy processing(&grid, &ThumbnailGrid::processing);
    QSignalSpy processingEnd(&grid, &ThumbnailGrid::processingEnd);
    // Setting the painter is enough to cause a repaint. It throws for each of the four cells, yet
    // processingEnd still follows and the exception does not leave processEvents.
    grid.SetCellPainter([](QPainter&, const ThumbCell&) { throw std::runtime_error("broken cell"); });
    QCoreApplication::processEvents();
    EXPECT_EQ(processing.count(), 4);
    EXPECT_EQ(processingEnd.count(), 4);
}

TEST_F(ThumbGridPainting, ThumbnailArrivalRepaintsOnlyItsCell)
{
    showGrid(30, 3, 2);
    grid.repaintItem(4);
    // Rows 0 to 2 show at least in part, which is items 0 to 8. Item 25 is in row 8, so its
    // request paints nothing.
    grid.repaintItem(25); // not in view
    EXPECT_EQ(paintsAfterEvents(), (QSet<int>{4}));
}

TEST_F(ThumbGridPainting, ListChangesMadeElsewhereRepaintTheGrid)
{
    showGrid(6, 3, 2);
    // The list is changed without going through the grid. One item differs, but the whole view is
    // repainted, not just its cell.
    list.setSelected(5, true);
    EXPECT_EQ(paintsAfterEvents(), visibleItems());
}

TEST_F(ThumbGridPainting, WithoutPainterTheFileNamesAreDrawn)
{
    showGrid(3, 3, 2, tdtFilename);
    // A null painter is allowed and brings back the grid's own drawing. The sampled pixel is near
    // the lower left corner inside the 1 pixel padding, where the selection background shows.
    grid.SetCellPainter(nullptr);
    const QImage shot = grid.viewport()->grab().toImage();
    const QRect inner = grid.cellRect(0).adjusted(1, 1, -1, -1);
    const QColor highlight = grid.palette().color(QPalette::Highlight);
    EXPECT_EQ(shot.pixelColor(inner.left() + 1, inner.bottom() - 1), highlight); // item 0 is selected
    const QRect unselected = grid.cellRect(1).adjusted(1, 1, -1, -1);
    EXPECT_NE(shot.pixelColor(unselected.left() + 1, unselected.bottom() - 1), highlight);
}

// ---- Item information -------------------------------------------------------------

TEST(ThumbGridItemInfo, NamesSizeDateAndDimensions)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("photo.jpg"));
    writeFile(file, QByteArray(2048, 'x'));

    BrowseList list;
    // The second path is not created on disk, which gives an item that the list knows and the file
    // system does not.
    list.setItems({file, folder.filePath(QStringLiteral("gone.jpg"))});
    ThumbnailGrid grid;
    grid.SetAttachedListbox(&list);
    QStringList asked;
    // The paths are recorded to show when the callback runs: asking for everything calls it once,
    // asking for the name alone does not call it again.
    grid.SetOnGetDimensions([&asked](const QString& path) {
        asked << path;
        return QStringLiteral("640 x 480");
    });

    const ThumbItemInfo info = grid.GetItemInfo(0, true, true, true);
    EXPECT_EQ(info.name, file);
    EXPECT_EQ(info.dimensions, QStringLiteral("640 x 480"));
    EXPECT_EQ(info.size, FileSizeToText(2048, 0));
    EXPECT_FALSE(info.date.isEmpty());
    EXPECT_EQ(asked, QStringList{file});

    const ThumbItemInfo nameOnly = grid.GetItemInfo(0, false, false, false);
    EXPECT_EQ(nameOnly.name, file);
    EXPECT_TRUE(nameOnly.size.isEmpty());
    EXPECT_TRUE(nameOnly.date.isEmpty());
    EXPECT_EQ(asked.size(), 1);

    // A file that cannot be found still has its name from the list. Size and date stay empty,
    // although they are asked for.
    const ThumbItemInfo missing = grid.GetItemInfo(1, false, true, true);
    EXPECT_EQ(missing.name, list.item(1));
    EXPECT_TRUE(missing.size.isEmpty());
    EXPECT_TRUE(missing.date.isEmpty());

    // Valid indexes are 0 and 1. One before and one past them give an empty result.
    EXPECT_TRUE(grid.GetItemInfo(-1, true, true, true).name.isEmpty());
    EXPECT_TRUE(grid.GetItemInfo(2, true, true, true).name.isEmpty());
}

TEST(ThumbGridItemInfo, DateLineFollowsShowModifiedDate)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("a.png"));
    writeFile(file, "png");
    const QDateTime modified(QDate(2001, 2, 3), QTime(4, 5, 6));
    {
        // setFileTime needs an open file. The inner scope closes it before the grid reads the
        // date.
        QFile handle(file);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        ASSERT_TRUE(handle.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    BrowseList list;
    list.setItems({file});
    ThumbnailGrid grid;
    grid.SetAttachedListbox(&list);
    grid.SetShowModifiedDate(true);
    EXPECT_EQ(grid.GetItemInfo(0, false, true, false).date, DateTimeToText(modified));
}

// Every call must cope with a missing list. The index is then -1 and the count 0, and the layout,
// selection and key calls do nothing that needs an item.
TEST(ThumbGridItemInfo, NothingWithoutAList)
{
    ThumbnailGrid grid;
    EXPECT_TRUE(grid.GetItemInfo(0, true, true, true).name.isEmpty());
    EXPECT_EQ(grid.GetCurrentIndex(), -1);
    grid.UpdateLayout(true, true);
    grid.SelectAll();
    grid.SelectItem(0);
    grid.HandleNavigationKey(Qt::Key_Down, {});
    EXPECT_EQ(grid.ItemCount(), 0);
}

TEST(ThumbGridItemInfo, ForgetsADestroyedList)
{
    ThumbnailGrid grid;
    {
        // The inner scope destroys the list while the grid lives on. The grid must drop its
        // pointer by itself, or the lookup of index 0, valid until then, would read freed memory.
        BrowseList list;
        list.setItems({QStringLiteral("/a.jpg")});
        grid.SetAttachedListbox(&list);
        grid.UpdateLayout(true, true);
    }
    EXPECT_EQ(grid.AttachedListbox(), nullptr);
    EXPECT_TRUE(grid.GetItemInfo(0, false, false, false).name.isEmpty());
}

} // namespace
} // namespace quiv::test
