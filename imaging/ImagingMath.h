#pragma once

#include "foundation/core/Numbers.h"

#include <QPoint>
#include <QRect>

#include <cstdint>

namespace quiv {

inline constexpr int Max(int a, int b) noexcept { return a > b ? a : b; }
inline constexpr int Min(int a, int b) noexcept { return a < b ? a : b; }

// The integer part of x, plus 1 when its fractional part is above 0.
std::int64_t Ceil(ExtendedFloat x) noexcept;
// The integer part of x, minus 1 when its fractional part is below 0.
std::int64_t Floor(ExtendedFloat x) noexcept;
// base raised to exponent as 2^(exponent × log2 base); a negative base raises
// PixelGraphicError "Invalid Argument".
ExtendedFloat Pow(ExtendedFloat base, ExtendedFloat exponent);

// Left ≤ X < Right and Top ≤ Y < Bottom: the right and bottom edges are outside.
bool PointInRect(const QPoint& point, const QRect& rect) noexcept;

} // namespace quiv
