// Conversions between RGB and the HSV and YCbCr colour spaces used by the filters.
#include "imaging/filters/ColorSpaces.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMath.h"
#include "imaging/ImagingMessages.h"

#include <algorithm>
#include <cmath>

namespace quiv {

void RGBToHSV(ExtendedFloat r, ExtendedFloat g, ExtendedFloat b, ExtendedFloat& h, ExtendedFloat& s, ExtendedFloat& v) noexcept
{
    // The exact comparisons below, here and in hueOf, hold because these are copies of the
    // channels, not computed values.
    const ExtendedFloat maxValue = std::max({r, g, b});
    const ExtendedFloat minValue = std::min({r, g, b});
    v = maxValue;
    s = maxValue == 0 ? 0 : (maxValue - minValue) / maxValue;
    // Black and every grey end here, so hueOf is never called with a difference of 0 to divide by.
    if (s == 0) {
        h = HueUndefined;
        return;
    }
    h = hueOf(r, g, b, maxValue, maxValue - minValue);
}

ExtendedFloat hueOf(ExtendedFloat r, ExtendedFloat g, ExtendedFloat b, ExtendedFloat maxValue, ExtendedFloat delta) noexcept
{
    ExtendedFloat h;
    // Each branch gives the offset from the largest channel's own hue, in sixths of a turn. With r
    // = 1, g = 0, b = 0.5 the first gives -0.5, so -30 degrees, which the last line turns into
    // 330.
    if (r == maxValue)
        h = (g - b) / delta;
    else if (g == maxValue)
        h = 2 + (b - r) / delta;
    else
        h = 4 + (r - g) / delta;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

void HSVToRGB(ExtendedFloat h, ExtendedFloat s, ExtendedFloat v, ExtendedFloat& r, ExtendedFloat& g, ExtendedFloat& b)
{
    if (s == 0) {
        if (h != HueUndefined)
            throw SaturationHueError(lookUpMessage(ImagingMessage::SaturationHue));
        r = g = b = v;
        return;
    }
    while (h >= 360)
        h -= 360;
    // Hue 90 with s = v = 1 gives sector 1.5, so i = 1, f = 0.5 and q = 0.5: the result is (0.5,
    // 1, 0).
    const ExtendedFloat sector = h / 60;
    const std::int64_t i = Floor(sector);
    const ExtendedFloat f = sector - static_cast<ExtendedFloat>(i);
    const ExtendedFloat p = v * (1 - s);
    const ExtendedFloat q = v * (1 - s * f);
    const ExtendedFloat t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
    }
}

void RGBToYCbCr(ExtendedFloat r, ExtendedFloat g, ExtendedFloat b, ExtendedFloat& y, ExtendedFloat& cb, ExtendedFloat& cr) noexcept
{
    // Both chroma rows sum to 0, so a grey has chroma 0. Chroma is signed around 0 here, with no
    // offset added.
    y = 0.299L * r + 0.587L * g + 0.114L * b;
    cb = -0.169L * r - 0.331L * g + 0.5L * b;
    cr = 0.5L * r - 0.419L * g - 0.081L * b;
}

void YCbCrToRGB(ExtendedFloat y, ExtendedFloat cb, ExtendedFloat cr, ExtendedFloat& r, ExtendedFloat& g, ExtendedFloat& b) noexcept
{
    // Results can leave 0..1 once y was changed on its own; channelToByte limits them.
    r = y + 1.403L * cr;
    g = y - 0.344L * cb - 0.714L * cr;
    b = y + 1.773L * cb;
}

int channelToByte(ExtendedFloat x) noexcept
{
    // Limited first, so that the fast rounding (halves to even, like
    // roundToInt) always has a small value to work on.
    const ExtendedFloat scaled = std::clamp(x * 255, ExtendedFloat(-1), ExtendedFloat(256));
    return std::clamp(static_cast<int>(std::lrint(scaled)), 0, 255);
}

ExtendedFloat interpolateTable(const std::uint8_t* table, ExtendedFloat x) noexcept
{
    const std::int64_t i = std::clamp<std::int64_t>(Floor(x), 0, 255);
    // Entry 255 has no right-hand neighbour, so interpolating there would read past the table.
    if (i > 254)
        return table[255];
    const ExtendedFloat f = x - static_cast<ExtendedFloat>(i);
    return (1 - f) * table[i] + f * table[i + 1];
}

} // namespace quiv
