/*
 * Decides whether paths name the same file, or lie within a folder, by comparing device and inode
 * instead of path text. The containment test first resolves the links in a path, then climbs from
 * it to the root and compares each step with the folder's identity.
 */
#include "platform/FileIdentity.h"

#include "platform/SystemPath.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <memory>

#include <sys/stat.h>

namespace quiv {
namespace {

// The real path of the longest existing beginning of `path`, followed by the
// parts that do not exist yet (which hold no links to resolve).
QString resolvedPath(const QString& path)
{
    // A relative path is made absolute first, since the loop shortens it slash by slash down to
    // the root.
    QByteArray existing = systemPath(QDir::isAbsolutePath(path) ? path : currentFolder() + u'/' + path);
    QByteArray rest;
    for (;;) {
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(existing.constData(), nullptr), &std::free);
        if (real)
            return QDir::cleanPath(pathFromSystem(QByteArray(real.get()) + rest));
        const qsizetype slash = existing.lastIndexOf('/');
        if (slash <= 0)
            return QDir::cleanPath(pathFromSystem(existing + rest));
        // If /a/link points to /b and new/x does not exist, /a/link/new/x is cut twice, rest
        // becomes /new/x, and the result is /b/new/x.
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
}

} // namespace

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(systemPath(path).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

bool isSameFile(const QString& first, const QString& second)
{
    const auto a = fileIdentity(first);
    // Two missing files both give an empty identity, and these compare equal; testing a first
    // keeps them from counting as the same file.
    return a && a == fileIdentity(second);
}

bool liesInside(const QString& path, const QString& folder)
{
    const auto folderIdentity = fileIdentity(folder);
    if (!folderIdentity || path.isEmpty())
        return false;
    for (QString step = resolvedPath(path);; step = QFileInfo(step).path()) {
        if (fileIdentity(step) == folderIdentity)
            return true;
        if (step == u"/")
            return false;
    }
}

} // namespace quiv
