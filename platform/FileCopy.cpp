/*
 * Copies, moves and removes files, links and whole folders, reporting failure as false with an
 * optional text. A regular file is written under a temporary name beside the target and then
 * renamed, so the target never shows a half-written copy. Folder copies recurse entry by entry and
 * send regular files through the single-file copy. A move tries a rename and turns to copying and
 * deleting only on EXDEV. The progress callback and the calls a move uses are shared, replaceable
 * statics; scoped objects swap them and put them back, so nested scopes must end in reverse order.
 */
#include "platform/FileCopy.h"

#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quiv {
namespace {

// Owns one descriptor and closes it on destruction; -1 means none. Copying is ruled out because
// two owners would close the same number.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) noexcept : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const noexcept { return fd_; }
    bool valid() const noexcept { return fd_ >= 0; }
    void reset(int fd = -1) noexcept
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Closes and reports whether the last writes reached the file.
    bool close() noexcept
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Returns false in every case, so that a caller can report and leave in one statement. The error
// pointer may be null. The code is passed by value, which fixes errno before the text is made.
bool fail(QString* error, int code)
{
    if (error)
        *error = qt_error_string(code);
    return false;
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

QString sameFileText()
{
    return QStringLiteral("The source and the target are the same file.");
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

bool lstatPath(const QString& path, struct stat& info)
{
    return ::lstat(encoded(path).constData(), &info) == 0;
}

bool statPath(const QString& path, struct stat& info)
{
    return ::stat(encoded(path).constData(), &info) == 0;
}

int renameNoReplace(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    // Only these two codes lead to the fallback: the kernel lacks the call or the file system
    // lacks the flag. Others, such as EEXIST or EXDEV, go to the caller unchanged.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without RENAME_NOREPLACE: the best we can do is look first.
    struct stat info {};
    if (::lstat(to, &info) == 0) {
        // Callers read errno, so the fallback reports a taken name just as the kernel would.
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
}

int renameWith(Collision collision, const char* from, const char* to)
{
    return collision == Collision::Replace ? ::rename(from, to) : renameNoReplace(from, to);
}

MoveCalls systemMoveCalls()
{
    return {[](const char* from, const char* to, Collision collision) { return renameWith(collision, from, to); },
            [](const char* path) { return ::unlink(path); }};
}

// An empty function means that nobody is listening. A function-local static is created at first
// use, so it does not depend on the order in which other statics are set up.
std::function<void(const QString& target)>& copyProgress()
{
    static std::function<void(const QString& target)> report;
    return report;
}

MoveCalls& moveCalls()
{
    static MoveCalls calls = systemMoveCalls();
    return calls;
}

// write() may accept less than asked: if 100 of 300 bytes are taken, the loop goes on with the
// remaining 200. An interruption by a signal is tried again.
bool writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool copyWithReadWrite(int from, int to)
{
    std::vector<char> buffer(1 << 18);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        if (!writeAll(to, buffer.data(), got))
            return false;
    }
}

// Lets the kernel copy up to 1 GiB per call until it reports 0 at the end of the source.
bool copyContents(int from, int to)
{
    for (;;) {
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, size_t{1} << 30, 0);
        if (copied > 0)
            continue;
        if (copied == 0)
            return true;
        if (errno == EINTR)
            continue;
        // These refusals mean that the call does not serve this pair of files. The null offsets
        // make copy_file_range() advance both file positions, so the plain loop continues where
        // the kernel stopped, even after a partial copy.
        if (errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP || errno == EPERM)
            return copyWithReadWrite(from, to);
        return false;
    }
}

// Opens the source without ever blocking on a FIFO and makes sure it is a
// regular file.
bool openRegularSource(const QString& source, FileDescriptor& fd, struct stat& info, QString* error)
{
    fd.reset(::open(encoded(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid())
        return fail(error, errno);
    if (::fstat(fd.get(), &info) != 0)
        return fail(error, errno);
    // The check is made on the open descriptor, so it holds for the very file that is read, even
    // if the path is renamed meanwhile. Non-blocking mode was needed just for the opening and is
    // switched off after this.
    if (!S_ISREG(info.st_mode))
        return fail(error, QStringLiteral("The source is not a regular file."));
    ::fcntl(fd.get(), F_SETFL, 0);
    return true;
}

bool checkTarget(const QString& source, const QString& target, Collision collision, QString* error)
{
    struct stat targetInfo {};
    // stat() follows links, so it also fails for a dangling one. Such a link still occupies the
    // name: Refuse reports EEXIST, while Replace lets the later rename take its place.
    if (!statPath(target, targetInfo)) {
        struct stat linkInfo {};
        if (lstatPath(target, linkInfo) && collision == Collision::Refuse)
            return fail(error, EEXIST);
        return true;
    }
    // Tested before the collision rule, so that copying a file onto itself gets its own message
    // under Refuse as well.
    if (isSameFile(source, target))
        return fail(error, sameFileText());
    if (collision == Collision::Refuse)
        return fail(error, EEXIST);
    // Found out here, before a possibly large copy is written that could not be renamed onto a
    // folder.
    if (S_ISDIR(targetInfo.st_mode))
        return fail(error, EISDIR);
    return true;
}

// Writes a copy of `source` under a temporary name in the target's folder and
// returns that name, or empty on failure.
QByteArray writeTemporaryCopy(int sourceFd, const struct stat& sourceInfo, const QString& target, QString* error)
{
    const QFileInfo targetInfo(target);
    // For /a/b.png the pattern is /a/.~b.png.XXXXXX, and mkostemp() fills in the last six
    // characters in place. The same folder is required because a rename works only within one file
    // system.
    QByteArray name = encoded(targetInfo.absolutePath() + QStringLiteral("/.~") + targetInfo.fileName())
                      + QByteArrayLiteral(".XXXXXX");
    FileDescriptor copy(::mkostemp(name.data(), O_CLOEXEC));
    if (!copy.valid()) {
        fail(error, errno);
        return {};
    }
    const struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    // The order matters. The times are set after the contents, since writing would change them
    // again, and fsync() comes before the caller's rename, so that the target's name is not given
    // to data still waiting to be written. The close is part of the chain because it can report a
    // late write error.
    const bool written = copyContents(sourceFd, copy.get()) && ::fchmod(copy.get(), sourceInfo.st_mode & 0777) == 0
                         && ::futimens(copy.get(), times) == 0 && ::fsync(copy.get()) == 0 && copy.close();
    if (!written) {
        fail(error, errno);
        ::unlink(name.constData());
        return {};
    }
    return name;
}

bool copySymlink(const QString& source, const QString& target, QString* error)
{
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink(encoded(source).constData(), buffer.data(), buffer.size() - 1);
    if (length < 0)
        return fail(error, errno);
    // readlink() does not end the text with a zero; one byte of the buffer was held back for it.
    buffer[static_cast<size_t>(length)] = '\0';
    if (::symlink(buffer.data(), encoded(target).constData()) != 0)
        return fail(error, errno);
    return true;
}

// Whether `folder` is `ancestor` or lies somewhere inside it.
bool liesInside(const QString& folder, const QString& ancestor)
{
    const auto ancestorId = fileIdentity(ancestor);
    QString current = QFileInfo(folder).absoluteFilePath();
    while (!current.isEmpty()) {
        if (fileIdentity(current) == ancestorId)
            return true;
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            break;
        current = parent;
    }
    return false;
}

bool copyFolderContents(const QString& source, const QString& target, Collision collision, QString* error);

// Uses lstat(), so a link inside a folder is copied as a link. Following it could copy far more
// than the folder, or never end when it points to a folder above.
bool copyAnyEntry(const QString& source, const QString& target, Collision collision, QString* error)
{
    struct stat info {};
    if (!lstatPath(source, info))
        return fail(error, errno);
    if (S_ISLNK(info.st_mode))
        return copySymlink(source, target, error);
    if (S_ISDIR(info.st_mode))
        return copyFolderContents(source, target, collision, error);
    if (S_ISREG(info.st_mode))
        return copyFile(source, target, collision, error);
    return true; // FIFOs, sockets and devices are not copied
}

bool copyFolderContents(const QString& source, const QString& target, Collision collision, QString* error)
{
    struct stat sourceInfo {};
    if (!statPath(source, sourceInfo))
        return fail(error, errno);
    // The owner's rights are always added, because the entries must be written into the new
    // folder: a source with mode 0555 gives 0755. A folder that already exists is accepted and
    // filled, keeping its own mode.
    if (::mkdir(encoded(target).constData(), (sourceInfo.st_mode & 0777) | 0700) != 0) {
        struct stat targetInfo {};
        if (errno != EEXIST || !statPath(target, targetInfo) || !S_ISDIR(targetInfo.st_mode))
            return fail(error, errno == EEXIST ? ENOTDIR : errno);
    }
    const FileDescriptor folder(::open(encoded(source).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return fail(error, errno);
    // closedir() closes the descriptor it was given, so it gets a duplicate and the FileDescriptor
    // keeps its own.
    DIR* listing = ::fdopendir(::dup(folder.get()));
    if (!listing)
        return fail(error, errno);
    // All names are collected before anything is copied, so the listing is closed before the
    // recursion starts.
    std::vector<QString> names;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(QFile::decodeName(name));
    }
    ::closedir(listing);
    for (const QString& name : names) {
        if (!copyAnyEntry(source + QLatin1Char('/') + name, target + QLatin1Char('/') + name, collision, error))
            return false;
    }
    // Set last, since every entry created in the folder changes its modification time. The result
    // is not checked: a copy without the right times still counts as complete.
    const struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    ::utimensat(AT_FDCWD, encoded(target).constData(), times, 0);
    return true;
}

// Removes an entry with everything below it, relative to an open folder. Links are never followed:
// they are unlinked themselves and their targets stay untouched.
bool removeAt(int folderFd, const char* name)
{
    struct stat info {};
    if (::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (!S_ISDIR(info.st_mode))
        return ::unlinkat(folderFd, name, 0) == 0;

    // O_NOFOLLOW makes the opening fail if the folder has been exchanged for a link since the
    // check above.
    const int fd = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return false;
    }
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray entryName(entry->d_name);
        if (entryName != "." && entryName != "..")
            names.push_back(entryName);
    }
    bool removed = true;
    // The recursive call stands first in the expression so that it runs even after an earlier
    // failure. As much as possible is removed, but the folder itself only when all its entries are
    // gone.
    for (const QByteArray& entryName : names)
        removed = removeAt(fd, entryName.constData()) && removed;
    ::closedir(listing);
    return removed && ::unlinkat(folderFd, name, AT_REMOVEDIR) == 0;
}

// Gives a finished temporary copy the target's name.
bool placeTemporaryCopy(const QByteArray& temporary, const QString& target, Collision collision, QString* error)
{
    if (renameWith(collision, temporary.constData(), encoded(target).constData()) != 0) {
        // Saved first, because unlink() may overwrite errno.
        const int code = errno;
        ::unlink(temporary.constData());
        return fail(error, code);
    }
    return true;
}

bool moveSymlinkByCopy(const QString& source, const QString& target, QString* error)
{
    if (!copySymlink(source, target, error))
        return false;
    // If the source link cannot be removed, the new link is taken back. symlink() fails on an
    // existing name, so the link removed here is the one just made.
    if (moveCalls().removeSource(encoded(source).constData()) != 0) {
        const int code = errno;
        ::unlink(encoded(target).constData());
        return fail(error, code);
    }
    return true;
}

// The copy waits under its temporary name until the source is gone: only then
// does it replace the target, so no failure on the way costs the old target.
bool moveFileByCopy(const QString& source, const QString& target, Collision collision, QString* error)
{
    FileDescriptor sourceFd;
    struct stat sourceInfo {};
    if (!openRegularSource(source, sourceFd, sourceInfo, error) || !checkTarget(source, target, collision, error))
        return false;
    const QByteArray temporary = writeTemporaryCopy(sourceFd.get(), sourceInfo, target, error);
    if (temporary.isEmpty())
        return false;
    sourceFd.reset();
    if (moveCalls().removeSource(encoded(source).constData()) != 0) {
        const int code = errno;
        ::unlink(temporary.constData());
        return fail(error, code);
    }
    // The source no longer exists at this point, so the temporary copy is the only one left. It
    // must not be deleted; the message tells the user its name instead.
    if (renameWith(collision, temporary.constData(), encoded(target).constData()) != 0) {
        const QString reason = qt_error_string(errno);
        return fail(error, QStringLiteral("%1 The moved file is kept as %2.").arg(reason, QFile::decodeName(temporary)));
    }
    return true;
}

bool moveAcrossFileSystems(const QString& source, const QString& target, Collision collision, const struct stat& info,
                           QString* error)
{
    if (S_ISDIR(info.st_mode)) {
        struct stat existing {};
        const bool targetExisted = lstatPath(target, existing);
        // As a rename on one file system, never onto a folder that holds
        // anything: its entries would be replaced before the source is gone.
        if (targetExisted && S_ISDIR(existing.st_mode)
            && !QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            return fail(error, ENOTEMPTY);
        // After a failed copy the partial target is removed only if this call created it. A folder
        // that was there before is left in place.
        if (!copyFolder(source, target, collision, error)) {
            if (!targetExisted)
                removeEntry(target);
            return false;
        }
        // Whatever part of the source could not be removed stays beside its
        // complete copy: nothing is lost either way.
        return removeEntry(source, error);
    }
    if (S_ISLNK(info.st_mode))
        return moveSymlinkByCopy(source, target, error);
    return moveFileByCopy(source, target, collision, error);
}

} // namespace

bool copyFile(const QString& source, const QString& target, Collision collision, QString* error)
{
    FileDescriptor sourceFd;
    struct stat sourceInfo {};
    if (!openRegularSource(source, sourceFd, sourceInfo, error) || !checkTarget(source, target, collision, error))
        return false;
    const QByteArray temporary = writeTemporaryCopy(sourceFd.get(), sourceInfo, target, error);
    if (temporary.isEmpty() || !placeTemporaryCopy(temporary, target, collision, error))
        return false;
    // Reported once the file stands under its final name. Folder copies come through here too, so
    // the callback runs once for each regular file in them.
    if (copyProgress())
        copyProgress()(target);
    return true;
}

bool copyFolder(const QString& source, const QString& target, Collision collision, QString* error)
{
    struct stat info {};
    if (!statPath(source, info))
        return fail(error, errno);
    if (!S_ISDIR(info.st_mode))
        return fail(error, ENOTDIR);
    if (isSameFile(source, target))
        return fail(error, sameFileText());
    // The target may not exist yet, so its parent is examined. Copying /a to /a/b/c would
    // otherwise keep finding its own output as new source entries.
    if (liesInside(QFileInfo(target).absolutePath(), source))
        return fail(error, QStringLiteral("A folder cannot be copied into itself."));
    if (collision == Collision::Refuse && lstatPath(target, info))
        return fail(error, EEXIST);
    return copyFolderContents(source, target, collision, error);
}

bool moveEntry(const QString& source, const QString& target, Collision collision, QString* error)
{
    struct stat info {};
    if (!lstatPath(source, info))
        return fail(error, errno);
    // A plain rename() between two hard links of one file reports success and leaves both names,
    // so this case is refused beforehand.
    if (isSameFile(source, target))
        return fail(error, sameFileText());
    if (moveCalls().renameSource(encoded(source).constData(), encoded(target).constData(), collision) == 0)
        return true;
    // EXDEV says that the two paths lie on different file systems, the one failure that copying
    // can get round.
    if (errno != EXDEV)
        return fail(error, errno);
    return moveAcrossFileSystems(source, target, collision, info, error);
}

// Flushes the folder's own entries, so that a rename or creation in it lasts through a crash;
// syncing a file does not cover its name.
bool syncFolder(const QString& folder)
{
    const FileDescriptor fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0;
}

bool removeEntry(const QString& path, QString* error)
{
    // An empty path is refused as a missing entry before any system call is made.
    if (path.isEmpty())
        return fail(error, ENOENT);
    if (!removeAt(AT_FDCWD, encoded(path).constData()))
        return fail(error, errno);
    return true;
}

// Takes the current callback out and keeps it until the destructor puts it back, so an inner scope
// replaces the outer one only for its own lifetime.
ScopedCopyProgress::ScopedCopyProgress(std::function<void(const QString& target)> report)
    : previous_(std::move(copyProgress()))
{
    copyProgress() = std::move(report);
}

ScopedCopyProgress::~ScopedCopyProgress()
{
    copyProgress() = std::move(previous_);
}

// Replaces both calls of a move together, the rename and the removal of the source, so that a
// substitute can for instance report EXDEV and send moveEntry() down the copying path.
ScopedMoveCalls::ScopedMoveCalls(MoveCalls replacement) : previous_(std::move(moveCalls()))
{
    moveCalls() = std::move(replacement);
}

ScopedMoveCalls::~ScopedMoveCalls()
{
    moveCalls() = std::move(previous_);
}

} // namespace quiv
