// Dragging files out of a window and receiving dropped files: the file drag source and drop target.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <functional>

class QDropEvent;
class QMimeData;
class QWidget;

namespace quiv {

// The local file paths that dragged data carries; empty when it carries
// none, or anything that is not a local file.
QStringList droppedLocalFiles(const QMimeData* data);
// Dragged data for a list of local file paths.
QMimeData* fileDragData(const QStringList& paths);

// Offers a list of files to drag, for a set of drag types (copy, move,
// link). execute() runs the drag until it ends and tells what the receiver
// did: Qt::CopyAction, Qt::MoveAction, Qt::LinkAction, or Qt::IgnoreAction
// for a cancelled or failed drag. The receiver does the copying or moving;
// the source never deletes anything after a move.
class FileDragSource {
public:
    // What runs a drag; tests replace it to stage a drop.
    using Runner = std::function<Qt::DropAction(const QStringList& files, Qt::DropActions types)>;

    QStringList& files() { return files_; }
    Qt::DropActions dragTypes() const { return types_; }
    void setDragTypes(Qt::DropActions types) { types_ = types; }
    Qt::DropAction execute(QWidget* source);

private:
    QStringList files_;
    Qt::DropActions types_ = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
};

// Replaces the drag runner for the lifetime of the guard.
class ScopedDragRunner {
public:
    explicit ScopedDragRunner(FileDragSource::Runner runner);
    ~ScopedDragRunner();
    ScopedDragRunner(const ScopedDragRunner&) = delete;
    ScopedDragRunner& operator=(const ScopedDragRunner&) = delete;

private:
    FileDragSource::Runner previous_;
};

// Receives local files dropped onto the widget it is registered on. Points
// are in that widget's coordinates. The drop effect starts as the drag
// type the source proposes, may be changed by the effect hook, and must be
// one of the accepted types that the source allows; otherwise copy is used
// when both allow it, and else the drag is refused. The drop event does the
// work and gives what the source is told (IgnoreAction: nothing arrived).
class FileDropTarget : public QObject {
public:
    struct Events {
        std::function<void(const QStringList& files)> enter;
        std::function<void(QPoint point)> dragOver;
        std::function<void()> leave;
        // What the source is told of the drop.
        std::function<Qt::DropAction(Qt::DropAction type, QPoint point)> drop;
        std::function<void(Qt::KeyboardModifiers keys, Qt::DropAction& effect)> dropEffect;
    };

    explicit FileDropTarget(QObject* parent = nullptr) : QObject(parent) {}
    ~FileDropTarget() override;

    void setEvents(Events events) { events_ = std::move(events); }
    Qt::DropActions dragTypes() const { return types_; }
    void setDragTypes(Qt::DropActions types) { types_ = types; }
    // Whether the files are read when a drag enters, or only at the drop.
    void setReadOnEnter(bool on) { readOnEnter_ = on; }

    void registerOn(QWidget* widget);
    void unregister();
    bool registered() const { return widget_ != nullptr; }
    // The files of the drag that entered last, or of the last drop.
    const QStringList& files() const { return files_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::DropAction effectFor(const QDropEvent& event) const;

    Events events_;
    Qt::DropActions types_ = Qt::CopyAction | Qt::MoveAction;
    bool readOnEnter_ = true;
    QPointer<QWidget> widget_;
    QStringList files_;
};

} // namespace quiv
