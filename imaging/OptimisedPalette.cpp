/*
 * Builds a palette for one image from the colours of another. A 24-bit source is counted into a
 * histogram and reduced by median cut; a palette source has its index use counted, and an octree
 * reduces the colours in use. Both walk the rows through one helper that reports progress on the
 * destination. The result replaces the destination's palette, with the system colours appended on
 * request.
 */
#include "imaging/MedianCut.h"
#include "imaging/Palettes.h"
#include "imaging/PaletteOctree.h"
#include "imaging/PixelGraphic.h"
#include "imaging/PixelTransfer.h"

#include <algorithm>
#include <array>
#include <memory>

namespace quiv {

namespace {

constexpr int SystemColorCount = 16;

// Visits the source rows from the top, reporting each to dest's progress
// handler; an abort ends the gathering with the rows seen so far.
template <typename GatherRow>
void gatherRows(const PixelGraphic& dest, const PixelGraphic& source, GatherRow&& gatherRow)
{
    const int lastRow = source.GetHeight() - 1;
    for (int y = 0; y <= lastRow; ++y) {
        gatherRow(y);
        if (dest.DoProgress(y, lastRow))
            break;
    }
}

std::vector<Color> medianCutPalette(const PixelGraphic& dest, const PixelGraphic& source, int wanted)
{
    // The histogram's 65,536 two-byte counters take 128 KiB, so it lives on the heap.
    const auto histogram = std::make_unique<ColorHistogram>();
    const int width = source.GetWidth();
    gatherRows(dest, source, [&](int y) {
        const std::uint8_t* p = source.ScanLine(y);
        // Pixels are stored blue, green, red, hence the reversed indices.
        for (int x = 0; x < width; ++x, p += 3)
            histogram->add(p[2], p[1], p[0]);
    });
    return medianCutColors(*histogram, wanted);
}

// Counting by index first means the octree gets each used table entry once with its pixel total,
// not once per pixel. Entries without pixels are left out, so they take no place in the palette.
std::vector<Color> octreePalette(const PixelGraphic& dest, const PixelGraphic& source, int wanted)
{
    std::array<std::int64_t, 256> pixelsPerIndex{};
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(source.GetWidth()));
    gatherRows(dest, source, [&](int y) {
        readRowIndices(source, y, indices.data());
        for (std::uint8_t index : indices)
            ++pixelsPerIndex[index];
    });
    const std::span<const std::uint32_t> table = source.GetColorTable();
    PaletteOctree octree(wanted);
    for (std::size_t index = 0; index < table.size(); ++index) {
        if (pixelsPerIndex[index] > 0)
            octree.insert(rgbToColor(table[index]), pixelsPerIndex[index]);
    }
    return octree.colors();
}

void setPalette(PixelGraphic& dest, const std::vector<Color>& colors)
{
    dest.SetPaletteCount(0);
    dest.SetPaletteCount(static_cast<int>(colors.size()));
    for (std::size_t i = 0; i < colors.size(); ++i)
        dest.SetPaletteColor(static_cast<int>(i), colors[i]);
}

} // namespace

void CreateOptimizedPalette(PixelGraphic& dest, const PixelGraphic& source, int count, bool addSystemColors)
{
    dest.FlushPendingDrawing();
    count = std::clamp(count, 0, 256);
    // System colours come out of the count: 252 leaves 236 for the picture. A count of 10 gives
    // -6, which takes the branch below and yields the first 10 entries of the system palette.
    const int wanted = addSystemColors ? count - SystemColorCount : count;
    if (source.GetEmpty() || source.GetWidth() < 1 || source.GetHeight() < 1 || wanted < 1) {
        dest.SetPaletteIdent(pSys16);
        dest.SetPaletteCount(std::min(count, SystemColorCount));
        return;
    }
    const bool trueColor = source.GetColorResolution() == ColorResolution::Bits24;
    const std::vector<Color> colors =
        trueColor ? medianCutPalette(dest, source, wanted) : octreePalette(dest, source, wanted);
    setPalette(dest, colors);
    if (!addSystemColors)
        return;
    // Appended one at a time until count is reached. A system colour that the picture's colours
    // already include is added again.
    for (Color systemColor : SystemColors16()) {
        const int entries = dest.GetPaletteCount();
        if (entries >= count)
            break;
        dest.SetPaletteCount(entries + 1);
        dest.SetPaletteColor(entries, systemColor);
    }
}

} // namespace quiv
