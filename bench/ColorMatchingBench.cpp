// Nearest-colour lookups per palette kind, over colours that defeat the
// one-entry memo (every lookup differs from the one before).
#include "imaging/PixelGraphic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace quiv;

// The fixed seed gives the same colours on every run with the same standard library. The size,
// 65,536, is tied to the 0xFFFF mask in nearestColour; change both together.
std::vector<Color> randomColours()
{
    std::mt19937 random(42);
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFF);
    std::vector<Color> colours(65536);
    for (Color& c : colours)
        c = colour(random);
    return colours;
}

// One pixel is enough, because the benches look colours up and never read the picture. True colour
// gets a 24-bit image, the other kinds an 8-bit one.
void prepare(PixelGraphic& image, PaletteKind ident)
{
    image.SetSize(1, 1, ident == pTrueColor ? ColorResolution::Bits24 : ColorResolution::Bits8);
    if (ident == pUnknown) {
        image.SetPaletteIdent(pSpecial216);
        image.SetPaletteColor(0, makeColor(1, 2, 3)); // same colours, classified as unknown
    } else {
        image.SetPaletteIdent(ident);
    }
}

// Image and colours are made anew on each call, so a cache filled by an earlier case cannot help
// this one.
void nearestColour(benchmark::State& state, PaletteKind ident, bool cache)
{
    PixelGraphic image;
    prepare(image, ident);
    image.SetUseColorCache(cache);
    const std::vector<Color> colours = randomColours();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(image.NearestPaletteIndex(colours[i]));
        // The mask wraps 65535 back to 0 without a division, which keeps the loop's own cost small
        // beside the lookup.
        i = (i + 1) & 0xFFFF;
    }
    state.SetItemsProcessed(state.iterations());
}

// Lookups of the palette's own colours, in an order that defeats the memo,
// in an unknown palette of the colours of a standard one: the 216 colours lie
// in cache cells of their own, the 236 greys share cells.
void paletteColours(benchmark::State& state, PaletteKind like)
{
    PixelGraphic image;
    image.SetSize(1, 1, ColorResolution::Bits8);
    image.SetPaletteIdent(like);
    image.SetPaletteColor(0, makeColor(1, 2, 3));
    // Copied after entry 0 was changed, so the list is read from the altered palette and not from
    // the standard one.
    std::vector<Color> colours(image.GetPaletteEntries().begin(), image.GetPaletteEntries().end());
    std::shuffle(colours.begin(), colours.end(), std::mt19937(7));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(image.NearestPaletteIndex(colours[i]));
        // The number of entries need not be a power of two, so this wraps with a division. That
        // cost is part of the figure, unlike in nearestColour.
        i = (i + 1) % colours.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// A 640 × 480 photo-like picture (smooth shading under fine grain) matched
// pixel by pixel against its own optimised palette of 252 colours.
void photoPixels(benchmark::State& state)
{
    constexpr int width = 640, height = 480;
    PixelGraphic photo;
    photo.SetSize(width, height, ColorResolution::Bits24);
    std::mt19937 grain(3);
    std::normal_distribution<double> noise(0, 6);
    std::vector<Color> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each call draws fresh grain with a standard deviation of 6, so the three channels
            // vary independently. The clamp catches sums outside a byte: 258 becomes 255 and -3
            // becomes 0.
            const auto channel = [&](double base) {
                return std::clamp(static_cast<int>(base + noise(grain)), 0, 255);
            };
            // u and v run from 0 to just below 1, so the shading spans the whole picture whatever
            // its size.
            const double u = x / double(width), v = y / double(height);
            const Color c = makeColor(channel(128 + 100 * std::sin(6 * u + 2 * v)),
                                       channel(110 + 90 * std::cos(5 * v - 3 * u * v)),
                                       channel(90 + 80 * std::sin(9 * u * v + 1)));
            photo.SetPixelColor(x, y, c);
            // Kept in scan order, so the timed loop meets neighbouring, similar colours one after
            // the other, as a conversion of the photo would.
            pixels.push_back(c);
        }
    }
    // Only the palette of this image matters. Its pixels are never filled, as the lookups take
    // their colours from the vector.
    PixelGraphic paletted;
    paletted.SetSize(width, height, ColorResolution::Bits8);
    CreateOptimizedPalette(paletted, photo, 252, true);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(paletted.NearestPaletteIndex(pixels[i]));
        i = (i + 1) % pixels.size();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// The second argument only names the case in the report; the ones after it are passed to the
// function.
BENCHMARK_CAPTURE(paletteColours, Unknown216, pSpecial216);
BENCHMARK_CAPTURE(paletteColours, UnknownGray236, pGray236);
BENCHMARK(photoPixels);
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
// This case and the next use the same palette and colours and differ only in the cache switch, so
// their gap shows what the cache brings.
BENCHMARK_CAPTURE(nearestColour, Unknown216Cached, pUnknown, true);
BENCHMARK_CAPTURE(nearestColour, Unknown216Exhaustive, pUnknown, false);
BENCHMARK_CAPTURE(nearestColour, TrueColor, pTrueColor, true);

BENCHMARK_MAIN();
