// The first page of thumbnails as a user meets it: a 1600 × 1000 window
// opened on a folder of 192 distinct 12-megapixel photos with an empty
// thumbnail cache, timed from the window's appearance until the thumbnails
// of every visible cell are in the disk cache; beside it vipsthumbnail
// making the same thumbnails, one process a file over every core. The
// window is opened twice a run: on the folder (the folder it was last
// closed on, no picture shown) and on its first photo (that picture is
// decoded and shown beside the thumbnails).
//
// Usage: FirstPageThumbnailsBench [runs]  (photos in $QUIV_BENCH_PHOTOS or /tmp)

#include "BenchWindow.h"

#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/thumbnails/ThumbnailProvider.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "imaging/ImageLibrary.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace quiv;

constexpr int kPhotos = 192;

struct PageTime {
    double milliseconds = -1; // from the window's first paint
    double fromShow = -1;     // from the call to show(), its set-up included
    int cells = 0;
    QSize window;
};

// Notes when the window first paints: the moment it appears to the user.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock) : clock_(clock) {}
    qint64 at() const { return at_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && at_ < 0)
            at_ = clock_.nsecsElapsed();
        return false;
    }

private:
    const QElapsedTimer& clock_;
    qint64 at_ = -1;
};

// Opens the window with the arguments: none for the folder it was last
// closed on, a photo to show that photo in its folder.
PageTime timeFirstPage(const QStringList& arguments, const QTemporaryDir& settingsRoot)
{
    QDir(settingsRoot.filePath(QStringLiteral("xdg_cache_home"))).removeRecursively();
    MainWindow::StartOptions options;
    options.programFile = bench::programFile(settingsRoot);
    options.arguments = arguments;
    MainWindow window(std::move(options));
    QElapsedTimer clock;
    FirstPaint firstPaint(clock);
    window.installEventFilter(&firstPaint);
    clock.start();
    window.show();
    PageTime result;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const ThumbnailGrid& grid = *window.ThumbGrid();
        const BrowseList* list = window.fileList();
        const int first = grid.firstVisibleIndex();
        const int last = grid.lastVisibleIndex();
        if (list->count() < kPhotos || first < 0 || last < first)
            continue;
        bool all = true;
        for (int index = first; index <= last && all; ++index)
            all = window.thumbnails().diskCache().contains(list->item(index));
        if (all && firstPaint.at() >= 0) {
            const qint64 done = clock.nsecsElapsed();
            result.fromShow = double(done) / 1e6;
            result.milliseconds = double(done - firstPaint.at()) / 1e6;
            result.cells = last - first + 1;
            result.window = window.size();
            break;
        }
    }
    window.close();
    return result;
}

double timeVipsthumbnail(const QStringList& photos, int count, const QString& outputFolder)
{
    std::vector<QStringList> jobs;
    for (int i = 0; i < count; ++i)
        jobs.push_back({photos[i], QStringLiteral("-s"), QStringLiteral("100x90"), QStringLiteral("-o"),
                        outputFolder + QStringLiteral("/%s.jpg")});
    return bench::runBatch(QStringLiteral("vipsthumbnail"), jobs);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QTemporaryDir settingsRoot;
    bench::isolateSettings(settingsRoot);
    QApplication app(argc, argv);
    InitializeImageLibrary();

    std::printf("writing %d photos into %s ...\n", kPhotos, qPrintable(bench::photoFolderPath()));
    const QStringList photos = bench::writePhotoFolder(bench::photoFolderPath(), kPhotos);
    QTemporaryDir vipsOutput;

    std::vector<double> onFolder;
    std::vector<double> onPhoto;
    std::vector<double> onFolderFromShow;
    std::vector<double> onPhotoFromShow;
    std::vector<double> vips;
    int cells = 0;
    bench::rememberWindowSize(settingsRoot);
    timeVipsthumbnail(photos, 18, vipsOutput.path()); // warms the page cache for both
    timeFirstPage({photos.first()}, settingsRoot);    // the window closes on the photos' folder
    for (int run = 0; run < runs; ++run) {
        const PageTime folder = timeFirstPage({}, settingsRoot);
        const PageTime photo = timeFirstPage({photos.first()}, settingsRoot);
        cells = photo.cells;
        onFolder.push_back(folder.milliseconds);
        onPhoto.push_back(photo.milliseconds);
        onFolderFromShow.push_back(folder.fromShow);
        onPhotoFromShow.push_back(photo.fromShow);
        vips.push_back(timeVipsthumbnail(photos, std::max(1, cells), vipsOutput.path()));
        std::printf("run %d: window %dx%d, quiv on the folder %.1f ms for %d cells, on its first photo %.1f ms "
                    "for %d cells, vipsthumbnail %.1f ms\n",
                    run + 1, photo.window.width(), photo.window.height(), onFolder.back(), folder.cells,
                    onPhoto.back(), cells, vips.back());
    }
    std::printf("median over %d runs, %u cores: quiv on the folder %.1f ms, on its first photo %.1f ms, "
                "vipsthumbnail %.1f ms (%d thumbnails)\n",
                runs, std::thread::hardware_concurrency(), bench::median(onFolder), bench::median(onPhoto),
                bench::median(vips), cells);
    std::printf("timed from the call to show() instead of the first paint: on the folder %.1f ms, on its first "
                "photo %.1f ms\n",
                bench::median(onFolderFromShow), bench::median(onPhotoFromShow));
    return 0;
}
