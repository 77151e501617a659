#pragma once

#include "browser/thumbnails/ThumbnailMaker.h"

#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace quiv {

class ThumbnailDiskCache;

// One thumbnail to make: an item of the grid's list, or a replacement picture
// (the missing-file or unsupported-format image), which no cache ever keeps.
struct ThumbnailJob {
    QString file;
    int index = -1; // the item's index in the list of the job's generation
    bool placeholder = false;
    // A cell in view; the others wait until every job in view has ended.
    bool inView = true;
};

enum class ThumbnailStatus { Made, Missing, Unsupported, Failed };

struct ThumbnailResult {
    ThumbnailJob job;
    int generation = 0;
    ThumbnailStatus status = ThumbnailStatus::Failed;
    QImage image;          // the thumbnail when made
    bool fromDiskCache = false;
};

// What the workers need to know of the grid; a change starts a new generation.
struct ThumbnailPoolSettings {
    ThumbnailLook look;
    QString supportedFormats;
};

// A pool of worker threads, one a core beside the GUI thread's, that makes
// thumbnails off the GUI thread:
// from the disk cache when it holds one, else by decoding the image (and then
// writing the disk cache). Work is taken in queue order; every result is
// posted to the GUI thread stamped with its generation, and only results of
// the current generation are handed on. A new generation drops the queued
// work and stops the running decodes. Work for cells out of view waits while
// a job in view runs, so that it takes no share of the cores from them; the
// cells in view, which the user waits for, are made by as many workers again
// at once, so that a page larger than the machine's cores is not made in two
// rounds.
class ThumbnailPool : public QObject {
    Q_OBJECT
public:
    // threadCount workers make any work, as many again only cells in view.
    ThumbnailPool(ThumbnailDiskCache& diskCache, int threadCount, QObject* parent = nullptr);
    // Stops the workers and waits for them; results not yet delivered are dropped.
    ~ThumbnailPool() override;

    // At least two.
    static int defaultThreadCount();
    static int threadCountFor(int cores);

    // Starts a new generation with the settings; returns its number.
    int newGeneration(const ThumbnailPoolSettings& settings);
    int generation() const { return generation_.load(); }
    // Replaces the queued work of the current generation; a file already
    // being made is not queued again.
    void setQueue(std::vector<ThumbnailJob> jobs);
    // Nothing queued, nothing being made and every result delivered.
    bool idle() const;

signals:
    // On the GUI thread, for the current generation only.
    void thumbnailReady(const ThumbnailResult& result);

private:
    void work(bool anyWork);
    bool nextJobMayStart(bool anyWork) const;
    ThumbnailResult make(const ThumbnailJob& job, int generation, const ThumbnailPoolSettings& settings);
    void makeItem(ThumbnailResult& result, const ThumbnailPoolSettings& settings, const CancelCheck& cancelled);
    void deliver(const ThumbnailResult& result);

    ThumbnailDiskCache& diskCache_;
    std::vector<std::thread> workers_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<ThumbnailJob> queue_;
    QSet<QString> running_;
    int inViewRunning_ = 0;
    ThumbnailPoolSettings settings_;
    std::atomic<int> generation_{0};
    std::atomic<int> undelivered_{0};
    bool stop_ = false;
};

} // namespace quiv
