#pragma once

#include "imaging/Color.h"
#include "imaging/PixelGraphic.h"

#include <cstdint>
#include <span>

namespace quiv {

// 0..765: (299 R + 587 G + 114 B) × 3 div 1000 when weighted, else R + G + B.
int Luminance(Color color, bool weighted) noexcept;

// The entries of a standard palette; empty for pNone, pTrueColor, pUnknown,
// pOptimized252Sys16 and pSource.
std::span<const Color> StandardPalette(PaletteKind ident) noexcept;

// The 16 system colours (the first entries of the fixed 252-colour table).
std::span<const Color> SystemColors16() noexcept;

// Index of the pGray236 entry nearest to luminance / 3 (0..765).
std::uint8_t Gray236Index(int luminance) noexcept;

// The pSys16 and pSpecial252 matches by their candidate tables.
std::uint32_t NearestSys16Index(Color color) noexcept;
std::uint32_t NearestSpecial252Index(Color color) noexcept;

// The candidate list of one cell of the 252-colour grid (81 r9 + 9 g9 + b9).
std::span<const std::uint8_t> Special252Candidates(int cell) noexcept;

// Squared RGB distance of two colours.
inline int colorDistance(Color a, Color b) noexcept
{
    const int dr = colorRed(a) - colorRed(b);
    const int dg = colorGreen(a) - colorGreen(b);
    const int db = colorBlue(a) - colorBlue(b);
    return dr * dr + dg * dg + db * db;
}

} // namespace quiv
