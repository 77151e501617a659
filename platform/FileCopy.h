#pragma once

#include <QString>

#include <functional>

namespace quiv {

// What a copy or move does when its target already exists.
enum class Collision { Replace, Refuse };

// The routines below return false and, when `error` is given, a reason that
// says which side failed (the source could not be read or removed, or the
// destination could not be written) in the system's words. None of them ever
// copies or moves a file onto itself (the same device and inode, whatever the
// path text), nor a folder into itself or into a folder inside it, however
// links lead there: that is refused before anything is written.

// Copies a regular file. The copy is written under a temporary name beside the
// target, flushed to disk and renamed into place, so a failed copy never
// leaves a partial target behind; it keeps the source's permissions and
// modification time.
bool copyFile(const QString& source, const QString& target, Collision collision, QString* error = nullptr);

// Copies a folder and everything in it, each file as copyFile does; symbolic
// links are copied as links. An existing target folder receives the entries.
// A copy that fails half-way removes what it had made (never an entry that
// was there before) and says so in `error`.
bool copyFolder(const QString& source, const QString& target, Collision collision, QString* error = nullptr);

// Moves a file, link or folder: renamed on one file system, otherwise copied
// and the source removed. A file is copied under a temporary name beside the
// target and takes the target's name only once its source is gone, so a move
// that fails at any step leaves the source and any old target as they were.
bool moveEntry(const QString& source, const QString& target, Collision collision, QString* error = nullptr);

// Renames a file or folder in place, never over another entry: a taken name
// is refused unless it names the entry itself (a change of case where the
// file system ignores case).
bool renameInPlace(const QString& from, const QString& to, QString* error = nullptr);
// Flushes a folder's entries to disk, so that a file renamed into it survives
// a power cut or a pulled card; false when the folder cannot be opened or flushed.
bool syncFolder(const QString& folder);

// Removes a file or link, or a folder with everything in it; links inside are
// removed, never followed.
bool removeEntry(const QString& path, QString* error = nullptr);

// The two system calls by which a move first renames its source and, after a
// copy, removes it; each returns 0 or -1 with errno set, as the calls do.
// Tests replace them for the lifetime of a guard to stage what a system shows
// only now and then: a move across file systems, a source that cannot go.
struct MoveCalls {
    std::function<int(const char* from, const char* to, Collision collision)> renameSource;
    std::function<int(const char* path)> removeSource;
};

// Hears of every file that a copy has completed, for the lifetime of the
// guard: the progress of a folder transfer. Guards nest; the innermost hears.
class ScopedCopyProgress {
public:
    explicit ScopedCopyProgress(std::function<void(const QString& target)> report);
    ~ScopedCopyProgress();
    ScopedCopyProgress(const ScopedCopyProgress&) = delete;
    ScopedCopyProgress& operator=(const ScopedCopyProgress&) = delete;

private:
    std::function<void(const QString& target)> previous_;
};

class ScopedMoveCalls {
public:
    explicit ScopedMoveCalls(MoveCalls replacement);
    ~ScopedMoveCalls();
    ScopedMoveCalls(const ScopedMoveCalls&) = delete;
    ScopedMoveCalls& operator=(const ScopedMoveCalls&) = delete;

private:
    MoveCalls previous_;
};

} // namespace quiv
