/*
 * Shows a borrowed grid widget in a maximized, frameless dialog. The constructor notes the grid's
 * parent and layout position, takes the grid over and filters its events; the destructor undoes
 * this. In between, navigation keys go to the supplied handlers, while Escape, Enter and Space act
 * when they are released.
 */
#include "browser/thumbnails/FullScreenThumbnailView.h"

#include "browser/thumbnails/ThumbGridGeometry.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace quiv {

FullScreenThumbnailView::FullScreenThumbnailView(QWidget* grid, Handlers handlers, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), grid_(grid), handlers_(std::move(handlers))
{
    setObjectName(QStringLiteral("dlgThumbView"));
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!grid_)
        return;
    // Must be read before addWidget below, which gives the grid a new parent.
    formerParent_ = grid_->parentWidget();
    if (formerParent_ && formerParent_->layout())
        formerIndex_ = formerParent_->layout()->indexOf(grid_);
    layout->addWidget(grid_);
    grid_->show();
    grid_->installEventFilter(this);
}

FullScreenThumbnailView::~FullScreenThumbnailView()
{
    returnGrid();
}

// Has to run before the base destructor, which deletes child widgets and would take the grid with
// it. The pointer is null if the grid was destroyed meanwhile, and it is cleared at the end so
// that a second call does nothing.
void FullScreenThumbnailView::returnGrid()
{
    if (!grid_)
        return;
    grid_->removeEventFilter(this);
    layout()->removeWidget(grid_);
    grid_->setParent(formerParent_);
    if (formerParent_) {
        // Only a box layout can take the grid back at its old index; another layout gets it
        // through addWidget, and with no layout only the parent is restored.
        if (auto* box = qobject_cast<QBoxLayout*>(formerParent_->layout()); box && formerIndex_ >= 0)
            box->insertWidget(formerIndex_, grid_);
        else if (formerParent_->layout())
            formerParent_->layout()->addWidget(grid_);
    }
    // Changing the parent hides a widget, so it must be shown again.
    grid_->show();
    grid_ = nullptr;
}

void FullScreenThumbnailView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The key filter sits on the grid, so the grid needs the focus for the keys to arrive there.
    if (grid_)
        grid_->setFocus();
}

// The view sees every key before the grid does, as the form's key preview.
bool FullScreenThumbnailView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress)
        return forwardNavigationKey(static_cast<QKeyEvent*>(event));
    if (watched == grid_ && event->type() == QEvent::KeyRelease)
        return handleKeyRelease(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

bool FullScreenThumbnailView::forwardNavigationKey(QKeyEvent* event)
{
    // Returning false leaves the key to the grid's own handling.
    if (!thumbgrid::isNavigationKey(event->key()) || !handlers_.keyDown)
        return false;
    handlers_.keyDown(event);
    return true;
}

bool FullScreenThumbnailView::handleKeyRelease(QKeyEvent* event)
{
    // A held key sends repeated releases; skipping them makes Space or Escape act once, when the
    // key is really let go.
    if (event->isAutoRepeat())
        return false;
    const int key = event->key();
    if (thumbgrid::isNavigationKey(key)) {
        if (handlers_.keyUp)
            handlers_.keyUp(event);
        return true;
    }
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        accept();
        return true;
    }
    if (key == Qt::Key_Space) {
        if (handlers_.showCurrent)
            handlers_.showCurrent();
        return true;
    }
    return false;
}

} // namespace quiv
