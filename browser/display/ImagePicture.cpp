/*
 * Shows one owned picture stretched over the widget and passes the mouse on as signals. Setting or
 * clearing the picture just schedules a repaint, and the paint event draws whatever is held by
 * then. A held picture that reports itself empty counts as no picture, for its size as well as for
 * painting.
 */
#include "browser/display/ImagePicture.h"

#include "imaging/PixelGraphic.h"

#include <QMouseEvent>
#include <QPainter>

namespace quiv {

TImagePicture::TImagePicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image"));
    // Without tracking, Qt sends move events only while a button is held, and mouseMoved would
    // miss plain hovering.
    setMouseTracking(true);
}

// Defined here because deleting the picture needs the complete TPixelGraphic, which the header
// only declares.
TImagePicture::~TImagePicture() = default;

bool TImagePicture::isEmpty() const
{
    return !picture_ || picture_->GetEmpty();
}

QSize TImagePicture::pictureSize() const
{
    return isEmpty() ? QSize() : QSize(picture_->GetWidth(), picture_->GetHeight());
}

void TImagePicture::setPicture(std::unique_ptr<TPixelGraphic> picture)
{
    picture_ = std::move(picture);
    update();
}

void TImagePicture::clear()
{
    picture_.reset();
    update();
}

void TImagePicture::paintEvent(QPaintEvent* event)
{
    if (isEmpty())
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    picture_->Draw(painter, rect());
}

void TImagePicture::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void TImagePicture::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->buttons(), event->modifiers(), event->position().toPoint());
}

void TImagePicture::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event->button(), event->modifiers(), event->position().toPoint());
}

void TImagePicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace quiv
