/*
 * Shortens a path by giving up folders from the front until its measured width fits. The file name
 * is set aside first and joined again to whatever folder part is left. If the name alone is too
 * wide, it is returned whole.
 */
#include "browser/listing/PathShortening.h"

#include <QFontMetrics>
#include <QWidget>

namespace quiv {

namespace {

const QString kEllipsis = QStringLiteral(".../");

// The folder part without its first folder: "/a/b/" gives "/.../b/", and a
// part whose earlier folder was already replaced loses one more.
QString dropFirstFolder(QString folders)
{
    if (folders.startsWith(kEllipsis))
        folders = folders.mid(kEllipsis.size());
    const bool rooted = folders.startsWith(QLatin1Char('/'));
    const QString rest = rooted ? folders.mid(1) : folders;
    // Drops the earlier ellipsis and tries again: "/.../2003/" becomes "/2003/", which then gives
    // "/.../".
    if (rooted && rest.startsWith(kEllipsis))
        return dropFirstFolder(QLatin1Char('/') + rest.mid(kEllipsis.size()));
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (rest.isEmpty() || slash < 0)
        return QString();
    const QString remaining = rest.mid(slash + 1);
    if (remaining.isEmpty())
        return rooted ? QStringLiteral("/") + kEllipsis : kEllipsis;
    return (rooted ? QStringLiteral("/") : QString()) + kEllipsis + remaining;
}

} // namespace

QString MinimizePathName(const QFontMetrics& metrics, const QString& path, int width)
{
    const qsizetype lastSlash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(lastSlash + 1);
    QString folders = lastSlash < 0 ? QString() : path.left(lastSlash + 1);
    QString result = path;
    while (!folders.isEmpty() && metrics.horizontalAdvance(result) > width) {
        // "/.../" has no folder left to drop, so this step gives up the root and leaves ".../";
        // the next pass empties the folder part and ends the loop.
        folders = folders == QStringLiteral("/") + kEllipsis ? kEllipsis : dropFirstFolder(folders);
        result = folders + name;
    }
    return result;
}

QString MinimizePathName(const QWidget* window, const QString& path, int margin)
{
    if (!window)
        return path;
    return MinimizePathName(window->fontMetrics(), path, window->width() - margin);
}

} // namespace quiv
