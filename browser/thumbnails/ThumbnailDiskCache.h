#pragma once

#include <QDateTime>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>

#include <list>
#include <mutex>

namespace quiv {

class PixelGraphic;

// Thumbnail files in the cache folder with their index "~cche.idx", most
// recently used last. Each index entry keeps the name of the thumbnail file
// written for its image, so the file can be found and deleted even after the
// image changed or is gone; one entry per image (exact path). The thumbnail
// file is named after the image's path and date and the thumbnail box, so a
// changed image or another box size never finds an old thumbnail.
//
// Index file: one line per entry, oldest first, CR LF line ends: the
// thumbnail file name, a tab, the image path. Images whose path holds a line
// break are not cached.
//
// Safe to use from several threads; file reads and writes of thumbnails run
// outside the lock.
class ThumbnailDiskCache {
public:
    static constexpr int kUnlimited = 9999;
    static constexpr int kWritesBetweenSaves = 30;

    ThumbnailDiskCache() = default;
    // Saves the index.
    ~ThumbnailDiskCache();
    ThumbnailDiskCache(const ThumbnailDiskCache&) = delete;
    ThumbnailDiskCache& operator=(const ThumbnailDiskCache&) = delete;

    // A folder that does not exist is created (no question, no report); when
    // that fails the disk cache is off. A new folder's index is loaded, after
    // the old folder's index was saved.
    void SetDiskCacheDirectory(const QString& folder);
    // With a trailing "/"; empty when the disk cache is off.
    QString directory() const;
    // 0: no disk cache; kUnlimited: no eviction; otherwise the number of
    // thumbnail files kept.
    void setMaxCount(int count);
    int maxCount() const;
    // Select the file name suffix ("e", ".jpg", "b", ".bmp"); the content is
    // always a BMP file.
    void SetJPEGThumbnails(bool on);
    void setNoThumbnailExt(bool on);
    bool enabled() const;

    // "~x" + box width + "x" + box height + "-" + the thumbnail cache key of
    // the image and its date + the suffix.
    QString DiskCacheFileName(const QString& file, const QDateTime& date, QSize box) const;

    // Loads the image's thumbnail for its current date and the box; the entry
    // becomes the most recently used. False for a miss or an unreadable file.
    bool LoadFromDiskCache(const QString& file, const QDateTime& date, QSize box, PixelGraphic& target);
    // Writes the thumbnail file and indexes it, replacing the image's earlier
    // entry (and its file when the name differs), evicting the oldest entries
    // beyond the maximum, and saving the index after every 31st write. Errors
    // are ignored.
    void AddToDiskCache(PixelGraphic& thumbnail, const QString& file, const QDateTime& date, QSize box);
    // Deletes the image's thumbnail file and entry.
    void DeleteDiskCacheEntry(const QString& file);
    // Deletes every thumbnail file ("~x*") of the folder and empties the index.
    void ClearDiskCache();

    // Writes the index (deletes "~cche.idx" when the index is empty).
    void SaveDiskCacheIndex();
    // Reads the index of the folder; a failing read empties it.
    void LoadDiskCacheIndex();

    // The indexed images, oldest first.
    QStringList indexedFiles() const;
    bool contains(const QString& file) const;
    int writesSinceSave() const;

private:
    struct Entry {
        QString file;          // the image
        QString thumbnailName; // the thumbnail file written for it
    };
    using Index = std::list<Entry>;

    QString fileNameLocked(const QString& file, const QDateTime& date, QSize box) const;
    void deleteEntryLocked(Index::iterator entry);
    void appendEntryLocked(const QString& file, const QString& thumbnailName);
    void saveIndexLocked();
    void loadIndexLocked();
    void clearIndexLocked();
    QString indexPathLocked() const;

    mutable std::mutex mutex_;
    QString folder_;
    int maxCount_ = 500;
    bool jpegThumbnails_ = true;
    bool noThumbnailExt_ = true;
    Index index_;
    QHash<QString, Index::iterator> entryOf_;
    int writesSinceSave_ = 0;
};

} // namespace quiv
