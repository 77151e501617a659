// ImageView: the mouse on the picture, the selection with its grips, auto-scroll, the marching frame, cursors.
#include "imaging/view/ImageView.h"

#include "imaging/view/ViewCursors.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace quiv {

namespace {

// Turns mouse input on the picture into scrolling or selection edits and paints the marching
// selection frame. The picture box forwards its events to the view: a left press picks a DragState
// for mouseState_, moves act on that state and the release clears it. Mouse points are in box
// pixels, selectionRect_ is in image pixels, and boxMapping() converts between them. Two timers
// run alongside: one advances the frame while a selection is on, the other scrolls during a
// selection drag and replays a mouse move.
inline constexpr int TimerIntervalMs = 50;

// PixelRect excludes its right and bottom edges, so plain differences give the size: {10, 20, 30,
// 50} becomes 20 wide and 30 high.
QRect toQRect(const PixelRect& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The one-pixel outline of r filled with brush.
void outlineRect(QPainter& painter, const PixelRect& r, const QBrush& brush)
{
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return;
    painter.fillRect(QRect(r.left, r.top, width, 1), brush);
    // The bottom edge is exclusive, so the last row inside r is bottom - 1; the right column below
    // follows the same rule.
    painter.fillRect(QRect(r.left, r.bottom - 1, width, 1), brush);
    painter.fillRect(QRect(r.left, r.top, 1, height), brush);
    painter.fillRect(QRect(r.right - 1, r.top, 1, height), brush);
}

} // namespace

PictureBox::PictureBox(ImageView& owner) : QWidget(owner.viewport()), owner_(owner)
{
    // Without tracking, Qt sends moves only while a button is held, and the cursor could not
    // change while the mouse merely hovers over a grip.
    setMouseTracking(true);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    // The view goes first, so the handler already finds the drag state and selection this press
    // produced.
    owner_.beginPictureDrag(*event);
    if (onMouseDown_)
        onMouseDown_(*this, *event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    owner_.continuePictureDrag(*event);
    if (onMouseMove_)
        onMouseMove_(*this, *event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Reverse order to the press: the handler runs while the drag is still active, and the view
    // ends it afterwards.
    if (onMouseUp_)
        onMouseUp_(*this, *event);
    owner_.endPictureDrag(*event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a double click as this event instead of a press, so it is
    // passed on to let that press start a drag too.
    mousePressEvent(event);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frame is painted before the handler runs, so whatever the handler draws lies on top of
    // it.
    owner_.paintSelectionFrame(painter);
    if (onPaint_)
        onPaint_(*this, painter);
}

BoxMapping ImageView::boxMapping() const
{
    // Built anew on each call from the current box size, so a resized box needs no cached scale to
    // be refreshed.
    return {imageWidth_, imageHeight_, picBox_->width(), picBox_->height()};
}

PressContext ImageView::pressContext() const
{
    return {actionMode_, selection_, PictureCanScroll(), boxMapping().selectionInBox(selectionRect_)};
}

PixelPoint ImageView::imagePoint(const QPoint& boxPoint) const
{
    return boxMapping().boxToImage({boxPoint.x(), boxPoint.y()});
}

void ImageView::beginPictureDrag(QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    const QPoint p = event.position().toPoint();
    const PixelPoint q = imagePoint(p);
    // pressState() judges the press from mode, selection and position; None leaves the view as it
    // was.
    const DragState state = pressState(pressContext(), {p.x(), p.y()});
    if (state == DragState::None)
        return;
    mouseState_ = state;
    // Kept in box pixels, unlike anchor_ and grab_, which are derived from the image point q.
    dragStart_ = p;
    if (state == DragState::MovingPicture) {
        if (!QGuiApplication::overrideCursor())
            updatePictureBoxCursor(p);
        return;
    }
    if (state == DragState::Creating) {
        // Must precede SetSelectionRect(), because updateFrameBand() does nothing while the
        // selection is off.
        SetSelection(true);
        anchor_ = q;
        const SelectionRect r = createdSelection(anchor_, q);
        SetSelectionRect(r.left, r.top, r.width, r.height);
    } else {
        // Taken once at the press; the later moves combine these offsets with the current mouse
        // point to place the selection.
        grab_ = grabOffsets(state, q, selectionRect_);
    }
    // Reached by selection drags alone, since dragging the picture does its own scrolling.
    startAutoScroll();
}

void ImageView::continuePictureDrag(QMouseEvent& event)
{
    const QPoint p = event.position().toPoint();
    const PixelPoint q = imagePoint(p);
    switch (mouseState_) {
    case DragState::None:
        updatePictureBoxCursor(p);
        return;
    case DragState::MovingPicture: {
        QScrollBar* horizontal = horizontalScrollBar();
        QScrollBar* vertical = verticalScrollBar();
        const int oldHorizontal = horizontal->value();
        const int oldVertical = vertical->value();
        // Dragging left scrolls right: with the start at 100 and the mouse at 90, the value grows
        // by 10.
        horizontal->setValue(oldHorizontal + dragStart_.x() - p.x());
        vertical->setValue(oldVertical + dragStart_.y() - p.y());
        // Scrolling shifts the box under the mouse, so the start point is corrected by the
        // distance really scrolled. If the bar went from 50 to 60 in that example, the start is 90
        // + 10 = 100 again; if its maximum stopped it at 55, the start becomes 95. Without this
        // the next move would count the shift as mouse travel.
        dragStart_ = QPoint(p.x() + horizontal->value() - oldHorizontal, p.y() + vertical->value() - oldVertical);
        viewport()->update();
        return;
    }
    case DragState::Creating: {
        const SelectionRect r = createdSelection(anchor_, q);
        SetSelectionRect(r.left, r.top, r.width, r.height);
        return;
    }
    case DragState::MovingSelection: {
        const SelectionRect r = movedSelection(selectionRect_, q, grab_, imageWidth_, imageHeight_);
        SetSelectionRect(r.left, r.top, r.width, r.height);
        return;
    }
    // The remaining states are the grips; mouseState_ itself tells resizedSelection() which one is
    // held.
    default: {
        const SelectionRect r = resizedSelection(mouseState_, selectionRect_, q, grab_);
        SetSelectionRect(r.left, r.top, r.width, r.height);
        return;
    }
    }
}

void ImageView::endPictureDrag(QMouseEvent& event)
{
    const DragState was = mouseState_;
    // Cleared before the handler and the cursor update, so both see the drag as finished; the old
    // state is kept in was to decide whether a selection was being edited.
    mouseState_ = DragState::None;
    stopAutoScroll();
    if (isSelectionDrag(was)) {
        SetSelection(true);
        if (onSelectionMade_)
            onSelectionMade_(this);
    }
    updatePictureBoxCursor(event.position().toPoint());
}

void ImageView::SetSelection(bool value)
{
    // Besides sparing handlers a needless call, this keeps the pairing intact: marchingTimer_
    // exists exactly while selection_ is true.
    if (selection_ == value)
        return;
    selection_ = value;
    if (selection_ && !marchingTimer_) {
        marchingTimer_ = new QTimer(this);
        marchingTimer_->setInterval(TimerIntervalMs);
        connect(marchingTimer_, &QTimer::timeout, this, &ImageView::MarchingTick);
        marchingTimer_->start();
    } else if (!selection_) {
        delete marchingTimer_;
        marchingTimer_ = nullptr;
    }
    // The whole box is repainted because the complete frame, grips included, appears or vanishes.
    picBox_->update();
    if (onSelectionChange_)
        onSelectionChange_(this);
}

// Invalidates just the strips around the frame, so a marching step does not repaint the picture's
// interior.
void ImageView::updateFrameBand(const SelectionRect& rect)
{
    if (!selection_)
        return;
    // 1 suits the bare frame, which is drawn one pixel outside the selection; 8 applies in the
    // mode that also draws grips.
    const int e = actionMode_ == amMoveResizeCreateSelection ? 8 : 1;
    for (const PixelRect& band : frameBand(boxMapping().selectionInBox(rect), e))
        picBox_->update(toQRect(band));
}

// Every change of the rectangle passes through here, in image pixels; the values are stored as
// given, so any limiting is up to the caller.
void ImageView::SetSelectionRect(int left, int top, int width, int height)
{
    const SelectionRect wanted{left, top, width, height};
    if (wanted == selectionRect_)
        return;
    // The old band has to be invalidated before the rectangle is overwritten, or the former frame
    // would stay on screen.
    updateFrameBand(selectionRect_);
    selectionRect_ = wanted;
    updateFrameBand(selectionRect_);
    if (onSelectionChange_)
        onSelectionChange_(this);
}

void ImageView::SetSelectionLeft(int value)
{
    // The width is kept, so the right edge moves along: left 10 and width 30 with a new left of 20
    // covers 20 to 50.
    SetSelectionRect(value, selectionRect_.top, selectionRect_.width, selectionRect_.height);
}

void ImageView::SetSelectionTop(int value)
{
    SetSelectionRect(selectionRect_.left, value, selectionRect_.width, selectionRect_.height);
}

void ImageView::SetSelectionWidth(int value)
{
    SetSelectionRect(selectionRect_.left, selectionRect_.top, value, selectionRect_.height);
}

void ImageView::SetSelectionHeight(int value)
{
    SetSelectionRect(selectionRect_.left, selectionRect_.top, selectionRect_.width, value);
}

void ImageView::SetSelectionColor1(const QColor& color)
{
    if (color == selectionColors_[0])
        return;
    selectionColors_[0] = color;
    // Drops the brushes so that frameBrushes() rebuilds them on the next paint. No repaint is
    // requested here; with a selection on, the marching timer brings one.
    frameBrushes_.reset();
}

void ImageView::SetSelectionColor2(const QColor& color)
{
    if (color == selectionColors_[1])
        return;
    selectionColors_[1] = color;
    frameBrushes_.reset();
}

const std::array<QBrush, FramePhases>& ImageView::frameBrushes()
{
    // Built on first use and kept until a colour changes, since filling the patterns pixel by
    // pixel on every tick would be wasteful. The returned reference is valid until then.
    if (!frameBrushes_) {
        frameBrushes_ = std::make_unique<std::array<QBrush, FramePhases>>();
        for (int i = 0; i < FramePhases; ++i) {
            // One 8 by 8 tile per phase. Qt repeats a texture brush from the painter's origin, not
            // from the filled rectangle, so stripes run on from one side to the next.
            QImage pattern(8, 8, QImage::Format_RGB32);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    pattern.setPixelColor(x, y, selectionColors_[stripeIsFirstColor(x, y, i) ? 0 : 1]);
            (*frameBrushes_)[static_cast<std::size_t>(i)] = QBrush(pattern);
        }
    }
    return *frameBrushes_;
}

void ImageView::paintSelectionFrame(QPainter& painter)
{
    if (!selection_)
        return;
    const PixelRect s = boxMapping().selectionInBox(selectionRect_);
    const QBrush& brush = frameBrushes()[static_cast<std::size_t>(frameBrushIndex(framePhase_, s))];
    // Grown by one pixel on every side so the line surrounds the selected area instead of covering
    // it: {10, 10, 50, 40} is outlined as {9, 9, 51, 41}.
    outlineRect(painter, {s.left - 1, s.top - 1, s.right + 1, s.bottom + 1}, brush);
    if (actionMode_ != amMoveResizeCreateSelection)
        return;
    for (DragState grip : GripsInTestOrder)
        outlineRect(painter, gripRect(grip, s), brush);
}

void ImageView::MarchingTick()
{
    // This only advances the phase; the drawing happens in the paint event that the band update
    // triggers.
    framePhase_ = nextFramePhase(framePhase_);
    updateFrameBand(selectionRect_);
}

void ImageView::startAutoScroll()
{
    // A press during a running drag keeps the existing timer instead of leaking it and scrolling
    // twice per tick.
    if (autoScrollTimer_)
        return;
    autoScrollTimer_ = new QTimer(this);
    autoScrollTimer_->setInterval(TimerIntervalMs);
    connect(autoScrollTimer_, &QTimer::timeout, this, &ImageView::AutoScrollTick);
    autoScrollTimer_->start();
}

void ImageView::stopAutoScroll()
{
    delete autoScrollTimer_;
    // The null pointer lets startAutoScroll() create a timer again and makes a repeated stop
    // harmless.
    autoScrollTimer_ = nullptr;
}

void ImageView::AutoScrollTick()
{
    // Read from the system because a resting mouse sends no move events, yet scrolling has to go
    // on.
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    const int dx = autoScrollDelta(cursor.x(), clientSize().width(), horizontal->value(), horizontal->maximum());
    const int dy = autoScrollDelta(cursor.y(), clientSize().height(), vertical->value(), vertical->maximum());
    if (dx == 0 && dy == 0)
        return;
    horizontal->setValue(horizontal->value() + dx);
    vertical->setValue(vertical->value() + dy);
    // The drag follows the picture under the resting mouse.
    const QPoint boxPoint = picBox_->mapFromGlobal(QCursor::pos());
    // The box point was mapped after scrolling, when the box had already moved. The event goes
    // straight to continuePictureDrag(), so onMouseMove_ is not called for it.
    QMouseEvent move(QEvent::MouseMove, boxPoint, picBox_->mapToGlobal(boxPoint), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    continuePictureDrag(move);
}

QCursor ImageView::cursorFor(PictureCursorShape cursor) const
{
    switch (cursor) {
    case PictureCursorShape::Candidate:
        return picBoxCursor_;
    case PictureCursorShape::OpenHand:
        return openHandCursor();
    case PictureCursorShape::GrabbingHand:
        return grabbingHandCursor();
    case PictureCursorShape::CrossHair:
        return crossHairCursor();
    case PictureCursorShape::Move:
        return moveCursor();
    case PictureCursorShape::SizeNorthSouth:
        return Qt::SizeVerCursor;
    case PictureCursorShape::SizeWestEast:
        return Qt::SizeHorCursor;
    case PictureCursorShape::SizeNorthWestSouthEast:
        return Qt::SizeFDiagCursor;
    case PictureCursorShape::SizeNorthEastSouthWest:
        return Qt::SizeBDiagCursor;
    }
    return picBoxCursor_;
}

void ImageView::SetViewCursor(const QCursor& cursor)
{
    viewCursor_ = cursor;
    viewport()->setCursor(cursor);
}

void ImageView::updateViewCursor()
{
    if (QGuiApplication::overrideCursor() || !onSetCursor_)
        return;
    // Starts from the stored cursor on every event, so a handler's choice for one position does
    // not carry over to the next.
    QCursor cursor = viewCursor_;
    onSetCursor_(this, cursor);
    viewport()->setCursor(cursor);
}

bool ImageView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        updateViewCursor();
    // The base class must still receive every event, as it dispatches the viewport's painting,
    // resizing and mouse handling.
    return QAbstractScrollArea::viewportEvent(event);
}

void ImageView::updatePictureBoxCursor(const QPoint& boxPoint)
{
    // An application-wide override, such as a wait cursor, takes precedence, so the handler is not
    // asked either.
    if (QGuiApplication::overrideCursor())
        return;
    const bool movingPicture = mouseState_ == DragState::MovingPicture;
    QCursor cursor = cursorFor(pictureCursor(pressContext(), movingPicture, {boxPoint.x(), boxPoint.y()}));
    if (picBoxOnSetCursor_)
        picBoxOnSetCursor_(picBox_, cursor);
    picBox_->setCursor(cursor);
}

} // namespace quiv
