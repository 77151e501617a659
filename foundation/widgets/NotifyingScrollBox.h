#pragma once

#include <QScrollArea>

namespace quiv {

// A scroll box that reports every move of its scroll bars before the box
// scrolls: arrow and page clicks, dragging the thumb, the wheel and the keys.
class NotifyingScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit NotifyingScrollBox(QWidget* parent = nullptr);

signals:
    // Emitted while the scroll bar still holds its old value.
    void scrollBarAboutToMove(NotifyingScrollBox* sender);
};

} // namespace quiv
