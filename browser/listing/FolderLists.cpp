/*
 * Keeps two lists of folders in memory and moves them to and from line-based text files. Loading
 * goes through readLineList and then a setter, which also asks for the menus to be rebuilt. The
 * favourites carry a stale mark that starts set: reloading reads the file only while it is set,
 * and saving skips the favourites until a reload has cleared it. An empty data folder gives empty
 * file names, which read as no file, and save then succeeds without writing.
 */
#include "browser/listing/FolderLists.h"

#include "platform/FileText.h"
#include "platform/SaveWhole.h"

#include <QFile>

#include <algorithm>

namespace quiv {

namespace {

// Duplicates are removed by exact comparison, so "/Pics" and "/pics" both stay. They compare equal
// in the sort, which is stable and keeps them in their given order.
void sortWithoutCase(QStringList& folders)
{
    folders.removeDuplicates();
    std::stable_sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

// Sets ok to whether the file could be opened, which lets a caller tell a missing file from an
// empty one, as both give an empty list.
QStringList readLineList(const QString& file, bool* ok)
{
    QFile input(file);
    const bool opened = !file.isEmpty() && input.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    if (!opened)
        return {};
    QStringList lines;
    const QString text = textFromFileBytes(input.readAll());
    // Splitting at LF and then dropping a CR accepts both kinds of line ending. Blank lines are
    // skipped, the one after the final line end included.
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

bool writeLineList(const QString& file, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += fileBytesFromText(line) + "\r\n";
    return saveWhole(file, bytes);
}

FolderLists::FolderLists(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

QString FolderLists::favouritesFile() const
{
    return dataFolder_.isEmpty() ? QString() : dataFolder_ + QStringLiteral("favdir.txt");
}

QString FolderLists::recentFile() const
{
    return dataFolder_.isEmpty() ? QString() : dataFolder_ + QStringLiteral("recent.dat");
}

void FolderLists::reloadFavouriteFolders(const QString& fallbackFolder)
{
    if (!stale_)
        return;
    QStringList folders = readLineList(favouritesFile());
    if (folders.isEmpty() && !fallbackFolder.isEmpty())
        folders << fallbackFolder;
    setFavourites(std::move(folders));
    stale_ = false;
    rebuildMenus_ = true;
}

void FolderLists::loadRecent(const QString& fallbackFolder)
{
    bool found = false;
    QStringList folders = readLineList(recentFile(), &found);
    // The fallback stands in only for a file that did not open; an existing empty file gives an
    // empty list.
    if (!found)
        folders = QStringList{fallbackFolder};
    setRecent(std::move(folders));
}

bool FolderLists::save() const
{
    if (dataFolder_.isEmpty())
        return true;
    bool saved = true;
    if (!stale_)
        saved = writeLineList(favouritesFile(), favourites_);
    // The write stands left of && so that the recent folders are written even when saving the
    // favourites failed.
    return writeLineList(recentFile(), recent_) && saved;
}

void FolderLists::setFavourites(QStringList folders)
{
    sortWithoutCase(folders);
    favourites_ = std::move(folders);
    rebuildMenus_ = true;
}

void FolderLists::setRecent(QStringList folders)
{
    recent_ = std::move(folders);
    rebuildMenus_ = true;
}

} // namespace quiv
