// TPGImage: the mouse on the picture, the selection with its grips, auto-scroll, the marching frame, cursors.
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

inline constexpr int TimerIntervalMs = 50;

QRect toQRect(const TRectL& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The one-pixel outline of r filled with brush.
void outlineRect(QPainter& painter, const TRectL& r, const QBrush& brush)
{
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return;
    painter.fillRect(QRect(r.left, r.top, width, 1), brush);
    painter.fillRect(QRect(r.left, r.bottom - 1, width, 1), brush);
    painter.fillRect(QRect(r.left, r.top, 1, height), brush);
    painter.fillRect(QRect(r.right - 1, r.top, 1, height), brush);
}

} // namespace

TPicBox::TPicBox(TPGImage& owner) : QWidget(owner.viewport()), owner_(owner)
{
    setMouseTracking(true);
}

void TPicBox::mousePressEvent(QMouseEvent* event)
{
    owner_.picBoxMouseDown(*event);
    if (onMouseDown_)
        onMouseDown_(*this, *event);
}

void TPicBox::mouseMoveEvent(QMouseEvent* event)
{
    owner_.picBoxMouseMove(*event);
    if (onMouseMove_)
        onMouseMove_(*this, *event);
}

void TPicBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp_)
        onMouseUp_(*this, *event);
    owner_.picBoxMouseUp(*event);
}

void TPicBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void TPicBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    owner_.paintSelectionFrame(painter);
    if (onPaint_)
        onPaint_(*this, painter);
}

TBoxMapping TPGImage::boxMapping() const
{
    return {imageWidth_, imageHeight_, picBox_->width(), picBox_->height()};
}

TPressContext TPGImage::pressContext() const
{
    return {actionMode_, selection_, PictureCanScroll(), boxMapping().selectionInBox(selectionRect_)};
}

TPointL TPGImage::imagePoint(const QPoint& boxPoint) const
{
    return boxMapping().boxToImage({boxPoint.x(), boxPoint.y()});
}

void TPGImage::picBoxMouseDown(QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    const QPoint p = event.position().toPoint();
    const TPointL q = imagePoint(p);
    const TMouseState state = pressState(pressContext(), {p.x(), p.y()});
    if (state == TMouseState::None)
        return;
    mouseState_ = state;
    dragStart_ = p;
    if (state == TMouseState::MovingPicture) {
        if (!QGuiApplication::overrideCursor())
            updatePicBoxCursor(p);
        return;
    }
    if (state == TMouseState::Creating) {
        SetSelection(true);
        anchor_ = q;
        const TSelectionRect r = createdSelection(anchor_, q);
        SetSelectionRect(r.left, r.top, r.width, r.height);
    } else {
        grab_ = grabOffsets(state, q, selectionRect_);
    }
    startAutoScroll();
}

void TPGImage::picBoxMouseMove(QMouseEvent& event)
{
    const QPoint p = event.position().toPoint();
    const TPointL q = imagePoint(p);
    switch (mouseState_) {
    case TMouseState::None:
        updatePicBoxCursor(p);
        return;
    case TMouseState::MovingPicture: {
        QScrollBar* horizontal = horizontalScrollBar();
        QScrollBar* vertical = verticalScrollBar();
        const int oldHorizontal = horizontal->value();
        const int oldVertical = vertical->value();
        horizontal->setValue(oldHorizontal + dragStart_.x() - p.x());
        vertical->setValue(oldVertical + dragStart_.y() - p.y());
        dragStart_ = QPoint(p.x() + horizontal->value() - oldHorizontal, p.y() + vertical->value() - oldVertical);
        viewport()->update();
        return;
    }
    case TMouseState::Creating: {
        const TSelectionRect r = createdSelection(anchor_, q);
        SetSelectionRect(r.left, r.top, r.width, r.height);
        return;
    }
    case TMouseState::MovingSelection: {
        const TSelectionRect r = movedSelection(selectionRect_, q, grab_, imageWidth_, imageHeight_);
        SetSelectionRect(r.left, r.top, r.width, r.height);
        return;
    }
    default: {
        const TSelectionRect r = resizedSelection(mouseState_, selectionRect_, q, grab_);
        SetSelectionRect(r.left, r.top, r.width, r.height);
        return;
    }
    }
}

void TPGImage::picBoxMouseUp(QMouseEvent& event)
{
    const TMouseState was = mouseState_;
    mouseState_ = TMouseState::None;
    stopAutoScroll();
    if (isSelectionDrag(was)) {
        SetSelection(true);
        if (onSelectionMade_)
            onSelectionMade_(this);
    }
    updatePicBoxCursor(event.position().toPoint());
}

void TPGImage::SetSelection(bool value)
{
    if (selection_ == value)
        return;
    selection_ = value;
    if (selection_ && !marchingTimer_) {
        marchingTimer_ = new QTimer(this);
        marchingTimer_->setInterval(TimerIntervalMs);
        connect(marchingTimer_, &QTimer::timeout, this, &TPGImage::MarchingTick);
        marchingTimer_->start();
    } else if (!selection_) {
        delete marchingTimer_;
        marchingTimer_ = nullptr;
    }
    picBox_->update();
    if (onSelectionChange_)
        onSelectionChange_(this);
}

void TPGImage::updateFrameBand(const TSelectionRect& rect)
{
    if (!selection_)
        return;
    const int e = actionMode_ == amMoveResizeCreateSelection ? 8 : 1;
    for (const TRectL& band : frameBand(boxMapping().selectionInBox(rect), e))
        picBox_->update(toQRect(band));
}

void TPGImage::SetSelectionRect(int left, int top, int width, int height)
{
    const TSelectionRect wanted{left, top, width, height};
    if (wanted == selectionRect_)
        return;
    updateFrameBand(selectionRect_);
    selectionRect_ = wanted;
    updateFrameBand(selectionRect_);
    if (onSelectionChange_)
        onSelectionChange_(this);
}

void TPGImage::SetSelectionLeft(int value)
{
    SetSelectionRect(value, selectionRect_.top, selectionRect_.width, selectionRect_.height);
}

void TPGImage::SetSelectionTop(int value)
{
    SetSelectionRect(selectionRect_.left, value, selectionRect_.width, selectionRect_.height);
}

void TPGImage::SetSelectionWidth(int value)
{
    SetSelectionRect(selectionRect_.left, selectionRect_.top, value, selectionRect_.height);
}

void TPGImage::SetSelectionHeight(int value)
{
    SetSelectionRect(selectionRect_.left, selectionRect_.top, selectionRect_.width, value);
}

void TPGImage::SetSelectionColor1(const QColor& color)
{
    if (color == selectionColors_[0])
        return;
    selectionColors_[0] = color;
    frameBrushes_.reset();
}

void TPGImage::SetSelectionColor2(const QColor& color)
{
    if (color == selectionColors_[1])
        return;
    selectionColors_[1] = color;
    frameBrushes_.reset();
}

const std::array<QBrush, FramePhases>& TPGImage::frameBrushes()
{
    if (!frameBrushes_) {
        frameBrushes_ = std::make_unique<std::array<QBrush, FramePhases>>();
        for (int i = 0; i < FramePhases; ++i) {
            QImage pattern(8, 8, QImage::Format_RGB32);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    pattern.setPixelColor(x, y, selectionColors_[stripeIsFirstColor(x, y, i) ? 0 : 1]);
            (*frameBrushes_)[static_cast<std::size_t>(i)] = QBrush(pattern);
        }
    }
    return *frameBrushes_;
}

void TPGImage::paintSelectionFrame(QPainter& painter)
{
    if (!selection_)
        return;
    const TRectL s = boxMapping().selectionInBox(selectionRect_);
    const QBrush& brush = frameBrushes()[static_cast<std::size_t>(frameBrushIndex(framePhase_, s))];
    outlineRect(painter, {s.left - 1, s.top - 1, s.right + 1, s.bottom + 1}, brush);
    if (actionMode_ != amMoveResizeCreateSelection)
        return;
    for (TMouseState grip : GripsInTestOrder)
        outlineRect(painter, gripRect(grip, s), brush);
}

void TPGImage::MarchingTick()
{
    framePhase_ = nextFramePhase(framePhase_);
    updateFrameBand(selectionRect_);
}

void TPGImage::startAutoScroll()
{
    if (autoScrollTimer_)
        return;
    autoScrollTimer_ = new QTimer(this);
    autoScrollTimer_->setInterval(TimerIntervalMs);
    connect(autoScrollTimer_, &QTimer::timeout, this, &TPGImage::AutoScrollTick);
    autoScrollTimer_->start();
}

void TPGImage::stopAutoScroll()
{
    delete autoScrollTimer_;
    autoScrollTimer_ = nullptr;
}

void TPGImage::AutoScrollTick()
{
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
    QMouseEvent move(QEvent::MouseMove, boxPoint, picBox_->mapToGlobal(boxPoint), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    picBoxMouseMove(move);
}

QCursor TPGImage::cursorFor(TViewCursor cursor) const
{
    switch (cursor) {
    case TViewCursor::Candidate:
        return picBoxCursor_;
    case TViewCursor::OpenHand:
        return openHandCursor();
    case TViewCursor::GrabbingHand:
        return grabbingHandCursor();
    case TViewCursor::CrossHair:
        return crossHairCursor();
    case TViewCursor::Move:
        return moveCursor();
    case TViewCursor::SizeNorthSouth:
        return Qt::SizeVerCursor;
    case TViewCursor::SizeWestEast:
        return Qt::SizeHorCursor;
    case TViewCursor::SizeNorthWestSouthEast:
        return Qt::SizeFDiagCursor;
    case TViewCursor::SizeNorthEastSouthWest:
        return Qt::SizeBDiagCursor;
    }
    return picBoxCursor_;
}

void TPGImage::SetViewCursor(const QCursor& cursor)
{
    viewCursor_ = cursor;
    viewport()->setCursor(cursor);
}

void TPGImage::updateViewCursor()
{
    if (QGuiApplication::overrideCursor() || !onSetCursor_)
        return;
    QCursor cursor = viewCursor_;
    onSetCursor_(this, cursor);
    viewport()->setCursor(cursor);
}

bool TPGImage::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        updateViewCursor();
    return QAbstractScrollArea::viewportEvent(event);
}

void TPGImage::updatePicBoxCursor(const QPoint& boxPoint)
{
    if (QGuiApplication::overrideCursor())
        return;
    const bool movingPicture = mouseState_ == TMouseState::MovingPicture;
    QCursor cursor = cursorFor(pictureCursor(pressContext(), movingPicture, {boxPoint.x(), boxPoint.y()}));
    if (picBoxOnSetCursor_)
        picBoxOnSetCursor_(picBox_, cursor);
    picBox_->setCursor(cursor);
}

} // namespace quiv
