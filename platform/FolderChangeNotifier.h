// The folder-change notification: changes of the file names in one folder, reported on the GUI thread.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace quiv {

// Watches one folder, not its sub-folders, for files created, deleted or
// renamed. A folder on a network file system, whose changes made by other
// machines the system does not report, is also looked at every few seconds;
// each look is reported as a change and the receiver compares.
class FolderChangeNotifier : public QObject {
    Q_OBJECT
public:
    explicit FolderChangeNotifier(QObject* parent = nullptr);

    static constexpr int kRescanIntervalMs = 2000;

    // Starts watching the folder in place of the previous one. False, with
    // nothing watched, when the system cannot watch it.
    bool setFolder(const QString& folder);
    // Ends the watch.
    void stop();
    QString folder() const { return folder_; }
    bool rescanning() const { return rescan_.isActive(); }

signals:
    void changed();

private:
    QFileSystemWatcher watcher_;
    QTimer rescan_;
    QString folder_;
};

} // namespace quiv
