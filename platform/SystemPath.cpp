/*
 * Turns path texts into the system's bytes and back, and makes system calls with those bytes.
 * systemPath and pathFromSystem are the two directions that the other functions build on.
 * qtReachesPath compares systemPath's bytes with Qt's own encoding, and fileUrl and
 * firstPathQtMisses decide by its answer.
 */
#include "platform/SystemPath.h"

#include "platform/DirectoryEntries.h"
#include "platform/FileText.h"

#include <QFile>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quiv {

QByteArray systemPath(QStringView path)
{
    return fileBytesFromText(path);
}

QString pathFromSystem(QByteArrayView bytes)
{
    return textFromFileBytes(bytes);
}

QStringList argumentsFromSystem(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << pathFromSystem(argv[i]);
    return arguments;
}

QString currentFolder()
{
    std::vector<char> buffer(PATH_MAX);
    // ERANGE means that the folder's path did not fit, so the buffer doubles until it does; any
    // other error gives an empty text.
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return pathFromSystem(buffer.data());
}

bool setCurrentFolder(const QString& folder)
{
    return !folder.isEmpty() && ::chdir(systemPath(folder).constData()) == 0;
}

bool qtReachesPath(QStringView path)
{
    // An escaped byte stands in the text as a lone surrogate, which encodeName does not turn back
    // into that byte, so the two results differ.
    return QFile::encodeName(path.toString()) == systemPath(path);
}

bool qtPathIsUnambiguous(const QString& path)
{
    const QStringList parts = path.split(u'/');
    QString parent = QStringLiteral("/");
    for (const QString& part : parts) {
        // Only a part holding U+FFFD can stand for several names, so other parts cost no folder
        // listing.
        if (part.contains(QChar::ReplacementCharacter)) {
            const QByteArray exact = systemPath(part);
            for (const DirectoryEntry& entry : readDirectory(parent).value_or(std::vector<DirectoryEntry>{})) {
                const QByteArray bytes = systemPath(entry.name);
                if (bytes != exact && QString::fromUtf8(bytes) == part)
                    return false;
            }
        }
        if (!part.isEmpty())
            parent += part + u'/';
    }
    return true;
}

QString firstPathQtMisses(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (!qtReachesPath(path))
            return path;
    }
    return {};
}

QString unreachablePathText(const QString& path)
{
    return QStringLiteral("The name of %1 is not valid UTF-8, so this command cannot use it.  Rename it first.")
        .arg(displayedPath(path));
}

QUrl fileUrl(const QString& path)
{
    if (qtReachesPath(path))
        return QUrl::fromLocalFile(path);
    return QUrl::fromEncoded("file://" + systemPath(path).toPercentEncoding("/"));
}

QString pathOfFileUrl(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    // With a host, toLocalFile gives the "//host/path" form, which the path alone would lose.
    if (!url.host().isEmpty())
        return url.toLocalFile();
    return pathFromSystem(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString displayedPath(QStringView path)
{
    QString shown;
    shown.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path[i].unicode();
        // A real pair is copied whole first, because its second half can fall in the range of
        // escaped bytes: U+1F480 is D83D DC80, and DC80 alone would be shown as "\x80".
        if (QChar::isHighSurrogate(c) && i + 1 < path.size() && QChar::isLowSurrogate(path[i + 1].unicode())) {
            shown += path.sliced(i, 2);
            ++i;
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            // For the byte E9 the text holds 0xDCE9; less 0xDC00 that leaves 0xE9, shown as
            // "\xE9".
            shown += QStringLiteral("\\x") + QString::number(c - 0xDC00, 16).toUpper();
        } else {
            shown += path[i];
        }
    }
    return shown;
}

bool pathExists(const QString& path)
{
    struct stat info {};
    return !path.isEmpty() && ::stat(systemPath(path).constData(), &info) == 0;
}

bool openForReading(QFile& file, const QString& path, QString* reason)
{
    if (path.startsWith(u':')) {
        // The program's own pictures, built into it as Qt resources.
        file.setFileName(path);
        if (file.open(QIODevice::ReadOnly))
            return true;
        if (reason)
            *reason = file.errorString();
        return false;
    }
    const int fd = path.isEmpty() ? -1 : ::open(systemPath(path).constData(), O_RDONLY | O_CLOEXEC);
    // AutoCloseHandle hands the descriptor over, so closing the QFile closes it as well.
    if (fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    // Kept before close can change errno; an empty path never reached open, so it gets ENOENT by
    // hand.
    const int error = path.isEmpty() ? ENOENT : errno;
    if (fd >= 0)
        ::close(fd);
    if (reason)
        *reason = qt_error_string(error);
    return false;
}

bool removeFile(const QString& path)
{
    return !path.isEmpty() && ::unlink(systemPath(path).constData()) == 0;
}

} // namespace quiv
