/*
 * Copies, moves, renames and removes files, symbolic links and folders with system calls, and
 * reports a failure as text in an optional string. File contents go into a temporary file beside
 * the target, which gets the target's name by a rename, so a half-written file does not appear
 * under that name. A move tries a rename first and falls back to copying and deleting only when
 * source and target lie on different file systems. A folder copy recurses entry by entry and
 * records what it makes, so that a failure can undo it. The progress callback and the calls used
 * for moving are process-wide and can be swapped for a scope.
 */
#include "platform/FileCopy.h"

#include "platform/FileIdentity.h"
#include "platform/SystemPath.h"

#include <QByteArray>
#include <QDir>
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

// Sole owner of a descriptor, with a negative number for none. It cannot be copied, since two
// owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) noexcept : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const noexcept { return fd_; }
    bool valid() const noexcept { return fd_ >= 0; }
    // Closes the held descriptor before taking the new one; without an argument it only closes.
    void reset(int fd = -1) noexcept
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Closes and reports whether the last writes reached the file.
    bool close() noexcept
    {
        // The member is cleared first so that the destructor does not close the number again,
        // which might by then belong to another file.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The end of a transfer that a failing system call concerns: the user is
// told which one, in the system's words.
enum class Step { ReadSource, RemoveSource, WriteTarget };

// Always returns false, so callers can fail and return in one statement. The code comes in as a
// value because later calls may change errno.
bool fail(QString* error, Step step, int code)
{
    // Indexed by the value of Step, so the texts must stay in the order of its enumerators:
    // RemoveSource is 1 and picks the second.
    static const char* const texts[] = {"The source cannot be read: %1.", "The source cannot be removed from its folder: %1.",
                                        "The destination cannot be written: %1."};
    if (error)
        *error = QString::fromLatin1(texts[static_cast<int>(step)]).arg(qt_error_string(code));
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

QString intoItselfText()
{
    return QStringLiteral("A folder cannot be moved or copied into itself or into a folder inside it.");
}

QByteArray encoded(const QString& path)
{
    return systemPath(path);
}

// Looks at the entry itself, where statPath() follows a link. For a dangling link this one
// succeeds and statPath() fails, a difference checkTarget() relies on.
bool lstatPath(const QString& path, struct stat& info)
{
    return ::lstat(encoded(path).constData(), &info) == 0;
}

bool statPath(const QString& path, struct stat& info)
{
    return ::stat(encoded(path).constData(), &info) == 0;
}

// Behaves like rename, with 0 or -1 and errno, but fails with EEXIST when the new name is taken.
// The kernel does the check and the rename as one step.
int renameNoReplace(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL comes from a file system that lacks the flag, ENOSYS from a kernel that lacks the
    // call. Any other error is a real answer. If EINVAL had another cause, the plain rename below
    // reports it again.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without RENAME_NOREPLACE: the best we can do is look first.
    struct stat info {};
    if (::lstat(to, &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
}

int renameWith(Collision collision, const char* from, const char* to)
{
    return collision == Collision::Replace ? ::rename(from, to) : renameNoReplace(from, to);
}

// The real system calls behind moveCalls(), used unless a ScopedMoveCalls has put others in their
// place.
MoveCalls systemMoveCalls()
{
    return {[](const char* from, const char* to, Collision collision) { return renameWith(collision, from, to); },
            [](const char* path) { return ::unlink(path); }};
}

// Held in a function so that it is made on first use. An empty function means that nobody wants
// reports, and copyFile() tests for that before calling it.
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

// write may take less than it was given, so the loop goes on with the rest: of 262144 bytes with
// 100000 written, 162144 remain. A call interrupted by a signal has written nothing and is
// repeated.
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

// On failure `failed` tells which side's call it was.
bool copyWithReadWrite(int from, int to, Step& failed)
{
    std::vector<char> buffer(1 << 18);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failed = Step::ReadSource;
            return false;
        }
        // A read of 0 bytes is the end of the file, and the only way to succeed.
        if (got == 0)
            return true;
        if (!writeAll(to, buffer.data(), got)) {
            failed = Step::WriteTarget;
            return false;
        }
    }
}

// copy_file_range does not say which side failed, so any failure of it goes
// on with plain reads and writes from where it stopped: a lasting fault then
// shows again in the call of its own side.
bool copyContents(int from, int to, Step& failed)
{
    for (;;) {
        // With null offsets the call uses and advances the positions of both descriptors; that is
        // what lets copyWithReadWrite() carry on at the right place. One call copies at most 1
        // GiB, so a 3 GiB file needs at least three, and one more that returns 0.
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, size_t{1} << 30, 0);
        if (copied > 0)
            continue;
        if (copied == 0)
            return true;
        if (errno == EINTR)
            continue;
        return copyWithReadWrite(from, to, failed);
    }
}

// Opens the source without ever blocking on a FIFO and makes sure it is a
// regular file.
bool openRegularSource(const QString& source, FileDescriptor& fd, struct stat& info, QString* error)
{
    // O_NONBLOCK lets the open of a FIFO without a writer return at once. Once the file is known
    // to be regular, the flag is cleared again for the reads.
    fd.reset(::open(encoded(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid())
        return fail(error, Step::ReadSource, errno);
    // Asks the open descriptor and not the path, so the answer is about the very file that will be
    // read.
    if (::fstat(fd.get(), &info) != 0)
        return fail(error, Step::ReadSource, errno);
    if (!S_ISREG(info.st_mode))
        return fail(error, QStringLiteral("The source is not a regular file."));
    ::fcntl(fd.get(), F_SETFL, 0);
    return true;
}

// Turns down a hopeless target before any data is copied. It does not replace the check at the
// final rename, as the target may appear in the meantime.
bool checkTarget(const QString& source, const QString& target, Collision collision, QString* error)
{
    struct stat targetInfo {};
    // Either nothing is there or a dangling link is. The link occupies the name, so Refuse fails
    // on it, while Replace lets the rename overwrite the link.
    if (!statPath(target, targetInfo)) {
        struct stat linkInfo {};
        if (lstatPath(target, linkInfo) && collision == Collision::Refuse)
            return fail(error, Step::WriteTarget, EEXIST);
        return true;
    }
    // Comes before the collision check, so that the user hears about the identical file and not
    // merely about an existing target.
    if (isSameFile(source, target))
        return fail(error, sameFileText());
    if (collision == Collision::Refuse)
        return fail(error, Step::WriteTarget, EEXIST);
    // A rename cannot put a file over a folder, so this is reported even for Replace.
    if (S_ISDIR(targetInfo.st_mode))
        return fail(error, Step::WriteTarget, EISDIR);
    return true;
}

// Writes a copy of `source` under a temporary name in the target's folder and
// returns that name, or empty on failure.
QByteArray writeTemporaryCopy(int sourceFd, const struct stat& sourceInfo, const QString& target, QString* error)
{
    // Split as written, never cleaned: "link/../name" is beside the link's
    // target, where the system puts it, not beside the link.
    const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
    // For "/a/b.png" this gives "/a/.~b.png.XXXXXX", where mkostemp replaces the X's in place with
    // characters that make the name unique. Without a slash, lastIndexOf returns -1 and the whole
    // target is the name. Staying in the target's folder keeps the later rename on one file
    // system.
    QByteArray name = encoded(target.left(slash + 1) + QStringLiteral(".~") + target.mid(slash + 1))
                      + QByteArrayLiteral(".XXXXXX");
    FileDescriptor copy(::mkostemp(name.data(), O_CLOEXEC));
    if (!copy.valid()) {
        fail(error, Step::WriteTarget, errno);
        return {};
    }
    const struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    Step failed = Step::WriteTarget;
    // The order counts: the contents come before the times, because writing would change the
    // modification time, and fsync comes before the close, so that the data is on disk before the
    // file gets its final name. The mask 0777 keeps the permissions but drops the set-user-ID,
    // set-group-ID and sticky bits.
    const bool written = copyContents(sourceFd, copy.get(), failed)
                         && ::fchmod(copy.get(), sourceInfo.st_mode & 0777) == 0 && ::futimens(copy.get(), times) == 0
                         && ::fsync(copy.get()) == 0 && copy.close();
    if (!written) {
        // Reported before the unlink, which may change errno. Only copyContents() can blame the
        // source; for the later steps failed still says WriteTarget.
        fail(error, failed, errno);
        ::unlink(name.constData());
        return {};
    }
    return name;
}

// Copies the link's text and not what it points to, so a relative link is resolved from its new
// folder. symlink does not overwrite: an existing target gives EEXIST.
bool copySymlink(const QString& source, const QString& target, QString* error)
{
    std::vector<char> buffer(4096);
    // readlink writes no terminating zero, so one byte of the buffer is kept for it.
    const ssize_t length = ::readlink(encoded(source).constData(), buffer.data(), buffer.size() - 1);
    if (length < 0)
        return fail(error, Step::ReadSource, errno);
    buffer[static_cast<size_t>(length)] = '\0';
    if (::symlink(buffer.data(), encoded(target).constData()) != 0)
        return fail(error, Step::WriteTarget, errno);
    return true;
}

// What a folder copy has made so far, in the order made, so that a copy that
// fails half-way takes back exactly that and nothing that was there before.
class CopyRecord {
public:
    void made(const QString& path) { made_.push_back(encoded(path)); }
    bool empty() const { return made_.empty(); }

    // Removes what was made, deepest first; false when some of it stays.
    bool takeBack() const
    {
        bool all = true;
        // A folder is recorded before its contents, so going backwards empties it before its
        // rmdir. If another program has put something in it, rmdir fails and the folder stays.
        for (auto path = made_.crbegin(); path != made_.crend(); ++path) {
            struct stat info {};
            // An entry that is already gone needs no removal and does not count as a failure.
            if (::lstat(path->constData(), &info) != 0)
                continue;
            const int removed = S_ISDIR(info.st_mode) ? ::rmdir(path->constData()) : ::unlink(path->constData());
            all = removed == 0 && all;
        }
        return all;
    }

private:
    std::vector<QByteArray> made_;
};

bool copyFolderContents(const QString& source, const QString& target, Collision collision, CopyRecord& record,
                        QString* error);

bool copyAnyEntry(const QString& source, const QString& target, Collision collision, CopyRecord& record,
                  QString* error)
{
    // Not following links here means that a link to a folder is copied as a link, which also keeps
    // the recursion from running round a loop of links.
    struct stat info {};
    if (!lstatPath(source, info))
        return fail(error, Step::ReadSource, errno);
    if (S_ISDIR(info.st_mode))
        return copyFolderContents(source, target, collision, record, error);
    if (!S_ISLNK(info.st_mode) && !S_ISREG(info.st_mode))
        return true; // FIFOs, sockets and devices are not copied
    struct stat existing {};
    // Has to be asked before the copy makes the entry. An entry that was there before is not
    // recorded, so takeBack() does not delete it.
    const bool existed = lstatPath(target, existing);
    const bool copied =
        S_ISLNK(info.st_mode) ? copySymlink(source, target, error) : copyFile(source, target, collision, error);
    if (copied && !existed)
        record.made(target);
    return copied;
}

bool copyFolderContents(const QString& source, const QString& target, Collision collision, CopyRecord& record,
                        QString* error)
{
    struct stat sourceInfo {};
    // Follows a link, so a source folder named through a link is copied as the folder it leads to.
    if (!statPath(source, sourceInfo))
        return fail(error, Step::ReadSource, errno);
    // The owner's rights are added because entries must be created inside, even if the source is
    // read-only: 0555 becomes 0755, before the umask.
    if (::mkdir(encoded(target).constData(), (sourceInfo.st_mode & 0777) | 0700) == 0) {
        record.made(target);
    } else {
        struct stat targetInfo {};
        // A folder that is already there is filled and not recorded. Something else under that
        // name leaves errno at EEXIST, which is reported as ENOTDIR because that says more.
        if (errno != EEXIST || !statPath(target, targetInfo) || !S_ISDIR(targetInfo.st_mode))
            return fail(error, Step::WriteTarget, errno == EEXIST ? ENOTDIR : errno);
    }
    const FileDescriptor folder(::open(encoded(source).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return fail(error, Step::ReadSource, errno);
    // closedir closes the descriptor it was given, and FileDescriptor closes its own, so the
    // listing gets a duplicate.
    DIR* listing = ::fdopendir(::dup(folder.get()));
    if (!listing)
        return fail(error, Step::ReadSource, errno);
    // The names are collected first, so the listing is finished and closed before the recursion
    // starts.
    std::vector<QString> names;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(pathFromSystem(name));
    }
    ::closedir(listing);
    for (const QString& name : names) {
        // The first failure ends the copy; copyFolder() then takes back what the record holds.
        if (!copyAnyEntry(source + QLatin1Char('/') + name, target + QLatin1Char('/') + name, collision, record,
                          error))
            return false;
    }
    // Set last, because creating entries changes the folder's modification time. The result is not
    // checked, so a copy does not fail over its times.
    const struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    ::utimensat(AT_FDCWD, encoded(target).constData(), times, 0);
    return true;
}

// Removes an entry with everything in it, working from the descriptor of its folder. A symbolic
// link is removed itself and its target is left alone.
bool removeAt(int folderFd, const char* name)
{
    struct stat info {};
    if (::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (!S_ISDIR(info.st_mode))
        return ::unlinkat(folderFd, name, 0) == 0;

    // If the folder has been replaced by a link since the fstatat, O_NOFOLLOW makes the open fail
    // instead of emptying the link's target.
    const int fd = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* listing = ::fdopendir(fd);
    // Only a successful fdopendir takes over the descriptor, so here it must be closed by hand. On
    // success closedir does it, which is why it comes after the loop that still uses fd.
    if (!listing) {
        ::close(fd);
        return false;
    }
    // Collected before anything is deleted, since it is not defined what readdir returns for
    // entries removed during the listing.
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray entryName(entry->d_name);
        if (entryName != "." && entryName != "..")
            names.push_back(entryName);
    }
    bool removed = true;
    for (const QByteArray& entryName : names)
        removed = removeAt(fd, entryName.constData()) && removed;
    ::closedir(listing);
    return removed && ::unlinkat(folderFd, name, AT_REMOVEDIR) == 0;
}

// Gives a finished temporary copy the target's name.
bool placeTemporaryCopy(const QByteArray& temporary, const QString& target, Collision collision, QString* error)
{
    if (renameWith(collision, temporary.constData(), encoded(target).constData()) != 0) {
        // Saved because the unlink may change errno.
        const int code = errno;
        ::unlink(temporary.constData());
        return fail(error, Step::WriteTarget, code);
    }
    return true;
}

bool moveSymlinkByCopy(const QString& source, const QString& target, QString* error)
{
    if (!copySymlink(source, target, error))
        return false;
    // If the source link cannot be removed, the new one is taken away again, so that a failed move
    // leaves only the source.
    if (moveCalls().removeSource(encoded(source).constData()) != 0) {
        const int code = errno;
        ::unlink(encoded(target).constData());
        return fail(error, Step::RemoveSource, code);
    }
    return true;
}

// The copy waits under its temporary name until the source is gone: only then
// does it replace the target, so no failure on the way costs the old target.
bool moveFileByCopy(const QString& source, const QString& target, Collision collision, QString* error)
{
    FileDescriptor sourceFd;
    struct stat sourceInfo {};
    // Both checks come before the copy, so a refused move has written nothing.
    if (!openRegularSource(source, sourceFd, sourceInfo, error) || !checkTarget(source, target, collision, error))
        return false;
    const QByteArray temporary = writeTemporaryCopy(sourceFd.get(), sourceInfo, target, error);
    if (temporary.isEmpty())
        return false;
    // The space of a deleted file is freed only when its last descriptor is closed, so ours is
    // closed before the source is removed.
    sourceFd.reset();
    if (moveCalls().removeSource(encoded(source).constData()) != 0) {
        const int code = errno;
        ::unlink(temporary.constData());
        return fail(error, Step::RemoveSource, code);
    }
    // The temporary file is now the only copy, so unlike in placeTemporaryCopy() it is not deleted
    // on failure; its path is added to the message for the user.
    if (renameWith(collision, temporary.constData(), encoded(target).constData()) != 0) {
        fail(error, Step::WriteTarget, errno);
        if (error)
            *error += QStringLiteral(" The moved file is kept as %1.").arg(pathFromSystem(temporary));
        return false;
    }
    return true;
}

bool moveAcrossFileSystems(const QString& source, const QString& target, Collision collision, const struct stat& info,
                           QString* error)
{
    if (S_ISDIR(info.st_mode)) {
        // An empty target folder passes the test below. With Replace it is then filled; with
        // Refuse copyFolder() turns it down with EEXIST.
        struct stat existing {};
        // As a rename on one file system, never onto a folder that holds
        // anything: its entries would be replaced before the source is gone.
        if (lstatPath(target, existing) && S_ISDIR(existing.st_mode)
            && !QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            return fail(error, Step::WriteTarget, ENOTEMPTY);
        // If the copy fails, the source has not been touched, and copyFolder() has tried to clear
        // away its own partial copy.
        if (!copyFolder(source, target, collision, error))
            return false;
        // Whatever part of the source could not be removed stays beside its
        // complete copy: nothing is lost either way.
        if (!removeAt(AT_FDCWD, encoded(source).constData()))
            return fail(error, Step::RemoveSource, errno);
        return true;
    }
    if (S_ISLNK(info.st_mode))
        return moveSymlinkByCopy(source, target, error);
    return moveFileByCopy(source, target, collision, error);
}

bool folderWritable(const QString& path)
{
    // Asks about the folder that holds the entry, because renaming needs write access there and
    // not to the entry itself.
    return ::access(encoded(QFileInfo(path).absolutePath()).constData(), W_OK) == 0;
}

// A rename changes both folders and its error does not say which one refused:
// the side whose folder cannot be changed is the one at fault; with both
// changeable, an entry that may not go (immutable, or in a sticky folder) is
// the source's.
Step failedRenameStep(const QString& source, const QString& target, int code)
{
    // rename gives ENOENT both for a missing source and for a missing target folder. If the source
    // is still there, the target's side is at fault.
    if (code == ENOENT) {
        struct stat info {};
        return lstatPath(source, info) ? Step::WriteTarget : Step::ReadSource;
    }
    // Codes that do not speak of a refused change, such as ENOSPC or EEXIST, are put down to the
    // target.
    if (code != EACCES && code != EPERM && code != EROFS && code != EBUSY)
        return Step::WriteTarget;
    // The source is asked first, so it is named when neither folder can be changed.
    if (!folderWritable(source))
        return Step::RemoveSource;
    return folderWritable(target) ? Step::RemoveSource : Step::WriteTarget;
}

} // namespace

bool copyFile(const QString& source, const QString& target, Collision collision, QString* error)
{
    FileDescriptor sourceFd;
    struct stat sourceInfo {};
    if (!openRegularSource(source, sourceFd, sourceInfo, error) || !checkTarget(source, target, collision, error))
        return false;
    const QByteArray temporary = writeTemporaryCopy(sourceFd.get(), sourceInfo, target, error);
    // placeTemporaryCopy() deletes the temporary file when the rename fails, so nothing needs
    // clearing up here.
    if (temporary.isEmpty() || !placeTemporaryCopy(temporary, target, collision, error))
        return false;
    // Called once per file, after it has its final name. Folder copies report through here for
    // each regular file; links and folders are not reported.
    if (copyProgress())
        copyProgress()(target);
    return true;
}

bool copyFolder(const QString& source, const QString& target, Collision collision, QString* error)
{
    struct stat info {};
    if (!statPath(source, info))
        return fail(error, Step::ReadSource, errno);
    if (!S_ISDIR(info.st_mode))
        return fail(error, Step::ReadSource, ENOTDIR);
    if (isSameFile(source, target))
        return fail(error, sameFileText());
    // A target inside the source would be found by the recursion as one more entry to copy, so
    // this is settled before anything is made.
    if (liesInside(target, source))
        return fail(error, intoItselfText());
    // info serves only as scratch space here. A dangling link also counts as taken; with Replace
    // an existing folder is merged into.
    if (collision == Collision::Refuse && lstatPath(target, info))
        return fail(error, Step::WriteTarget, EEXIST);
    CopyRecord record;
    if (copyFolderContents(source, target, collision, record, error))
        return true;
    if (!record.empty()) {
        // The undo runs whether or not the caller wants a message. The text of the original
        // failure is kept and the outcome added to it.
        const bool removed = record.takeBack();
        if (error)
            *error += removed ? QStringLiteral(" What had been copied so far was removed.")
                              : QStringLiteral(" Some of what had been copied so far could not be removed.");
    }
    return false;
}

bool moveEntry(const QString& source, const QString& target, Collision collision, QString* error)
{
    // Looks at the link itself, so moving a link to a folder moves just the link, and the test for
    // a move into itself does not apply to it.
    struct stat info {};
    if (!lstatPath(source, info))
        return fail(error, Step::ReadSource, errno);
    if (isSameFile(source, target))
        return fail(error, sameFileText());
    if (S_ISDIR(info.st_mode) && liesInside(target, source))
        return fail(error, intoItselfText());
    if (moveCalls().renameSource(encoded(source).constData(), encoded(target).constData(), collision) == 0)
        return true;
    // Saved at once, as failedRenameStep() makes calls of its own that change errno.
    const int code = errno;
    // EXDEV means that source and target lie on different file systems, the one case where copying
    // can help.
    if (code != EXDEV)
        return fail(error, failedRenameStep(source, target, code), code);
    return moveAcrossFileSystems(source, target, collision, info, error);
}

bool renameInPlace(const QString& from, const QString& to, QString* error)
{
    if (from.isEmpty() || to.isEmpty())
        return fail(error, qt_error_string(ENOENT));
    if (renameNoReplace(encoded(from).constData(), encoded(to).constData()) == 0)
        return true;
    const int code = errno;
    // On a file system that ignores case, "a.PNG" to "a.png" finds the new name taken by the file
    // itself. This is no collision, and a plain rename then changes the spelling.
    if (code != EEXIST || !isSameFile(from, to))
        return fail(error, qt_error_string(code));
    if (::rename(encoded(from).constData(), encoded(to).constData()) != 0)
        return fail(error, qt_error_string(errno));
    return true;
}

// A file's own fsync does not cover its name: a new or renamed entry is sure to survive a crash
// only once its folder has been synced too.
bool syncFolder(const QString& folder)
{
    const FileDescriptor fd(::open(systemPath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0;
}

bool removeEntry(const QString& path, QString* error)
{
    if (path.isEmpty())
        return fail(error, qt_error_string(ENOENT));
    // A folder goes with all its contents, and what was deleted before a failure is not brought
    // back. A path that does not exist is an error.
    if (!removeAt(AT_FDCWD, encoded(path).constData()))
        return fail(error, qt_error_string(errno));
    return true;
}

// The current callback is saved before the new one replaces it, so scopes can be nested as long as
// they end in reverse order. An empty function silences the reports for the scope.
ScopedCopyProgress::ScopedCopyProgress(std::function<void(const QString& target)> report)
    : previous_(std::move(copyProgress()))
{
    copyProgress() = std::move(report);
}

ScopedCopyProgress::~ScopedCopyProgress()
{
    copyProgress() = std::move(previous_);
}

// Swaps the rename and remove calls of moves in the same way. Only moveEntry() and its helpers use
// them; renameInPlace() and removeEntry() call the system directly.
ScopedMoveCalls::ScopedMoveCalls(MoveCalls replacement) : previous_(std::move(moveCalls()))
{
    moveCalls() = std::move(replacement);
}

ScopedMoveCalls::~ScopedMoveCalls()
{
    moveCalls() = std::move(previous_);
}

} // namespace quiv
