// Tests of the greyscale, channel-table, HSV and brightness/contrast/gamma filters.
#include "imaging/filters/ColorSpaces.h"
#include "imaging/filters/PointFilters.h"

#include "imaging/PGExceptions.h"
#include "imaging/PixelGraphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace quiv {
namespace {

// One row of the tone test: the three settings, one level that is put into all three channels, and
// the level each channel should come out at.
struct ToneCase {
    std::int32_t brightness;
    Extended contrast;
    Extended gamma;
    int level;
    int expected;
};

// Each row moves at most one setting away from neutral (brightness 0, contrast 1, gamma 1), so a
// failing row points to a single stage. Brightness counts in percent of 255: 1 percent adds 2.55,
// so 0 becomes 3 and 128 becomes 130.55, then 131. Results stop at the ends of the byte range:
// contrast 2 takes 200 to 272.5, which gives 255.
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
        TBCGFilter filter;
        filter.Brightness = c.brightness;
        filter.Contrast = c.contrast;
        filter.Gamma = c.gamma;
        TPixelGraphic source;
        // The settings go in before SetSource, and each row has a new filter, so nothing carries
        // over from the row before. The source stays empty because FilterColor is given its colour
        // directly.
        filter.SetSource(source);
        EXPECT_EQ(filter.FilterColor(makeColor(c.level, c.level, c.level)),
                  makeColor(c.expected, c.expected, c.expected))
            << "brightness " << c.brightness << " contrast " << double(c.contrast) << " gamma "
            << double(c.gamma) << " level " << c.level;
    }
}

TEST(BCGFilter, LumaOnlyKeepsTheChroma)
{
    TBCGFilter filter;
    filter.Brightness = 0;
    filter.UseY = true;
    TPixelGraphic source;
    filter.SetSource(source);
    // An identity tone table gives every colour back within rounding.
    for (TColor color : {makeColor(200, 30, 90), makeColor(0, 255, 0), makeColor(12, 34, 56)}) {
        const TColor result = filter.FilterColor(color);
        EXPECT_LE(std::abs(colorRed(result) - colorRed(color)), 1);
        EXPECT_LE(std::abs(colorGreen(result) - colorGreen(color)), 1);
        EXPECT_LE(std::abs(colorBlue(result) - colorBlue(color)), 1);
    }
    // A brighter luma moves all three channels up by about the same amount.
    filter.Brightness = 20;
    // SetSource is called again after the change of brightness and before the next FilterColor, so
    // that the new setting is in effect. 20 percent of 255 is 51, which takes (100, 50, 150) to
    // (151, 101, 201). No channel reaches 255, where clipping would spoil the equal shift.
    filter.SetSource(source);
    const TColor brighter = filter.FilterColor(makeColor(100, 50, 150));
    EXPECT_NEAR(colorRed(brighter), 151, 1);
    EXPECT_NEAR(colorGreen(brighter), 101, 1);
    EXPECT_NEAR(colorBlue(brighter), 201, 1);
}

// The weighted greys fit the usual luma weights 0.299, 0.587 and 0.114 with the fraction dropped:
// 255 × 0.587 is 149.685 and gives 149. The greys of the three pure colours add up to 254 while
// white must give 255, so the channels have to be summed before the fraction goes. Unweighted grey
// is the plain mean: (10 + 20 + 30) / 3 = 20.
TEST(GrayScaleFilter, WeightsDecideTheGrey)
{
    struct Case {
        TColor color;
        bool weighted;
        int grey;
    };
    const Case cases[] = {
        {makeColor(255, 0, 0), true, 76},  {makeColor(0, 255, 0), true, 149},
        {makeColor(0, 0, 255), true, 29},  {makeColor(255, 0, 0), false, 85},
        {makeColor(0, 255, 0), false, 85}, {makeColor(255, 255, 255), true, 255},
        {makeColor(10, 20, 30), false, 20},
    };
    for (const Case& c : cases) {
        TGrayScaleFilter filter;
        filter.RGBWeighting = c.weighted;
        EXPECT_EQ(filter.FilterColor(c.color), makeColor(c.grey, c.grey, c.grey))
            << std::hex << c.color << " weighted " << c.weighted;
    }
}

TEST(RGBFilter, EachTableMapsItsOwnChannel)
{
    TRGBFilter filter;
    EXPECT_EQ(filter.FilterColor(makeColor(1, 2, 3)), makeColor(1, 2, 3));
    filter.Table1[10] = 99;
    filter.Table2[20] = 88;
    filter.Table3[30] = 77;
    EXPECT_EQ(filter.FilterColor(makeColor(10, 20, 30)), makeColor(99, 88, 77));
    // The same levels in other channels pass unchanged, because each table was altered at one
    // entry only. A filter that used Table2 for red would return 88 for the red level 20.
    EXPECT_EQ(filter.FilterColor(makeColor(20, 30, 10)), makeColor(20, 30, 10));
}

TEST(HSVFilter, IdentityTablesKeepColoursWithinOne)
{
    // Every red and green level against blue levels across the range and at both ends.
    const int blues[] = {0, 1, 2, 17, 34, 51, 68, 85, 102, 119, 127, 128, 153, 170, 187, 204, 221, 238, 253, 254, 255};
    THSVFilter filter;
    int worst = 0;
    // With 21 blue levels this covers about 1.4 million colours. Once an error exceeds 1, the
    // current red level is finished and the outer loop stops.
    for (int red = 0; red < 256 && worst <= 1; ++red)
        for (int green = 0; green < 256; ++green)
            for (int blue : blues) {
                const TColor color = makeColor(red, green, blue);
                const TColor result = filter.FilterColor(color);
                const int error = std::max({std::abs(colorRed(result) - red), std::abs(colorGreen(result) - green),
                                            std::abs(colorBlue(result) - blue)});
                // A message is added only when the error grows past the worst so far, so many
                // colours with the same error are reported once.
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
    THSVFilter filter;
    // Half a turn of the hue table: red becomes cyan.
    for (int i = 0; i < 256; ++i)
        filter.Table1[std::size_t(i)] = static_cast<std::uint8_t>((i + 128) & 0xFF);
    // The hue table spans the circle in 256 steps, so 128 steps are 180 degrees, and the mask
    // wraps the sum: 200 + 128 = 328 becomes 72. Red moves from 0 to 180 degrees, while blue at
    // 240 passes 360 and lands on 60, yellow. Grey has no hue to turn.
    EXPECT_EQ(filter.FilterColor(makeColor(255, 0, 0)), makeColor(0, 255, 255));
    EXPECT_EQ(filter.FilterColor(makeColor(0, 0, 255)), makeColor(255, 255, 0));
    EXPECT_EQ(filter.FilterColor(makeColor(128, 128, 128)), makeColor(128, 128, 128));
    // No saturation at all: every colour becomes the grey of its value.
    filter.Table2.fill(0);
    // The value is the largest channel, here 200. Table1 still holds the half turn, which must not
    // matter once the saturation is 0.
    EXPECT_EQ(filter.FilterColor(makeColor(200, 100, 50)), makeColor(200, 200, 200));
}

// HSVToRGB takes saturation 0 together with HueUndefined and throws when a real hue comes with it.
// RGBToHSV returns that same pair for a grey, so its result can be passed straight back.
TEST(ColorSpaces, ZeroSaturationWithADefinedHueIsRefused)
{
    Extended r, g, b;
    EXPECT_THROW(HSVToRGB(120, 0, 0.5L, r, g, b), EPGSaturationHue);
    HSVToRGB(HueUndefined, 0, 0.5L, r, g, b);
    EXPECT_EQ(r, 0.5L);
    EXPECT_EQ(b, 0.5L);
    Extended h, s, v;
    RGBToHSV(0.25L, 0.25L, 0.25L, h, s, v);
    EXPECT_EQ(h, HueUndefined);
    EXPECT_EQ(s, 0);
    RGBToHSV(0, 0, 1, h, s, v);
    EXPECT_EQ(h, 240);
    // 960 degrees is two full turns plus 240, so the hue has to wrap to give pure blue again.
    HSVToRGB(720 + 240, 1, 1, r, g, b);
    EXPECT_EQ(channelToByte(b), 255);
    EXPECT_EQ(channelToByte(r), 0);
}

TEST(PointFilters, PalettedImagesAreFilteredThroughThePalette)
{
    TPixelGraphic image;
    image.SetSize(2, 1, TColorResolution::Bits8);
    image.SetPaletteCount(2);
    image.SetPaletteColor(0, makeColor(255, 0, 0));
    image.SetPaletteColor(1, makeColor(0, 255, 0));
    // Pixel (0, 0) is not set here; its colour check below counts on SetSize leaving it at index
    // 0.
    image.SetPixelValue(1, 0, 1);
    TGrayScaleFilter filter;
    // The image is passed to its own ApplyFilter, so it is changed in place and must stay at 8
    // bits. RGBWeighting keeps its default, and the expected 76 and 149 are the weighted greys of
    // pure red and green.
    image.ApplyFilter(filter, image);
    EXPECT_EQ(image.GetColorResolution(), TColorResolution::Bits8);
    EXPECT_EQ(image.GetPixelColor(0, 0), makeColor(76, 76, 76));
    EXPECT_EQ(image.GetPixelColor(1, 0), makeColor(149, 149, 149));
}

} // namespace
} // namespace quiv
