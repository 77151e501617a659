#pragma once

#include "imaging/PixelGraphic.h"

#include <cstdint>
#include <vector>

namespace quiv {

// Errors limited by the table run from -255 to 255; entry e + 255 holds T(e).
inline constexpr int DitherErrorOffset = 255;
inline constexpr int DitherErrorTableSize = 2 * DitherErrorOffset + 1;

// The error limit chosen automatically for a target palette kind (softness is on).
int autoDitherErrorLimit(PaletteKind ident) noexcept;

// The limit table for limit L and softness S: identity up to L, L beyond it, and
// with S a soft knee e div 2 + L div 4 for e from L div 2 to 3 L div 2; mirrored
// for negative errors. A limit of 255 or more limits nothing.
std::vector<std::int32_t> buildDitherErrorLimitTable(int limit, bool soft);

// An error sum in sixteenths rounded to whole units, halves away from zero.
inline constexpr int ditherUnits(std::int32_t sum) noexcept
{
    return sum >= 0 ? (sum + 8) / 16 : (sum - 8) / 16;
}

} // namespace quiv
