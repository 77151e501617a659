/*
 * Checks the error-diffusion dithering of PixelGraphic against a second, plainly written
 * implementation and against numbers worked out by hand. The limit table and the rounding of
 * sixteenths are tested alone first, since both feed each diffused pixel. Then seeded random
 * pictures are copied into palette images through CopyRectFrom, and the resulting indices must
 * equal those of ReferenceDither::run for the same palette and settings. The last tests cover
 * evenness on black and white, the grey path, a target lacking a palette and pixels outside the
 * picture.
 */
#include "ImageTestSupport.h"

#include "imaging/Dithering.h"
#include "imaging/ImagingErrors.h"
#include "imaging/PixelGraphic.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>

namespace quiv {
namespace {

using Res = ColorResolution;
using test::makePaletted;

// Error diffusion computed independently, step by step as the dithering is
// described: serpentine rows, errors in sixteenths limited through the table,
// 7-3-5-1 spread, the grey path for all-grey palettes.
class ReferenceDither {
public:
    ReferenceDither(std::vector<Color> palette, bool weighted, int limit, bool soft)
        : palette_(std::move(palette)), weighted_(weighted), limit_(limit), soft_(soft)
    {
        // One coloured entry is enough to leave the grey path. The palette must not be empty,
        // because run reads palette_ at the index that nearest returns, which is 0 when there is
        // nothing to search.
        allGray_ = true;
        for (Color c : palette_)
            allGray_ = allGray_ && colorRed(c) == colorGreen(c) && colorGreen(c) == colorBlue(c);
    }

    // Returns one palette index per pixel, top row first, in the layout the tests expect from
    // test::rawValues.
    std::vector<std::uint32_t> run(const PixelGraphic& source)
    {
        const int width = source.GetWidth();
        const int height = source.GetHeight();
        std::vector<std::uint32_t> result(static_cast<std::size_t>(width) * height);
        // Sums are kept in sixteenths at index x + 1, with one spare cell at either end. Error
        // pushed over the left or right edge lands in a spare cell that is never read, so the
        // spread needs no edge test.
        std::vector<Sums> current(width + 2), next(width + 2);
        for (int y = 0; y < height; ++y) {
            // What the last row collected for this one becomes current, and the old row is cleared
            // for reuse. Without the clearing, errors from two rows up would be added again.
            std::swap(current, next);
            std::fill(next.begin(), next.end(), Sums{});
            for (int step = 0; step < width; ++step) {
                // Odd rows run from right to left, so the cells ahead and behind change sides too.
                // For x = 4 an even row has ahead = 6 and behind = 4, which are the cells of
                // pixels 5 and 3; an odd row has them the other way round.
                const int x = y % 2 == 0 ? step : width - 1 - step;
                const int ahead = y % 2 == 0 ? x + 2 : x;
                const int behind = y % 2 == 0 ? x : x + 2;
                const Color c = source.GetPixelColor(x, y);
                int wanted[3] = {colorRed(c), colorGreen(c), colorBlue(c)};
                if (allGray_) {
                    // luminance is on a scale of 0 to 765, hence the division by 3. Weighted pure
                    // red gives 299 * 255 * 3 / 1000 = 228 and so grey 76; pure blue gives 87 and
                    // so 29.
                    const int grey = luminance(c) / 3;
                    wanted[0] = wanted[1] = wanted[2] = grey;
                }
                int adjusted[3];
                for (int k = 0; k < 3; ++k) {
                    const int errorChannel = allGray_ ? 1 : k;
                    // The sum is first rounded to whole units, then limited, then added and
                    // clamped to a valid channel value. Another order gives other indices, as both
                    // rounding and limiting lose information.
                    adjusted[k] = std::clamp(wanted[k] + limited(units(current[x + 1][errorChannel])), 0, 255);
                }
                const std::uint32_t index = nearest(makeColor(adjusted[0], adjusted[1], adjusted[2]));
                result[static_cast<std::size_t>(y) * width + x] = index;
                const Color chosen = palette_[index];
                const int got[3] = {colorRed(chosen), colorGreen(chosen), colorBlue(chosen)};
                // A grey palette carries the error of the grey level in the green sums only.
                const int firstChannel = allGray_ ? 1 : 0;
                const int lastChannel = allGray_ ? 1 : 2;
                for (int k = firstChannel; k <= lastChannel; ++k) {
                    // The error is measured from the clamped value, so whatever the clamp cut off
                    // is dropped and not passed on.
                    const int e = adjusted[k] - got[k];
                    // The four shares add up to 16, so the whole error is handed on: e = 10 gives
                    // 70, 30, 50 and 10 sixteenths. The share of 7 stays in this row and is read
                    // at the very next step.
                    current[ahead][k] += 7 * e;
                    next[behind][k] += 3 * e;
                    next[x + 1][k] += 5 * e;
                    next[ahead][k] += e;
                }
            }
        }
        return result;
    }

private:
    using Sums = std::array<int, 3>;

    int luminance(Color c) const
    {
        const int r = colorRed(c), g = colorGreen(c), b = colorBlue(c);
        // The factor 3 brings the weighted form to the same 0 to 765 range as the plain sum, so
        // the caller can divide either by 3.
        return weighted_ ? (299 * r + 587 * g + 114 * b) * 3 / 1000 : r + g + b;
    }

    // Integer division truncates towards zero, so negative sums are mirrored to round like
    // positive ones: 24 gives 2 and -24 gives -2.
    static int units(int sum) { return sum >= 0 ? (sum + 8) / 16 : -((-sum + 8) / 16); }

    int limited(int e) const
    {
        const int magnitude = std::abs(e);
        int t = magnitude;
        // A limit of 255 bypasses the table entirely, whether soft or not.
        if (limit_ < 255) {
            if (magnitude >= limit_)
                t = limit_;
            // Between half and one and a half times the limit the curve rises at half slope. With
            // limit 32, 33 gives 16 + 8 = 24 and 48 gives 24 + 8 = 32, where it meets the flat
            // part. The test for 255 matters once 3 * limit_ / 2 reaches 255: with limit 200, 254
            // gives 127 + 50 = 177, but 255 gives the full 200.
            if (soft_ && magnitude >= limit_ / 2 && magnitude <= 3 * limit_ / 2 && magnitude < 255)
                t = magnitude / 2 + limit_ / 4;
        }
        return e < 0 ? -t : t;
    }

    std::uint32_t nearest(Color c) const
    {
        std::uint32_t best = 0;
        int bestDistance = INT32_MAX;
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            const int dr = colorRed(c) - colorRed(palette_[i]);
            const int dg = colorGreen(c) - colorGreen(palette_[i]);
            const int db = colorBlue(c) - colorBlue(palette_[i]);
            const int distance = dr * dr + dg * dg + db * db;
            // The strict comparison keeps the lowest index among equally near or duplicate
            // entries.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<std::uint32_t>(i);
            }
        }
        return best;
    }

    std::vector<Color> palette_;
    bool weighted_;
    int limit_;
    bool soft_;
    bool allGray_ = true;
};

std::vector<Color> randomPalette(std::mt19937& random, int count, bool grey)
{
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<Color> palette;
    for (int i = 0; i < count; ++i) {
        const int r = channel(random);
        // C++ doesn't fix the order in which the arguments are evaluated, so the same seed may
        // give other colours with another compiler. The tests stand that, as they compare two
        // computations on the same input and not stored results.
        palette.push_back(grey ? makeColor(r, r, r) : makeColor(r, channel(random), channel(random)));
    }
    return palette;
}

void randomImage(PixelGraphic& image, std::mt19937& random, int width, int height)
{
    std::uniform_int_distribution<int> channel(0, 255);
    test::fillTrueColor(image, width, height,
                        [&](int, int) { return makeColor(channel(random), channel(random), channel(random)); });
}

TEST(DitherLimitTable, FollowsTheLimitAndTheSoftKnee)
{
    const std::vector<std::int32_t> soft32 = buildDitherErrorLimitTable(32, true);
    ASSERT_EQ(soft32.size(), 511u);
    const auto at = [](const std::vector<std::int32_t>& table, int e) {
        // Errors run from -255 to 255, hence 511 entries with error 0 at index 255.
        return table[static_cast<std::size_t>(e + 255)];
    };
    for (int e = 0; e <= 15; ++e)
        EXPECT_EQ(at(soft32, e), e);
    EXPECT_EQ(at(soft32, 16), 16);
    EXPECT_EQ(at(soft32, 17), 16);
    EXPECT_EQ(at(soft32, 33), 24);
    EXPECT_EQ(at(soft32, 48), 32);
    for (int e = 49; e <= 255; ++e)
        EXPECT_EQ(at(soft32, e), 32);
    EXPECT_EQ(at(soft32, -33), -24);
    EXPECT_EQ(at(soft32, -255), -32);

    const std::vector<std::int32_t> hard32 = buildDitherErrorLimitTable(32, false);
    EXPECT_EQ(at(hard32, 31), 31);
    EXPECT_EQ(at(hard32, 32), 32);
    EXPECT_EQ(at(hard32, 200), 32);
    EXPECT_EQ(at(hard32, -200), -32);
}

TEST(DitherLimitTable, Gray256DropsSingleUnitsAndCapsAtTwo)
{
    EXPECT_EQ(autoDitherErrorLimit(pGray256), 2);
    // With limit 2 the integer knee covers 1 to 3: 1 gives 0 + 0, while 2 and 3 give 1 + 0. A
    // single unit of error therefore vanishes.
    const std::vector<std::int32_t> table = buildDitherErrorLimitTable(autoDitherErrorLimit(pGray256), true);
    const auto at = [&](int e) { return table[static_cast<std::size_t>(e + 255)]; };
    EXPECT_EQ(at(0), 0);
    EXPECT_EQ(at(1), 0);
    EXPECT_EQ(at(2), 1);
    EXPECT_EQ(at(3), 1);
    for (int e = 4; e <= 255; ++e) {
        EXPECT_EQ(at(e), 2);
        EXPECT_EQ(at(-e), -2);
    }
}

TEST(DitherLimitTable, NoLimitIsTheIdentitySoftOrNot)
{
    for (bool soft : {false, true}) {
        const std::vector<std::int32_t> table = buildDitherErrorLimitTable(255, soft);
        for (int e = -255; e <= 255; ++e)
            ASSERT_EQ(table[static_cast<std::size_t>(e + 255)], e) << soft;
    }
}

TEST(DitherLimitTable, AutomaticLimitsPerPaletteKind)
{
    const std::pair<PaletteKind, int> cases[] = {
        {pBlackWhite, 255}, {pSysGray4, 128}, {pSys16, 128},     {pGray4, 128},   {pGray236, 3},
        {pGray256, 2},      {pSpecial125, 104}, {pSpecial252, 104}, {pSpecial216, 86}, {pNone, 32},
        {pTrueColor, 32},   {pUnknown, 32},   {pGray16, 32},
    };
    for (const auto& [ident, limit] : cases)
        EXPECT_EQ(autoDitherErrorLimit(ident), limit) << int(ident);
}

TEST(DitherUnits, RoundHalvesAwayFromZero)
{
    EXPECT_EQ(ditherUnits(0), 0);
    EXPECT_EQ(ditherUnits(7), 0);
    EXPECT_EQ(ditherUnits(8), 1);
    EXPECT_EQ(ditherUnits(-7), 0);
    EXPECT_EQ(ditherUnits(-8), -1);
    EXPECT_EQ(ditherUnits(-24), -2);
    // The largest channel error in sixteenths: (4080 + 8) / 16 = 255, so rounding doesn't push it
    // past the end of the table.
    EXPECT_EQ(ditherUnits(16 * 255), 255);
}

// One parameter set for DitheredCopy. When automatic is set, the expected result uses limit 32
// with the soft knee, and limit and soft have no say in it.
struct DitherCase {
    const char* name;
    int width;
    int height;
    int paletteSize;
    bool greyPalette;
    bool weighted;
    bool automatic;
    int limit;
    bool soft;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const DitherCase& c, std::ostream* os)
{
    *os << c.name;
}

class DitheredCopy : public testing::TestWithParam<DitherCase> {};

TEST_P(DitheredCopy, MatchesTheReferenceComputation)
{
    const DitherCase& c = GetParam();
    // The fixed seed makes failures repeatable. Picture and palette draw from the same generator,
    // so swapping the two calls changes the data of each case.
    std::mt19937 random(1234);
    PixelGraphic source;
    randomImage(source, random, c.width, c.height);
    const std::vector<Color> palette = randomPalette(random, c.paletteSize, c.greyPalette);

    PixelGraphic target;
    makePaletted(target, c.width, c.height, Res::Bits8, palette);
    ASSERT_EQ(target.GetPaletteIdent(), pUnknown);
    // The reference searches the whole palette for each pixel, so the comparison is made with the
    // colour cache off.
    target.SetUseColorCache(false);
    target.SetRGBWeighting(c.weighted);
    target.SetDitherErrorLimitAuto(c.automatic);
    target.SetDitherErrorLimit(static_cast<std::uint8_t>(c.limit));
    target.SetDitherErrorLimitSoft(c.soft);
    target.CopyRectFrom(0, 0, c.width, c.height, 0, 0, source);

    // 32 is the automatic limit for pUnknown, which the assertion above makes sure of.
    ReferenceDither reference(palette, c.weighted, c.automatic ? 32 : c.limit, c.automatic || c.soft);
    EXPECT_EQ(test::rawValues(target), reference.run(source));
    EXPECT_EQ(target.GetAllGray(), c.greyPalette);
}

// The sizes reach the edges of the algorithm: at width 1 only the share of 5 straight down
// survives, and with one row only the share of 7 does. The names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Dithering, DitheredCopy,
    testing::Values(DitherCase{"AutoLimit", 23, 11, 12, false, true, true, 0, false},
                    DitherCase{"Unlimited", 23, 11, 12, false, true, false, 255, false},
                    DitherCase{"SoftLimit10", 23, 11, 12, false, true, false, 10, true},
                    DitherCase{"HardLimit64", 23, 11, 7, false, true, false, 64, false},
                    DitherCase{"SoftLimit200", 17, 9, 5, false, true, false, 200, true},
                    DitherCase{"GreyWeighted", 23, 11, 6, true, true, true, 0, false},
                    DitherCase{"GreyPlainSum", 23, 11, 6, true, false, false, 90, false},
                    DitherCase{"OnePixelWide", 1, 17, 6, false, true, false, 255, false},
                    DitherCase{"OnePixelWideGrey", 1, 17, 4, true, true, true, 0, false},
                    DitherCase{"OneRow", 31, 1, 6, false, true, false, 128, true}),
    [](const testing::TestParamInfo<DitherCase>& info) { return std::string(info.param.name); });

TEST(Dithering, BlackAndWhiteDiffusesWithoutLimit)
{
    // pBlackWhite chooses a limit of 255: classical unlimited diffusion.
    std::mt19937 random(99);
    PixelGraphic source;
    randomImage(source, random, 19, 13);
    PixelGraphic target;
    target.SetSize(19, 13, Res::Bits1);
    target.SetPaletteIdent(pBlackWhite);
    target.CopyRectFrom(0, 0, 19, 13, 0, 0, source);
    // Both entries are grey, so the reference takes its grey path. The target's dither settings
    // stay untouched, which makes the match depend on weighted luminance being the default.
    ReferenceDither reference({clBlack, clWhite}, true, 255, true);
    EXPECT_EQ(test::rawValues(target), reference.run(source));
}

TEST(Dithering, MidGreyOnBlackAndWhiteAlternatesEvenly)
{
    PixelGraphic source;
    test::fillTrueColor(source, 64, 64, [](int, int) { return makeColor(128, 128, 128); });
    PixelGraphic target;
    target.SetSize(64, 64, Res::Bits1);
    target.SetPaletteIdent(pBlackWhite);
    target.StretchFrom(source);
    int white = 0;
    for (std::uint32_t v : test::rawValues(target))
        white += static_cast<int>(v);
    // Raw values are 0 for black and 1 for white, so the sum counts white pixels. Grey 128 calls
    // for about 4096 * 128 / 255 = 2056 of them; the tolerance of 64 around 2048 amounts to one
    // pixel per row.
    EXPECT_NEAR(white, 64 * 64 / 2, 64);
}

TEST(Dithering, GreyPaletteIgnoresRedAndBlueErrors)
{
    // Pure red and pure blue have the grey of their luminance; with a grey
    // palette only that grey's error travels.
    PixelGraphic source;
    test::fillTrueColor(source, 8, 4, [](int x, int) { return x % 2 ? makeColor(255, 0, 0) : makeColor(0, 0, 255); });
    PixelGraphic target;
    // 29 and 76 are the weighted greys of pure blue and pure red, so each pixel hits an entry
    // exactly and leaves no error. Were the channels diffused apart, red would leave 255 - 76 =
    // 179 in the red sums and disturb its neighbours.
    makePaletted(target, 8, 4, Res::Bits8, {makeColor(0, 0, 0), makeColor(29, 29, 29), makeColor(76, 76, 76)});
    target.SetUseColorCache(false);
    target.CopyRectFrom(0, 0, 8, 4, 0, 0, source);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(target.GetPixelValue(x, y), x % 2 ? 2u : 1u) << x << "," << y;
}

TEST(Dithering, TargetWithoutPaletteEntriesRaisesNoPalette)
{
    PixelGraphic source;
    test::fillTrueColor(source, 4, 4, [](int, int) { return clWhite; });
    PixelGraphic target;
    target.SetSize(4, 4, Res::Bits8);
    ASSERT_EQ(target.GetPaletteIdent(), pNone);
    EXPECT_THROW(target.CopyRectFrom(0, 0, 4, 4, 0, 0, source), NoPaletteError);
    // The same target is used again after the exception, so a failed copy must not leave it
    // unusable.
    target.SetPaletteIdent(pGray256);
    target.CopyRectFrom(0, 0, 4, 4, 0, 0, source);
    EXPECT_EQ(target.GetPixelValue(3, 3), 255u);
}

TEST(Dithering, PixelsOutsideTheImageAreIgnored)
{
    PixelGraphic target;
    target.SetSize(3, 2, Res::Bits8);
    target.SetPaletteIdent(pGray256);
    // Dithering by hand goes in this order: InitDither, NextDitherRow before the pixels of a row,
    // FreeDither at the end. The three pixels lie just beyond the left, right and bottom edges of
    // the 3 × 2 picture.
    target.InitDither();
    target.NextDitherRow();
    target.DitherPixel(-1, 0, 255, 255, 255);
    target.DitherPixel(3, 0, 255, 255, 255);
    target.DitherPixel(0, 2, 255, 255, 255);
    target.FreeDither();
    EXPECT_EQ(test::rawValues(target), std::vector<std::uint32_t>(6, 0));
}

} // namespace
} // namespace quiv
