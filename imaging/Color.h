/*
 * Packs three 8-bit channels into one integer with red lowest, takes them apart again, and
 * converts to and from Qt's order, in which red and blue change places.
 */
#pragma once

#include <cstdint>

namespace quiv {

// A colour as 0x00BBGGRR: red in the low byte.
using Color = std::uint32_t;

inline constexpr Color makeColor(int red, int green, int blue) noexcept
{
    // The masks keep a channel out of its neighbours but wrap it: 256 becomes 0, so values must be
    // clamped beforehand. Red 255, green 128, blue 0 give 0x0080FF.
    return static_cast<Color>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
inline constexpr int colorRed(Color c) noexcept { return static_cast<int>(c & 0xFF); }
inline constexpr int colorGreen(Color c) noexcept { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int colorBlue(Color c) noexcept { return static_cast<int>((c >> 16) & 0xFF); }

// Qt's 0xAARRGGBB form (opaque) and back.
inline constexpr std::uint32_t colorToRgb(Color c) noexcept
{
    return 0xFF000000u | (static_cast<std::uint32_t>(colorRed(c)) << 16)
           | (static_cast<std::uint32_t>(colorGreen(c)) << 8) | static_cast<std::uint32_t>(colorBlue(c));
}
inline constexpr Color rgbToColor(std::uint32_t rgb) noexcept
{
    // The alpha byte is dropped: 0x80FF8000 gives 0x0080FF, and converting back makes it opaque.
    return makeColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                     static_cast<int>(rgb & 0xFF));
}

inline constexpr Color clBlack = 0x000000;
inline constexpr Color clWhite = 0xFFFFFF;

} // namespace quiv
