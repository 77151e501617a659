// Speed of the folder listing, the folder scanner and the dimensions cache
// on large folders and trees made for the run.

#include "BenchMain.h"

#include "foundation/settings/TwoLevelStringCache.h"
#include "foundation/files/DiskScanner.h"
#include "foundation/files/FileRoutines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Has no entry for .txt, .xmp or .nef, three of the eight extensions in kExtensions. Of the 50,000
// files in the flat folder at least 18,750 are therefore rejected and at most 31,250 listed.
const QString kImageFilter =
    QStringLiteral("*.JPE;*.JPEG;*.JPG;*.GIF;*.BMP;*.DIB;*.RLE;*.PCX;*.WMF;*.ICO;*.EMF;*.JIF;*.PNG;*.TIF;*.TIFF;"
                   "*.TGA;*.PBM;*.PGM;*.PPM;");
const char* const kExtensions[] = {".jpg", ".JPG", ".png", ".gif", ".txt", ".tif", ".xmp", ".nef"};

// Creates an empty file, or leaves an existing one as it is, since O_TRUNC is not given. A failure
// is passed over in silence; it shows only as a lower count in the benches.
void touch(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
}

// Numbers are padded to six digits and the extensions take turns: file 42 is IMG_000042.png,
// because 42 % 8 = 2.
void fillFolder(const QString& folder, int files)
{
    QDir().mkpath(folder);
    for (int i = 0; i < files; ++i)
        touch(folder + QStringLiteral("/IMG_%1").arg(i, 6, 10, QLatin1Char('0')) + QLatin1String(kExtensions[i % 8]));
}

QTemporaryDir& flatFolder()
{
    static QTemporaryDir dir;
    // The static's initialiser runs on the first call only, so the files are made once. The folder
    // lives until the program exits, when QTemporaryDir removes it.
    static const bool filled = (fillFolder(dir.path(), 50000), true);
    (void)filled;
    return dir;
}

// 100 folders of 10 sub-folders of 100 files: 100,000 files in 1,101 folders.
QTemporaryDir& tree()
{
    static QTemporaryDir dir;
    static const bool filled = [] {
        for (int top = 0; top < 100; ++top)
            for (int sub = 0; sub < 10; ++sub)
                fillFolder(dir.path() + QStringLiteral("/%1/%2").arg(top).arg(sub), 100);
        return true;
    }();
    (void)filled;
    return dir;
}

void BM_ListFolderWithImageFilter(benchmark::State& state)
{
    const QString folder = flatFolder().path();
    QStringList list;
    for (auto _ : state) {
        // The folder was filled by flatFolder() above, before the loop, so only the listing is
        // timed.
        quiv::ListFolder(list, folder, false, false, kImageFilter, true, false, false);
        benchmark::DoNotOptimize(list);
    }
    state.counters["listed"] = static_cast<double>(list.size());
    // The rate is per file in the folder, not per file listed.
    state.SetItemsProcessed(state.iterations() * 50000);
}
BENCHMARK(BM_ListFolderWithImageFilter)->Unit(benchmark::kMillisecond);

void BM_ScanTree(benchmark::State& state)
{
    quiv::DiskScanner scan;
    scan.setStartDirectory(tree().path());
    scan.setFileMask(state.range(0) ? QStringLiteral("*.jpg") : QStringLiteral("*.*"));
    qint64 found = 0;
    scan.OnFileFound = [&](quiv::DiskScanner&, const QString&) { ++found; };
    for (auto _ : state) {
        // Reset on each pass, so that the counter reports one scan and not the sum of them.
        found = 0;
        scan.Scan();
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ScanTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

QString pictureKey(int i)
{
    return QStringLiteral("/home/someone/Pictures/2024/Holiday/IMG_%1.JPG").arg(i, 6, 10, QLatin1Char('0'));
}

void BM_DimensionCacheWrites(benchmark::State& state)
{
    for (auto _ : state) {
        // Folder and cache are new in each pass, so no write meets a key stored earlier; making
        // them is not timed. Both are destroyed at the end of the pass with the clock running, the
        // cache before its folder.
        state.PauseTiming();
        QTemporaryDir dir;
        quiv::TwoLevelStringCache cache;
        cache.setCacheDirectory(dir.path());
        // Far fewer than the 10,000 keys written, so nine tenths of them cannot stay in memory.
        cache.setMemoryCacheCount(1000);
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i)
            cache.WriteValue(pictureKey(i), QStringLiteral("4000x3000"));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DimensionCacheWrites)->Unit(benchmark::kMillisecond);

// Reads after 10,000 writes: memory misses that the file answers, and keys
// that nobody knows.
void BM_DimensionCacheMisses(benchmark::State& state)
{
    QTemporaryDir dir;
    quiv::TwoLevelStringCache cache;
    cache.setCacheDirectory(dir.path());
    cache.setMemoryCacheCount(1000);
    for (int i = 0; i < 10000; ++i)
        cache.WriteValue(pictureKey(i), QStringLiteral("4000x3000"));
    const bool unknown = state.range(0) != 0;
    for (auto _ : state) {
        // Known keys are read in the order they were written, so one returns only after 9,999
        // others. The unknown ones are numbered 20,000 to 29,999, clear of the 0 to 9,999 written
        // above.
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(cache.ReadValue(unknown ? pictureKey(i + 20000) : pictureKey(i)));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DimensionCacheMisses)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return quiv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
