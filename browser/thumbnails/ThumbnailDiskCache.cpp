/*
 * Keeps thumbnails as files in one folder and tracks them in memory with a list ordered by use and
 * a hash from image path to list position. A lookup recomputes the expected thumbnail name and
 * compares it with the indexed one, so a change of date, box or suffix is a miss. Adding writes
 * the file first, then indexes it and evicts from the front of the list. The mutex is not
 * recursive: functions ending in Locked expect it to be held already, and calling a public method
 * while holding it would deadlock.
 */
#include "browser/thumbnails/ThumbnailDiskCache.h"

#include "platform/SaveWhole.h"
#include "foundation/files/FileRoutines.h"
#include "imaging/PixelGraphic.h"
#include "platform/FileText.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <exception>
#include <iterator>

namespace quiv {

namespace {

// Does not begin with the thumbnail prefix, so the "~x*" mask in ClearDiskCache leaves the index
// file alone.
const QString kIndexName = QStringLiteral("~cche.idx");
const QString kThumbnailPrefix = QStringLiteral("~x");
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// The index stores one entry per line, so a path with a line break would be read back as two
// broken lines.
bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Names read from the index are joined to the folder and may later be removed from disk, so a name
// with a slash, which could lead to another folder, is refused.
bool isThumbnailName(const QString& name)
{
    return name.startsWith(kThumbnailPrefix) && !name.contains(QLatin1Char('/'));
}

} // namespace

ThumbnailDiskCache::~ThumbnailDiskCache()
{
    const std::lock_guard lock(mutex_);
    saveIndexLocked();
}

void ThumbnailDiskCache::SetDiskCacheDirectory(const QString& folder)
{
    QString wanted = folder.trimmed();
    if (!wanted.isEmpty() && !FolderExistsSafe(wanted) && !ForceFolders(wanted, false, false))
        wanted.clear();
    wanted = IncludeTrailingSlash(wanted);
    const std::lock_guard lock(mutex_);
    // The same folder keeps the index in memory; reloading would drop entries not yet saved.
    if (wanted == folder_)
        return;
    // Must come before folder_ changes, because the index path is built from folder_.
    saveIndexLocked();
    folder_ = wanted;
    loadIndexLocked();
}

QString ThumbnailDiskCache::directory() const
{
    const std::lock_guard lock(mutex_);
    return folder_;
}

void ThumbnailDiskCache::setMaxCount(int count)
{
    const std::lock_guard lock(mutex_);
    // Lowering the limit deletes nothing here; the next AddToDiskCache evicts down to it.
    maxCount_ = std::max(0, count);
}

int ThumbnailDiskCache::maxCount() const
{
    const std::lock_guard lock(mutex_);
    return maxCount_;
}

void ThumbnailDiskCache::SetJPEGThumbnails(bool on)
{
    const std::lock_guard lock(mutex_);
    jpegThumbnails_ = on;
}

void ThumbnailDiskCache::setNoThumbnailExt(bool on)
{
    const std::lock_guard lock(mutex_);
    noThumbnailExt_ = on;
}

bool ThumbnailDiskCache::enabled() const
{
    const std::lock_guard lock(mutex_);
    return maxCount_ != 0 && !folder_.isEmpty();
}

QString ThumbnailDiskCache::DiskCacheFileName(const QString& file, const QDateTime& date, QSize box) const
{
    const std::lock_guard lock(mutex_);
    return fileNameLocked(file, date, box);
}

QString ThumbnailDiskCache::fileNameLocked(const QString& file, const QDateTime& date, QSize box) const
{
    // Rows are chosen by the JPEG setting and columns by the no-extension setting. With both on, a
    // 100 by 90 box gives "~x100x90-", the key and "e".
    static const char* const suffixes[2][2] = {{".bmp", "b"}, {".jpg", "e"}};
    return kThumbnailPrefix + QString::number(box.width()) + QLatin1Char('x') + QString::number(box.height())
           + QLatin1Char('-') + ThumbCacheKey(file, date)
           + QLatin1String(suffixes[jpegThumbnails_ ? 1 : 0][noThumbnailExt_ ? 1 : 0]);
}

bool ThumbnailDiskCache::LoadFromDiskCache(const QString& file, const QDateTime& date, QSize box,
                                           PixelGraphic& target)
{
    QString path;
    {
        const std::lock_guard lock(mutex_);
        if (maxCount_ == 0 || folder_.isEmpty())
            return false;
        const auto found = entryOf_.constFind(file);
        if (found == entryOf_.cend() || (*found)->thumbnailName != fileNameLocked(file, date, box))
            return false;
        path = folder_ + (*found)->thumbnailName;
    }
    // The lock is released here so that a slow read does not hold up other threads.
    try {
        target.SetReadWarningAction(pgwaRaise);
        target.LoadFromFile(path);
    } catch (const std::exception&) {
        return false;
    }
    if (target.GetEmpty())
        return false;
    // The entry is looked up again because another thread may have removed it during the read,
    // which would leave the earlier iterator dangling. Splicing moves the node without
    // invalidating the iterator kept in entryOf_.
    const std::lock_guard lock(mutex_);
    if (const auto found = entryOf_.constFind(file); found != entryOf_.cend())
        index_.splice(index_.end(), index_, *found);
    return true;
}

void ThumbnailDiskCache::AddToDiskCache(PixelGraphic& thumbnail, const QString& file, const QDateTime& date,
                                        QSize box)
{
    if (file.isEmpty() || hasLineBreak(file) || thumbnail.GetEmpty())
        return;
    QString folder;
    QString name;
    {
        const std::lock_guard lock(mutex_);
        if (maxCount_ == 0 || folder_.isEmpty())
            return;
        folder = folder_;
        name = fileNameLocked(file, date, box);
    }
    // The picture is encoded in memory first, so a failure here leaves both the folder and the
    // index as they were.
    QBuffer bmp;
    try {
        bmp.open(QIODevice::WriteOnly);
        thumbnail.SetSaveColorResWarningAction(pgwaIgnore);
        thumbnail.SaveToStream(bmp);
    } catch (const std::exception&) {
        return;
    }
    if (!saveRemakeable(folder + name, bmp.data()))
        return;

    const std::lock_guard lock(mutex_);
    // The folder may have been switched while the file was written; the name must not enter the
    // index of another folder.
    if (folder != folder_)
        return;
    appendEntryLocked(file, name);
    // The front holds the least recently used entry: with a limit of 500, the 501st entry pushes
    // out the first.
    while (maxCount_ != kUnlimited && int(index_.size()) > maxCount_)
        deleteEntryLocked(index_.begin());
    // The counter is raised before the comparison, so the 31st write saves, and saveIndexLocked
    // sets it back to 0.
    if (++writesSinceSave_ > kWritesBetweenSaves)
        saveIndexLocked();
}

void ThumbnailDiskCache::DeleteDiskCacheEntry(const QString& file)
{
    const std::lock_guard lock(mutex_);
    if (const auto found = entryOf_.constFind(file); found != entryOf_.cend())
        deleteEntryLocked(*found);
}

void ThumbnailDiskCache::ClearDiskCache()
{
    const std::lock_guard lock(mutex_);
    while (!index_.empty())
        deleteEntryLocked(std::prev(index_.end()));
    // Removes thumbnail files that have no index entry, which the loop above cannot reach.
    if (!folder_.isEmpty())
        DeleteFilesByMask(folder_, kThumbnailPrefix + QLatin1Char('*'));
    saveIndexLocked();
}

void ThumbnailDiskCache::SaveDiskCacheIndex()
{
    const std::lock_guard lock(mutex_);
    saveIndexLocked();
}

void ThumbnailDiskCache::LoadDiskCacheIndex()
{
    const std::lock_guard lock(mutex_);
    loadIndexLocked();
}

QStringList ThumbnailDiskCache::indexedFiles() const
{
    const std::lock_guard lock(mutex_);
    QStringList files;
    for (const Entry& entry : index_)
        files << entry.file;
    return files;
}

bool ThumbnailDiskCache::contains(const QString& file) const
{
    const std::lock_guard lock(mutex_);
    return entryOf_.contains(file);
}

int ThumbnailDiskCache::writesSinceSave() const
{
    const std::lock_guard lock(mutex_);
    return writesSinceSave_;
}

// The entry goes even when its file cannot be deleted.
void ThumbnailDiskCache::deleteEntryLocked(Index::iterator entry)
{
    if (!folder_.isEmpty())
        QFile::remove(folder_ + entry->thumbnailName);
    // The hash key is read from the list node, so this has to precede the erase that frees the
    // node.
    entryOf_.remove(entry->file);
    index_.erase(entry);
}

// An earlier entry of the image is replaced, and its thumbnail file deleted
// unless the new one has the same name.
void ThumbnailDiskCache::appendEntryLocked(const QString& file, const QString& thumbnailName)
{
    if (const auto found = entryOf_.find(file); found != entryOf_.end()) {
        if ((*found)->thumbnailName != thumbnailName && !folder_.isEmpty())
            QFile::remove(folder_ + (*found)->thumbnailName);
        index_.erase(*found);
        entryOf_.erase(found);
    }
    index_.push_back({file, thumbnailName});
    // List iterators stay valid while other entries are added, moved or erased, which is what
    // allows the hash to store them.
    entryOf_.insert(file, std::prev(index_.end()));
}

QString ThumbnailDiskCache::indexPathLocked() const
{
    return folder_ + kIndexName;
}

void ThumbnailDiskCache::saveIndexLocked()
{
    // Reset even when the write below fails, so a failing folder is not tried again on each added
    // thumbnail.
    writesSinceSave_ = 0;
    if (folder_.isEmpty())
        return;
    if (index_.empty()) {
        QFile::remove(indexPathLocked());
        return;
    }
    QByteArray text;
    for (const Entry& entry : index_)
        text += fileBytesFromText(entry.thumbnailName) + '\t' + fileBytesFromText(entry.file) + kLineEnd;
    saveRemakeable(indexPathLocked(), text);
}

void ThumbnailDiskCache::loadIndexLocked()
{
    // Clearing first means that each early return below leaves an empty index.
    clearIndexLocked();
    if (folder_.isEmpty())
        return;
    QFile file(indexPathLocked());
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // readAll can return part of the data on an error, so a partial index is dropped.
    if (file.error() != QFileDevice::NoError)
        return;
    for (const QByteArray& rawLine : bytes.split('\n')) {
        const QString line = textFromFileBytes(rawLine.endsWith('\r') ? rawLine.chopped(1) : rawLine);
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Covers a missing tab (-1) and an empty name (0), including the empty piece after the
        // last line end. Only the first tab separates, so image paths may contain tabs.
        if (tab <= 0)
            continue;
        const QString name = line.left(tab);
        const QString image = line.mid(tab + 1);
        if (isThumbnailName(name) && !image.isEmpty())
            appendEntryLocked(image, name);
    }
}

void ThumbnailDiskCache::clearIndexLocked()
{
    index_.clear();
    entryOf_.clear();
    writesSinceSave_ = 0;
}

} // namespace quiv
