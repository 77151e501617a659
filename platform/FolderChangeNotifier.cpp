// The folder-change notification over inotify, with a timed look on network file systems.
#include "platform/FolderChangeNotifier.h"

#include "platform/Mounts.h"
#include "platform/SystemPath.h"

#include <QSocketNotifier>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace quiv {
namespace {

// IN_ONLYDIR is not an event but a condition on the watch: adding it fails when the path is not a
// folder.
constexpr std::uint32_t kWatchedEvents = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM
                                         | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

} // namespace

FolderChangeNotifier::FolderChangeNotifier(QObject* parent) : QObject(parent)
{
    rescan_.setInterval(kRescanIntervalMs);
    connect(&rescan_, &QTimer::timeout, this, &FolderChangeNotifier::changed);
    // Non-blocking mode lets readEvents read until the queue is empty without hanging.
    // Close-on-exec keeps the descriptor out of programs started from this process.
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ >= 0) {
        events_ = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
        connect(events_, &QSocketNotifier::activated, this, &FolderChangeNotifier::readEvents);
    }
}

FolderChangeNotifier::~FolderChangeNotifier()
{
    // The socket notifier goes before the descriptor is closed, so it never watches a closed or
    // reused number.
    delete events_;
    if (inotify_ >= 0)
        ::close(inotify_);
}

void FolderChangeNotifier::stop()
{
    if (watch_ >= 0)
        ::inotify_rm_watch(inotify_, watch_);
    watch_ = -1;
    rescan_.stop();
    folder_.clear();
    beingWritten_.clear();
    movedWhileWritten_.clear();
}

bool FolderChangeNotifier::setFolder(const QString& folder)
{
    // The old watch ends first, so a call that fails leaves no folder watched.
    stop();
    if (inotify_ < 0)
        return false;
    watch_ = ::inotify_add_watch(inotify_, systemPath(folder).constData(), kWatchedEvents);
    if (watch_ < 0)
        return false;
    folder_ = folder;
    // inotify does not report changes made by other machines on a network file system, so there
    // the timer emits changed at each interval, whether or not anything changed.
    if (driveTypeOf(folder) == DriveType::Remote)
        rescan_.start();
    return true;
}

void FolderChangeNotifier::readEvents()
{
    alignas(inotify_event) char buffer[16 * 1024];
    bool namesChanged = false;
    QStringList closed;
    for (;;) {
        const ssize_t length = ::read(inotify_, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            inotify_event event {};
            std::memcpy(&event, buffer + offset, sizeof event);
            const QString name = event.len > 0 ? pathFromSystem(buffer + offset + sizeof event) : QString();
            // event.len includes the null padding after the name, so the step leads exactly to the
            // next event.
            offset += static_cast<ssize_t>(sizeof event + event.len);
            // Events queued for an earlier watch can still arrive after it was removed. An
            // overflow belongs to no watch and has to pass this test.
            if (event.wd != watch_ && !(event.mask & IN_Q_OVERFLOW))
                continue;
            if (event.mask & (IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF)) {
                beingWritten_.clear();
                movedWhileWritten_.clear();
                namesChanged = true;
                continue;
            }
            if (event.mask & IN_MODIFY) {
                beingWritten_.insert(name);
            } else if (event.mask & IN_CLOSE_WRITE) {
                beingWritten_.remove(name);
                closed.append(name);
            } else if (event.mask & IN_MOVED_FROM) {
                // A file renamed while its writer has it open keeps the writer.
                if (beingWritten_.remove(name))
                    movedWhileWritten_.insert(event.cookie);
            } else if (event.mask & IN_MOVED_TO) {
                // Both halves of a rename carry the same cookie. If a.part is being written and
                // becomes a under cookie 7, the first half swaps a.part for 7 and this one swaps 7
                // for a. Without a match, the arriving file takes over the name, and any writer
                // noted under it is forgotten.
                if (movedWhileWritten_.remove(event.cookie))
                    beingWritten_.insert(name);
                else
                    beingWritten_.remove(name);
            } else if (event.mask & IN_DELETE) {
                beingWritten_.remove(name);
            }
            namesChanged = namesChanged || (event.mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO));
        }
    }
    // After stop() the queue is still drained, but nothing is reported.
    if (folder_.isEmpty())
        return;
    // However many names changed in this pass, changed is emitted once, and before the files that
    // were closed are reported.
    if (namesChanged)
        emit changed();
    for (const QString& name : closed)
        emit closedAfterWriting(name);
}

} // namespace quiv
