// Filters that map every colour on its own: greyscale, channel tables, HSV tables, brightness/contrast/gamma.
#include "imaging/filters/PointFilters.h"

#include "imaging/Palettes.h"
#include "imaging/PGMath.h"
#include "imaging/PixelGraphic.h"
#include "imaging/filters/ColorSpaces.h"

#include <algorithm>
#include <numeric>

namespace quiv {

// Maps each pixel by its colour alone: GetPixel fetches the source colour at the same position and
// passes it to FilterColor, which the concrete filters override. Apart from the greyscale filter
// they use 256-entry tables, indexed directly by bytes or interpolated for fractions. The HSV and
// luma paths convert the colour, change it and convert it back. TBCGFilter works from a derived
// table that has to be rebuilt after its settings change.
TColor TPointFilter::GetPixel(int x, int y)
{
    return FilterColor(Source->GetPixelColor(x, y));
}

bool TPointFilter::IsPointFilter() const
{
    return true;
}

TColor TGrayScaleFilter::FilterColor(TColor color)
{
    const int grey = Luminance(color, RGBWeighting) / 3;
    return makeColor(grey, grey, grey);
}

TXXXFilter::TXXXFilter()
{
    std::iota(Table1.begin(), Table1.end(), 0);
    Table2 = Table1;
    Table3 = Table1;
}

TColor TRGBFilter::FilterColor(TColor color)
{
    return makeColor(Table1[colorRed(color)], Table2[colorGreen(color)], Table3[colorBlue(color)]);
}

namespace {

// The hue through a table of 256 steps a turn, interpolated the short way round.
Extended mapHue(const TByteTable& table, Extended hue) noexcept
{
    // Hue 0 lies in the middle of the table, at index 128. Hue 300 gives 341.33, which wraps to
    // 85.33.
    Extended h = (hue + 180) * 256 / 360;
    if (h >= 256)
        h -= 256;
    const std::int64_t i = std::clamp<std::int64_t>(Floor(h), 0, 255);
    const Extended a = table[i];
    Extended b = i > 254 ? table[0] : table[i + 1];
    // Table values are points on a circle too: between 250 and 4 the second counts as 260, so
    // halfway is 255 and not 127.
    if (a - b > 128)
        b += 256;
    else if (b - a > 128)
        b -= 256;
    const Extended f = h - static_cast<Extended>(i);
    const Extended mapped = (1 - f) * a + f * b;
    Extended result = mapped * 360 / 256 - 180;
    while (result < 0)
        result += 360;
    while (result >= 360)
        result -= 360;
    return result;
}

} // namespace

TColor THSVFilter::FilterColor(TColor color)
{
    Extended h, s, v;
    RGBToHSV(colorRed(color) / 255.0L, colorGreen(color) / 255.0L, colorBlue(color) / 255.0L, h, s, v);
    if (h != HueUndefined)
        h = mapHue(Table1, h);
    s = interpolateTable(Table2.data(), s * 255) / 255;
    // HSVToRGB raises an exception for zero saturation with a defined hue, so both are brought in
    // line. A grey stays grey even if Table2 maps 0 to something higher.
    if (s == 0 || h == HueUndefined) {
        s = 0;
        h = HueUndefined;
    }
    v = interpolateTable(Table3.data(), v * 255) / 255;
    Extended r, g, b;
    HSVToRGB(h, s, v, r, g, b);
    return makeColor(channelToByte(r), channelToByte(g), channelToByte(b));
}

TBCGFilter::TBCGFilter()
{
    BuildToneTable();
}

void TBCGFilter::SetSource(const TPixelGraphic& source)
{
    TPointFilter::SetSource(source);
    BuildToneTable();
}

void TBCGFilter::BuildToneTable()
{
    for (int i = 0; i < 256; ++i) {
        Extended x = 255 * Pow(i / 255.0L, Gamma);
        // Contrast leaves 127.5 fixed and spreads the rest around it. With gamma 1, contrast 2 and
        // brightness 10, entry 100 becomes 72.5 and then 98.
        x = (x - 127.5L) * Contrast + 127.5L;
        x += Brightness * 255 * 0.01L;
        x = std::clamp(x, Extended(-1), Extended(256));
        tone_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::clamp(roundToInt(x), 0, 255));
    }
}

TColor TBCGFilter::FilterColor(TColor color)
{
    if (!UseY)
        return makeColor(tone_[colorRed(color)], tone_[colorGreen(color)], tone_[colorBlue(color)]);
    Extended y, cb, cr;
    RGBToYCbCr(colorRed(color) / 255.0L, colorGreen(color) / 255.0L, colorBlue(color) / 255.0L, y, cb, cr);
    // Chroma is kept while the luma changes, so channels can leave 0..1; channelToByte limits
    // them.
    y = interpolateTable(tone_.data(), y * 255) / 255;
    Extended r, g, b;
    YCbCrToRGB(y, cb, cr, r, g, b);
    return makeColor(channelToByte(r), channelToByte(g), channelToByte(b));
}

} // namespace quiv
