// The slideshow's rhythm: twenty distinct 12-megapixel photos shown with a
// delay of one second in a 1600 × 1000 window, in order and in random order;
// the time between the paints of successive pictures (the delay plus what
// the show adds) and the memory held. Beside it the full decode of one photo
// by djpeg and by vips.
//
// Usage: SlideshowBench  (photos in $QUIV_BENCH_PHOTOS or /tmp)

#include "BenchWindow.h"

#include "browser/mainwindow/MainWindow.h"
#include "imaging/ImageLibrary.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QSlider>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace {

using namespace quiv;

constexpr int kPictures = 20;

// The show's pictures in a folder of their own, as links to the shared photos.
QString showFolder(const QStringList& photos, const QTemporaryDir& root)
{
    const QString folder = root.filePath(QStringLiteral("show"));
    QDir().mkpath(folder);
    for (int i = 0; i < kPictures; ++i) {
        const QString target = folder + QLatin1Char('/') + bench::photoName(i);
        if (::link(QFile::encodeName(photos[i]).constData(), QFile::encodeName(target).constData()) != 0)
            QFile::copy(photos[i], target);
    }
    return folder;
}

void runShow(const QString& firstPicture, const QTemporaryDir& settingsRoot, bool random)
{
    MainWindow::StartOptions options;
    options.programFile = bench::programFile(settingsRoot);
    options.arguments = {firstPicture};
    MainWindow window(std::move(options));
    window.show();
    bench::runEventsFor(2000);
    window.DelayTrack()->setValue(1);
    window.action(QStringLiteral("loopbtn"))->setChecked(false);
    window.action(QStringLiteral("btnssrandom"))->setChecked(random);

    QElapsedTimer clock;
    clock.start();
    std::vector<double> appearances;
    QString lastFile = window.shownPictureFile();
    bench::PaintWatcher watcher(*window.findChild<QWidget*>(QStringLiteral("Image")), clock, [&](double at) {
        if (window.shownPictureFile() != lastFile && !window.shownPictureFile().isEmpty()) {
            lastFile = window.shownPictureFile();
            appearances.push_back(at);
        }
    });
    double peakMegabytes = bench::residentMegabytes();
    const double startMegabytes = peakMegabytes;
    window.action(QStringLiteral("btnSlideshow"))->trigger();
    const QDeadlineTimer deadline(60000);
    while (int(appearances.size()) < kPictures - 1 && window.action(QStringLiteral("btnSlideshow"))->isChecked() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        watcher.poll();
        peakMegabytes = std::max(peakMegabytes, bench::residentMegabytes());
    }
    std::vector<double> intervals;
    for (std::size_t i = 1; i < appearances.size(); ++i)
        intervals.push_back(appearances[i] - appearances[i - 1]);
    std::sort(intervals.begin(), intervals.end());
    std::printf("quiv slideshow (%s), 1 s delay, %zu intervals: median %.1f ms, longest %.1f ms; memory %.0f MB at "
                "the start, %.0f MB at most\n",
                random ? "random" : "in order", intervals.size(), bench::median(intervals),
                intervals.empty() ? 0.0 : intervals.back(), startMegabytes, peakMegabytes);
    window.close();
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir settingsRoot;
    bench::isolateSettings(settingsRoot);
    QApplication app(argc, argv);
    InitializeImageLibrary();
    const QStringList photos = bench::writePhotoFolder(bench::photoFolderPath(), kPictures);
    const QString folder = showFolder(photos, settingsRoot);
    bench::rememberWindowSize(settingsRoot);
    const QString first = folder + QLatin1Char('/') + bench::photoName(0);
    runShow(first, settingsRoot, false);
    runShow(first, settingsRoot, true);
    bench::printOutsideDecoders(photos.mid(0, 9));
    return 0;
}
