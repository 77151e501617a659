/*
 * Recognises which standard palette an image holds and finds the palette index for a colour.
 * NearestPaletteIndex is the way in: it repeats its last answer for the same colour, sends
 * unrecognised palettes through the colour cache if that is on, and leaves the rest to a formula
 * or a full search chosen by the ident. The cache is built at the first look-up that needs it,
 * then filled further as colours are asked for. Switching the cache or the weighting marks the
 * last answer stale, as the same colour may then get another index.
 */
#include "imaging/PixelGraphic.h"

#include "imaging/ExactColorIndex.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/Palettes.h"

#include <algorithm>
#include <cstring>

namespace quiv {

namespace {

// One cell for each colour cut to 5 red, 6 green and 5 blue bits: 32 * 64 * 32 = 65536.
constexpr int CacheCells = 65536;
// How many cells around a palette entry are filled in advance, counted along each channel.
constexpr int CacheRadius = 4;

constexpr int cacheCell(int redStep, int greenStep, int blueStep) noexcept
{
    // The highest steps, 31, 63 and 31, give 63488 + 2016 + 31 = 65535, the last cell.
    return redStep * 2048 + greenStep * 32 + blueStep;
}

int cacheCellOf(Color color) noexcept
{
    return cacheCell(colorRed(color) >> 3, colorGreen(color) >> 2, colorBlue(color) >> 3);
}

bool sameEntries(std::span<const Color> palette, std::span<const Color> standard) noexcept
{
    // The sizes are compared first, since std::equal would read past the end of a shorter standard
    // palette. The order of the entries counts as well as their values.
    return palette.size() == standard.size() && std::equal(palette.begin(), palette.end(), standard.begin());
}

bool isFilled(const std::uint8_t* bits, int cell) noexcept
{
    // Eight cells share a byte: cell 19 is bit 3 of byte 2.
    return (bits[cell >> 3] >> (cell & 7)) & 1;
}

void markFilled(std::uint8_t* bits, int cell) noexcept
{
    bits[cell >> 3] = static_cast<std::uint8_t>(bits[cell >> 3] | (1 << (cell & 7)));
}

} // namespace

void PixelGraphic::SetPaletteIdent(PaletteKind ident)
{
    if (ident == paletteIdent_ || ident == pOptimized252Sys16 || ident == pSource)
        return;
    if (ident == pNone || ident == pTrueColor) {
        SetPaletteCount(0);
    } else if (ident != pUnknown) {
        const std::span<const Color> entries = StandardPalette(ident);
        SetPaletteCount(static_cast<int>(entries.size()));
        // A true-colour image keeps its ident when the count did not change;
        // the entries are written as those of a palette.
        paletteIdent_ = pUnknown;
        for (std::size_t i = 0; i < entries.size(); ++i)
            SetPaletteColor(static_cast<int>(i), entries[i]);
    }
    // For pUnknown this is the sole step before the change is marked: the entries stay and just
    // lose their name.
    paletteIdent_ = ident;
    markPaletteChanged();
}

void PixelGraphic::DetectPaletteIdent()
{
    const std::span<const Color> entries = palette_;
    // An empty palette passes all_of, so a paletted image without entries counts as gray, while a
    // 24-bit image does not.
    allGray_ = resolution_ != ColorResolution::Bits24
               && std::all_of(entries.begin(), entries.end(), [](Color c) {
                      return colorRed(c) == colorGreen(c) && colorGreen(c) == colorBlue(c);
                  });
    // The first full match wins, so the order would decide between palettes with equal entries.
    static constexpr PaletteKind detectionOrder[] = {
        pBlackWhite, pGray4, pSysGray4, pGray16, pGray236, pGray256,
        pSys16, pSpecial216, pSpecial125, pSpecial252,
    };
    for (PaletteKind ident : detectionOrder) {
        if (sameEntries(entries, StandardPalette(ident))) {
            paletteIdent_ = ident;
            return;
        }
    }
    if (resolution_ == ColorResolution::Bits24 && entries.empty())
        paletteIdent_ = pTrueColor;
    else
        paletteIdent_ = entries.empty() ? pNone : pUnknown;
}

std::uint32_t PixelGraphic::NearestPaletteIndex(Color color)
{
    // A run of equally coloured pixels costs one search. The answer is stored after the search, so
    // a look-up that throws is not remembered.
    if (!lastResultStale_ && color == lastLookedUpColor_)
        return lastResult_;
    std::uint32_t result = 0;
    if (paletteIdent_ == pNone)
        throw NoPaletteError(lookUpMessage(ImagingMessage::NoPalette));
    if (paletteIdent_ == pUnknown && useColorCache_)
        result = cachedNearest(color);
    else
        result = nearestUncached(color);
    lastLookedUpColor_ = color;
    lastResultStale_ = false;
    lastResult_ = result;
    return result;
}

std::uint32_t PixelGraphic::nearestUncached(Color color) const noexcept
{
    // The gray formulas below fit a luminance scale of 0 to 765, three times an 8-bit gray: 765
    // gives (765 + 1) / 3 = 255 for pGray256 and (765 + 25) / 51 = 15 for pGray16.
    const int l = Luminance(color, rgbWeighting_);
    switch (paletteIdent_) {
    case pTrueColor:
        return color;
    case pBlackWhite:
        // The change from 0 to 1 comes at a luminance of 383.
        return static_cast<std::uint32_t>((l + 1) / 384);
    case pSysGray4:
        return l < 193 ? 0 : l < 481 ? 1 : l < 671 ? 2 : 3;
    case pSys16:
        return NearestSys16Index(color);
    case pGray4:
        // Adding about half a step rounds to the nearest level: 127 gives 0 and 128 gives 1.
        return static_cast<std::uint32_t>((l + 127) / 255);
    case pGray16:
        return static_cast<std::uint32_t>((l + 25) / 51);
    case pGray236:
        return Gray236Index(l);
    case pGray256:
        return static_cast<std::uint32_t>((l + 1) / 3);
    case pSpecial125: {
        // Five levels, 0 to 4, form a base-5 index up to 25 * 4 + 5 * 4 + 4 = 124. The value 224
        // alone is moved: as it stands 255 / 64 would give level 3, as 225 it gives 4.
        const auto level = [](int value) { return ((value == 224 ? 225 : value) + 31) / 64; };
        return static_cast<std::uint32_t>(25 * level(colorRed(color)) + 5 * level(colorGreen(color))
                                          + level(colorBlue(color)));
    }
    case pSpecial216: {
        // Six levels 51 apart form a base-6 index up to 215. A value of 26 gives level 0, 27 gives
        // level 1.
        const auto level = [](int value) { return (value + 24) / 51; };
        return static_cast<std::uint32_t>(36 * level(colorRed(color)) + 6 * level(colorGreen(color))
                                          + level(colorBlue(color)));
    }
    case pSpecial252:
        return NearestSpecial252Index(color);
    default:
        return exhaustiveNearest(color);
    }
}

std::uint32_t PixelGraphic::exhaustiveNearest(Color color) const noexcept
{
    std::uint32_t best = 0;
    // A negative distance means that no entry has been measured yet. With the strict comparison
    // below, the first of several equally near entries wins; an empty palette gives 0.
    int bestDistance = -1;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        const int distance = colorDistance(color, palette_[i]);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint32_t>(i);
        }
    }
    return best;
}

// Spreads the palette entries over the cells around them, in growing cube-shaped shells, so that a
// cell goes to the entry whose shell reaches it first, and to the lower index within one radius.
// This nearness is counted in cells, not by colorDistance. Cells beyond the last shell stay empty
// for cachedNearest to fill. Indices are stored in one byte, so the palette may hold at most 256
// entries.
void PixelGraphic::buildColorCache()
{
    cacheIndexTable_ = std::make_unique<std::uint8_t[]>(CacheCells);
    cacheFilledCells_ = std::make_unique<std::uint8_t[]>(CacheCells / 8);
    cacheCrowdedCells_.reset();
    cacheExactColors_.reset();
    std::uint8_t* filled = cacheFilledCells_.get();
    // The radius has to be the outer loop: if one entry grew to full size before the next began,
    // it would take the cells in which its neighbours lie.
    for (int radius = 0; radius <= CacheRadius; ++radius) {
        for (std::size_t entry = 0; entry < palette_.size(); ++entry) {
            const Color c = palette_[entry];
            const int r0 = colorRed(c) >> 3, g0 = colorGreen(c) >> 2, b0 = colorBlue(c) >> 3;
            for (int r = std::max(r0 - radius, 0); r <= std::min(r0 + radius, 31); ++r) {
                for (int g = std::max(g0 - radius, 0); g <= std::min(g0 + radius, 63); ++g) {
                    // With radius 2, a red or green step 2 away from the centre visits five blue
                    // cells; any nearer one visits just b0 - 2 and b0 + 2.
                    const bool onSurface = std::abs(r - r0) == radius || std::abs(g - g0) == radius;
                    // Inside the shell only the two blue faces are on the surface.
                    const int step = onSurface || radius == 0 ? 1 : 2 * radius;
                    for (int b = b0 - radius; b <= b0 + radius; b += step) {
                        // Blue is tested here instead of being limited in the loop bounds, as a
                        // shifted start would make the steps miss the far face.
                        if (b < 0 || b > 31)
                            continue;
                        const int cell = cacheCell(r, g, b);
                        // At radius 0 a filled cell means that an earlier entry shares it: (0, 0,
                        // 0) and (7, 3, 7) both fall in cell 0. The earlier entry keeps the cell.
                        if (!isFilled(filled, cell)) {
                            cacheIndexTable_[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(entry);
                            markFilled(filled, cell);
                        } else if (radius == 0) {
                            markCrowded(cell);
                        }
                    }
                }
            }
        }
    }
    // A crowded cell's own entry is kept for the colours that no entry holds,
    // behind a look-up of those that one does.
    if (cacheCrowdedCells_) {
        // Clearing the filled bit makes cachedNearest go past its quick answer to the exact
        // look-up, while the index table keeps its value.
        const std::uint8_t* crowded = cacheCrowdedCells_.get();
        for (int byte = 0; byte < CacheCells / 8; ++byte)
            filled[byte] = static_cast<std::uint8_t>(filled[byte] & ~crowded[byte]);
        cacheExactColors_ = std::make_unique<ExactColorIndex>(palette_);
    }
    cacheNeedsBuilding_ = false;
}

void PixelGraphic::markCrowded(int cell)
{
    // Made at the first crowded cell, so a null pointer means that no two entries share one.
    if (!cacheCrowdedCells_)
        cacheCrowdedCells_ = std::make_unique<std::uint8_t[]>(CacheCells / 8);
    markFilled(cacheCrowdedCells_.get(), cell);
}

std::uint32_t PixelGraphic::cachedNearest(Color color)
{
    if (cacheNeedsBuilding_)
        buildColorCache();
    const int cell = cacheCellOf(color);
    if (isFilled(cacheFilledCells_.get(), cell))
        return cacheIndexTable_[static_cast<std::size_t>(cell)];
    // The cells are coarser than the colours: in a cell that holds several
    // palette colours, each of them gets its own entry.
    if (cacheCrowdedCells_ && isFilled(cacheCrowdedCells_.get(), cell)) {
        const int exact = cacheExactColors_->find(color);
        return exact != ExactColorIndex::NotFound ? static_cast<std::uint32_t>(exact)
                                                  : cacheIndexTable_[static_cast<std::size_t>(cell)];
    }
    // The first colour asked for in an empty cell decides for the whole cell, so the answer for a
    // later colour there can depend on the order of look-ups.
    const std::uint32_t result = exhaustiveNearest(color);
    cacheIndexTable_[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(result);
    markFilled(cacheFilledCells_.get(), cell);
    return result;
}

// Frees the tables at once but leaves the rebuild to the next cached look-up, so several palette
// changes in a row cost one build.
void PixelGraphic::ClearColorCache()
{
    cacheIndexTable_.reset();
    cacheFilledCells_.reset();
    cacheCrowdedCells_.reset();
    cacheExactColors_.reset();
    cacheNeedsBuilding_ = true;
}

void PixelGraphic::SetUseColorCache(bool value)
{
    if (value == useColorCache_)
        return;
    useColorCache_ = value;
    lastResultStale_ = true;
    Changed();
}

void PixelGraphic::SetRGBWeighting(bool value)
{
    if (value == rgbWeighting_)
        return;
    rgbWeighting_ = value;
    lastResultStale_ = true;
}

} // namespace quiv
