#pragma once

#include "browser/thumbnails/ThumbGridGeometry.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

namespace quiv {

class BrowseList;

// One cell as the cell painter receives it. Rectangles are in the grid's
// viewport coordinates and follow Qt's QRect (right() = left() + width() - 1).
struct ThumbCell {
    int index = -1;        // the item's index in the attached list
    QString path;          // the item: a full file path
    QRect rect;            // the whole cell
    QRect inner;           // the cell shrunk by TypePadding() on every side
    bool current = false;  // the list's current item, and HighlightCurrentCell() is on
    bool selected = false; // the item is selected in the list
};

// What GetItemInfo found out about an item; a text that was not asked for or
// could not be found is empty.
struct ThumbItemInfo {
    QString name;       // the item text: the full path
    QString dimensions; // the owner's dimension text, e.g. "640 x 480"
    QString size;       // FileSizeToText of the file size
    QString date;       // DateTimeToText of the creation or last-write date
};

// The thumbnail grid: shows the items of an attached BrowseList as rows of
// cells in one of four layouts, with the list's current item and selection,
// and changes them on mouse presses and navigation keys.
//
// The grid draws no thumbnails itself: every cell is painted through the cell
// painter hook, which must not wait for anything (it draws what it has and
// asks for the rest to be made elsewhere; repaintItem() shows a result that
// arrived later). firstVisibleIndex()/lastVisibleIndex() and
// visibleRangeChanged() tell thumbnail makers which cells to make first.
//
// The owner wraps every change of the attached list in BeginDrawingBlock() ...
// UpdateLayout() ... EndDrawingBlock(); after construction one drawing block is
// open, so nothing is painted until the owner ends it. Changes of the list's
// selection or current item made elsewhere repaint the grid by themselves.
// GUI thread only: a thumbnail made on a worker reaches repaintItem() through
// the event loop.
class ThumbnailGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    using CellPainter = std::function<void(QPainter& painter, const ThumbCell& cell)>;
    // The dimension text of an image file, for icon-and-information cells.
    using DimensionsQuery = std::function<QString(const QString& file)>;

    explicit ThumbnailGrid(QWidget* parent = nullptr);
    ~ThumbnailGrid() override;

    // ---- The attached list and the hooks -----------------------------------
    // The list belongs to the owner; the grid forgets it when it is destroyed.
    BrowseList* AttachedListbox() const { return list_; }
    void SetAttachedListbox(BrowseList* list);
    // Without a painter the grid draws each item's file name.
    void SetCellPainter(CellPainter painter);
    void SetOnGetDimensions(DimensionsQuery query);

    // ---- Cell layout --------------------------------------------------------
    ThumbnailDisplayType ThumbDisplayType() const { return metrics_.type; }
    void SetThumbDisplayType(ThumbnailDisplayType type);
    // Thumbnail box; values outside 1..9999 are ignored. A width change that
    // changes the column width relayouts; a height change never does.
    int ThumbnailWidth() const { return metrics_.thumbnailWidth; }
    void SetThumbnailWidth(int width);
    int ThumbnailHeight() const { return metrics_.thumbnailHeight; }
    void SetThumbnailHeight(int height);
    // Column widths of the file-name and icon-and-information layouts;
    // negative values are ignored.
    int FilenameColumnWidth() const { return metrics_.filenameColumnWidth; }
    void SetFilenameColumnWidth(int width);
    int IconInfoColumnWidth() const { return metrics_.iconInfoColumnWidth; }
    void SetIconInfoColumnWidth(int width);
    // Padding of large-thumbnail cells; negative values are ignored.
    int CellPadding() const { return metrics_.cellPadding; }
    void SetCellPadding(int padding);
    // Factor applied to the column width, the row height and the thumbnail
    // box; 1 to 255, anything else (0 above all) is refused.
    int Zoom() const { return metrics_.zoom; }
    void SetZoom(int zoom);
    // File-name cells show the file's icon.
    bool ShowIcons() const { return metrics_.showIcons; }
    void SetShowIcons(bool show);

    int TypePadding() const;
    int IconInfoTextWidth() const { return thumbgrid::iconInfoTextWidth(metrics_); }
    int FilenameIconArea() const { return thumbgrid::filenameIconArea(metrics_); }
    int FilenameTextWidth() const { return thumbgrid::filenameTextWidth(metrics_); }
    // The height of a line of the grid's font, which the row heights use.
    int textHeight() const { return metrics_.textHeight; }

    // ---- How cells look (read by the cell painter) --------------------------
    bool HighlightCurrentCell() const { return highlightCurrentCell_; }
    void SetHighlightCurrentCell(bool on);
    // Large and small thumbnails drawn as raised buttons.
    bool ThumbButtons() const { return thumbButtons_; }
    void SetThumbButtons(bool on);
    bool HideFileExtensions() const { return hideFileExtensions_; }
    void SetHideFileExtensions(bool on);
    // The date line shows the last-write date instead of the creation date.
    bool ShowModifiedDate() const { return showModifiedDate_; }
    void SetShowModifiedDate(bool on);
    // Kept for the owner, which stores its thumbnail-quality setting here.
    bool ThumbQualityHigh() const { return thumbQualityHigh_; }
    void SetThumbQualityHigh(bool on) { thumbQualityHigh_ = on; }

    // ---- Behaviour ----------------------------------------------------------
    // Ctrl and Shift selections are allowed.
    bool MultipleSelect() const { return multipleSelect_; }
    void SetMultipleSelect(bool on) { multipleSelect_ = on; }
    // On: the grid leaves the navigation keys to its owner (they travel on to
    // the parent widgets), which calls HandleNavigationKey and
    // FinishNavigationKey itself.
    bool DisableComponentKeyEventHandling() const { return disableComponentKeys_; }
    void SetDisableComponentKeyEventHandling(bool on) { disableComponentKeys_ = on; }
    // Dragging the scroll bar's slider moves the view while dragging, not
    // only at the release.
    bool ThumbTracking() const;
    void SetThumbTracking(bool on);

    // ---- Layout and scrolling -----------------------------------------------
    // Recounts the columns from the width and the rows from the attached list
    // and the height; nothing without an attached list.
    void UpdateLayout(bool repaint, bool bringCurrentIntoView);
    // The list's item count at the last layout.
    int ItemCount() const { return itemCount_; }
    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; }
    int defaultColumnWidth() const { return columnWidth_; }
    int defaultRowHeight() const { return rowHeight_; }
    int topRow() const;
    // A change of the top row that is not a scroll (by the scroll bar or
    // ScrollToRow) is pulled back to show the current item.
    void setTopRow(int row);
    // Rows wholly inside the view (at least 1) and columns inside it.
    int visibleRowCount() const;
    int visibleColumnCount() const;
    bool isRowVisible(int row) const;
    // Scrolls so that the row is the top row; the view then stays there.
    void ScrollToRow(int row);
    void MakeRowVisible(int row);
    // Brings the current item into view unless the user scrolled.
    void Reposition();
    void FlashScrollbars();

    int IndexOfCell(thumbgrid::Cell cell) const { return thumbgrid::indexOfCell(cell, columns_); }
    thumbgrid::Cell CellOfIndex(int index) const { return thumbgrid::cellOfIndex(index, columns_); }
    // The item index of the cell under a viewport point, padding included; -1
    // outside the cells. May be ItemCount() or more for an empty cell.
    int ItemAtPoint(int x, int y) const;
    // The cell of an item in viewport coordinates (also when scrolled out).
    QRect cellRect(int index) const;
    // The items of the cells that show at least partly; both -1 when none.
    int firstVisibleIndex() const;
    int lastVisibleIndex() const;
    // Repaints one item's cell when it shows (a thumbnail arrived).
    void repaintItem(int index);

    // ---- Selection and navigation -----------------------------------------
    // The list's current item, -1 when there is none.
    int GetCurrentIndex() const;
    void SelectAll();
    // Selects the item alone, makes it current and scrolls to it.
    void SelectItem(int index);
    // Key down and key up of Page Up, Page Down, End, Home and the four
    // arrows (Qt::Key values): the down moves the current item and selects
    // it, the up settles a Shift range or collapses a multi-selection. Other
    // keys do nothing.
    void HandleNavigationKey(int key, Qt::KeyboardModifiers shift);
    void FinishNavigationKey(int key, Qt::KeyboardModifiers shift);

    // ---- Drawing block ------------------------------------------------------
    // No cell is painted while the count is above 0.
    int BlockDrawing() const { return blockDrawing_; }
    void BeginDrawingBlock();
    // At 0, with repaint, repaints unless onlyIfMissed is set and no paint was
    // held back or asked for by a layout meanwhile.
    void EndDrawingBlock(bool repaint, bool onlyIfMissed);

    // The item text and, on request, its dimension, date and size texts.
    ThumbItemInfo GetItemInfo(int index, bool wantDimensions, bool wantDate, bool wantSize) const;

signals:
    // A press that hit no item: outside the cells, in a cell's padding, or in
    // an empty cell. A press made by a navigation key gives x = -1 and y = the
    // target item.
    void nonCellMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);
    // Real presses and releases on items, after the grid has handled them;
    // mouseUp also reports a right-button release outside the items.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint position);
    void doubleClicked(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);
    // Around the painting of each cell.
    void processing();
    void processingEnd();
    void visibleRangeChanged(int first, int last);
    // The thumbnail box width or height changed: thumbnails made so far have
    // the wrong size.
    void thumbnailBoxChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // A press or release: by the mouse at a viewport point, or by the
    // keyboard road (position x = -1, y = the target item).
    struct Press {
        Qt::MouseButton button = Qt::LeftButton;
        Qt::KeyboardModifiers shift;
        QPoint position;
        bool fromKeyboard = false;
    };

    // Geometry and layout (ThumbnailGrid.cpp)
    void recomputeCellSize(int newThumbnailWidth);
    void countColumnsAndRows();
    void setRowCount(int rows);
    void updateScrollRange();
    int wholeRowsInView() const;
    int rowOf(int index) const { return CellOfIndex(index).row; }
    QRect cellRectAt(thumbgrid::Cell cell) const;
    thumbgrid::Cell cellAtPoint(QPoint point) const;
    thumbgrid::Cell CellAtPointInside(QPoint point) const;
    void ScrollRowIntoView(int row);
    void RepositionToCurrent();
    void noteVisibleRange();
    void listChanged();
    void setFlagAndRepaint(bool& flag, bool on);
    void paintCell(QPainter& painter, int index, const QRect& rect);

    // Selection road (ThumbnailGrid_Selection.cpp)
    void selectOnPress(const Press& press, thumbgrid::Cell cell);
    void selectOnRelease(const Press& press);
    void SelectRange(int from, int to);
    void ClearSelection();
    void SelectIndex(int index, bool repaint);
    void DeselectIndex(int index);
    void makeCurrent(int index);
    void FocusCurrent(bool repaint);

    QPointer<BrowseList> list_;
    CellPainter cellPainter_;
    DimensionsQuery dimensionsQuery_;

    thumbgrid::CellMetrics metrics_;
    int columnWidth_ = 0;
    int rowHeight_ = 0;
    int columns_ = 1;
    int rows_ = 0;
    int visibleFirst_ = -1;
    int visibleLast_ = -1;

    bool highlightCurrentCell_ = true;
    bool thumbButtons_ = false;
    bool hideFileExtensions_ = false;
    bool showModifiedDate_ = false;
    bool thumbQualityHigh_ = true;
    bool multipleSelect_ = true;
    bool disableComponentKeys_ = true;

    int blockDrawing_ = 1;
    // Interaction state.
    int itemCount_ = 0;
    int anchorIndex_ = -1;
    bool pressOutsideItems_ = false;
    bool pressedWasSelected_ = false;
    bool multiSelectActive_ = false;
    bool layoutSettled_ = false;
    bool layoutChanging_ = false;
    bool layoutRunning_ = false;
    // Painting and scrolling state.
    bool paintMissed_ = false;
    bool resizePending_ = false;
    bool explicitScroll_ = false;
    bool repositionRunning_ = false;
    bool scrollingIntoView_ = false;
    bool listWasEmpty_ = true;
    // Set while the grid itself changes the list, whose change signals it
    // then leaves to its own precise repaints.
    bool editingList_ = false;
};

} // namespace quiv
