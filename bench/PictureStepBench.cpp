// Stepping through pictures as a user does: a 1600 × 1000 window on a folder
// of 192 distinct 12-megapixel photos with an empty thumbnail cache; the
// Right key on the grid, then the time until the new picture is painted and
// its load has ended, then a look at it (300 ms unless told) before the next
// step. Beside it the full decode of one photo by djpeg and by vips.
//
// Usage: PictureStepBench [steps [look ms]]  (photos in $QUIV_BENCH_PHOTOS or /tmp)

#include "BenchWindow.h"

#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "imaging/ImageLibrary.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>

namespace {

using namespace quiv;

constexpr int kPhotos = 192;

void sendKey(MainWindow& window, QEvent::Type type, int key)
{
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

int main(int argc, char** argv)
{
    const int steps = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, kPhotos - 1) : 40;
    const int look = argc > 2 ? std::max(0, std::atoi(argv[2])) : 300;
    QTemporaryDir settingsRoot;
    bench::isolateSettings(settingsRoot);
    QApplication app(argc, argv);
    InitializeImageLibrary();
    const QStringList photos = bench::writePhotoFolder(bench::photoFolderPath(), kPhotos);
    bench::rememberWindowSize(settingsRoot);

    MainWindow::StartOptions options;
    options.programFile = bench::programFile(settingsRoot);
    options.arguments = {photos.first()};
    MainWindow window(std::move(options));
    window.show();
    window.activateWindow();
    bench::runEventsFor(3000);
    window.ThumbGrid()->setFocus();

    QElapsedTimer clock;
    clock.start();
    QString expected;
    double shownAt = -1;
    bench::PaintWatcher watcher(*window.findChild<QWidget*>(QStringLiteral("Image")), clock, [&](double at) {
        if (shownAt < 0 && window.shownPictureFile() == expected && !window.loading())
            shownAt = at;
    });
    double peakMegabytes = bench::residentMegabytes();
    const double startMegabytes = peakMegabytes;
    const auto sample = [&] {
        watcher.poll();
        peakMegabytes = std::max(peakMegabytes, bench::residentMegabytes());
    };

    std::vector<double> times;
    const BrowseList& list = *window.fileList();
    for (int step = 1; step <= steps; ++step) {
        expected = list.item(list.currentIndex() + 1);
        shownAt = -1;
        const double start = double(clock.nsecsElapsed()) / 1e6;
        sendKey(window, QEvent::KeyPress, Qt::Key_Right);
        sendKey(window, QEvent::KeyRelease, Qt::Key_Right);
        const QDeadlineTimer deadline(20000);
        while (shownAt < 0 && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            sample();
        }
        times.push_back(shownAt < 0 ? 20000 : shownAt - start);
        std::printf("step %2d: %.1f ms\n", step, times.back());
        bench::runEventsFor(look, sample);
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("window %dx%d\n", window.width(), window.height());
    std::printf("quiv step to the next picture over %d steps, %d ms looks: median %.1f ms, slowest %.1f ms; memory "
                "%.0f MB at the start, %.0f MB at most\n",
                steps, look, bench::median(times), sorted.back(), startMegabytes, peakMegabytes);
    bench::printOutsideDecoders(photos.mid(0, 9));
    window.close();
    return 0;
}
