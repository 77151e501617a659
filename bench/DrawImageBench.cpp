// Drawing a 6000 × 4000 24-bit picture scaled to 1920 × 1080 onto a Qt paint device.
#include "BenchMain.h"

#include "imaging/PixelGraphic.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace quiv;

void drawScaled(benchmark::State& state)
{
    PixelGraphic image;
    image.SetSize(6000, 4000, ColorResolution::Bits24);
    std::uint8_t* bits = image.GetBits();
    for (int i = 0; i < image.GetImageSize(); ++i)
        bits[i] = static_cast<std::uint8_t>(i * 31);
    // The target has another aspect ratio than the source, so the two directions shrink
    // differently: 6000 / 1920 = 3.125 across and 4000 / 1080 ≈ 3.7 down.
    QImage screen(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        // The painter's set-up and end are timed with the drawing. It has to end within the pass,
        // because a paint device takes one active painter at a time.
        QPainter painter(&screen);
        image.Draw(painter, QRect(0, 0, 1920, 1080));
    }
    // Counts target pixels, 2,073,600 a pass, not the 24 million source pixels.
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}

void drawPalettedScaled(benchmark::State& state)
{
    PixelGraphic image;
    image.SetSize(6000, 4000, ColorResolution::Bits8);
    image.SetPaletteIdent(pSpecial252);
    std::uint8_t* bits = image.GetBits();
    // Keeps the indices within the 252 colours of the palette: 251 stays 251 and 252 becomes 0.
    for (int i = 0; i < image.GetImageSize(); ++i)
        bits[i] = static_cast<std::uint8_t>(i % 252);
    QImage screen(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&screen);
        image.Draw(painter, QRect(0, 0, 1920, 1080));
    }
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}

} // namespace

BENCHMARK(drawScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(drawPalettedScaled)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return quiv::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
