#pragma once

#include <QWidget>

#include <memory>

namespace quiv {

class PixelGraphic;

// The picture control of the image pane: it holds the shown picture and
// draws it stretched over its own size (the fitting decides that size), and
// reports the mouse to the main window.
class ImagePicture : public QWidget {
    Q_OBJECT
public:
    explicit ImagePicture(QWidget* parent = nullptr);
    ~ImagePicture() override;

    const PixelGraphic* picture() const { return picture_.get(); }
    bool isEmpty() const;
    // The picture's own size; empty without a picture.
    QSize pictureSize() const;
    void setPicture(std::unique_ptr<PixelGraphic> picture);
    void clear();

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<PixelGraphic> picture_;
};

} // namespace quiv
