// LinkLabel: a clickable text in the blue underlined style of a web link.
#pragma once

#include <QLabel>

namespace quiv {

// A click opens Link in the desktop's handler when it is set, then emits clicked.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    QString Link() const { return link_; }
    // Also becomes the hint.
    void SetLink(const QString& link);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString link_;
};

} // namespace quiv
