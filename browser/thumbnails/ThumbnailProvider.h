#pragma once

#include "browser/listing/BrowseList.h"
#include "browser/thumbnails/ThumbnailDiskCache.h"
#include "browser/thumbnails/ThumbnailMemoryCache.h"
#include "browser/thumbnails/ThumbnailPool.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class QPainter;

namespace quiv {

class ThumbnailGrid;
struct ThumbCell;

// The painting side of the thumbnail grid: installs the grid's cell painter
// and keeps the two thumbnail caches and the worker pool that fills them.
//
// A paint never waits: it draws what the memory cache holds (or the
// replacement picture of a missing, unreadable or unsupported file) and asks
// for the rest; the pool makes the visible cells' thumbnails first, then
// those of the cells around them, and each one is painted when it arrives.
// Changing the list, the thumbnail box or a setting the thumbnails depend on
// drops the work still queued.
class ThumbnailProvider : public QObject {
    Q_OBJECT
public:
    // Kinds of InvalidateThumb.
    enum CacheKind { MemoryCache = 0, DiskCache = 1, BothCaches = 2 };

    explicit ThumbnailProvider(ThumbnailGrid& grid, int threadCount = ThumbnailPool::defaultThreadCount(),
                               QObject* parent = nullptr);
    // Stops the workers, then saves the disk-cache index.
    ~ThumbnailProvider() override;

    // The files the grid decodes (IsSupportedFormat).
    QString SupportedFormats() const { return supportedFormats_; }
    void setSupportedFormats(const QString& formats);
    // Pictures shown for a file that cannot be shown (missing or unreadable)
    // and for a file of an unsupported format; empty for none.
    void setErrorThumb(const QString& file);
    void setNonSupportedFormatThumb(const QString& file);
    // Thumbnails reduced to an optimised 8-bit palette.
    void setColours256(bool on);

    void SetDiskCacheDirectory(const QString& folder);
    // 0 switches the disk cache off, 9999 keeps every thumbnail.
    void setDiskCacheMaxCount(int count);
    void SetJPEGThumbnails(bool on);
    void setNoThumbnailExt(bool on);

    // Forgets a file's thumbnails (an empty name: all of them) after the file
    // was changed, renamed, moved or deleted.
    void InvalidateThumb(int kind, const QString& file);
    void ClearMemoryCache();
    void ClearDiskCache();

    ThumbnailMemoryCache& memoryCache() { return memory_; }
    ThumbnailDiskCache& diskCache() { return disk_; }
    // Nothing waits to be made or delivered.
    bool idle() const;

signals:
    // A thumbnail (or the news that there is none) reached the grid.
    void thumbnailArrived(const QString& file);

private:
    void paintCell(QPainter& painter, const ThumbCell& cell);
    QImage pictureFor(const QString& file);
    QIcon iconFor(const QString& file);
    void watchList();
    void restart();
    void resetPlaceholders();
    void scheduleRefill();
    void refill();
    void takeResult(const ThumbnailResult& result);
    bool needsWork(const QString& file) const;

    QPointer<ThumbnailGrid> grid_;
    QPointer<BrowseList> watchedList_;
    ThumbnailMemoryCache memory_;
    ThumbnailDiskCache disk_;
    std::unique_ptr<ThumbnailPool> pool_;
    QTimer refillTimer_;

    QString supportedFormats_ = QStringLiteral("*.jpg;*.bmp;*.jpeg;");
    bool colours256_ = false;
    QString errorThumbFile_;
    QString unsupportedThumbFile_;
    QImage errorThumb_;
    QImage unsupportedThumb_;
    bool errorThumbAsked_ = false;
    bool unsupportedThumbAsked_ = false;
    // Files of this generation that have no thumbnail of their own.
    QHash<QString, ThumbnailStatus> statuses_;
    QString iconExtension_;
    QIcon icon_;
};

} // namespace quiv
