// Cost of the image operations on photographs of realistic size: stretching a
// 24-megapixel picture to a full-HD screen in each quality, and turning a
// 12-megapixel picture by 30 degrees with enlarging and smoothing.

#include "imaging/PixelGraphic.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using namespace quiv;

// A picture with smooth gradients and fine detail, so that every weight matters.
void fillPicture(PixelGraphic& image, int width, int height)
{
    image.SetSize(width, height, ColorResolution::Bits24);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = image.ScanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = static_cast<std::uint8_t>((x ^ y) & 0xFF);
        }
    }
}

const PixelGraphic& picture24MP()
{
    static PixelGraphic picture;
    if (picture.GetEmpty())
        fillPicture(picture, 6000, 4000);
    return picture;
}

const PixelGraphic& picture12MP()
{
    static PixelGraphic picture;
    if (picture.GetEmpty())
        fillPicture(picture, 4000, 3000);
    return picture;
}

void stretchToFullHD(benchmark::State& state)
{
    const PixelGraphic& source = picture24MP();
    PixelGraphic target;
    target.SetSize(1920, 1080, ColorResolution::Bits24);
    target.SetStretchMode(static_cast<StretchMode>(state.range(0)));
    for (auto _ : state) {
        target.StretchFrom(source);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(stretchToFullHD)->ArgName("mode")->Arg(smFast)->Arg(smMedium)->Arg(smPrecise)->Unit(benchmark::kMillisecond);

void rotateBy30Degrees(benchmark::State& state)
{
    const PixelGraphic& source = picture12MP();
    PixelGraphic target;
    for (auto _ : state) {
        target.Rotate(true, source, 30);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(rotateBy30Degrees)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
