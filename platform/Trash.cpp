/*
 * Moves an entry to a trash folder by a plain rename, so no file data is copied and the trash must
 * lie on the entry's own file system. moveToTrash drives the work: trashFor compares device
 * numbers to pick and prepare a trash, reserveTrashName claims a free name by writing the info
 * file, and the rename into files/ comes last. That order matters, because the info file is what
 * holds the name. When the rename fails, the info file is removed again.
 */
#include "platform/Trash.h"

#include "platform/SystemPath.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quiv {
namespace {

struct TrashLocation {
    QString folder;       // holds files/ and info/
    QString originBase;   // the trashinfo Path is relative to this; empty for absolute paths
};

// Returns false whatever happens, so a caller can set the message and leave in one statement. With
// a null error the text is dropped.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Looks at a symbolic link itself, not at its target. A dangling link can therefore be trashed,
// and a link posing as a trash folder is noticed.
bool lstatPath(const QString& path, struct stat& info)
{
    return ::lstat(systemPath(path).constData(), &info) == 0;
}

// The device of a path that may not exist yet: that of its nearest existing ancestor.
dev_t deviceOfNearestExisting(QString path)
{
    struct stat info {};
    // Unlike lstatPath, this follows links, so a trash reached through a link yields the device
    // its data would really land on.
    while (::stat(systemPath(path).constData(), &info) != 0) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            return 0;
        path = parent;
    }
    return info.st_dev;
}

// The mount point that holds `path`: its highest ancestor on the same device.
QString topDirectoryOf(const QString& path, dev_t device)
{
    QString top = QFileInfo(path).path();
    for (;;) {
        const QString parent = QFileInfo(top).path();
        struct stat info {};
        // With /media/usb as a mount, /media/usb/a/b.jpg starts at /media/usb/a, climbs to
        // /media/usb and stops there, since /media is on another device.
        if (parent == top || !lstatPath(parent, info) || info.st_dev != device)
            return top;
        top = parent;
    }
}

// A trash folder of our own: an existing or newly made (mode 0700) real
// folder, never a link, that belongs to us.
bool ensurePrivateFolder(const QString& folder)
{
    // An existing entry is no failure yet; the check below decides whether it can be used. mkdir
    // makes one level, so the parent must exist.
    if (::mkdir(systemPath(folder).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    return lstatPath(folder, info) && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

bool ensureTrashFolders(const QString& folder)
{
    // The outer folder must come first, as the other two are made inside it.
    return ensurePrivateFolder(folder) && ensurePrivateFolder(folder + QStringLiteral("/files"))
           && ensurePrivateFolder(folder + QStringLiteral("/info"));
}

std::optional<TrashLocation> topDirectoryTrash(const QString& topDir)
{
    const QString uid = QString::number(::getuid());
    const QString shared = topDir + QStringLiteral("/.Trash");
    struct stat info {};
    // The sticky bit keeps users from renaming or deleting each other's entries in a shared
    // folder. Without it the shared trash is passed over for the user's own one.
    if (lstatPath(shared, info) && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX)) {
        const QString folder = shared + QLatin1Char('/') + uid;
        if (ensureTrashFolders(folder))
            return TrashLocation{folder, topDir};
    }
    const QString own = topDir + QStringLiteral("/.Trash-") + uid;
    if (ensureTrashFolders(own))
        return TrashLocation{own, topDir};
    return std::nullopt;
}

std::optional<TrashLocation> trashFor(const QString& path, dev_t device)
{
    const QString home = homeTrashFolder();
    if (deviceOfNearestExisting(home) == device) {
        // ensurePrivateFolder makes a single level, so on a new account the parents of the home
        // trash have to be made here.
        QDir().mkpath(QFileInfo(home).path());
        if (ensureTrashFolders(home))
            return TrashLocation{home, QString()};
        // A home trash that cannot be prepared ends the search; the top directory is not tried on
        // the same device.
        return std::nullopt;
    }
    return topDirectoryTrash(topDirectoryOf(path, device));
}

// Percent-encodes a path's bytes as .trashinfo files require (URL escaping),
// keeping "/" and the unreserved characters.
QByteArray percentEncoded(const QString& path)
{
    return systemPath(path).toPercentEncoding("/");
}

QByteArray trashInfo(const QString& originalPath, const TrashLocation& trash)
{
    // With the base /media/usb, /media/usb/a/b.jpg is recorded as a/b.jpg. The home trash has no
    // base and records the absolute path.
    const QString recorded =
        trash.originBase.isEmpty() ? originalPath : QDir(trash.originBase).relativeFilePath(originalPath);
    return QByteArrayLiteral("[Trash Info]\nPath=") + percentEncoded(recorded) + QByteArrayLiteral("\nDeletionDate=")
           + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1()
           + QByteArrayLiteral("\n");
}

bool writeInfoFile(int fd, const QByteArray& contents)
{
    // A short write counts as a failure, and fsync brings the record to disk before the entry is
    // moved.
    const bool written = ::write(fd, contents.constData(), static_cast<size_t>(contents.size())) == contents.size()
                         && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

// Reserves a name in the trash by creating its info file exclusively; returns
// the name, or empty when none could be reserved.
QString reserveTrashName(const TrashLocation& trash, const QString& originalName, const QByteArray& info)
{
    for (int attempt = 1; attempt < 10000; ++attempt) {
        // Names run photo.jpg, photo.jpg.2, photo.jpg.3 and so on up to photo.jpg.9999.
        const QString name = attempt == 1 ? originalName : originalName + QLatin1Char('.') + QString::number(attempt);
        struct stat existing {};
        // A file may sit in files/ without an info file; its name is taken too, because rename
        // would replace it.
        if (lstatPath(trash.folder + QStringLiteral("/files/") + name, existing))
            continue;
        const QString infoPath = trash.folder + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo");
        // O_EXCL makes the check and the creation one step, so two programs cannot reserve the
        // same name. EEXIST leads to the next number, another error gives up.
        const int fd = ::open(systemPath(infoPath).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        if (writeInfoFile(fd, info))
            return name;
        ::unlink(systemPath(infoPath).constData());
        return {};
    }
    return {};
}

} // namespace

QString homeTrashFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
}

bool moveToTrash(const QString& path, QString* error, QString* trashedAs)
{
    // Cleaning drops a trailing slash, without which fileName() would be empty for "/home/a/dir/".
    // Links in the path are not resolved.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    struct stat info {};
    if (path.isEmpty() || !lstatPath(absolute, info))
        return fail(error, qt_error_string(ENOENT));
    if (absolute == QStringLiteral("/"))
        return fail(error, QStringLiteral("The root folder cannot be moved to the Trash."));

    const auto trash = trashFor(absolute, info.st_dev);
    if (!trash)
        return fail(error, QStringLiteral("There is no Trash on the file system of %1.").arg(absolute));
    const QString name = reserveTrashName(*trash, QFileInfo(absolute).fileName(), trashInfo(absolute, *trash));
    if (name.isEmpty())
        return fail(error, QStringLiteral("The Trash information for %1 cannot be written.").arg(absolute));

    const QString destination = trash->folder + QStringLiteral("/files/") + name;
    if (::rename(systemPath(absolute).constData(), systemPath(destination).constData()) != 0) {
        // The reason is taken first, because removing the info file may change errno.
        const QString reason = qt_error_string(errno);
        removeFile(trash->folder + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
        return fail(error, reason);
    }
    if (trashedAs)
        *trashedAs = destination;
    return true;
}

} // namespace quiv
