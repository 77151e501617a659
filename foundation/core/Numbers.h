#pragma once

#include <cmath>
#include <cstdint>

namespace quiv {

// The precision of the image library's floating-point formulas. On x86-64 this
// is the 80-bit extended type, which some worked examples need to come out right.
using ExtendedFloat = long double;

// "Rounded": to the nearest integer, halves to the even neighbour.
inline std::int64_t roundHalfEven(ExtendedFloat x) noexcept
{
    return static_cast<std::int64_t>(std::nearbyintl(x));
}

inline int roundToInt(ExtendedFloat x) noexcept
{
    return static_cast<int>(roundHalfEven(x));
}

// Towards zero, like integer division.
inline std::int64_t truncToInt64(ExtendedFloat x) noexcept
{
    return static_cast<std::int64_t>(std::truncl(x));
}

} // namespace quiv
