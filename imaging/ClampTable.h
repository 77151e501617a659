#pragma once

#include <array>
#include <cstdint>

namespace quiv {

// The clamping table of the colour arithmetic: entry v + 510 holds v limited
// to 0..255, for v from -510 to 510.
inline constexpr int ClampTableOffset = 510;

inline constexpr std::array<std::int32_t, 1021> ClampTable = [] {
    std::array<std::int32_t, 1021> table{};
    for (int v = -ClampTableOffset; v <= ClampTableOffset; ++v)
        table[static_cast<std::size_t>(v + ClampTableOffset)] = v < 0 ? 0 : (v > 255 ? 255 : v);
    return table;
}();

inline constexpr std::int32_t clampChannel(int v) noexcept
{
    return ClampTable[static_cast<std::size_t>(v + ClampTableOffset)];
}

} // namespace quiv
