// Time from a show request to a fitted picture in the main window's image
// pane, for 24-megapixel pictures: a JPEG with and without fast loading, and
// a PNG. Each run asks the window to show its current file again and waits
// until the picture is fitted and labelled.

#include "browser/mainwindow/MainWindow.h"
#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace quiv;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// Members are destroyed in reverse order, so the window goes before the folder its pictures lie
// in.
struct Session {
    QTemporaryDir root;
    std::unique_ptr<MainWindow> window;
};

// Points to main's Session, because a benchmark function receives only its State. It must be set
// before writePicture or showPicture runs.
Session* session = nullptr;

// A photo-like gradient with some detail, so that the codecs have real work.
QString writePicture(const QString& name)
{
    PixelGraphic picture;
    picture.SetSize(kWidth, kHeight, ColorResolution::Bits24);
    for (int y = 0; y < kHeight; ++y) {
        std::uint8_t* row = picture.ScanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            row[3 * x] = static_cast<std::uint8_t>(x * 255 / kWidth);
            row[3 * x + 1] = static_cast<std::uint8_t>(y * 255 / kHeight);
            row[3 * x + 2] = static_cast<std::uint8_t>(((x / 7) ^ (y / 5)) & 0xFF);
        }
    }
    const QString file = session->root.filePath(QStringLiteral("pictures/") + name);
    picture.SaveToFile(file);
    return file;
}

void waitForLoadEnd(MainWindow& window)
{
    // Events are handled once before loading() is asked, and the wait ends after two minutes even
    // if the load has not.
    QDeadlineTimer deadline(120000);
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (window.loading() && !deadline.hasExpired());
}

void showPicture(benchmark::State& state, const QString& name, bool fast)
{
    MainWindow& window = *session->window;
    // The button is set before the file is shown, and this first load stays outside the timed
    // loop, so each round shows a file that is already current.
    window.action(QStringLiteral("btnFast"))->setChecked(fast);
    window.showFileInItsFolder(session->root.filePath(QStringLiteral("pictures/") + name));
    waitForLoadEnd(window);
    for (auto _ : state) {
        window.ShowImage(true, true);
        waitForLoadEnd(window);
    }
    // A missing picture turns the result into an error, so that a quick failure is not taken for a
    // fast load.
    if (window.pictureUnavailable())
        state.SkipWithError("the picture was not shown");
    state.counters["zoom_percent"] = window.Zoom();
}

void jpegFast(benchmark::State& state)
{
    showPicture(state, QStringLiteral("photo.jpg"), true);
}

// Shows the same file as jpegFast, so the two results differ only by the button.
void jpegFull(benchmark::State& state)
{
    showPicture(state, QStringLiteral("photo.jpg"), false);
}

void png(benchmark::State& state)
{
    showPicture(state, QStringLiteral("photo.png"), false);
}

} // namespace

// Wall-clock time is used because the default, the CPU time of the main thread, leaves out waiting
// and work done in other threads.
BENCHMARK(jpegFast)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(jpegFull)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(png)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settingsRoot;
    // Runs before the QApplication is made, so that settings, data and caches are looked for in
    // new folders of this run instead of the user's; HOME becomes the folder home under
    // settingsRoot.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "QUIV_CONFIG_DIR"}) {
        const QString folder = settingsRoot.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(folder);
        qputenv(name, QFile::encodeName(folder));
    }
    QApplication app(argc, argv);
    InitializeImageLibrary();

    Session state;
    session = &state;
    QDir().mkpath(state.root.filePath(QStringLiteral("pictures")));
    writePicture(QStringLiteral("photo.jpg"));
    writePicture(QStringLiteral("photo.png"));
    MainWindow::StartOptions options;
    options.programFile = settingsRoot.filePath(QStringLiteral("bin/quivview"));
    state.window = std::make_unique<MainWindow>(std::move(options));
    // The fitted zoom depends on the window's size, which is fixed to keep runs comparable.
    state.window->resize(1280, 900);
    state.window->show();
    QCoreApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    state.window.reset();
    return 0;
}
