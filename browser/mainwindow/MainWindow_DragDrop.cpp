// The main window's drag-and-drop handlers: presses and moves in the grid and the folder tree, and the drop targets. DragDrop does the work.
#include "browser/mainwindow/MainWindow.h"

#include "browser/commands/DragDrop.h"
#include "browser/thumbnails/ThumbnailGrid.h"

#include <QMouseEvent>
#include <QTreeView>

namespace quiv {
namespace {

// Hands the presses, moves and releases in the folder tree to the window,
// and leaves them to the tree as well.
class TreeMouseWatcher : public QObject {
public:
    // The window becomes the Qt parent, so it owns the watcher, and removeDragDropWatchers can
    // find it among the window's children.
    explicit TreeMouseWatcher(MainWindow& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonRelease)
            window_.dragDrop().mouseReleased();
        // The cast below is valid only for mouse events, so everything but presses and moves
        // leaves here. A release has already been reported above and leaves here too.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove)
            return QObject::eventFilter(watched, event);
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (type == QEvent::MouseButtonPress)
            window_.notePressInTree(mouse.position().toPoint());
        else
            window_.startTreeDragOnMove(mouse.buttons(), mouse.position().toPoint());
        // The base filter returns false, so the event goes on to the tree, which still selects,
        // expands and scrolls as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    MainWindow& window_;
};

// Tells the window when the grid loses the focus.
class FocusLossWatcher : public QObject {
public:
    explicit FocusLossWatcher(MainWindow& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            window_.stopEdgeScrolling();
        return QObject::eventFilter(watched, event);
    }

private:
    MainWindow& window_;
};

} // namespace

void MainWindow::setupDragDrop()
{
    // Created before any signal or filter is hooked up, because the forwarding methods below use
    // dragDrop_ without a null check.
    dragDrop_ = std::make_unique<DragDrop>(*this);
    connect(ThumbGrid_, &ThumbnailGrid::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint position) { notePressInGrid(position); });
    connect(ThumbGrid_, &ThumbnailGrid::mouseMove, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint position) {
                startGridDragOnMove(buttons, position);
            });
    // An item view receives its mouse events on its viewport, so the filter sits there and the
    // noted positions are in viewport coordinates.
    DirBox_->viewport()->installEventFilter(new TreeMouseWatcher(*this));
    ThumbGrid_->installEventFilter(new FocusLossWatcher(*this));
}

// Deleting a filter object also detaches it from the widget it watches, so afterwards no tree
// mouse event or grid focus loss reaches dragDrop_ through the watchers. The mouse signals of the
// grid stay connected.
void MainWindow::removeDragDropWatchers()
{
    // Deleting a child removes it from the window's own child list. The loop therefore walks a
    // copy, which stays unchanged.
    const QObjectList owned = children();
    for (QObject* child : owned)
        if (dynamic_cast<TreeMouseWatcher*>(child) || dynamic_cast<FocusLossWatcher*>(child))
            delete child;
}

void MainWindow::SetDropTargets(bool registerTargets, bool unregisterTargets)
{
    dragDrop_->SetDropTargets(registerTargets, unregisterTargets);
}

void MainWindow::notePressInGrid(QPoint position)
{
    dragDrop_->notePressInGrid(position);
}

void MainWindow::startGridDragOnMove(Qt::MouseButtons buttons, QPoint position)
{
    dragDrop_->startGridDragOnMove(buttons, position);
}

void MainWindow::notePressInTree(QPoint position)
{
    dragDrop_->notePressInTree(position);
}

void MainWindow::startTreeDragOnMove(Qt::MouseButtons buttons, QPoint position)
{
    dragDrop_->startTreeDragOnMove(buttons, position);
}

void MainWindow::stopEdgeScrolling()
{
    dragDrop_->stopEdgeScrolling();
}

void MainWindow::scrollGridStep()
{
    dragDrop_->scrollGridStep();
}

} // namespace quiv
