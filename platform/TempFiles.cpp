#include "platform/TempFiles.h"

#include "platform/SystemPath.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quiv {
namespace {

const QString kOwnerMark = QStringLiteral(".owner");
// A folder without an owner mark comes from a build that did not set one, or
// from a run that ended before it could; after this long it is taken as left.
constexpr std::time_t kUnmarkedFolderAge = 24 * 60 * 60;

QByteArray nativePath(const QString& path)
{
    return systemPath(path);
}

// Holds an exclusive lock on the folder's owner mark for the rest of the run
// (the descriptor is never closed), so that a later run can tell this folder
// from one whose owner has ended. The mark is locked before it gets its name,
// so no other run ever sees it unlocked while this one lives.
void markAsOwned(const QString& folder)
{
    const QString unnamed = folder + kOwnerMark + QStringLiteral(".new");
    const int fd = ::open(nativePath(unnamed).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0
        || ::rename(nativePath(unnamed).constData(), nativePath(folder + kOwnerMark).constData()) != 0) {
        ::close(fd);
        ::unlink(nativePath(unnamed).constData());
    }
}

// The owner mark is there and no live process holds its lock, or there is no
// mark and the folder has not changed for a long time.
bool isAbandoned(const QString& folder, const struct stat& info)
{
    const int fd = ::open(nativePath(folder + u'/' + kOwnerMark).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT && info.st_mtime + kUnmarkedFolderAge < std::time(nullptr);
    const bool unlocked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return unlocked;
}

} // namespace

QString privateTempFolder()
{
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quivview-XXXXXX"));
    static const QString path = [] {
        if (!folder.isValid())
            return QString();
        const QString withSeparator = folder.path() + QLatin1Char('/');
        markAsOwned(withSeparator);
        return withSeparator;
    }();
    return path;
}

int removeAbandonedTempFolders()
{
    static const QRegularExpression made(QStringLiteral("^quivview-[A-Za-z0-9]{6}$"));
    const QString own = privateTempFolder();
    const QString socketFolder = QStringLiteral("quivview-") + QString::number(::geteuid());
    const QString base = QDir::tempPath();
    int removed = 0;
    for (const QString& name : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString folder = base + u'/' + name;
        struct stat info {};
        if (!made.match(name).hasMatch() || name == socketFolder || folder + u'/' == own
            || ::lstat(nativePath(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
            || info.st_uid != ::geteuid() || !isAbandoned(folder, info))
            continue;
        if (QDir(folder).removeRecursively())
            ++removed;
    }
    return removed;
}

bool createExclusiveFile(const QString& path)
{
    const int fd = ::open(systemPath(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace quiv
