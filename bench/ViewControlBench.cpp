// The view control on a 24-megapixel photograph: building its display copy for
// a 1920 × 1080 picture box in each quality mode beside ImageMagick's resize,
// the time a new image takes to stop a build under way, and the CPU that the
// marching selection frame costs while it animates.

#include "BenchMain.h"

#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"
#include "imaging/view/DisplayCopy.h"
#include "imaging/view/ImageView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <thread>

namespace {

using namespace quiv;

constexpr int PhotoWidth = 6000;
constexpr int PhotoHeight = 4000;
constexpr int BoxWidth = 1920;
constexpr int BoxHeight = 1080;

std::uint32_t hash(std::uint32_t x) noexcept
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    return x ^ (x >> 16);
}

// Smooth light over the frame, edges of objects and sensor-like grain, so that
// every filter weight and every palette entry has work.
void fillPhoto(PixelGraphic& image)
{
    image.SetSize(PhotoWidth, PhotoHeight, ColorResolution::Bits24);
    for (int y = 0; y < PhotoHeight; ++y) {
        std::uint8_t* p = image.ScanLine(y);
        for (int x = 0; x < PhotoWidth; ++x, p += 3) {
            const std::uint32_t grain = hash(static_cast<std::uint32_t>(y * PhotoWidth + x));
            const int edge = ((x / 97 + y / 61) % 3) * 40;
            p[0] = static_cast<std::uint8_t>((x * 160 / PhotoWidth + edge + (grain & 31)) & 0xFF);
            p[1] = static_cast<std::uint8_t>((y * 180 / PhotoHeight + edge / 2 + ((grain >> 8) & 31)) & 0xFF);
            p[2] = static_cast<std::uint8_t>((((x ^ y) >> 4) & 0x7F) + ((grain >> 16) & 63));
        }
    }
}

PixelGraphic& photo()
{
    static PixelGraphic picture;
    if (picture.GetEmpty())
        fillPhoto(picture);
    return picture;
}

DisplaySituation photoInBox(int screenDepth)
{
    DisplaySituation s;
    s.screenDepth = screenDepth;
    s.hasImage = true;
    s.imageWidth = PhotoWidth;
    s.imageHeight = PhotoHeight;
    s.boxWidth = BoxWidth;
    s.boxHeight = BoxHeight;
    s.stale = true;
    return s;
}

// One display copy for a true-colour screen, or for an 8-bit one with the
// optimised palette; smFast builds at the box size too, for comparison.
void buildDisplayCopy(benchmark::State& state)
{
    DisplaySettings settings;
    settings.stretchMode = static_cast<StretchMode>(state.range(0));
    const DisplaySituation situation = photoInBox(static_cast<int>(state.range(1)));
    DisplayCopyRecipe plan = planDisplayCopy(settings, situation, true);
    plan.targetWidth = BoxWidth;
    plan.targetHeight = BoxHeight;
    const PixelGraphic& source = photo();
    const std::atomic<bool> stop{false};
    for (auto _ : state) {
        std::optional<DisplayCopyJob> job = prepareDisplayCopyJob(source, settings, plan);
        ProgressReportThrottle throttle(steadyMilliseconds);
        std::unique_ptr<PixelGraphic> copy = runDisplayCopyJob(*job, stop, throttle, {});
        benchmark::DoNotOptimize(copy->GetBits());
    }
}
BENCHMARK(buildDisplayCopy)
    ->ArgNames({"mode", "depth"})
    ->Args({smFast, 24})
    ->Args({smMedium, 24})
    ->Args({smPrecise, 24})
    ->Args({smMedium, 8})
    ->Unit(benchmark::kMillisecond);

// ImageMagick on the same picture, read from an uncompressed file: resizing to
// 1920 × 1080 with the nearest pixel, a triangle and a box filter, and reading
// alone, which the resize figures include.
struct MagickInput {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("photo.ppm"));
    MagickInput() { photo().SaveToFile(path); }
};

void magickResize(benchmark::State& state)
{
    static MagickInput input;
    static const char* filters[] = {"Point", "Triangle", "Box", ""};
    const QString filter = QString::fromLatin1(filters[state.range(0)]);
    QStringList arguments{input.path};
    if (!filter.isEmpty())
        arguments << QStringLiteral("-filter") << filter << QStringLiteral("-resize") << QStringLiteral("1920x1080!");
    arguments << QStringLiteral("null:");
    for (auto _ : state) {
        QProcess magick;
        magick.start(QStringLiteral("convert"), arguments);
        if (!magick.waitForFinished(120000) || magick.exitCode() != 0) {
            state.SkipWithError("convert is not available");
            return;
        }
    }
}
BENCHMARK(magickResize)->ArgName("filter")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A view with a smooth 24-megapixel picture whose copy is being built.
struct BuildingView {
    ImageView view;
    BuildingView()
    {
        view.setFrameShape(QFrame::NoFrame);
        view.SetBounds(0, 0, BoxWidth, BoxHeight);
        view.SetStretch(sAlwaysKAR);
        view.SetStretchMode(smPrecise);
    }
};

// From handing the view a new image while a build runs (argument 1) or while
// none does (0) to the view holding it with the worker ended.
void newImageDuringBuild(benchmark::State& state)
{
    const bool building = state.range(0) != 0;
    BuildingView shown;
    auto small = std::make_unique<PixelGraphic>();
    small->SetSize(64, 48, ColorResolution::Bits24);
    for (auto _ : state) {
        state.PauseTiming();
        auto picture = std::make_unique<PixelGraphic>();
        picture->Assign(&photo());
        shown.view.SetPixelGraphic(std::move(picture));
        if (building) {
            shown.view.UpdateDisplayCopy();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        auto next = std::make_unique<PixelGraphic>();
        next->Assign(small.get());
        state.ResumeTiming();
        shown.view.SetPixelGraphic(std::move(next));
    }
    QCoreApplication::processEvents();
}
BENCHMARK(newImageDuringBuild)->ArgName("building")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(20);

// From asking the worker to stop to its end, which it notices after its current row.
void stopDuringBuild(benchmark::State& state)
{
    BuildingView building;
    building.view.AssignPixelGraphic(&photo());
    for (auto _ : state) {
        state.PauseTiming();
        building.view.Rearrange();
        building.view.DoAutoSize();
        building.view.UpdateDisplayCopy();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        state.ResumeTiming();
        building.view.StopPaintThread();
    }
    QCoreApplication::processEvents();
}
BENCHMARK(stopDuringBuild)->Unit(benchmark::kMicrosecond)->Iterations(20);

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// CPU share of one second of a shown view with a marching selection frame over
// a 24-megapixel picture fitted into 1920 × 1080.
void marchingFrameCpu(benchmark::State& state)
{
    ImageView view;
    view.setFrameShape(QFrame::NoFrame);
    view.SetBounds(0, 0, BoxWidth, BoxHeight);
    view.SetStretch(sAlwaysKAR);
    view.SetStretchMode(static_cast<StretchMode>(state.range(0)));
    view.SetUseThread(false);
    view.AssignPixelGraphic(&photo());
    view.SetActionMode(amMoveResizeCreateSelection);
    view.SetSelectionRect(1000, 800, 3000, 2000);
    view.SetSelection(true);
    view.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    double share = 0;
    int paints = 0;
    view.SetOnPainting([&](const void*) { ++paints; });
    for (auto _ : state) {
        paints = 0;
        const double cpuStart = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop second;
        QTimer::singleShot(1000, &second, &QEventLoop::quit);
        second.exec();
        share = (processCpuSeconds() - cpuStart) / (double(wall.nsecsElapsed()) * 1e-9);
    }
    state.counters["cpu_percent"] = share * 100;
    state.counters["paints_per_second"] = paints;
}
BENCHMARK(marchingFrameCpu)
    ->ArgName("mode")
    ->Arg(smFast)
    ->Arg(smPrecise)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return quiv::bench::runBenchmarks<QApplication>(argc, argv);
}
