// The folder-change notification over the system's file watcher, with a timed look on network file systems.
#include "platform/FolderChangeNotifier.h"

#include "platform/Mounts.h"

namespace quiv {

FolderChangeNotifier::FolderChangeNotifier(QObject* parent)
    : QObject(parent)
{
    rescan_.setInterval(kRescanIntervalMs);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderChangeNotifier::changed);
    connect(&rescan_, &QTimer::timeout, this, &FolderChangeNotifier::changed);
}

void FolderChangeNotifier::stop()
{
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    rescan_.stop();
    folder_.clear();
}

bool FolderChangeNotifier::setFolder(const QString& folder)
{
    stop();
    if (!watcher_.addPath(folder))
        return false;
    folder_ = folder;
    if (driveTypeOf(folder) == DriveType::Remote)
        rescan_.start();
    return true;
}

} // namespace quiv
