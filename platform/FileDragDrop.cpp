// Dragging files out of a window and receiving dropped files: the file drag source and drop target.
#include "platform/FileDragDrop.h"

#include "platform/SystemPath.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace quiv {
namespace {

// Holds the one runner that FileDragSource::execute and ScopedDragRunner share. It starts as an
// empty function, which execute takes as the sign to run a real drag through QDrag.
FileDragSource::Runner& installedRunner()
{
    static FileDragSource::Runner runner;
    return runner;
}

bool isDragEvent(QEvent::Type type)
{
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::DragLeave
           || type == QEvent::Drop;
}

} // namespace

// A single URL that is not a local file empties the whole result, so a mixed drag is refused
// outright instead of being taken in part.
QStringList droppedLocalFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        paths << pathOfFileUrl(url);
    }
    return paths;
}

QMimeData* fileDragData(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << fileUrl(path);
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

Qt::DropAction FileDragSource::execute(QWidget* source)
{
    if (installedRunner())
        return installedRunner()(files_, types_);
    // The drag takes ownership of the mime data. exec() returns once the drag has ended, and copy
    // is the default action it suggests among types_.
    auto* drag = new QDrag(source);
    drag->setMimeData(fileDragData(files_));
    return drag->exec(types_, Qt::CopyAction);
}

// The installed runner is moved into previous_ before the body installs the new one. Guards must
// therefore end in the reverse order of their creation, or an outer runner comes back too early.
ScopedDragRunner::ScopedDragRunner(FileDragSource::Runner runner) : previous_(std::move(installedRunner()))
{
    installedRunner() = std::move(runner);
}

ScopedDragRunner::~ScopedDragRunner()
{
    installedRunner() = std::move(previous_);
}

FileDropTarget::~FileDropTarget()
{
    unregister();
}

// Serves one widget at a time: an earlier registration is undone first. The widget must not be
// null.
void FileDropTarget::registerOn(QWidget* widget)
{
    unregister();
    widget_ = widget;
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

void FileDropTarget::unregister()
{
    // widget_ is a QPointer, so it is also null once the widget has been destroyed, and there is
    // then no filter left to remove.
    if (!widget_)
        return;
    widget_->removeEventFilter(this);
    widget_->setAcceptDrops(false);
    widget_ = nullptr;
}

Qt::DropAction FileDropTarget::effectFor(const QDropEvent& event) const
{
    Qt::DropAction effect = event.proposedAction();
    if (events_.dropEffect)
        events_.dropEffect(event.modifiers(), effect);
    // With copy and move accepted, a source that offers link and copy and proposes link leaves
    // only copy allowed, so copy is returned. Had it offered link alone, the result would be
    // IgnoreAction.
    const Qt::DropActions allowed = event.possibleActions() & types_;
    if (allowed.testFlag(effect))
        return effect;
    return allowed.testFlag(Qt::CopyAction) ? Qt::CopyAction : Qt::IgnoreAction;
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget_ || !isDragEvent(event->type()))
        return QObject::eventFilter(watched, event);
    // A leave event carries no data and is not a QDropEvent, so it has to be dealt with before the
    // cast below.
    if (event->type() == QEvent::DragLeave) {
        if (events_.leave)
            events_.leave();
        return true;
    }
    auto& drag = static_cast<QDropEvent&>(*event);
    const QStringList files = droppedLocalFiles(drag.mimeData());
    // The effect hook may look at what entered.
    if (event->type() == QEvent::DragEnter && readOnEnter_ && !files.isEmpty()) {
        files_ = files;
        if (events_.enter)
            events_.enter(files_);
    }
    // Worked out anew for each enter, move and drop, so a modifier key pressed during the drag can
    // change the effect through the hook.
    const Qt::DropAction effect = files.isEmpty() ? Qt::IgnoreAction : effectFor(drag);
    if (effect == Qt::IgnoreAction) {
        drag.ignore();
        return true;
    }
    const QPoint point = drag.position().toPoint();
    switch (event->type()) {
    case QEvent::DragEnter: break;
    case QEvent::DragMove:
        if (events_.dragOver)
            events_.dragOver(point);
        break;
    // Only a drop gets here. files_ is set before the hook runs, so the hook can read files() even
    // when reading on enter is off.
    default: {
        files_ = files;
        drag.setDropAction(events_.drop ? events_.drop(effect, point) : Qt::IgnoreAction);
        drag.accept();
        return true;
    }
    }
    drag.setDropAction(effect);
    drag.accept();
    return true;
}

} // namespace quiv
