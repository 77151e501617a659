/*
 * Replaces a file through a temporary one, so that the target changes only in a last rename.
 * saveWhole leaves the work to QSaveFile and so refuses a path Qt would encode differently;
 * saveRemakeable makes the system calls itself on the path's own bytes and takes such names too.
 */
#include "platform/SaveWhole.h"

#include "platform/SystemPath.h"

#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace quiv {

// commit() alone can report success after a short write, so the write and
// the flush are checked first.
bool saveWhole(const QString& path, const QByteArray& bytes)
{
    if (!qtReachesPath(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return file.commit();
}

namespace {

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // One write may take only part of the bytes, so next and left move on by what was taken.
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

} // namespace

bool saveRemakeable(const QString& path, const QByteArray& bytes)
{
    // Beside the target, since rename cannot cross file systems.
    QByteArray temporary = systemPath(path) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (written && closed && ::rename(temporary.constData(), systemPath(path).constData()) == 0)
        return true;
    ::unlink(temporary.constData());
    return false;
}

} // namespace quiv
