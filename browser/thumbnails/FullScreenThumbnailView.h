#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QKeyEvent;

namespace quiv {

// The full-screen thumbnail view. It has no controls of its own: while it
// exists it borrows the main window's thumbnail grid and gives it back to
// its former place when it is destroyed.
class FullScreenThumbnailView : public QDialog {
    Q_OBJECT
public:
    struct Handlers {
        // The main window's handlers of the navigation keys (Page Up, Page
        // Down, End, Home and the arrows).
        std::function<void(QKeyEvent* event)> keyDown;
        std::function<void(QKeyEvent* event)> keyUp;
        // Space: show the current item in the main window.
        std::function<void()> showCurrent;
    };

    FullScreenThumbnailView(QWidget* grid, Handlers handlers, QWidget* parent = nullptr);
    ~FullScreenThumbnailView() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool forwardNavigationKey(QKeyEvent* event);
    bool handleKeyRelease(QKeyEvent* event);
    void returnGrid();

    QPointer<QWidget> grid_;
    QPointer<QWidget> formerParent_;
    int formerIndex_ = -1;
    Handlers handlers_;
};

} // namespace quiv
