// The thumbnail grid's selection road: mouse presses and releases, the
// navigation keys (which make presses of their own), and the selection
// routines, all acting on the attached list.

#include "browser/thumbnails/ThumbnailGrid.h"

#include "browser/listing/BrowseList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <cstdlib>

namespace quiv {

using thumbgrid::Cell;

namespace {

// Ranges shorter than this repaint their cells one by one, longer ones
// repaint the whole grid once.
constexpr int CellByCellRangeLimit = 9;

bool shiftHeld(Qt::KeyboardModifiers shift)
{
    return shift.testFlag(Qt::ShiftModifier);
}

bool ctrlHeld(Qt::KeyboardModifiers shift)
{
    return shift.testFlag(Qt::ControlModifier);
}

} // namespace

// ---- Qt events ------------------------------------------------------------------

void ThumbnailGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    // The cell is looked up without its padding, so a press in the gap around an item arrives as
    // no cell. The event itself is never accepted or ignored here.
    selectOnPress({event->button(), event->modifiers(), position, false}, CellAtPointInside(position));
}

void ThumbnailGrid::mouseReleaseEvent(QMouseEvent* event)
{
    selectOnRelease({event->button(), event->modifiers(), event->position().toPoint(), false});
}

void ThumbnailGrid::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
}

void ThumbnailGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double-click as this event instead of a press event. Running
    // the press road first refreshes pressedWasSelected_ and the anchor, which the release that
    // follows reads.
    mousePressEvent(event);
    emit doubleClicked(event->button(), event->modifiers(), event->position().toPoint());
}

void ThumbnailGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Ignoring the event is what lets Qt offer the key to the parent widget; accepting it here
    // would keep it from an owner that handles navigation itself.
    if (disableComponentKeys_ || !thumbgrid::isNavigationKey(key)) {
        event->ignore();
        return;
    }
    HandleNavigationKey(key, event->modifiers());
    event->accept();
}

void ThumbnailGrid::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (disableComponentKeys_ || !thumbgrid::isNavigationKey(key)) {
        event->ignore();
        return;
    }
    // A held key repeats its press alone; the navigation finishes once, when
    // the key is let go.
    if (!event->isAutoRepeat() && !repositionRunning_ && !layoutSettled_)
        FinishNavigationKey(key, event->modifiers());
    event->accept();
}

// ---- The press and the release ---------------------------------------------------

void ThumbnailGrid::selectOnPress(const Press& press, Cell cell)
{
    // Cleared ahead of the early return, so a release that finds it set knows that this happened
    // after the latest press.
    layoutSettled_ = false;
    if (itemCount_ == 0 || !list_)
        return;
    // A negative column or row means no cell and becomes -1. An empty cell behind the last item
    // gives an index past the end; the list's validity check turns both away.
    const int index = cell.column < 0 || cell.row < 0 ? -1 : IndexOfCell(cell);
    pressOutsideItems_ = !list_->isValidIndex(index);
    if (pressOutsideItems_) {
        emit nonCellMouseDown(press.button, press.shift, press.position);
        return;
    }
    makeCurrent(index);
    // Must be read before the clearing and selecting below, after which the item is selected in
    // any case. The release uses it to tell a click on a selected item from one that has just
    // selected it.
    pressedWasSelected_ = list_->isSelected(index);
    // Shift keeps the old anchor. After a plain click on 3, a Shift click on 7 selects 3 to 7, and
    // a further one on 5 selects 3 to 5.
    if (!shiftHeld(press.shift))
        anchorIndex_ = index;
    // A press inside a selection keeps it until the release, so that it can
    // be dragged.
    const bool clear = multipleSelect_
                           ? !pressedWasSelected_ && !shiftHeld(press.shift) && !ctrlHeld(press.shift)
                           : !(press.button == Qt::RightButton && pressedWasSelected_);
    if (clear)
        ClearSelection();
    SelectIndex(index, true);
    if (!press.fromKeyboard)
        emit mouseDown(press.button, press.shift, press.position);
}

void ThumbnailGrid::selectOnRelease(const Press& press)
{
    if (repositionRunning_)
        return;
    if (pressOutsideItems_ || itemCount_ == 0 || !list_) {
        if (press.button == Qt::RightButton && !press.fromKeyboard)
            emit mouseUp(press.button, press.shift, press.position);
        return;
    }
    // The release acts on the list's current item, not on the cell under the pointer, so letting
    // go over another cell still settles the item that was pressed.
    const int current = GetCurrentIndex();
    const bool ctrl = ctrlHeld(press.shift);
    const bool shift = shiftHeld(press.shift);
    if (layoutSettled_) {
        SelectIndex(current, true);
    } else if (multipleSelect_ && (ctrl || shift)) {
        // Ctrl toggles in two steps: the press adds an unselected item, and the release removes
        // one that was selected before the press. Without pressedWasSelected_ the release would
        // undo what the press had just added.
        if (ctrl) {
            multiSelectActive_ = true;
            if (press.fromKeyboard)
                SelectIndex(current, true);
            else if (pressedWasSelected_)
                DeselectIndex(current);
        }
        // Shift alone replaces an earlier multi-selection with the new range, while Ctrl and Shift
        // together add the range to it.
        if (shift) {
            if (multiSelectActive_ && !ctrl)
                ClearSelection();
            multiSelectActive_ = true;
            SelectRange(anchorIndex_, current);
        }
    } else {
        // A plain click inside a multi-selection collapses it to the item.
        if (pressedWasSelected_) {
            // A right click inside a multi-selection leaves all of it selected.
            if (press.button != Qt::RightButton)
                ClearSelection();
            // The clearing above also dropped the current item, so it is selected again.
            SelectIndex(current, true);
        }
        multiSelectActive_ = false;
    }
    if (current >= 0)
        ScrollRowIntoView(rowOf(current));
    if (!press.fromKeyboard)
        emit mouseUp(press.button, press.shift, press.position);
}

// ---- Navigation keys --------------------------------------------------------------

void ThumbnailGrid::HandleNavigationKey(int key, Qt::KeyboardModifiers shift)
{
    if (!list_ || itemCount_ == 0)
        return;
    const thumbgrid::NavigationView view{columns_, rows_, visibleColumnCount(), visibleRowCount(), itemCount_};
    const std::optional<int> target = thumbgrid::navigationTarget(key, GetCurrentIndex(), view);
    if (!target)
        return;
    // The key becomes a press on the target's cell, so it follows the same anchor, Shift and
    // clearing rules as the mouse.
    selectOnPress({Qt::LeftButton, shift, QPoint(-1, *target), true}, CellOfIndex(*target));
}

void ThumbnailGrid::FinishNavigationKey(int key, Qt::KeyboardModifiers shift)
{
    if (!thumbgrid::isNavigationKey(key))
        return;
    // Ctrl is dropped, so a navigation made with it finishes like a plain one. The release reads
    // no item from the position, hence -1 for both coordinates.
    selectOnRelease({Qt::LeftButton, shift & Qt::ShiftModifier, QPoint(-1, -1), true});
}

// ---- Selection routines -------------------------------------------------------------

void ThumbnailGrid::SelectAll()
{
    if (!list_)
        return;
    {
        const QScopedValueRollback editing(editingList_, true);
        list_->setAllSelected(true);
    }
    // A single item does not count as a multi-selection. When set, the next release with Shift
    // alone clears everything before it selects its range.
    multiSelectActive_ = list_->count() > 1;
    viewport()->update();
}

void ThumbnailGrid::SelectItem(int index)
{
    if (!list_ || !list_->isValidIndex(index))
        return;
    ClearSelection();
    SelectIndex(index, true);
    makeCurrent(index);
    FocusCurrent(true);
}

void ThumbnailGrid::SelectRange(int from, int to)
{
    if (!list_)
        return;
    // With no anchor yet (-1) the range starts at the first item: -1 to 4 selects 0 to 4.
    from = std::max(from, 0);
    if (from == to) {
        SelectIndex(to, true);
        return;
    }
    {
        const QScopedValueRollback editing(editingList_, true);
        list_->setRangeSelected(from, to, true);
    }
    // The distance is compared, not the number of cells: 0 to 8 is nine cells at distance 8 and
    // goes cell by cell, while 0 to 9 repaints the whole viewport.
    const bool cellByCell = std::abs(from - to) < CellByCellRangeLimit;
    if (cellByCell) {
        // The range may run backwards. From 7 to 5 the step is -1 and the loop visits 7, 6 and 5,
        // stopping at 4.
        const int step = from < to ? 1 : -1;
        for (int index = from; index != to + step; index += step)
            repaintItem(index);
    }
    if (list_->isValidIndex(to))
        makeCurrent(to);
    if (!cellByCell)
        viewport()->update();
}

void ThumbnailGrid::ClearSelection()
{
    if (!list_)
        return;
    // Fetched before the list is cleared, since afterwards nothing would tell which cell needs
    // repainting.
    const QList<int> selected = list_->selectedIndexes();
    {
        const QScopedValueRollback editing(editingList_, true);
        list_->setAllSelected(false);
    }
    if (selected.size() == 1)
        repaintItem(selected.first());
    else if (selected.size() > 1)
        viewport()->update();
}

void ThumbnailGrid::SelectIndex(int index, bool repaint)
{
    // An item that is already selected returns here without a repaint, so callers may select it
    // again freely.
    if (!list_ || !list_->isValidIndex(index) || list_->isSelected(index))
        return;
    {
        const QScopedValueRollback editing(editingList_, true);
        list_->setSelected(index, true);
    }
    if (repaint)
        repaintItem(index);
}

void ThumbnailGrid::DeselectIndex(int index)
{
    if (!list_)
        return;
    {
        const QScopedValueRollback editing(editingList_, true);
        list_->setSelected(index, false);
    }
    repaintItem(index);
}

void ThumbnailGrid::makeCurrent(int index)
{
    // The old index is kept because both cells change their look: one loses the current-item
    // highlight, the other gains it.
    const int previous = GetCurrentIndex();
    if (!list_ || previous == index)
        return;
    {
        const QScopedValueRollback editing(editingList_, true);
        list_->setCurrentIndex(index);
    }
    repaintItem(previous);
    repaintItem(index);
}

void ThumbnailGrid::FocusCurrent(bool repaint)
{
    const int current = GetCurrentIndex();
    if (!list_ || !list_->isValidIndex(current))
        return;
    // A later Shift range starts from the item focused here, as it would after a plain click on
    // it.
    anchorIndex_ = current;
    const int row = rowOf(current);
    if (!isRowVisible(row))
        ScrollRowIntoView(row);
    if (repaint)
        repaintItem(current);
}

} // namespace quiv
