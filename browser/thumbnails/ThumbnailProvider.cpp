/*
 * Connects the grid's painting to the worker pool. Painting reads the memory cache and the
 * recorded statuses and, for a file known to neither, starts a zero-delay timer that leads to
 * refill, which rebuilds the pool's whole queue from the visible range. Results come back through
 * takeResult, which stores a picture or a status and repaints the cell. Changes to the list, the
 * box or the settings go through restart, which opens a new pool generation, so that results made
 * under the old conditions are dropped.
 */
#include "browser/thumbnails/ThumbnailProvider.h"

#include "browser/listing/BrowseList.h"
#include "browser/listing/PathHelpers.h"
#include "browser/thumbnails/ThumbCellPainter.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "foundation/files/FileRoutines.h"

#include <QApplication>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

#include <algorithm>

namespace quiv {

namespace {

QIcon themeIcon(const QString& name)
{
    return QIcon::fromTheme(name, QApplication::style()->standardIcon(QStyle::SP_FileIcon));
}

} // namespace

ThumbnailProvider::ThumbnailProvider(ThumbnailGrid& grid, int threadCount, QObject* parent)
    : QObject(parent), grid_(&grid), pool_(std::make_unique<ThumbnailPool>(disk_, threadCount))
{
    refillTimer_.setSingleShot(true);
    // A single shot with no delay runs once control is back in the event loop, so many cells
    // asking during one paint cause one refill.
    refillTimer_.setInterval(0);
    connect(&refillTimer_, &QTimer::timeout, this, &ThumbnailProvider::refill);
    connect(pool_.get(), &ThumbnailPool::thumbnailReady, this, &ThumbnailProvider::takeResult);
    // The cells that came into view are queued at once, not after the paints
    // waiting, so that their thumbnails are being made while the window paints.
    connect(&grid, &ThumbnailGrid::visibleRangeChanged, this, &ThumbnailProvider::refill);
    connect(&grid, &ThumbnailGrid::thumbnailBoxChanged, this, [this] {
        memory_.clear();
        // Has to come before restart, which takes a replacement picture that is still held as
        // already asked for and would not queue it at the new size.
        resetPlaceholders();
        restart();
    });
    grid.SetCellPainter([this](QPainter& painter, const ThumbCell& cell) { paintCell(painter, cell); });
    restart();
}

ThumbnailProvider::~ThumbnailProvider()
{
    // The painter captures this object, so a grid that lives longer must not keep it. The guarded
    // pointer is null when the grid went first.
    if (grid_)
        grid_->SetCellPainter({});
    // The workers use disk_ by reference, so they are joined while it still exists.
    pool_.reset();
}

void ThumbnailProvider::setSupportedFormats(const QString& formats)
{
    if (formats == supportedFormats_)
        return;
    supportedFormats_ = formats;
    // Forgets the recorded statuses, so files judged by the old list of formats are asked for
    // again.
    restart();
}

void ThumbnailProvider::setErrorThumb(const QString& file)
{
    // There is no test for an unchanged name: setting the same file again makes its picture anew,
    // which picks up changed contents.
    errorThumbFile_ = file;
    resetPlaceholders();
    restart();
}

void ThumbnailProvider::setNonSupportedFormatThumb(const QString& file)
{
    unsupportedThumbFile_ = file;
    resetPlaceholders();
    restart();
}

void ThumbnailProvider::setColours256(bool on)
{
    if (on == colours256_)
        return;
    colours256_ = on;
    memory_.clear();
    resetPlaceholders();
    restart();
}

void ThumbnailProvider::SetDiskCacheDirectory(const QString& folder)
{
    disk_.SetDiskCacheDirectory(folder);
}

void ThumbnailProvider::setDiskCacheMaxCount(int count)
{
    disk_.setMaxCount(count);
}

void ThumbnailProvider::SetJPEGThumbnails(bool on)
{
    disk_.SetJPEGThumbnails(on);
}

void ThumbnailProvider::setNoThumbnailExt(bool on)
{
    disk_.setNoThumbnailExt(on);
}

void ThumbnailProvider::InvalidateThumb(int kind, const QString& file)
{
    // With a maximum count of 0 the disk cache is off and its entries are left alone.
    if ((kind == DiskCache || kind == BothCaches) && disk_.maxCount() > 0) {
        if (file.isEmpty())
            disk_.ClearDiskCache();
        else
            disk_.DeleteDiskCacheEntry(file);
    }
    if (kind == MemoryCache || kind == BothCaches) {
        if (file.isEmpty())
            memory_.clear();
        else
            memory_.invalidate(file);
    }
    // Needed even when only a cache entry went: a file recorded as missing or failed gets another
    // try, and a decode begun before the change is stopped.
    restart();
}

void ThumbnailProvider::ClearMemoryCache()
{
    memory_.clear();
    restart();
}

void ThumbnailProvider::ClearDiskCache()
{
    disk_.ClearDiskCache();
}

bool ThumbnailProvider::idle() const
{
    return !refillTimer_.isActive() && pool_->idle();
}

void ThumbnailProvider::paintCell(QPainter& painter, const ThumbCell& cell)
{
    watchList();
    const CellLook look = CellLook::fromGrid(*grid_);
    const bool withInfo = look.type == tdtIconInfo;
    CellContent content;
    content.info = grid_->GetItemInfo(cell.index, withInfo, withInfo, withInfo);
    // The file name view shows at most an icon, so it never asks for a thumbnail.
    if (look.type == tdtFilename) {
        if (look.showIcons)
            content.icon = iconFor(cell.path);
    } else {
        content.thumbnail = pictureFor(cell.path);
    }
    paintThumbCell(painter, cell, look, content);
}

// What a cell shows now; asks for the thumbnail when nothing is known yet.
QImage ThumbnailProvider::pictureFor(const QString& file)
{
    if (file.isEmpty())
        return {};
    if (const QImage cached = memory_.lookup(file); !cached.isNull())
        return cached;
    const auto status = statuses_.constFind(file);
    // Neither a picture nor a status: the file was not tried in this generation, is still being
    // made, or has lost its slot to another file. Asking again is harmless, since the pool skips
    // files it is already making.
    if (status == statuses_.cend()) {
        scheduleRefill();
        return {};
    }
    // Without an unsupported-format file the error picture stands in. Either picture may still be
    // null while it is being made or when it could not be made.
    if (*status == ThumbnailStatus::Unsupported && !unsupportedThumbFile_.isEmpty())
        return unsupportedThumb_;
    return errorThumb_;
}

// All files of one extension share the icon of the first one looked up.
QIcon ThumbnailProvider::iconFor(const QString& file)
{
    if (file.isEmpty())
        return themeIcon(QStringLiteral("unknown"));
    if (QFileInfo(file).fileName().compare(QLatin1String("BLOB"), Qt::CaseInsensitive) == 0)
        return themeIcon(QStringLiteral("application-octet-stream"));
    if (!FileExistsSafe(file))
        return themeIcon(QStringLiteral("unknown"));
    const QString extension = ExtractJustExt(file).toUpper();
    // Only the last extension is remembered, so a list of mixed types looks the icon up at each
    // change. The null test covers a first file without extension, whose empty text equals the
    // initial iconExtension_.
    if (icon_.isNull() || extension != iconExtension_) {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
        icon_ = QIcon::fromTheme(type.iconName(), themeIcon(type.genericIconName()));
        iconExtension_ = extension;
    }
    return icon_;
}

void ThumbnailProvider::watchList()
{
    BrowseList* list = grid_ ? grid_->AttachedListbox() : nullptr;
    // A newly attached list is noticed by this comparison, made at each paint and each refill. The
    // usual case returns here, which keeps restart from running at every paint.
    if (list == watchedList_)
        return;
    // Without this a list no longer shown would go on restarting the work whenever its items
    // change.
    if (watchedList_)
        disconnect(watchedList_, nullptr, this, nullptr);
    watchedList_ = list;
    if (list)
        connect(list, &BrowseList::itemsChanged, this, &ThumbnailProvider::restart);
    restart();
}

void ThumbnailProvider::restart()
{
    statuses_.clear();
    ThumbnailPoolSettings settings;
    if (grid_)
        settings.look.box = QSize(grid_->ThumbnailWidth(), grid_->ThumbnailHeight());
    settings.look.colours256 = colours256_;
    settings.supportedFormats = supportedFormats_;
    pool_->newGeneration(settings);
    // The new generation drops a replacement picture still being made, so one that has not arrived
    // counts as not asked for and is queued again.
    errorThumbAsked_ = !errorThumb_.isNull();
    unsupportedThumbAsked_ = !unsupportedThumb_.isNull();
    scheduleRefill();
    if (grid_)
        grid_->viewport()->update();
}

void ThumbnailProvider::resetPlaceholders()
{
    errorThumb_ = QImage();
    unsupportedThumb_ = QImage();
}

void ThumbnailProvider::scheduleRefill()
{
    refillTimer_.start();
}

bool ThumbnailProvider::needsWork(const QString& file) const
{
    // A recorded status counts as an answer: a file that failed is not decoded again until restart
    // clears the statuses.
    return !file.isEmpty() && memory_.find(file) < 0 && !statuses_.contains(file);
}

// The queue: the replacement pictures, the visible cells, then the cells
// after and before them in turn, as many as the memory cache holds beside the
// visible ones.
void ThumbnailProvider::refill()
{
    watchList();
    BrowseList* list = grid_ ? grid_->AttachedListbox() : nullptr;
    const int first = list ? grid_->firstVisibleIndex() : -1;
    const int last = list ? grid_->lastVisibleIndex() : -1;
    // Nothing to show, or a view without thumbnails; the empty queue also withdraws work left from
    // before.
    if (first < 0 || last < first || grid_->ThumbDisplayType() == tdtFilename) {
        pool_->setQueue({});
        return;
    }
    std::vector<ThumbnailJob> jobs;
    const auto askPlaceholder = [&jobs](const QString& file, bool& asked) {
        if (!file.isEmpty() && !asked) {
            jobs.push_back({file, -1, true});
            asked = true;
        }
    };
    askPlaceholder(errorThumbFile_, errorThumbAsked_);
    askPlaceholder(unsupportedThumbFile_, unsupportedThumbAsked_);

    const auto ask = [&](int index) {
        const QString file = list->item(index);
        if (needsWork(file))
            jobs.push_back({file, index, false, index >= first && index <= last});
    };
    const int visible = last - first + 1;
    // Room for the visible cells and as many around them, so that the cells made ahead need not
    // push out the visible ones.
    memory_.ensureSlots(2 * visible);
    for (int index = first; index <= last; ++index)
        ask(index);
    // Cells 3 to 12 of a list of 15 with 100 slots give visible = 10 and around = min(10, 90) =
    // 10. The steps ask for 13, 2, 14, 1 and 0, then end because both sides have run out. A cell
    // counts as taken even if it needs no work, which keeps the range fixed as thumbnails arrive.
    const int around = std::min(visible, memory_.slotCount() - visible);
    for (int step = 1, taken = 0; taken < around && (last + step < list->count() || first - step >= 0); ++step) {
        for (const int index : {last + step, first - step}) {
            if (index >= 0 && index < list->count() && taken < around) {
                ask(index);
                ++taken;
            }
        }
    }
    pool_->setQueue(std::move(jobs));
}

void ThumbnailProvider::takeResult(const ThumbnailResult& result)
{
    const ThumbnailJob& job = result.job;
    if (job.placeholder) {
        // Both names are tested, as one file may serve as both pictures. A name changed meanwhile
        // matches neither.
        if (job.file == errorThumbFile_)
            errorThumb_ = result.image;
        if (job.file == unsupportedThumbFile_)
            unsupportedThumb_ = result.image;
        if (grid_)
            grid_->viewport()->update();
        return;
    }
    if (result.status == ThumbnailStatus::Made)
        memory_.add(job.file, result.image);
    else
        statuses_.insert(job.file, result.status);
    BrowseList* list = grid_ ? grid_->AttachedListbox() : nullptr;
    if (list) {
        // The index from the job is tried first, which saves the search through the list while the
        // item is still in its place.
        const int index = list->item(job.index) == job.file ? job.index : list->indexOf(job.file);
        grid_->repaintItem(index);
    }
    emit thumbnailArrived(job.file);
}

} // namespace quiv
