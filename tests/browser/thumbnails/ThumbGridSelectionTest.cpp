// The thumbnail grid's mouse and keyboard roads, mirrored into the attached
// list, on the offscreen platform.

#include "ThumbGridFixture.h"

#include <QKeyEvent>
#include <QSignalSpy>

namespace quiv::test {
namespace {

using ThumbGridMouse = ThumbGridFixture;

// showGrid leaves item 0 selected and current, and item 2 is added to it, so the click on 4 has
// two selected items to clear and a current item to move.
TEST_F(ThumbGridMouse, PlainClickSelectsTheItemAlone)
{
    showGrid(10, 3, 2);
    list.setSelected(2, true);
    QSignalSpy downs(&grid, &ThumbnailGrid::mouseDown);
    QSignalSpy ups(&grid, &ThumbnailGrid::mouseUp);

    click(4);

    EXPECT_EQ(selection(), QList<int>{4});
    EXPECT_EQ(list.currentIndex(), 4);
    ASSERT_EQ(downs.count(), 1);
    // Argument 2 of the signal is the press point in viewport coordinates, the same point click()
    // took from the middle of cell 4.
    EXPECT_EQ(downs.at(0).at(2).toPoint(), centreOf(4));
    ASSERT_EQ(ups.count(), 1);
    EXPECT_EQ(ups.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
}

TEST_F(ThumbGridMouse, PressInTheCellPaddingHitsNoItem)
{
    showGrid(10, 3, 2);
    QSignalSpy nonCell(&grid, &ThumbnailGrid::nonCellMouseDown);
    QSignalSpy downs(&grid, &ThumbnailGrid::mouseDown);
    QSignalSpy ups(&grid, &ThumbnailGrid::mouseUp);
    // Large thumbnails have 5 pixels of padding, so an offset of 4 from the left edge is the last
    // column of pixels that misses the item. 40 down is well past the top padding, which leaves x
    // to decide the hit.
    const QPoint inPadding = grid.cellRect(4).topLeft() + QPoint(4, 40);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, inPadding);

    ASSERT_EQ(nonCell.count(), 1);
    EXPECT_EQ(nonCell.at(0).at(2).toPoint(), inPadding);
    EXPECT_EQ(selection(), QList<int>{0});
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(downs.count(), 0);
    EXPECT_EQ(ups.count(), 0); // a left release outside the items is not reported

    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, inPadding);
    EXPECT_EQ(nonCell.count(), 2);
    EXPECT_EQ(ups.count(), 1); // a right release is, for the context menu
    EXPECT_EQ(selection(), QList<int>{0});

    // Offset 5 is the first pixel inside the padding: one pixel to the right of the miss above,
    // the same left click selects item 4.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(4).topLeft() + QPoint(5, 40));
    EXPECT_EQ(selection(), QList<int>{4});
}

TEST_F(ThumbGridMouse, EmptyCellBelowTheLastItemHitsNoItem)
{
    // Four items in three columns leave item 3 alone in row 1, so cell 5 (row 1, column 2) holds
    // no item. cellRect still gives it a rectangle, which lets click() aim at it.
    showGrid(4, 3, 2);
    QSignalSpy nonCell(&grid, &ThumbnailGrid::nonCellMouseDown);
    click(5);
    EXPECT_EQ(nonCell.count(), 1);
    EXPECT_EQ(selection(), QList<int>{0});
}

TEST_F(ThumbGridMouse, EmptyListIgnoresPresses)
{
    // Rows fill the view even without items, so there is a cell 0 to click. An empty list drops
    // the press altogether, whereas an empty cell beside real items reports nonCellMouseDown.
    showGrid(0, 3, 2);
    QSignalSpy nonCell(&grid, &ThumbnailGrid::nonCellMouseDown);
    QSignalSpy downs(&grid, &ThumbnailGrid::mouseDown);
    click(0);
    click(0, Qt::RightButton);
    EXPECT_EQ(nonCell.count(), 0);
    EXPECT_EQ(downs.count(), 0);
}

TEST_F(ThumbGridMouse, RightClickInsideAMultiSelectionKeepsIt)
{
    showGrid(10, 3, 2);
    // Added to item 0 from showGrid, this makes {0, 1, 2, 3}. The right click on 2 then moves the
    // current item and leaves those four selected, so a context menu can act on them all.
    list.setRangeSelected(1, 3, true);
    click(2, Qt::RightButton);
    EXPECT_EQ(selection(), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.currentIndex(), 2);

    click(5, Qt::RightButton); // outside the selection: the item alone
    EXPECT_EQ(selection(), QList<int>{5});
}

// A press on an already selected item leaves the selection alone, and the collapse waits for the
// release. press() and release() are called apart because click() would hide the state in between.
TEST_F(ThumbGridMouse, LeftClickInsideAMultiSelectionCollapsesOnRelease)
{
    showGrid(10, 3, 2);
    list.setRangeSelected(1, 3, true);
    press(2);
    EXPECT_EQ(selection(), (QList<int>{0, 1, 2, 3})); // still there for a drag
    release(2);
    EXPECT_EQ(selection(), QList<int>{2});
}

TEST_F(ThumbGridMouse, CtrlClickTogglesAnItem)
{
    showGrid(10, 3, 2);
    click(3, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(selection(), (QList<int>{0, 3}));
    click(5, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(selection(), (QList<int>{0, 3, 5}));
    // Toggling 3 off takes it out of the selection but still makes it the current item, so the
    // current item need not be a selected one.
    click(3, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(selection(), (QList<int>{0, 5}));
    EXPECT_EQ(list.currentIndex(), 3);
}

TEST_F(ThumbGridMouse, ShiftClickSelectsFromTheAnchor)
{
    showGrid(10, 3, 2);
    // The plain click sets the anchor to 1 and the Shift clicks leave it there. That is why the
    // range can shrink from 1-4 to 1-2 and then turn round to 0-1.
    click(1);
    click(4, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(selection(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(list.currentIndex(), 4);
    click(2, Qt::LeftButton, Qt::ShiftModifier); // a new range from the same anchor
    EXPECT_EQ(selection(), (QList<int>{1, 2}));
    click(0, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(selection(), (QList<int>{0, 1}));
    // Anchor 1 to item 5 gives 1 to 5, and Ctrl keeps item 0 from the range before. With Shift
    // alone the result would start at 1.
    click(5, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier); // added to what is there
    EXPECT_EQ(selection(), (QList<int>{0, 1, 2, 3, 4, 5}));
}

// The switch lies between ends 8 and 9: a range from 0 to 8 repaints its nine cells one by one, a
// range from 0 to 9 repaints the whole view. Four whole rows and half of a fifth show, so the
// whole view is items 0 to 14, which no range tested here equals.
TEST_F(ThumbGridMouse, ShiftRangesRepaintCellByCellOnlyBelowNine)
{
    showGrid(30, 3, 4);
    struct Case {
        int end;
        bool wholeGrid;
    };
    for (const Case c : {Case{3, false}, Case{8, false}, Case{9, true}, Case{11, true}}) {
        SCOPED_TRACE(c.end);
        // The plain click puts anchor and selection back on item 0 for each case. settle() then
        // drops its paints, so the set compared below comes from the Shift click.
        click(0);
        settle();
        click(c.end, Qt::LeftButton, Qt::ShiftModifier);
        QSet<int> range;
        for (int i = 0; i <= c.end; ++i)
            range.insert(i);
        EXPECT_EQ(paintsAfterEvents(), c.wholeGrid ? visibleItems() : range);
        EXPECT_EQ(list.selectedCount(), c.end + 1);
    }
}

TEST_F(ThumbGridMouse, WithoutMultipleSelectEveryClickSelectsOneItem)
{
    showGrid(10, 3, 2);
    // With multiple selection off, Ctrl no longer adds to item 0 and Shift no longer spans 3 to 5:
    // the modifiers are ignored and the clicked item replaces the selection.
    grid.SetMultipleSelect(false);
    click(3, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(selection(), QList<int>{3});
    click(5, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(selection(), QList<int>{5});
    click(5, Qt::RightButton);
    EXPECT_EQ(selection(), QList<int>{5});
}

TEST_F(ThumbGridMouse, DoubleClickSelectsAndIsReported)
{
    showGrid(10, 3, 2);
    QSignalSpy doubles(&grid, &ThumbnailGrid::doubleClicked);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centreOf(7));
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(selection(), QList<int>{7});
    EXPECT_EQ(list.currentIndex(), 7);
}

TEST_F(ThumbGridMouse, ReleaseAfterARelayoutOnlySelectsTheCurrentItem)
{
    showGrid(10, 3, 2);
    list.setRangeSelected(1, 3, true);
    press(2);
    // A relayout between press and release cancels the pending collapse. The same press and
    // release without it would leave {2}.
    grid.UpdateLayout(true, true);
    release(2);
    EXPECT_EQ(selection(), (QList<int>{0, 1, 2, 3}));
}

// ---- Keyboard -----------------------------------------------------------------------

using ThumbGridKeys = ThumbGridFixture;

TEST_F(ThumbGridKeys, RightArrowOnTheLastColumnGoesToTheNextRow)
{
    showGrid(10, 3, 2);
    // Item 2 is in the last column of row 0, so the step right lands on item 3, the first of row
    // 1.
    grid.SelectItem(2);
    navigate(Qt::Key_Right);
    EXPECT_EQ(list.currentIndex(), 3);
    EXPECT_EQ(selection(), QList<int>{3});
}

// Left of item 0 there is no target at all, so the key ends without a selection change and without
// nonCellMouseDown, unlike a move into an empty cell.
TEST_F(ThumbGridKeys, LeftArrowOnTheFirstItemDoesNothing)
{
    showGrid(10, 3, 2);
    QSignalSpy nonCell(&grid, &ThumbnailGrid::nonCellMouseDown);
    navigate(Qt::Key_Left);
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(selection(), QList<int>{0});
    EXPECT_EQ(nonCell.count(), 0);
}

TEST_F(ThumbGridKeys, DownIntoAnEmptyCellIsAPressOutsideTheItems)
{
    showGrid(10, 3, 2);
    // Item 7 is in row 2, column 1. The cell below it would be index 10, one past the last item,
    // so the key has a target cell but no item to select.
    grid.SelectItem(7);
    QSignalSpy nonCell(&grid, &ThumbnailGrid::nonCellMouseDown);
    QSignalSpy downs(&grid, &ThumbnailGrid::mouseDown);
    navigate(Qt::Key_Down);
    ASSERT_EQ(nonCell.count(), 1);
    EXPECT_EQ(nonCell.at(0).at(2).toPoint(), QPoint(-1, 10));
    EXPECT_EQ(list.currentIndex(), 7);
    EXPECT_EQ(selection(), QList<int>{7});
    EXPECT_EQ(downs.count(), 0);
}

TEST_F(ThumbGridKeys, ShiftArrowsExtendFromTheAnchor)
{
    showGrid(10, 3, 2);
    // SelectItem also sets the anchor. From 1, two steps right give 1-3, one step left gives 1-2,
    // and Down moves the current item from 2 to 5, giving 1-5.
    grid.SelectItem(1);
    navigate(Qt::Key_Right, Qt::ShiftModifier);
    navigate(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(selection(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(list.currentIndex(), 3);
    navigate(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(selection(), (QList<int>{1, 2}));
    navigate(Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier); // Ctrl is dropped on the release
    EXPECT_EQ(selection(), (QList<int>{1, 2, 3, 4, 5}));
    navigate(Qt::Key_Home);
    EXPECT_EQ(selection(), QList<int>{0});
}

TEST_F(ThumbGridKeys, ArrowInsideAMultiSelectionCollapsesIt)
{
    showGrid(10, 3, 2);
    grid.SelectAll();
    EXPECT_EQ(list.selectedCount(), 10);
    // The two halves of navigate() are called apart to see the state between them. The key press
    // moves from item 0 to 1 but keeps all ten selected, and the key release collapses the
    // selection to 1, as the mouse does.
    grid.HandleNavigationKey(Qt::Key_Right, {});
    EXPECT_EQ(list.selectedCount(), 10);
    grid.FinishNavigationKey(Qt::Key_Right, {});
    EXPECT_EQ(selection(), QList<int>{1});
}

TEST_F(ThumbGridKeys, PageDownAndEndKeepTheCurrentItemInView)
{
    showGrid(60, 3, 3);
    navigate(Qt::Key_PageDown);
    EXPECT_EQ(list.currentIndex(), 6); // (3 - 1) rows of 3
    // Four more pages of 6 items lead from 6 to 30, which is row 10. End then goes to 59 in row
    // 19, and a page back from there is 53.
    for (int i = 0; i < 4; ++i)
        navigate(Qt::Key_PageDown);
    EXPECT_EQ(list.currentIndex(), 30);
    EXPECT_TRUE(grid.isRowVisible(10));
    navigate(Qt::Key_End);
    EXPECT_EQ(list.currentIndex(), 59);
    EXPECT_TRUE(grid.isRowVisible(19));
    EXPECT_EQ(grid.lastVisibleIndex(), 59);
    navigate(Qt::Key_PageUp);
    EXPECT_EQ(list.currentIndex(), 53);
    EXPECT_EQ(selection(), QList<int>{53});
}

TEST_F(ThumbGridKeys, PageUpWithOneVisibleRowDoesNotMove)
{
    // A page is the visible rows less one, times the columns: (1 - 1) * 3 = 0, so the target is
    // the current item itself.
    showGrid(30, 3, 1);
    grid.SelectItem(10);
    navigate(Qt::Key_PageUp);
    EXPECT_EQ(list.currentIndex(), 10);
    EXPECT_EQ(selection(), QList<int>{10});
}

TEST_F(ThumbGridKeys, SelectItemSelectsAloneAndScrollsToIt)
{
    showGrid(60, 3, 2);
    grid.SelectAll();
    grid.SelectItem(40);
    EXPECT_EQ(selection(), QList<int>{40});
    EXPECT_EQ(list.currentIndex(), 40);
    // 40 / 3 = 13, so item 40 is in row 13, far below the two rows in view at the start.
    EXPECT_TRUE(grid.isRowVisible(13));
    // The last valid index is 59. An index past it is ignored and leaves the selection as it was.
    grid.SelectItem(60);
    EXPECT_EQ(selection(), QList<int>{40});
}

TEST_F(ThumbGridKeys, GridHandlesItsOwnKeysWhenAsked)
{
    showGrid(10, 3, 2);
    // With the flag off the grid acts on its own key events. keyClick sends both press and
    // release, so the selection is complete after each call, and Shift+Down from 1 spans 1 to 4.
    grid.SetDisableComponentKeyEventHandling(false);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(list.currentIndex(), 1);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selection(), (QList<int>{1, 2, 3, 4}));
    QTest::keyClick(&grid, Qt::Key_End);
    EXPECT_EQ(selection(), QList<int>{9});
}

// Records the keys that reach it.
class KeyRecorder : public QWidget {
public:
    QList<int> keys;

protected:
    // The base class is not called, because QWidget would ignore the event and pass it on. Here
    // the key stops at the recorder.
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

TEST(ThumbGridOwnerKeys, NavigationKeysTravelToTheOwnerByDefault)
{
    KeyRecorder owner;
    BrowseList list;
    list.setItems({QStringLiteral("/a.jpg"), QStringLiteral("/b.jpg")});
    list.setCurrentIndex(0);
    // The owner deletes the grid as its child. The list is declared after the owner and so is
    // destroyed first, which relies on the grid letting go of a list that dies before it.
    auto* grid = new ThumbnailGrid(&owner);
    grid->SetAttachedListbox(&list);
    owner.resize(400, 300);
    grid->resize(400, 300);
    grid->UpdateLayout(true, true);
    ASSERT_TRUE(grid->DisableComponentKeyEventHandling());

    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_F5);

    // The grid leaves both keys unhandled, and Qt hands an ignored key event to the parent widget.
    // The current item stays at 0 because the owner does not call HandleNavigationKey.
    EXPECT_EQ(owner.keys, (QList<int>{Qt::Key_Right, Qt::Key_F5}));
    EXPECT_EQ(list.currentIndex(), 0);
}

} // namespace
} // namespace quiv::test
