// The folder-change notification: changes of the file names in one folder, and files their writers have closed, reported on the GUI thread.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <cstdint>

class QSocketNotifier;

namespace quiv {

// Watches one folder, not its sub-folders, through inotify: files created,
// deleted or renamed, and files whose writer has closed them. A folder on a
// network file system, whose changes made by other machines the system does
// not report, is instead looked at every few seconds; each look is reported
// as a change and the receiver compares.
class FolderChangeNotifier : public QObject {
    Q_OBJECT
public:
    explicit FolderChangeNotifier(QObject* parent = nullptr);
    ~FolderChangeNotifier() override;
    FolderChangeNotifier(const FolderChangeNotifier&) = delete;
    FolderChangeNotifier& operator=(const FolderChangeNotifier&) = delete;

    static constexpr int kRescanIntervalMs = 2000;

    // Starts watching the folder in place of the previous one. False, with
    // nothing watched, when the system cannot watch it.
    bool setFolder(const QString& folder);
    // Ends the watch.
    void stop();
    QString folder() const { return folder_; }
    bool rescanning() const { return rescan_.isActive(); }
    // Whether closedAfterWriting() is reported for this folder: on a local
    // file system it is; a network folder is only looked at.
    bool reportsClosedFiles() const { return !folder_.isEmpty() && !rescanning(); }
    // Whether the named file was written to here and its writer has not
    // closed it yet.
    bool beingWritten(const QString& name) const { return beingWritten_.contains(name); }

signals:
    // Names were created, deleted or renamed (or a network folder was looked at).
    void changed();
    // A writer closed the named file after writing to it.
    void closedAfterWriting(const QString& name);

private:
    void readEvents();

    int inotify_ = -1;
    int watch_ = -1;
    QSocketNotifier* events_ = nullptr;
    QTimer rescan_;
    QString folder_;
    QSet<QString> beingWritten_;
    QSet<std::uint32_t> movedWhileWritten_; // rename cookies

};

} // namespace quiv
