/*
 * Owns at most one picture and paints it over the widget's whole rectangle, whatever the picture's
 * own size. Replacing or clearing the picture only schedules a repaint, and an empty picture is
 * treated like none. Mouse events are passed on as signals with positions in widget coordinates.
 */
#include "browser/display/ImagePicture.h"

#include "imaging/PixelGraphic.h"

#include <QMouseEvent>
#include <QPainter>

namespace quiv {

ImagePicture::ImagePicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image"));
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
}

ImagePicture::~ImagePicture() = default;

bool ImagePicture::isEmpty() const
{
    return !picture_ || picture_->GetEmpty();
}

QSize ImagePicture::pictureSize() const
{
    return isEmpty() ? QSize() : QSize(picture_->GetWidth(), picture_->GetHeight());
}

void ImagePicture::setPicture(std::unique_ptr<PixelGraphic> picture)
{
    // The former picture is destroyed here, so a pointer obtained earlier from picture() is no
    // longer valid.
    picture_ = std::move(picture);
    update();
}

void ImagePicture::clear()
{
    picture_.reset();
    update();
}

void ImagePicture::paintEvent(QPaintEvent* event)
{
    if (isEmpty())
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    picture_->Draw(painter, rect());
}

void ImagePicture::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void ImagePicture::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->buttons(), event->modifiers(), event->position().toPoint());
}

void ImagePicture::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event->button(), event->modifiers(), event->position().toPoint());
}

void ImagePicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace quiv
