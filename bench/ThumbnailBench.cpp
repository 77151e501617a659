// Speed of the thumbnail roads on a folder of 200 generated 12-megapixel
// JPEGs (made cold, read from a warm disk cache, painted from a warm memory
// cache), of index lookups against 10,000 entries, and of listing a folder of
// 10,000 files in the main window.

#include "BenchMain.h"
#include "BenchWindow.h"

#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/thumbnails/ThumbCellPainter.h"
#include "browser/thumbnails/ThumbnailDiskCache.h"
#include "browser/thumbnails/ThumbnailMemoryCache.h"
#include "browser/thumbnails/ThumbnailPool.h"
#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace quiv;

constexpr int kPhotos = 200;
const QSize kPhotoSize(4000, 3000);

QString photoName(int i)
{
    return QStringLiteral("/DSC%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
}

// One 12 MP picture, copied under 200 names (the decode cost is the same).
QTemporaryDir& photoFolder()
{
    static QTemporaryDir dir;
    // The static initialiser runs once, on the first call; later calls only return the folder,
    // which is removed when the process ends.
    static const bool made = [] {
        PixelGraphic image;
        image.SetSize(kPhotoSize.width(), kPhotoSize.height(), ColorResolution::Bits24);
        for (int y = 0; y < kPhotoSize.height(); ++y) {
            std::uint8_t* row = image.ScanLine(y);
            for (int x = 0; x < kPhotoSize.width(); ++x) {
                row[3 * x] = std::uint8_t(x / 16);
                row[3 * x + 1] = std::uint8_t(y / 12);
                row[3 * x + 2] = std::uint8_t((x ^ y) & 0xFF);
            }
        }
        image.SaveToFile(dir.path() + photoName(0));
        for (int i = 1; i < kPhotos; ++i)
            QFile::copy(dir.path() + photoName(0), dir.path() + photoName(i));
        return true;
    }();
    (void)made;
    return dir;
}

std::vector<ThumbnailJob> photoJobs()
{
    std::vector<ThumbnailJob> jobs;
    for (int i = 0; i < kPhotos; ++i)
        jobs.push_back({photoFolder().path() + photoName(i), i});
    return jobs;
}

// All 200 thumbnails through the worker pool, as the grid asks for them.
void makeAll(ThumbnailPool& pool, const ThumbnailPoolSettings& settings, int& made)
{
    // The connection ends with this object when the function returns. Without it each call would
    // add another lambda to the same pool, and results would be counted more than once.
    QObject context;
    made = 0;
    QObject::connect(&pool, &ThumbnailPool::thumbnailReady, &context,
                     [&made](const ThumbnailResult& result) { made += result.status == ThumbnailStatus::Made; });
    pool.newGeneration(settings);
    pool.setQueue(photoJobs());
    while (!pool.idle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // Results posted just before the pool turned idle are still delivered here, while the
    // connection stands.
    QCoreApplication::processEvents();
}

ThumbnailPoolSettings jpegSettings()
{
    ThumbnailPoolSettings settings;
    settings.supportedFormats = QStringLiteral("*.jpg");
    return settings;
}

void BM_ThumbnailsCold(benchmark::State& state)
{
    // Makes the photos before the timing starts; otherwise their creation would fall into the
    // first round.
    photoFolder();
    // Declared in this order so that the pool is destroyed first, then the disk cache it was
    // given, then the folder of that cache.
    QTemporaryDir cache;
    ThumbnailDiskCache disk;
    disk.SetDiskCacheDirectory(cache.path());
    ThumbnailPool pool(disk, int(state.range(0)));
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        disk.ClearDiskCache();
        state.ResumeTiming();
        makeAll(pool, jpegSettings(), made);
    }
    if (made != kPhotos)
        state.SkipWithError("not every thumbnail was made");
    state.SetItemsProcessed(state.iterations() * kPhotos);
}
// Arg hands the pool 1 in one run and 4 in the other. Real time is measured because the main
// thread's CPU time would leave out what the workers do.
BENCHMARK(BM_ThumbnailsCold)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ThumbnailsWarmDiskCache(benchmark::State& state)
{
    QTemporaryDir cache;
    ThumbnailDiskCache disk;
    disk.SetDiskCacheDirectory(cache.path());
    ThumbnailPool pool(disk, int(state.range(0)));
    int made = 0;
    // An untimed round fills the disk cache, so that the timed rounds find an entry for each
    // photo.
    makeAll(pool, jpegSettings(), made);
    for (auto _ : state)
        makeAll(pool, jpegSettings(), made);
    // The two checks complement each other: made counts the thumbnails of the last round only, as
    // makeAll resets it, and the index shows that the cache has an entry for each photo.
    if (made != kPhotos || int(disk.indexedFiles().size()) != kPhotos)
        state.SkipWithError("not every thumbnail came from the disk cache");
    state.SetItemsProcessed(state.iterations() * kPhotos);
}
BENCHMARK(BM_ThumbnailsWarmDiskCache)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// A repaint of 200 large cells whose thumbnails the memory cache holds.
void BM_ThumbnailsWarmMemoryCache(benchmark::State& state)
{
    ThumbnailMemoryCache memory(kPhotos);
    QImage thumbnail(100, 75, QImage::Format_RGB888);
    thumbnail.fill(Qt::darkGreen);
    for (int i = 0; i < kPhotos; ++i)
        memory.add(photoName(i), thumbnail);
    CellLook look;
    look.colours = CellColours::fromPalette(QApplication::palette());
    // One cell's canvas is painted over 200 times, so no widget or scrolling takes part. The inner
    // rectangle comes to 109 × 120 pixels at (5, 5).
    QImage canvas(119, 130, QImage::Format_RGB32);
    QPainter painter(&canvas);
    ThumbCell cell;
    cell.rect = canvas.rect();
    cell.inner = cell.rect.adjusted(5, 5, -5, -5);
    for (auto _ : state) {
        for (int i = 0; i < kPhotos; ++i) {
            CellContent content;
            content.info.name = photoName(i);
            content.thumbnail = memory.lookup(content.info.name);
            paintThumbCell(painter, cell, look, content);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPhotos);
}
BENCHMARK(BM_ThumbnailsWarmMemoryCache)->Unit(benchmark::kMillisecond);

// Index lookups of a full 10,000-entry disk cache: the entry and its
// thumbnail name for the image's date (a date that does not match, so no
// file is read).
void BM_DiskCacheIndexLookup(benchmark::State& state)
{
    QTemporaryDir cache;
    QStringList files;
    {
        QByteArray index;
        // This cache only builds names. They are made with an invalid date, so the valid date
        // asked for below leads to another name.
        ThumbnailDiskCache names;
        for (int i = 0; i < 10000; ++i) {
            files << QStringLiteral("/home/user/Pictures/2020/IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
            index += names.DiskCacheFileName(files.last(), QDateTime(), QSize(100, 90)).toUtf8() + '\t'
                     + files.last().toUtf8() + "\r\n";
        }
        // The index has one line for each entry: thumbnail name, tab, picture path, CR LF. The
        // file is closed at the end of this block, before the cache under test is given the
        // folder.
        QFile file(cache.filePath(QStringLiteral("~cche.idx")));
        file.open(QIODevice::WriteOnly);
        file.write(index);
    }
    ThumbnailDiskCache disk;
    // Lifted before the directory is set, so that no count limit cuts the 10,000 entries when the
    // index is read.
    disk.setMaxCount(ThumbnailDiskCache::kUnlimited);
    disk.SetDiskCacheDirectory(cache.path());
    if (disk.indexedFiles().size() != 10000)
        state.SkipWithError("index not read");
    const QDateTime date(QDate(2021, 1, 2), QTime(3, 4, 6));
    PixelGraphic target;
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(disk.LoadFromDiskCache(files[next], date, QSize(100, 90), target));
        // 7919 shares no factor with 10,000, so the steps visit every entry once before any
        // repeats, in a scattered order: 0, 7919, 5838, 3757 and so on.
        next = (next + 7919) % 10000;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DiskCacheIndexLookup);

QTemporaryDir& largeFolder()
{
    static QTemporaryDir dir;
    static const bool filled = [] {
        const char* const extensions[] = {".jpg", ".JPG", ".png", ".gif", ".txt", ".tif", ".xmp", ".nef"};
        for (int i = 0; i < 10000; ++i) {
            const QString name = dir.path() + QStringLiteral("/IMG_%1").arg(i, 6, 10, QLatin1Char('0'))
                                 + QLatin1String(extensions[i % 8]);
            // Each file is created empty. If one of the pictures cannot be made, the count checked
            // in the benchmark comes out short.
            const int fd = ::open(QFile::encodeName(name).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            if (fd >= 0)
                ::close(fd);
        }
        return true;
    }();
    (void)filled;
    return dir;
}

// SetDirectory of a 10,000-file folder (6,250 pictures): read, filter, sort
// by name and fill the browse list and the grid.
void BM_ListTenThousandFileFolder(benchmark::State& state)
{
    MainWindow::StartOptions options;
    // This call already fills the folder, so creating the files is not timed in the loop.
    options.programFile = largeFolder().path() + QStringLiteral("/quivview");
    MainWindow window(options);
    window.show();
    for (auto _ : state)
        window.SetDirectory(largeFolder().path(), true, false);
    // Each of the eight extensions has 1,250 files, and five of them are expected to count as
    // pictures: 5 × 1,250 = 6,250.
    if (window.fileList()->count() != 6250)
        state.SkipWithError("unexpected listing");
    window.close();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ListTenThousandFileFolder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    // The settings are redirected before runBenchmarks starts, and home outlives it, so the folder
    // lasts for the whole run.
    quiv::bench::isolateSettings(home);
    return quiv::bench::runBenchmarks<QApplication>(argc, argv);
}
