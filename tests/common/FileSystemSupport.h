#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

#include <QFileInfo>

#include <csignal>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quiv::test {

inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}

inline bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

inline bool makeSymlink(const QString& target, const QString& link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

inline bool makeHardLink(const QString& target, const QString& link)
{
    return ::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

inline QDateTime modificationTime(const QString& path)
{
    // Follows symbolic links. A failed stat gives an invalid date, and fractions of a second are
    // dropped.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec);
}

inline bool setModificationTime(const QString& path, const QDateTime& when)
{
    QFile file(path);
    // setFileTime needs an open file; ReadWrite keeps the existing bytes but creates a missing
    // file.
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}

inline mode_t permissionsOf(const QString& path)
{
    // Zeroed first, so a failed stat gives mode 0.
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

inline dev_t deviceOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_dev;
}

// Makes every file this process writes stop growing at `bytes` while it
// lives: a write beyond fails with EFBIG, as a full disk fails with ENOSPC,
// and needs no root to stage.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limited {bytes, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    struct rlimit previous_ {};
    void (*previousHandler_)(int) = nullptr;
};

// Makes a file impossible to delete while it lives: an immutable file when
// running as root (root ignores folder permissions), else a read-only folder.
// active() is false when neither can be done here; the test should then skip.
class UndeletableFile {
public:
    explicit UndeletableFile(const QString& file) : file_(file), folder_(QFileInfo(file).absolutePath())
    {
        active_ = runningAsRoot() ? setImmutable(true) : ::chmod(QFile::encodeName(folder_).constData(), 0555) == 0;
    }
    ~UndeletableFile()
    {
        if (!active_)
            return;
        // Has to happen before the enclosing temporary folder is removed, or that removal fails
        // too.
        if (runningAsRoot())
            setImmutable(false);
        else
            ::chmod(QFile::encodeName(folder_).constData(), 0755);
    }
    // A copy would lift the protection when the first of the two is destroyed.
    UndeletableFile(const UndeletableFile&) = delete;
    UndeletableFile& operator=(const UndeletableFile&) = delete;

    bool active() const { return active_; }

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(QFile::encodeName(file_).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        // Reads the present flags first so that only the immutable bit changes; if that fails,
        // nothing is written.
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QString file_;
    QString folder_;
    bool active_ = false;
};

} // namespace quiv::test
