// Tests of the greyscale, channel-table, HSV and brightness/contrast/gamma filters.
#include "imaging/filters/ColorSpaces.h"
#include "imaging/filters/PointFilters.h"

#include "imaging/ImageTestSupport.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMath.h"
#include "imaging/PixelGraphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>

namespace quiv {
namespace {

// The filters' colour formulas as first written, one colour at a time in
// extended precision through the colour-space conversions: the oracle that
// the table-driven, threaded filters must match exactly.
ExtendedFloat oracleHue(const ByteLookupTable& table, ExtendedFloat hue)
{
    // Maps degrees to a table position, with hue 0 at entry 128. Hues from 180 up run past the end
    // and wrap: 270 gives 320, then 64.
    ExtendedFloat h = (hue + 180) * 256 / 360;
    if (h >= 256)
        h -= 256;
    const std::int64_t i = std::clamp<std::int64_t>(Floor(h), 0, 255);
    const ExtendedFloat a = table[i];
    // The table is a circle, so the neighbour of entry 255 is entry 0.
    ExtendedFloat b = i > 254 ? table[0] : table[i + 1];
    // Interpolates along the shorter way round. Between 250 and 4 the second becomes 260, so
    // halfway is 255 and not 127.
    if (a - b > 128)
        b += 256;
    else if (b - a > 128)
        b -= 256;
    const ExtendedFloat f = h - static_cast<ExtendedFloat>(i);
    ExtendedFloat result = ((1 - f) * a + f * b) * 360 / 256 - 180;
    // Table value 0 stands for −180 degrees, so the result is brought back into 0 up to but not
    // including 360.
    while (result < 0)
        result += 360;
    while (result >= 360)
        result -= 360;
    return result;
}

Color oracleHSV(const HSVTableFilter& filter, Color color)
{
    ExtendedFloat h, s, v;
    RGBToHSV(colorRed(color) / 255.0L, colorGreen(color) / 255.0L, colorBlue(color) / 255.0L, h, s, v);
    // A grey has no hue to look up, so the marker value must not reach the table.
    if (h != HueUndefined)
        h = oracleHue(filter.Table1, h);
    s = interpolateTable(filter.Table2.data(), s * 255) / 255;
    // HSVToRGB throws on zero saturation with a defined hue, so both are set together. It also
    // keeps greys grey when the saturation table maps 0 to something higher.
    if (s == 0 || h == HueUndefined) {
        s = 0;
        h = HueUndefined;
    }
    v = interpolateTable(filter.Table3.data(), v * 255) / 255;
    ExtendedFloat r, g, b;
    HSVToRGB(h, s, v, r, g, b);
    return makeColor(channelToByte(r), channelToByte(g), channelToByte(b));
}

Color oracleLumaOnly(const ByteLookupTable& tone, Color color)
{
    ExtendedFloat y, cb, cr;
    RGBToYCbCr(colorRed(color) / 255.0L, colorGreen(color) / 255.0L, colorBlue(color) / 255.0L, y, cb, cr);
    // Just the luma passes through the tone table; cb and cr go back unchanged.
    y = interpolateTable(tone.data(), y * 255) / 255;
    ExtendedFloat r, g, b;
    YCbCrToRGB(y, cb, cr, r, g, b);
    return makeColor(channelToByte(r), channelToByte(g), channelToByte(b));
}

// Every one of the 16,777,216 colours once, a 4096 × 4096 picture.
const PixelGraphic& everyColour()
{
    // Built on the first call and kept for the whole run, because two tests share these 48 MB of
    // pixels.
    static const auto picture = [] {
        auto image = std::make_unique<PixelGraphic>();
        image->SetSize(4096, 4096, ColorResolution::Bits24);
        for (int y = 0; y < 4096; ++y) {
            std::uint8_t* row = image->ScanLine(y);
            for (int x = 0; x < 4096; ++x) {
                // Runs from 0 to 16,777,215 without a gap. Row 1, column 5 is 4101, or 0x001005,
                // stored as blue 0, green 16, red 5; which byte goes to which channel does not
                // matter for covering them all.
                const int colour = y * 4096 + x;
                row[3 * x] = static_cast<std::uint8_t>(colour >> 16);
                row[3 * x + 1] = static_cast<std::uint8_t>(colour >> 8);
                row[3 * x + 2] = static_cast<std::uint8_t>(colour);
            }
        }
        return image;
    }();
    return *picture;
}

// The pixels of the filtered picture that the oracle colours differently, and the first of them.
template <typename Oracle>
std::pair<std::int64_t, std::string> mismatches(const PixelGraphic& source, const PixelGraphic& filtered,
                                                const Oracle& oracle)
{
    std::int64_t count = 0;
    std::string first;
    for (int y = 0; y < source.GetHeight(); ++y) {
        // Reads three bytes per pixel, blue first, so both pictures must be 24-bit and the
        // filtered one at least as large as the source.
        const std::uint8_t* in = source.ScanLine(y);
        const std::uint8_t* out = filtered.ScanLine(y);
        for (int x = 0; x < source.GetWidth(); ++x) {
            const Color colour = makeColor(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
            const Color expected = oracle(colour);
            const Color got = makeColor(out[3 * x + 2], out[3 * x + 1], out[3 * x]);
            // The order of the two conditions matters: count goes up for mismatches alone, and the
            // text is made just for the first one.
            if (got != expected && count++ == 0) {
                std::ostringstream text;
                text << std::hex << "colour " << colour << " gave " << got << ", not " << expected;
                first = text.str();
            }
        }
    }
    return {count, first};
}

// Tables of the kinds the dialogs make (a turn of the hue, a curve of the
// saturation, a lift of the value) and arbitrary ones.
void setTables(HSVTableFilter& filter, int kind)
{
    // Seeded with the kind, so the arbitrary tables are the same in each run and a failure can be
    // repeated.
    std::mt19937 random(static_cast<unsigned>(kind));
    for (int i = 0; i < 256; ++i) {
        const auto at = std::size_t(i);
        if (kind == 0) {
            // Hue wraps while the other two saturate: entry 250 becomes 14, saturation 200 would
            // be 300 and stays at 255, and value 250 also ends at 255.
            filter.Table1[at] = static_cast<std::uint8_t>((i + 20) & 0xFF);
            filter.Table2[at] = static_cast<std::uint8_t>(std::min(255, i * 3 / 2));
            filter.Table3[at] = static_cast<std::uint8_t>(std::min(255, 16 + i));
        } else {
            filter.Table1[at] = static_cast<std::uint8_t>(random());
            filter.Table2[at] = static_cast<std::uint8_t>(random());
            filter.Table3[at] = static_cast<std::uint8_t>(random());
        }
    }
}

// One row of the tone table test, with the same level in all three channels. Brightness is a
// percentage of 255: level 128 at brightness 1 is 128 + 2.55 = 130.55, so 131 is expected.
struct ToneCase {
    std::int32_t brightness;
    ExtendedFloat contrast;
    ExtendedFloat gamma;
    int level;
    int expected;
};

TEST(BCGFilter, ToneTableFollowsGammaContrastAndBrightness)
{
    const ToneCase cases[] = {
        {1, 1, 1, 0, 3},      // the default brightness is 1 percent
        {1, 1, 1, 254, 255},
        {1, 1, 1, 128, 131},
        {0, 1, 2, 128, 64},   // 255 × (128/255)²
        {0, 1, 1, 77, 77},
        {0, 2, 1, 64, 0},     // (64 − 127.5) × 2 + 127.5 is below 0
        {0, 2, 1, 200, 255},
        {0, 0.5L, 1, 0, 64},  // 63.75 rounds up
        {-100, 1, 1, 255, 0},
        {100, 1, 1, 1, 255},
    };
    for (const ToneCase& c : cases) {
        BrightnessContrastGammaFilter filter;
        filter.Brightness = c.brightness;
        filter.Contrast = c.contrast;
        filter.Gamma = c.gamma;
        PixelGraphic source;
        // The settings are written before SetSource and FilterColor is called after it. No picture
        // is filtered here, so an empty source is enough.
        filter.SetSource(source);
        EXPECT_EQ(filter.FilterColor(makeColor(c.level, c.level, c.level)),
                  makeColor(c.expected, c.expected, c.expected))
            << "brightness " << c.brightness << " contrast " << double(c.contrast) << " gamma "
            << double(c.gamma) << " level " << c.level;
    }
}

TEST(BCGFilter, LumaOnlyKeepsTheChroma)
{
    BrightnessContrastGammaFilter filter;
    filter.Brightness = 0;
    filter.UseY = true;
    PixelGraphic source;
    filter.SetSource(source);
    // An identity tone table gives every colour back within rounding.
    for (Color color : {makeColor(200, 30, 90), makeColor(0, 255, 0), makeColor(12, 34, 56)}) {
        const Color result = filter.FilterColor(color);
        EXPECT_LE(std::abs(colorRed(result) - colorRed(color)), 1);
        EXPECT_LE(std::abs(colorGreen(result) - colorGreen(color)), 1);
        EXPECT_LE(std::abs(colorBlue(result) - colorBlue(color)), 1);
    }
    // A brighter luma moves all three channels up by about the same amount.
    filter.Brightness = 20;
    // The brightness changed after the first SetSource, so the source is handed over again before
    // the next colour is filtered.
    filter.SetSource(source);
    const Color brighter = filter.FilterColor(makeColor(100, 50, 150));
    // 20 percent of 255 is 51, added to each of 100, 50 and 150. One level of slack allows for
    // rounding on the way to luma and back.
    EXPECT_NEAR(colorRed(brighter), 151, 1);
    EXPECT_NEAR(colorGreen(brighter), 101, 1);
    EXPECT_NEAR(colorBlue(brighter), 201, 1);
}

TEST(GrayScaleFilter, WeightsDecideTheGrey)
{
    struct Case {
        Color color;
        bool weighted;
        int grey;
    };
    // Unweighted grey is the plain mean, (10 + 20 + 30) / 3 = 20. Weighted pure green expects 149,
    // although 0.587 × 255 is 149.7, so the fraction is dropped there.
    const Case cases[] = {
        {makeColor(255, 0, 0), true, 76},  {makeColor(0, 255, 0), true, 149},
        {makeColor(0, 0, 255), true, 29},  {makeColor(255, 0, 0), false, 85},
        {makeColor(0, 255, 0), false, 85}, {makeColor(255, 255, 255), true, 255},
        {makeColor(10, 20, 30), false, 20},
    };
    for (const Case& c : cases) {
        GrayLevelFilter filter;
        filter.RGBWeighting = c.weighted;
        EXPECT_EQ(filter.FilterColor(c.color), makeColor(c.grey, c.grey, c.grey))
            << std::hex << c.color << " weighted " << c.weighted;
    }
}

TEST(RGBFilter, EachTableMapsItsOwnChannel)
{
    RGBTableFilter filter;
    EXPECT_EQ(filter.FilterColor(makeColor(1, 2, 3)), makeColor(1, 2, 3));
    filter.Table1[10] = 99;
    filter.Table2[20] = 88;
    filter.Table3[30] = 77;
    EXPECT_EQ(filter.FilterColor(makeColor(10, 20, 30)), makeColor(99, 88, 77));
    // The same three levels in other channels meet entries that were not changed, so a mix-up of
    // tables would show.
    EXPECT_EQ(filter.FilterColor(makeColor(20, 30, 10)), makeColor(20, 30, 10));
}

TEST(HSVFilter, IdentityTablesKeepColoursWithinOne)
{
    // Every red and green level against blue levels across the range and at both ends.
    const int blues[] = {0, 1, 2, 17, 34, 51, 68, 85, 102, 119, 127, 128, 153, 170, 187, 204, 221, 238, 253, 254, 255};
    HSVTableFilter filter;
    int worst = 0;
    for (int red = 0; red < 256 && worst <= 1; ++red)
        for (int green = 0; green < 256; ++green)
            for (int blue : blues) {
                const Color color = makeColor(red, green, blue);
                const Color result = filter.FilterColor(color);
                const int error = std::max({std::abs(colorRed(result) - red), std::abs(colorGreen(result) - green),
                                            std::abs(colorBlue(result) - blue)});
                // Reports a colour only when it is worse than those before it, and the outer loop
                // stops after the red level in which the limit was broken, so a broken filter does
                // not flood the log.
                if (error > worst) {
                    worst = error;
                    if (worst > 1)
                        ADD_FAILURE() << "colour " << std::hex << color << " became " << result;
                }
            }
    EXPECT_LE(worst, 1);
}

TEST(HSVFilter, HueTurnsAndGreysStayGrey)
{
    HSVTableFilter filter;
    // Half a turn of the hue table: red becomes cyan.
    for (int i = 0; i < 256; ++i)
        filter.Table1[std::size_t(i)] = static_cast<std::uint8_t>((i + 128) & 0xFF);
    // Red has hue 0 and reads entry 128, which now holds 0, or −180 degrees, the same as 180:
    // cyan.
    EXPECT_EQ(filter.FilterColor(makeColor(255, 0, 0)), makeColor(0, 255, 255));
    EXPECT_EQ(filter.FilterColor(makeColor(0, 0, 255)), makeColor(255, 255, 0));
    EXPECT_EQ(filter.FilterColor(makeColor(128, 128, 128)), makeColor(128, 128, 128));
    // No saturation at all: every colour becomes the grey of its value.
    filter.Table2.fill(0);
    // The value is the largest channel, 200. The hue table is still turned, but without saturation
    // it has no effect.
    EXPECT_EQ(filter.FilterColor(makeColor(200, 100, 50)), makeColor(200, 200, 200));
}

TEST(HSVFilter, EveryColourOfAPictureComesOutAsTheExtendedPrecisionFormulaGivesIt)
{
    const PixelGraphic& source = everyColour();
    for (int kind : {0, 1}) {
        HSVTableFilter filter;
        setTables(filter, kind);
        PixelGraphic filtered;
        filtered.ApplyFilter(filter, source);
        const auto [count, first] = mismatches(source, filtered, [&](Color c) { return oracleHSV(filter, c); });
        EXPECT_EQ(count, 0) << "tables " << kind << ": " << first;
        // FilterColor is called for a single colour as well, so the direct call is held to the
        // same formula as the whole-picture pass.
        EXPECT_EQ(filter.FilterColor(makeColor(200, 40, 90)), oracleHSV(filter, makeColor(200, 40, 90)));
    }
}

TEST(BCGFilter, LumaOnlyGivesEveryColourOfAPictureAsTheExtendedPrecisionFormulaDoes)
{
    const PixelGraphic& source = everyColour();
    const struct {
        std::int32_t brightness;
        ExtendedFloat contrast, gamma;
    } settings[] = {{1, 1.4L, 0.8L}, {-30, 0.7L, 1.6L}};
    for (const auto& setting : settings) {
        BrightnessContrastGammaFilter filter;
        filter.Brightness = setting.brightness;
        filter.Contrast = setting.contrast;
        filter.Gamma = setting.gamma;
        filter.UseY = true;
        PixelGraphic filtered;
        filtered.ApplyFilter(filter, source);
        // The oracle takes the tone table from the filter itself, so this compares the luma
        // conversion and the rounding; the table's own values are checked in the tone table test
        // above. ToneTable is read after ApplyFilter, with the settings unchanged since.
        const auto [count, first] =
            mismatches(source, filtered, [&](Color c) { return oracleLumaOnly(filter.ToneTable(), c); });
        EXPECT_EQ(count, 0) << "brightness " << setting.brightness << ": " << first;
    }
}

TEST(PointFilters, AStopDuringAPictureSpreadOverTheCoresKeepsTheRowsDoneAndTheRestUntouched)
{
    PixelGraphic image;
    image.SetSize(1000, 800, ColorResolution::Bits24);
    image.Clear();
    test::EventLog log(image);
    log.abortAtCall = 0;
    // Table1 filled with 255 turns the red channel full while the other tables stay identities, so
    // a finished row of the cleared picture is pure red.
    RGBTableFilter filter;
    filter.Table1.fill(255);
    // Source and target are the same picture, so rows that were not reached must still hold what
    // Clear left in them.
    image.ApplyFilter(filter, image);
    int rowsDone = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        const Color first = image.GetPixelColor(0, y);
        EXPECT_EQ(image.GetPixelColor(image.GetWidth() - 1, y), first) << "row " << y << " is done whole or not at all";
        rowsDone += first == makeColor(255, 0, 0);
    }
    EXPECT_GE(rowsDone, 1);
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(log.steps.size(), 1u) << "the first report asks for the stop; no band starts after it";
    // The filter must let go of its source after a stopped pass too.
    EXPECT_EQ(filter.GetSource(), nullptr);
}

TEST(ColorSpaces, ZeroSaturationWithADefinedHueIsRefused)
{
    ExtendedFloat r, g, b;
    EXPECT_THROW(HSVToRGB(120, 0, 0.5L, r, g, b), SaturationHueError);
    // With the undefined hue, zero saturation is accepted and gives the grey of the value.
    HSVToRGB(HueUndefined, 0, 0.5L, r, g, b);
    EXPECT_EQ(r, 0.5L);
    EXPECT_EQ(b, 0.5L);
    ExtendedFloat h, s, v;
    RGBToHSV(0.25L, 0.25L, 0.25L, h, s, v);
    EXPECT_EQ(h, HueUndefined);
    EXPECT_EQ(s, 0);
    RGBToHSV(0, 0, 1, h, s, v);
    EXPECT_EQ(h, 240);
    // Hues beyond one turn are accepted: 960 degrees is two turns plus 240, which is blue again.
    HSVToRGB(720 + 240, 1, 1, r, g, b);
    EXPECT_EQ(channelToByte(b), 255);
    EXPECT_EQ(channelToByte(r), 0);
}

TEST(PointFilters, PalettedImagesAreFilteredThroughThePalette)
{
    PixelGraphic image;
    image.SetSize(2, 1, ColorResolution::Bits8);
    image.SetPaletteCount(2);
    image.SetPaletteColor(0, makeColor(255, 0, 0));
    image.SetPaletteColor(1, makeColor(0, 255, 0));
    // The second pixel alone is set; the first relies on SetSize leaving it at index 0.
    image.SetPixelValue(1, 0, 1);
    GrayLevelFilter filter;
    image.ApplyFilter(filter, image);
    // Filtering keeps the image at 8 bits, and the greys must be seen when its pixels are read
    // back through the palette.
    EXPECT_EQ(image.GetColorResolution(), ColorResolution::Bits8);
    EXPECT_EQ(image.GetPixelColor(0, 0), makeColor(76, 76, 76));
    EXPECT_EQ(image.GetPixelColor(1, 0), makeColor(149, 149, 149));
}

} // namespace
} // namespace quiv
