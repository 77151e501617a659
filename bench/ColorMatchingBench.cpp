// Nearest-colour lookups per palette kind, over colours that defeat the
// one-entry memo (every lookup differs from the one before).
#include "imaging/PixelGraphic.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using namespace quiv;

std::vector<TColor> randomColours()
{
    std::mt19937 random(42);
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFF);
    std::vector<TColor> colours(65536);
    for (TColor& c : colours)
        c = colour(random);
    return colours;
}

void prepare(TPixelGraphic& image, TPaletteIdent ident)
{
    image.SetSize(1, 1, ident == pTrueColor ? TColorResolution::Bits24 : TColorResolution::Bits8);
    if (ident == pUnknown) {
        image.SetPaletteIdent(pSpecial216);
        image.SetPaletteColor(0, makeColor(1, 2, 3)); // same colours, classified as unknown
    } else {
        image.SetPaletteIdent(ident);
    }
}

void nearestColour(benchmark::State& state, TPaletteIdent ident, bool cache)
{
    TPixelGraphic image;
    prepare(image, ident);
    image.SetUseColorCache(cache);
    const std::vector<TColor> colours = randomColours();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(image.NearestPaletteIndex(colours[i]));
        i = (i + 1) & 0xFFFF;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK_CAPTURE(nearestColour, BlackWhite, pBlackWhite, true);
BENCHMARK_CAPTURE(nearestColour, SysGray4, pSysGray4, true);
BENCHMARK_CAPTURE(nearestColour, Sys16, pSys16, true);
BENCHMARK_CAPTURE(nearestColour, Gray4, pGray4, true);
BENCHMARK_CAPTURE(nearestColour, Gray16, pGray16, true);
BENCHMARK_CAPTURE(nearestColour, Gray236, pGray236, true);
BENCHMARK_CAPTURE(nearestColour, Gray256, pGray256, true);
BENCHMARK_CAPTURE(nearestColour, Special125, pSpecial125, true);
BENCHMARK_CAPTURE(nearestColour, Special216, pSpecial216, true);
BENCHMARK_CAPTURE(nearestColour, Special252, pSpecial252, true);
BENCHMARK_CAPTURE(nearestColour, Unknown216Cached, pUnknown, true);
BENCHMARK_CAPTURE(nearestColour, Unknown216Exhaustive, pUnknown, false);
BENCHMARK_CAPTURE(nearestColour, TrueColor, pTrueColor, true);

BENCHMARK_MAIN();
