/*
 * Runs thumbnail jobs on worker threads and passes each result back through a queued call to the
 * pool's own thread. A worker takes the front job under the mutex together with the generation and
 * settings it belongs to, makes the picture unlocked, then locks again to update the bookkeeping.
 * The queue, the running set, the in-view count and the settings are guarded by the mutex; the
 * generation and the undelivered count are atomic because decodes and deliveries read or change
 * them without it.
 */
#include "browser/thumbnails/ThumbnailPool.h"

#include "browser/thumbnails/ThumbnailDiskCache.h"
#include "browser/thumbnails/ThumbnailRules.h"
#include "foundation/files/FileRoutines.h"
#include "imaging/PixelGraphic.h"

#include <QMetaObject>

#include <algorithm>
#include <exception>

namespace quiv {

ThumbnailPool::ThumbnailPool(ThumbnailDiskCache& diskCache, int threadCount, QObject* parent)
    : QObject(parent), diskCache_(diskCache)
{
    // With threadCount 7 this starts 14 threads: the first 7 take any job, the other 7 only jobs
    // in view. They start in the body, when the members declared after workers_, such as the mutex
    // and stop_, already exist.
    for (int i = 0; i < 2 * std::max(1, threadCount); ++i)
        workers_.emplace_back([this, anyWork = i < std::max(1, threadCount)] { work(anyWork); });
}

ThumbnailPool::~ThumbnailPool()
{
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    // Makes the cancel check of every running decode true, so that the joins below need not wait
    // for whole pictures.
    ++generation_;
    wake_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

int ThumbnailPool::defaultThreadCount()
{
    return threadCountFor(int(std::thread::hardware_concurrency()));
}

int ThumbnailPool::threadCountFor(int cores)
{
    return std::max(2, cores - 1);
}

int ThumbnailPool::newGeneration(const ThumbnailPoolSettings& settings)
{
    const std::lock_guard lock(mutex_);
    queue_.clear();
    // The decodes of the old generation are being stopped, so their files must be free to be
    // queued again.
    running_.clear();
    settings_ = settings;
    // Raised under the lock that also covers settings_, so a worker never pairs the new number
    // with old settings.
    return ++generation_;
}

void ThumbnailPool::setQueue(std::vector<ThumbnailJob> jobs)
{
    {
        const std::lock_guard lock(mutex_);
        queue_.clear();
        for (ThumbnailJob& job : jobs) {
            if (!running_.contains(job.file))
                queue_.push_back(std::move(job));
        }
    }
    wake_.notify_all();
}

bool ThumbnailPool::idle() const
{
    const std::lock_guard lock(mutex_);
    return queue_.empty() && running_.isEmpty() && undelivered_.load() == 0;
}

void ThumbnailPool::work(bool anyWork)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this, anyWork] { return stop_ || nextJobMayStart(anyWork); });
        if (stop_)
            return;
        const ThumbnailJob job = queue_.front();
        queue_.pop_front();
        const int generation = generation_.load();
        const ThumbnailPoolSettings settings = settings_;
        running_.insert(job.file);
        inViewRunning_ += job.inView ? 1 : 0;
        // Counted in the same locked section that takes the job off the queue, so idle() sees no
        // gap between queued and undelivered.
        ++undelivered_;
        lock.unlock();

        ThumbnailResult result = make(job, generation, settings);
        QMetaObject::invokeMethod(this, [this, result = std::move(result)] { deliver(result); },
                                  Qt::QueuedConnection);

        lock.lock();
        // After a generation change the set was cleared and may already hold this file for a newer
        // job of another worker; that entry must stay.
        if (generation == generation_.load())
            running_.remove(job.file);
        // newGeneration leaves this count alone, so jobs of old generations still take off what
        // they added. At zero the workers held back from out-of-view jobs have to be woken.
        if (job.inView && --inViewRunning_ == 0)
            wake_.notify_all();
    }
}

bool ThumbnailPool::nextJobMayStart(bool anyWork) const
{
    // Only the front job is looked at, so jobs in view have to be queued ahead of the others.
    // While one in view runs and an out-of-view job is in front, every free worker sleeps.
    return !queue_.empty() && (queue_.front().inView || (anyWork && inViewRunning_ == 0));
}

ThumbnailResult ThumbnailPool::make(const ThumbnailJob& job, int generation, const ThumbnailPoolSettings& settings)
{
    ThumbnailResult result;
    result.job = job;
    result.generation = generation;
    const CancelCheck cancelled = [this, generation] { return generation_.load() != generation; };
    try {
        // A replacement picture skips the supported-format test and the disk cache.
        if (job.placeholder) {
            PixelGraphic thumbnail;
            if (MakeThumbnail(job.file, settings.look, thumbnail, cancelled) == ThumbnailOutcome::Made) {
                thumbnail.SaveToBitmap(result.image);
                result.status = ThumbnailStatus::Made;
            }
        } else {
            makeItem(result, settings, cancelled);
        }
    } catch (const std::exception&) {
        result.status = ThumbnailStatus::Failed;
        result.image = QImage();
    }
    if (result.status == ThumbnailStatus::Made && result.image.isNull())
        result.status = ThumbnailStatus::Failed;
    return result;
}

void ThumbnailPool::makeItem(ThumbnailResult& result, const ThumbnailPoolSettings& settings,
                             const CancelCheck& cancelled)
{
    const QString& file = result.job.file;
    if (!FileExistsSafe(file)) {
        result.status = ThumbnailStatus::Missing;
        return;
    }
    if (!thumbnails::IsSupportedFormat(file, settings.supportedFormats)) {
        result.status = ThumbnailStatus::Unsupported;
        return;
    }
    // Read before decoding and used for both lookup and storing, so a file changed during the
    // decode is stored under its earlier date.
    const QDateTime date = GetFileDateSafe(file);
    PixelGraphic thumbnail;
    if (diskCache_.LoadFromDiskCache(file, date, settings.look.box, thumbnail)) {
        result.fromDiskCache = true;
    } else if (MakeThumbnail(file, settings.look, thumbnail, cancelled) == ThumbnailOutcome::Made) {
        diskCache_.AddToDiskCache(thumbnail, file, date, settings.look.box);
    } else {
        // A cancelled decode ends here too, but its generation is out of date by then and deliver
        // drops the result.
        result.status = ThumbnailStatus::Failed;
        return;
    }
    thumbnail.SaveToBitmap(result.image);
    result.status = ThumbnailStatus::Made;
}

void ThumbnailPool::deliver(const ThumbnailResult& result)
{
    // Outdated results are counted off as well, otherwise idle() would stay false after a
    // generation change.
    --undelivered_;
    if (result.generation == generation_.load())
        emit thumbnailReady(result);
}

} // namespace quiv
