#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <set>
#include <utility>

#include <sys/types.h>

namespace quiv {

// Walks a folder tree on the GUI thread and reports every file it finds.
// The message loop runs once per folder, so a Stop button works while it scans.
//
// The walk never follows a symbolic link to a folder (so it cannot loop),
// never enters a folder whose name begins with "." and never wanders into
// kernel or virtual file systems such as /proc or /sys. Only regular files are
// reported; FIFOs, sockets and devices are never touched.
class DiskScanner : public QObject {
    Q_OBJECT
public:
    using FileFoundHandler = std::function<void(DiskScanner& sender, const QString& fileName)>;
    using FolderFoundHandler = std::function<void(DiskScanner& sender, const QString& directory)>;
    using NotifyHandler = std::function<void(DiskScanner& sender)>;

    explicit DiskScanner(QObject* parent = nullptr);

    // The folder to scan, stored without one trailing "/" ("/" itself stays).
    // Empty means every fixed drive: the whole tree from "/" without entering
    // removable, network or disc mounts.
    QString startDirectory() const { return startDirectory_; }
    void setStartDirectory(const QString& folder);
    // Wildcard mask of the reported files, ignoring case; "*.*" by default.
    QString fileMask() const { return fileMask_; }
    void setFileMask(const QString& mask) { fileMask_ = mask; }
    // Descend into sub-folders; also decides whether OnDirFound fires.
    bool recurseDirectories() const { return recurseDirectories_; }
    void setRecurseDirectories(bool on) { recurseDirectories_ = on; }
    // Report files whose names begin with ".".
    bool includeHiddenFiles() const { return includeHiddenFiles_; }
    void setIncludeHiddenFiles(bool on) { includeHiddenFiles_ = on; }
    // Linux has no system attribute: kept for the forms, changes nothing.
    bool includeSystemFiles() const { return includeSystemFiles_; }
    void setIncludeSystemFiles(bool on) { includeSystemFiles_ = on; }
    // Skip folders whose path looks like a temporary, cache or recycle folder.
    bool ignoreTempFolders() const { return ignoreTempFolders_; }
    void setIgnoreTempFolders(bool on) { ignoreTempFolders_ = on; }

    // One call per file found, with its full path.
    FileFoundHandler OnFileFound;
    // One call per folder entered (only when recursing).
    FolderFoundHandler OnDirFound;
    // One call at the end of every scan, also when a handler raised an error;
    // that error then reaches the caller of Scan after this event.
    NotifyHandler OnScanFinish;

    // Scans depth first: in each folder, with a mask other than "*.*", first
    // the matching files; then the entries in the order the file system lists
    // them, descending into each sub-folder as it comes and, with "*.*",
    // reporting each file. Always true.
    bool Scan();
    // Ends the scan before the next folder would be entered; the folders being
    // walked finish their lists without descending further.
    void Stop() { stopRequested_ = true; }

protected:
    virtual void reportFolder(const QString& folder);

private:
    void scanFolder(const QString& folder, dev_t parentDevice);
    bool mayEnterMount(const QString& folder) const;
    bool isTemporaryFolder(const QString& folder) const;
    void reportFile(const QString& folder, const QString& name);
    void finish();

    QString startDirectory_;
    QString fileMask_ = QStringLiteral("*.*");
    bool recurseDirectories_ = true;
    bool includeHiddenFiles_ = true;
    bool includeSystemFiles_ = true;
    bool ignoreTempFolders_ = false;
    bool stopRequested_ = false;
    bool fixedDrivesOnly_ = false;
    std::set<std::pair<dev_t, ino_t>> visited_;
};

} // namespace quiv
