// Conversions between RGB and the HSV and YCbCr colour spaces used by the filters.
#pragma once

#include "foundation/core/Numbers.h"

#include <cstdint>

namespace quiv {

// The hue of a colour without saturation.
inline constexpr ExtendedFloat HueUndefined = 1e10L;

// Channels are 0..1, hue in degrees 0 ≤ H < 360 or HueUndefined.
void RGBToHSV(ExtendedFloat r, ExtendedFloat g, ExtendedFloat b, ExtendedFloat& h, ExtendedFloat& s, ExtendedFloat& v) noexcept;
// The hue in degrees (0 ≤ H < 360) of a colour whose largest channel is
// maxValue and whose largest and smallest channels differ by delta > 0.
ExtendedFloat hueOf(ExtendedFloat r, ExtendedFloat g, ExtendedFloat b, ExtendedFloat maxValue, ExtendedFloat delta) noexcept;
// Raises SaturationHueError for a zero saturation with a defined hue.
void HSVToRGB(ExtendedFloat h, ExtendedFloat s, ExtendedFloat v, ExtendedFloat& r, ExtendedFloat& g, ExtendedFloat& b);

void RGBToYCbCr(ExtendedFloat r, ExtendedFloat g, ExtendedFloat b, ExtendedFloat& y, ExtendedFloat& cb, ExtendedFloat& cr) noexcept;
void YCbCrToRGB(ExtendedFloat y, ExtendedFloat cb, ExtendedFloat cr, ExtendedFloat& r, ExtendedFloat& g, ExtendedFloat& b) noexcept;

// A channel 0..1 back to a byte: rounded, then limited to 0..255.
int channelToByte(ExtendedFloat x) noexcept;

// Linear interpolation in a 256-entry byte table at position x (0..255.x);
// at 255 and above the last entry is taken.
ExtendedFloat interpolateTable(const std::uint8_t* table, ExtendedFloat x) noexcept;

} // namespace quiv
