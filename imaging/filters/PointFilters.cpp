// Filters that map every colour on its own: greyscale, channel tables, HSV tables, brightness/contrast/gamma.
#include "imaging/filters/PointFilters.h"

#include "imaging/Palettes.h"
#include "imaging/ImagingMath.h"
#include "imaging/PixelGraphic.h"
#include "imaging/filters/ColorSpaces.h"

#include <algorithm>
#include <numeric>

namespace quiv {

namespace {

using LevelTable = std::array<ExtendedFloat, 256>;

// Every pixel of a 24-bit row (blue, green, red bytes) through map.
template <typename Map>
void mapRow(const std::uint8_t* source, std::uint8_t* target, int width, const Map& map) noexcept
{
    for (int x = 0; x < width; ++x, source += 3, target += 3) {
        const Color color = map(makeColor(source[2], source[1], source[0]));
        target[0] = static_cast<std::uint8_t>(colorBlue(color));
        target[1] = static_cast<std::uint8_t>(colorGreen(color));
        target[2] = static_cast<std::uint8_t>(colorRed(color));
    }
}

template <typename Fill>
LevelTable levelTable(const Fill& fill)
{
    LevelTable table{};
    for (int i = 0; i < 256; ++i)
        table[static_cast<std::size_t>(i)] = fill(i);
    return table;
}

// A channel byte as the colour formulas take it: 0..1.
const LevelTable& unitLevels()
{
    static const LevelTable levels = levelTable([](int i) { return i / 255.0L; });
    return levels;
}

// The terms of the luma and chroma sums for every level of one channel, each
// the very product the YCbCr formulas form, so that their sums come out the
// same to the last bit.
struct YCbCrTerms {
    LevelTable y, cb, cr;
};

const std::array<YCbCrTerms, 3>& ycbcrTerms()
{
    static const std::array<YCbCrTerms, 3> terms = [] {
        const LevelTable& unit = unitLevels();
        const auto scaled = [&unit](ExtendedFloat factor) { return levelTable([&](int i) { return factor * unit[std::size_t(i)]; }); };
        return std::array<YCbCrTerms, 3>{{
            {scaled(0.299L), scaled(-0.169L), scaled(0.5L)},  // red
            {scaled(0.587L), scaled(0.331L), scaled(0.419L)}, // green
            {scaled(0.114L), scaled(0.5L), scaled(0.081L)},   // blue
        }};
    }();
    return terms;
}

// The hue through a table of 256 steps a turn, interpolated the short way round.
ExtendedFloat mapHue(const ByteLookupTable& table, ExtendedFloat hue) noexcept
{
    ExtendedFloat h = (hue + 180) * 256 / 360;
    if (h >= 256)
        h -= 256;
    const std::int64_t i = std::clamp<std::int64_t>(Floor(h), 0, 255);
    const ExtendedFloat a = table[i];
    ExtendedFloat b = i > 254 ? table[0] : table[i + 1];
    if (a - b > 128)
        b += 256;
    else if (b - a > 128)
        b -= 256;
    const ExtendedFloat f = h - static_cast<ExtendedFloat>(i);
    const ExtendedFloat mapped = (1 - f) * a + f * b;
    ExtendedFloat result = mapped * 360 / 256 - 180;
    while (result < 0)
        result += 360;
    while (result >= 360)
        result -= 360;
    return result;
}

// The saturation and value tables applied to the levels of a colour's largest
// and smallest channel, straight from the tables.
struct TableLevels {
    const ByteLookupTable& saturation;
    const ByteLookupTable& value;

    ExtendedFloat mappedValue(int maximum) const noexcept
    {
        return interpolateTable(value.data(), unitLevels()[std::size_t(maximum)] * 255) / 255;
    }
    ExtendedFloat mappedSaturation(int maximum, int minimum) const noexcept
    {
        const ExtendedFloat high = unitLevels()[std::size_t(maximum)];
        const ExtendedFloat s = high == 0 ? 0 : (high - unitLevels()[std::size_t(minimum)]) / high;
        return interpolateTable(saturation.data(), s * 255) / 255;
    }
};

// The same, looked up in tables made from TableLevels.
struct PreparedLevels {
    const std::vector<ExtendedFloat>& values;
    const std::vector<ExtendedFloat>& saturations;

    ExtendedFloat mappedValue(int maximum) const noexcept { return values[std::size_t(maximum)]; }
    ExtendedFloat mappedSaturation(int maximum, int minimum) const noexcept
    {
        return saturations[std::size_t(maximum) * 256 + std::size_t(minimum)];
    }
};

// RGB to HSV, the hue through its table and the saturation and value through
// levels, and back. A colour without saturation, before or after, becomes the
// grey of its mapped value.
template <typename Levels>
Color mapThroughHSV(Color color, const ByteLookupTable& hueTable, const Levels& levels) noexcept
{
    const int red = colorRed(color), green = colorGreen(color), blue = colorBlue(color);
    const int maximum = std::max({red, green, blue});
    const int minimum = std::min({red, green, blue});
    const ExtendedFloat v = levels.mappedValue(maximum);
    const ExtendedFloat s = maximum == minimum ? 0 : levels.mappedSaturation(maximum, minimum);
    if (s == 0) {
        const int grey = channelToByte(v);
        return makeColor(grey, grey, grey);
    }
    const LevelTable& unit = unitLevels();
    const ExtendedFloat r = unit[std::size_t(red)], g = unit[std::size_t(green)], b = unit[std::size_t(blue)];
    const ExtendedFloat high = unit[std::size_t(maximum)];
    const ExtendedFloat h = hueOf(r, g, b, high, high - unit[std::size_t(minimum)]);
    ExtendedFloat mappedRed, mappedGreen, mappedBlue;
    HSVToRGB(mapHue(hueTable, h), s, v, mappedRed, mappedGreen, mappedBlue); // s is not 0: nothing to raise
    return makeColor(channelToByte(mappedRed), channelToByte(mappedGreen), channelToByte(mappedBlue));
}

} // namespace

Color PointFilter::GetPixel(int x, int y)
{
    return FilterColor(Source->GetPixelColor(x, y));
}

bool PointFilter::IsPointFilter() const
{
    return true;
}

Color GrayLevelFilter::FilterColor(Color color)
{
    return mapColor(color);
}

bool GrayLevelFilter::HasRowForm() const noexcept
{
    return true;
}

void GrayLevelFilter::FilterRow(const std::uint8_t* source, std::uint8_t* target, int width) const noexcept
{
    mapRow(source, target, width, [this](Color color) { return mapColor(color); });
}

Color GrayLevelFilter::mapColor(Color color) const noexcept
{
    const int grey = Luminance(color, RGBWeighting) / 3;
    return makeColor(grey, grey, grey);
}

ThreeTableFilter::ThreeTableFilter()
{
    std::iota(Table1.begin(), Table1.end(), 0);
    Table2 = Table1;
    Table3 = Table1;
}

Color RGBTableFilter::FilterColor(Color color)
{
    return mapColor(color);
}

bool RGBTableFilter::HasRowForm() const noexcept
{
    return true;
}

void RGBTableFilter::FilterRow(const std::uint8_t* source, std::uint8_t* target, int width) const noexcept
{
    mapRow(source, target, width, [this](Color color) { return mapColor(color); });
}

Color RGBTableFilter::mapColor(Color color) const noexcept
{
    return makeColor(Table1[colorRed(color)], Table2[colorGreen(color)], Table3[colorBlue(color)]);
}

void HSVTableFilter::SetSource(const PixelGraphic& source)
{
    ThreeTableFilter::SetSource(source);
    const TableLevels levels{Table2, Table3};
    values_.resize(256);
    saturations_.resize(256 * 256);
    for (int maximum = 0; maximum < 256; ++maximum) {
        values_[std::size_t(maximum)] = levels.mappedValue(maximum);
        for (int minimum = 0; minimum < maximum; ++minimum)
            saturations_[std::size_t(maximum) * 256 + std::size_t(minimum)] = levels.mappedSaturation(maximum, minimum);
    }
}

Color HSVTableFilter::FilterColor(Color color)
{
    return mapThroughHSV(color, Table1, TableLevels{Table2, Table3});
}

bool HSVTableFilter::HasRowForm() const noexcept
{
    return true;
}

void HSVTableFilter::FilterRow(const std::uint8_t* source, std::uint8_t* target, int width) const noexcept
{
    const PreparedLevels levels{values_, saturations_};
    mapRow(source, target, width, [&](Color color) { return mapThroughHSV(color, Table1, levels); });
}

BrightnessContrastGammaFilter::BrightnessContrastGammaFilter()
{
    BuildToneTable();
}

void BrightnessContrastGammaFilter::SetSource(const PixelGraphic& source)
{
    PointFilter::SetSource(source);
    BuildToneTable();
}

void BrightnessContrastGammaFilter::BuildToneTable()
{
    for (int i = 0; i < 256; ++i) {
        ExtendedFloat x = 255 * Pow(i / 255.0L, Gamma);
        x = (x - 127.5L) * Contrast + 127.5L;
        x += Brightness * 255 * 0.01L;
        x = std::clamp(x, ExtendedFloat(-1), ExtendedFloat(256));
        tone_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::clamp(roundToInt(x), 0, 255));
    }
}

Color BrightnessContrastGammaFilter::FilterColor(Color color)
{
    return mapColor(color);
}

bool BrightnessContrastGammaFilter::HasRowForm() const noexcept
{
    return true;
}

void BrightnessContrastGammaFilter::FilterRow(const std::uint8_t* source, std::uint8_t* target, int width) const noexcept
{
    mapRow(source, target, width, [this](Color color) { return mapColor(color); });
}

Color BrightnessContrastGammaFilter::mapColor(Color color) const noexcept
{
    const std::size_t red = colorRed(color), green = colorGreen(color), blue = colorBlue(color);
    if (!UseY)
        return makeColor(tone_[red], tone_[green], tone_[blue]);
    const auto& [r, g, b] = ycbcrTerms();
    // The sums in the order of the formulas: y = 0.299 R + 0.587 G + 0.114 B,
    // Cb = −0.169 R − 0.331 G + 0.5 B, Cr = 0.5 R − 0.419 G − 0.081 B.
    const ExtendedFloat y = r.y[red] + g.y[green] + b.y[blue];
    const ExtendedFloat cb = r.cb[red] - g.cb[green] + b.cb[blue];
    const ExtendedFloat cr = r.cr[red] - g.cr[green] - b.cr[blue];
    ExtendedFloat mappedRed, mappedGreen, mappedBlue;
    YCbCrToRGB(interpolateTable(tone_.data(), y * 255) / 255, cb, cr, mappedRed, mappedGreen, mappedBlue);
    return makeColor(channelToByte(mappedRed), channelToByte(mappedGreen), channelToByte(mappedBlue));
}

} // namespace quiv
