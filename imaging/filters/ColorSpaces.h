// Conversions between RGB and the HSV and YCbCr colour spaces used by the filters.
#pragma once

#include "foundation/core/Numbers.h"

#include <cstdint>

namespace quiv {

// The hue of a colour without saturation.
inline constexpr Extended HueUndefined = 1e10L;

// Channels are 0..1, hue in degrees 0 ≤ H < 360 or HueUndefined.
void RGBToHSV(Extended r, Extended g, Extended b, Extended& h, Extended& s, Extended& v) noexcept;
// The hue in degrees (0 ≤ H < 360) of a colour whose largest channel is
// maxValue and whose largest and smallest channels differ by delta > 0.
Extended hueOf(Extended r, Extended g, Extended b, Extended maxValue, Extended delta) noexcept;
// Raises EPGSaturationHue for a zero saturation with a defined hue.
void HSVToRGB(Extended h, Extended s, Extended v, Extended& r, Extended& g, Extended& b);

void RGBToYCbCr(Extended r, Extended g, Extended b, Extended& y, Extended& cb, Extended& cr) noexcept;
void YCbCrToRGB(Extended y, Extended cb, Extended cr, Extended& r, Extended& g, Extended& b) noexcept;

// A channel 0..1 back to a byte: rounded, then limited to 0..255.
int channelToByte(Extended x) noexcept;

// Linear interpolation in a 256-entry byte table at position x (0..255.x);
// at 255 and above the last entry is taken.
Extended interpolateTable(const std::uint8_t* table, Extended x) noexcept;

} // namespace quiv
