// Cost of the filters on photographs of realistic size: a 7 × 7 convolution on
// 12 megapixels and the colour filters on 24 megapixels, beside ImageMagick's
// -convolve, -level, -modulate and -brightness-contrast/-gamma on the same
// pictures (its figures include reading a PPM; the read-only row says how much
// of them that is). The colour filters use every core: run under
// `taskset -c 0` for the figures of one.

#include "BenchMain.h"

#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"
#include "imaging/filters/ConvolutionFilter.h"
#include "imaging/filters/PointFilters.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace {

using namespace quiv;

// Smooth shading, hard edges and grain, so that every kernel cell matters.
void paintPhoto(PixelGraphic& image, int width, int height)
{
    image.SetSize(width, height, ColorResolution::Bits24);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> grain(-8, 8);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const double shade = 0.5 + 0.5 * std::sin(x * 0.005) * std::cos(y * 0.004);
            // Tiles of 53 × 37 pixels, of which each fourth diagonal is raised by 70: the tile at
            // x = 0, y = 0 is raised, its right neighbour is not.
            const int edge = ((x / 53) + (y / 37)) % 4 == 0 ? 70 : 0;
            for (int c = 0; c < 3; ++c) {
                // The sum can leave the byte range at both ends: shade 0 with grain -8 gives -8,
                // while the third channel reaches 220 + 70 + 8 = 298. The clamp keeps such values
                // from wrapping.
                const int value = static_cast<int>(shade * (150 + 35 * c)) + edge + grain(random);
                row[3 * x + c] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
            }
        }
    }
}

// Knows two sizes: 12 gives 4000 × 3000, and any other number gives 6000 × 4000. Each picture is
// painted on first use and kept until exit, so callers must leave it unchanged.
PixelGraphic& photo(int megapixels)
{
    static PixelGraphic photo12;
    static PixelGraphic photo24;
    PixelGraphic& image = megapixels == 12 ? photo12 : photo24;
    if (image.GetEmpty()) {
        if (megapixels == 12)
            paintPhoto(image, 4000, 3000);
        else
            paintPhoto(image, 6000, 4000);
    }
    return image;
}

// A 7 × 7 Gaussian blur: σ 1.2 with the distance rule gives a radius of 3.
std::unique_ptr<ConvolutionFilter> blur7x7()
{
    auto filter = std::make_unique<ConvolutionFilter>();
    filter->BuildKernel(dsGaussian, true, 1.2L);
    return filter;
}

void convolve7x7(benchmark::State& state)
{
    const PixelGraphic& source = photo(12);
    const auto filter = blur7x7();
    PixelGraphic target;
    for (auto _ : state) {
        // Source and target are separate, so each pass filters the same unfiltered pixels.
        target.ApplyFilter(*filter, source);
        benchmark::DoNotOptimize(target.GetBits());
    }
    // Reports the kernel's real width, which should read 7; a change to how kernels are built
    // would show here.
    state.counters["kernel"] = filter->GetWidth();
}
BENCHMARK(convolve7x7)->Unit(benchmark::kMillisecond);

// The values double as benchmark arguments. Their order must match the ArgName label of
// pointFilter24MP, and the first and last bound its DenseRange.
enum PointFilterKind { RGBTables, BCG, BCGLumaOnly, HSVTables, GreyScale };

std::unique_ptr<ImageFilter> pointFilter(PointFilterKind kind)
{
    switch (kind) {
    case RGBTables: {
        auto filter = std::make_unique<RGBTableFilter>();
        // Changes one table only and saturates: 10 becomes 50, while 215 and above become 255.
        for (int i = 0; i < 256; ++i)
            filter->Table1[std::size_t(i)] = static_cast<std::uint8_t>(std::min(255, i + 40));
        return filter;
    }
    case BCG:
    case BCGLumaOnly: {
        auto filter = std::make_unique<BrightnessContrastGammaFilter>();
        filter->Contrast = 1.4L;
        filter->Gamma = 0.8L;
        // The two kinds share contrast and gamma and differ in this switch alone, so their figures
        // compare directly.
        filter->UseY = kind == BCGLumaOnly;
        return filter;
    }
    case HSVTables: {
        auto filter = std::make_unique<HSVTableFilter>();
        // Wraps instead of saturating, since hue is a circle: 250 + 20 = 270 becomes 14.
        for (int i = 0; i < 256; ++i)
            filter->Table1[std::size_t(i)] = static_cast<std::uint8_t>((i + 20) & 0xFF);
        return filter;
    }
    case GreyScale:
        return std::make_unique<GrayLevelFilter>();
    }
    // Reached only for a value without a case. pointFilter24MP uses the result without a check, so
    // a new enumerator needs a case above.
    return nullptr;
}

void pointFilter24MP(benchmark::State& state)
{
    const PixelGraphic& source = photo(24);
    const auto filter = pointFilter(static_cast<PointFilterKind>(state.range(0)));
    PixelGraphic target;
    for (auto _ : state) {
        target.ApplyFilter(*filter, source);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
// Wall time is reported because the filters spread over several threads, and the CPU time of the
// calling thread would miss the work of the others.
BENCHMARK(pointFilter24MP)
    ->ArgName("rgb0_bcg1_bcgY2_hsv3_grey4")
    ->DenseRange(RGBTables, GreyScale)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ImageMagick on the same pictures, read from uncompressed files.
struct MagickInput {
    // The folder must stay declared before the paths, because their initialisers use it and
    // members are initialised in the order of declaration.
    QTemporaryDir folder;
    QString path12 = folder.filePath(QStringLiteral("photo12.ppm"));
    QString path24 = folder.filePath(QStringLiteral("photo24.ppm"));
    // Runs when a bench first reaches its static input, after runBenchmarks has initialised the
    // image library; an object at namespace scope would be built before that. Each bench function
    // has its own static, so each writes its own pair of files.
    MagickInput()
    {
        photo(12).SaveToFile(path12);
        photo(24).SaveToFile(path24);
    }
};

// Starting and ending the process count in the time. A program that cannot be started, runs longer
// than 300 seconds or returns a non-zero code ends the bench with the one message below.
void runMagick(benchmark::State& state, const QStringList& arguments)
{
    for (auto _ : state) {
        QProcess magick;
        magick.start(QStringLiteral("convert"), arguments);
        if (!magick.waitForFinished(300000) || magick.exitCode() != 0) {
            state.SkipWithError("convert is not available");
            // After SkipWithError the loop has to be left by hand.
            return;
        }
    }
}

// The same 7 × 7 kernel as convolve7x7, written out for -convolve.
QString kernelText()
{
    // Gives the size, a colon and the 49 cells row by row, as in 7x7:a,b,c. GetCell takes the
    // column first.
    const auto filter = blur7x7();
    QStringList cells;
    for (int row = 0; row < filter->GetHeight(); ++row)
        for (int column = 0; column < filter->GetWidth(); ++column)
            cells << QString::number(filter->GetCell(column, row));
    return QStringLiteral("%1x%2:%3").arg(filter->GetWidth()).arg(filter->GetHeight()).arg(cells.join(u','));
}

void magickConvolve7x7(benchmark::State& state)
{
    static MagickInput input;
    // The scale setting ! makes ImageMagick normalise the kernel, so the cells need not add up to
    // 1. The null: output discards the result, which keeps writing a file out of the time.
    runMagick(state, {input.path12, QStringLiteral("-define"), QStringLiteral("convolve:scale=!"),
                      QStringLiteral("-morphology"), QStringLiteral("Convolve"), kernelText(),
                      QStringLiteral("null:")});
}
BENCHMARK(magickConvolve7x7)->Unit(benchmark::kMillisecond)->UseRealTime();

void magickLevel24MP(benchmark::State& state)
{
    static MagickInput input;
    runMagick(state, {input.path24, QStringLiteral("-level"), QStringLiteral("10%,90%,0.8"), QStringLiteral("null:")});
}
BENCHMARK(magickLevel24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

// The HSV filter of pointFilter24MP (the hue turned by 20/256 of a turn) and
// the brightness/contrast/gamma filter (contrast 1.4, gamma 0.8, brightness
// 1 %), on all three channels and on the luma alone.
void magickModulate24MP(benchmark::State& state)
{
    static MagickInput input;
    // In -modulate a hue of 100 means no change and 200 points make a full turn, so 20/256 of a
    // turn is 15.625 points, hence 115.625.
    runMagick(state, {input.path24, QStringLiteral("-define"), QStringLiteral("modulate:colorspace=HSB"),
                      QStringLiteral("-modulate"), QStringLiteral("100,100,115.625"), QStringLiteral("null:")});
}
BENCHMARK(magickModulate24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1.25 is 1 / 0.8, the reciprocal of the gamma set in pointFilter; 1x40 is brightness 1 and
// contrast 40.
QStringList brightnessContrastGamma()
{
    return {QStringLiteral("-gamma"), QStringLiteral("1.25"), QStringLiteral("-brightness-contrast"),
            QStringLiteral("1x40")};
}

void magickBrightnessContrastGamma24MP(benchmark::State& state)
{
    static MagickInput input;
    const bool lumaOnly = state.range(0) == 1;
    QStringList arguments{input.path24};
    // In YCbCr the luma sits in the first channel, which ImageMagick addresses as R. Operators
    // apply from left to right, so the restriction has to come before the adjustments, and the
    // channel reset and the return to sRGB after them.
    if (lumaOnly)
        arguments << QStringLiteral("-colorspace") << QStringLiteral("YCbCr") << QStringLiteral("-channel")
                  << QStringLiteral("R");
    arguments << brightnessContrastGamma();
    if (lumaOnly)
        arguments << QStringLiteral("+channel") << QStringLiteral("-colorspace") << QStringLiteral("sRGB");
    runMagick(state, arguments << QStringLiteral("null:"));
}
BENCHMARK(magickBrightnessContrastGamma24MP)
    ->ArgName("rgb0_lumaOnly1")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Starts the program and reads the picture, nothing more. Subtract this row from the other
// ImageMagick rows of the same size to estimate the filter alone.
void magickRead(benchmark::State& state)
{
    static MagickInput input;
    runMagick(state, {state.range(0) == 12 ? input.path12 : input.path24, QStringLiteral("null:")});
}
BENCHMARK(magickRead)->ArgName("megapixels")->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return quiv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
