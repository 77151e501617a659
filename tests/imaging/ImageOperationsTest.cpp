/*
 * Checks the copy, flip and filter operations of PixelGraphic on images small enough for the
 * results to be worked out by hand. Results are mostly compared as raw values, which are palette
 * indices in paletted images and colours in true-colour ones. Where events matter, a
 * test::EventLog is attached after the images are filled, so that its counts cover the operation
 * and not the filling. InvertFilter and ShiftFilter represent the two kinds of filter, point and
 * neighbourhood, for which ApplyFilter follows different rules. Setting abortAtCall on the log
 * stops an operation at a chosen progress report.
 */
#include "ImageTestSupport.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImageFilter.h"
#include "imaging/ImagingMessages.h"
#include "imaging/PixelGraphic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace quiv {
namespace {

using Res = ColorResolution;

// Background of the target images; a pixel that still holds it after a copy was not written.
constexpr Color marker = 0x123456;

// An image of the given resolution with pseudo-random raw values.
void randomImage(PixelGraphic& image, int width, int height, Res resolution, unsigned seed)
{
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(seed);
    image.SetSize(width, height, resolution);
    if (resolution != Res::Bits24) {
        const int entries = image.ColorTableSize();
        // The table is filled to its full size, so each index drawn below has a colour of its own;
        // entry 3 becomes makeColor(3, 252, 111), since 3 * 37 = 111.
        image.SetPaletteCount(entries);
        for (int i = 0; i < entries; ++i)
            image.SetPaletteColor(i, makeColor(i, 255 - i, (i * 37) & 0xFF));
    }
    // Paletted images hold indices, so the largest value is the last table entry, such as 15 for
    // 16 entries; true colour uses all 24 bits.
    const std::uint32_t limit =
        resolution == Res::Bits24 ? 0xFFFFFF : static_cast<std::uint32_t>(image.ColorTableSize() - 1);
    std::uniform_int_distribution<std::uint32_t> value(0, limit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelValue(x, y, value(random));
}

// The rectangle sticks out of both images. Target row 2 reads source row 0 and target column 0
// reads source column 1, so (0, 2) becomes positionColor(1, 0). The copy ends at target column 2,
// which takes the last source column, 3, and at row 4, where both images end.
TEST(CopyRect, CopiesTheOverlapOfBothImages)
{
    PixelGraphic source;
    test::fillTrueColor(source, 4, 3, test::positionColor);
    PixelGraphic target;
    test::fillTrueColor(target, 5, 5, [](int, int) { return marker; });
    test::EventLog log(target);
    // Target columns -1..3 read source columns 1..5, of which 1..3 exist.
    target.CopyRectFrom(-1, 2, 5, 4, 0, 0, source);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool copied = y >= 2 && x <= 2;
            EXPECT_EQ(target.GetPixelValue(x, y), copied ? test::positionColor(x + 1, y - 2) : marker) << x << "," << y;
        }
    }
    // Whole-byte rows between true-colour images report no progress.
    EXPECT_TRUE(log.steps.empty());
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(log.changes, 1);
}

// Dithering is off so that each pixel is matched by itself: white gives index 1 and black index 0.
// The step is the row and the maximum is the last row, hence (0, 1) and (1, 1) for two rows. The
// way back turns index 1 into white again through the palette of the 1-bit image.
TEST(CopyRect, ConvertsColoursRowByRowWithProgress)
{
    PixelGraphic source;
    test::fillTrueColor(source, 3, 2, [](int x, int) { return x == 1 ? clWhite : clBlack; });
    PixelGraphic target;
    target.SetSize(3, 2, Res::Bits1);
    target.SetPaletteIdent(pBlackWhite);
    target.SetDither(false);
    test::EventLog log(target);
    target.CopyRectFrom(0, 0, 3, 2, 0, 0, source);
    EXPECT_EQ(test::rawValues(target), (std::vector<std::uint32_t>{0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(log.steps, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));

    PixelGraphic back;
    back.SetSize(3, 2, Res::Bits24);
    back.CopyRectFrom(0, 0, 3, 2, 0, 0, target);
    EXPECT_EQ(back.GetPixelValue(1, 1), clWhite);
}

TEST(CopyRect, OverlappingCopyWithinOneImageReadsTheOriginal)
{
    for (Res resolution : {Res::Bits24, Res::Bits8}) {
        // Shift 1 moves the image down and right, where a plain pass from the top would overwrite
        // row 1 before it is read for row 2; shift -1 does the same to a pass from the bottom. The
        // expected image is copied from a separate original, where nothing overlaps.
        for (int shift : {-1, 1}) {
            PixelGraphic image;
            randomImage(image, 6, 5, resolution, 3);
            image.SetDither(false);
            PixelGraphic original;
            original.Assign(&image);
            PixelGraphic expected;
            expected.Assign(&image);
            expected.CopyRectFrom(shift, shift, 6, 5, 0, 0, original);
            image.CopyRectFrom(shift, shift, 6, 5, 0, 0, image);
            EXPECT_EQ(test::rawValues(image), test::rawValues(expected)) << int(resolution) << " " << shift;
        }
    }
}

// Source column 5 lies beyond the two columns of the source, so no pixel is copied and no progress
// starts.
TEST(CopyRect, NoCommonColumnsOnlySignalsAChange)
{
    PixelGraphic source;
    test::fillTrueColor(source, 2, 2, [](int, int) { return clWhite; });
    PixelGraphic target;
    test::fillTrueColor(target, 2, 2, [](int, int) { return marker; });
    test::EventLog log(target);
    target.CopyRectFrom(0, 0, 2, 2, 5, 0, source);
    EXPECT_EQ(log.changes, 1);
    EXPECT_EQ(log.starts, 0);
    EXPECT_EQ(target.GetPixelValue(0, 0), marker);
}

TEST(Flip, MirrorsRawValuesAtEveryResolution)
{
    for (Res resolution : {Res::Bits1, Res::Bits4, Res::Bits8, Res::Bits24}) {
        // At 1 bit, 7 pixels leave part of a byte unused, 8 fill it and 13 reach into a second
        // one; at 4 bits the odd widths end on half a byte. A flip that mirrored the padding along
        // with the pixels would fail here.
        for (const auto& [w, h] : {std::pair{7, 4}, {8, 3}, {13, 5}}) {
            PixelGraphic image;
            randomImage(image, w, h, resolution, 11);
            const std::vector<std::uint32_t> before = test::rawValues(image);
            image.FlipHorizontal();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(image.GetPixelValue(x, y), before[static_cast<std::size_t>(y * w + w - 1 - x)]);
            // The second mirroring must bring back the starting image, since the vertical flip is
            // compared with the same values.
            image.FlipHorizontal();
            image.FlipVertical();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(image.GetPixelValue(x, y), before[static_cast<std::size_t>((h - 1 - y) * w + x)]);
        }
    }
}

// With one column each pixel is its own mirror image, but the four rows are still reported.
TEST(Flip, OnePixelWideChangesNothingButSignals)
{
    PixelGraphic image;
    randomImage(image, 1, 4, Res::Bits24, 2);
    const std::vector<std::uint32_t> before = test::rawValues(image);
    test::EventLog log(image);
    image.FlipHorizontal();
    EXPECT_EQ(test::rawValues(image), before);
    EXPECT_EQ(log.changes, 1);
    EXPECT_EQ(log.steps.size(), 4u);
}

// FlipVertical works column by column: the maximum 3 is the last of four columns. The stop is
// asked for in the first report, which comes after column 0 was swapped, so (0, 0) holds value 8
// (row 2, column 0) while (1, 0) keeps value 1. The end and the change are signalled in spite of
// the stop.
TEST(Flip, ReportsRowsOrColumnsAndStopsOnAbort)
{
    PixelGraphic image;
    randomImage(image, 4, 3, Res::Bits8, 9);
    const std::vector<std::uint32_t> before = test::rawValues(image);
    test::EventLog log(image);
    log.abortAtCall = 0;
    image.FlipVertical();
    EXPECT_EQ(log.steps, (std::vector<std::pair<int, int>>{{0, 3}}));
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(log.changes, 1);
    EXPECT_EQ(image.GetPixelValue(0, 0), before[8]);
    EXPECT_EQ(image.GetPixelValue(1, 0), before[1]);

    // An image without a size has nothing to flip and raises no change.
    PixelGraphic none;
    test::EventLog quiet(none);
    none.FlipHorizontal();
    none.FlipVertical();
    EXPECT_EQ(quiet.changes, 0);
}

// Inverts every channel; records the calls of the row protocol.
class InvertFilter : public ImageFilter {
public:
    // Coordinates in the order of the GetPixel calls; a call that throws is not recorded.
    std::vector<std::pair<int, int>> visits;
    int sourcesSet = 0;
    int dones = 0;
    // Number of recorded visits at which GetPixel throws; -1 matches no count, so by default
    // nothing fails.
    int throwAtVisit = -1;

    void SetSource(const PixelGraphic& source) override
    {
        // The base call sets Source, which GetPixel reads.
        ++sourcesSet;
        ImageFilter::SetSource(source);
    }
    Color GetPixel(int x, int y) override
    {
        if (static_cast<int>(visits.size()) == throwAtVisit)
            throw PixelGraphicError(QStringLiteral("filter failed"));
        visits.emplace_back(x, y);
        return FilterColor(Source->GetPixelColor(x, y));
    }
    void Done() noexcept override
    {
        // The base call lets go of the source; the tests expect GetSource() to be null afterwards.
        ++dones;
        ImageFilter::Done();
    }
    // Tells ApplyFilter that a result depends on the pixel's own colour alone. This permits
    // filtering an image in place and, for paletted images, running FilterColor over the palette
    // instead of the pixels.
    bool IsPointFilter() const override { return true; }
    Color FilterColor(Color color) override { return color ^ 0xFFFFFF; }
};

// Reads the neighbour to the right: not a point filter.
class ShiftFilter : public ImageFilter {
public:
    // The last column has no right neighbour and reads itself.
    Color GetPixel(int x, int y) override { return Source->GetPixelColor(std::min(x + 1, Source->GetWidth() - 1), y); }
};

// In place, a neighbour could already hold its filtered value when it is read, so the call must be
// refused before a pixel changes.
TEST(ApplyFilter, NeighbourhoodFilterOnItsOwnSourceIsRefused)
{
    PixelGraphic image;
    randomImage(image, 4, 3, Res::Bits24, 1);
    const std::vector<std::uint32_t> before = test::rawValues(image);
    ShiftFilter filter;
    try {
        image.ApplyFilter(filter, image);
        FAIL() << "no exception";
    } catch (const FilterError& e) {
        EXPECT_EQ(e.message(), lookUpMessage(ImagingMessage::FilterSourceIsTarget));
    }
    EXPECT_EQ(test::rawValues(image), before);
}

TEST(ApplyFilter, PointFilterOnAPalettedImageRewritesOnlyThePalette)
{
    PixelGraphic image;
    randomImage(image, 5, 4, Res::Bits8, 4);
    const std::vector<std::uint32_t> before = test::rawValues(image);
    // A copy, because the filter rewrites the image's own entries.
    const std::vector<Color> palette(image.GetPaletteEntries().begin(), image.GetPaletteEntries().end());
    InvertFilter filter;
    test::EventLog log(image);
    image.ApplyFilter(filter, image);
    EXPECT_EQ(test::rawValues(image), before);
    for (std::size_t i = 0; i < palette.size(); ++i)
        EXPECT_EQ(image.GetPaletteEntries()[i], palette[i] ^ 0xFFFFFF);
    EXPECT_TRUE(filter.visits.empty());
    EXPECT_EQ(filter.sourcesSet, 1);
    EXPECT_EQ(filter.dones, 1);
    EXPECT_EQ(filter.GetSource(), nullptr);
    EXPECT_GE(log.changes, 1);
}

// The 4-bit source replaces the size, the depth and the grey palette of the 8-bit target; the
// filter then changes the palette. Entry 3 goes from (3, 252, 111) to (252, 3, 144).
TEST(ApplyFilter, PointFilterFromALowerResolutionTakesACopyFirst)
{
    PixelGraphic source;
    randomImage(source, 5, 2, Res::Bits4, 8);
    PixelGraphic target;
    target.SetSize(1, 1, Res::Bits8);
    target.SetPaletteIdent(pGray256);
    InvertFilter filter;
    target.ApplyFilter(filter, source);
    EXPECT_EQ(target.GetColorResolution(), Res::Bits4);
    EXPECT_EQ(test::rawValues(target), test::rawValues(source));
    EXPECT_EQ(target.GetPaletteColor(3), source.GetPaletteColor(3) ^ 0xFFFFFF);
}

// Even rows run left to right and odd rows right to left, so each visit is next to the one before.
// The empty target takes the size of the source.
TEST(ApplyFilter, PixelPathVisitsRowsInSerpentineOrder)
{
    PixelGraphic source;
    test::fillTrueColor(source, 3, 2, test::positionColor);
    PixelGraphic target;
    test::EventLog log(target);
    InvertFilter filter;
    target.ApplyFilter(filter, source);
    EXPECT_EQ(filter.visits, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}));
    EXPECT_EQ(filter.sourcesSet, 1);
    EXPECT_EQ(filter.dones, 1);
    EXPECT_EQ(log.steps, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    EXPECT_EQ(target.GetWidth(), 3);
    EXPECT_EQ(target.GetPixelValue(2, 1), test::positionColor(2, 1) ^ 0xFFFFFF);
}

// The target grows to the source's 4 × 2 but keeps its 1-bit depth and its palette. White is
// inverted to black, index 0, and black to white, index 1.
TEST(ApplyFilter, TrueColourSourceIntoPalettedTargetConvertsEveryPixel)
{
    PixelGraphic source;
    test::fillTrueColor(source, 4, 2, [](int x, int) { return x < 2 ? clWhite : clBlack; });
    PixelGraphic target;
    target.SetSize(1, 1, Res::Bits1);
    target.SetPaletteIdent(pBlackWhite);
    target.SetDither(false);
    InvertFilter filter;
    target.ApplyFilter(filter, source);
    EXPECT_EQ(target.GetColorResolution(), Res::Bits1);
    EXPECT_EQ(test::rawValues(target), (std::vector<std::uint32_t>{0, 0, 1, 1, 0, 0, 1, 1}));
}

// With a separate source the neighbours keep their values, so the filter is accepted. Columns 0
// and 1 receive source columns 1 and 2, and column 2 its own.
TEST(ApplyFilter, NeighbourhoodFilterReadsAnotherImage)
{
    PixelGraphic source;
    test::fillTrueColor(source, 3, 1, test::positionColor);
    PixelGraphic target;
    ShiftFilter filter;
    target.ApplyFilter(filter, source);
    EXPECT_EQ(test::rawValues(target), (std::vector<std::uint32_t>{test::positionColor(1, 0), test::positionColor(2, 0),
                                                                   test::positionColor(2, 0)}));
}

TEST(ApplyFilter, DoneRunsWhenTheFilterFails)
{
    PixelGraphic source;
    test::fillTrueColor(source, 3, 3, test::positionColor);
    PixelGraphic target;
    InvertFilter filter;
    // Four visits succeed, three in row 0 and (2, 1) in row 1; the fifth, at (1, 1), throws. Done
    // must still run, or the filter would keep pointing at the source.
    filter.throwAtVisit = 4;
    EXPECT_THROW(target.ApplyFilter(filter, source), PixelGraphicError);
    EXPECT_EQ(filter.dones, 1);
    EXPECT_EQ(filter.GetSource(), nullptr);
}

// A point filter may have the image as its own source. Row 0 is finished before the first report
// asks for the stop, so it is white while row 1 stays black.
TEST(ApplyFilter, AbortKeepsTheRowsDone)
{
    PixelGraphic image;
    test::fillTrueColor(image, 3, 3, [](int, int) { return clBlack; });
    test::EventLog log(image);
    log.abortAtCall = 0;
    InvertFilter filter;
    image.ApplyFilter(filter, image);
    EXPECT_EQ(image.GetPixelValue(1, 0), clWhite);
    EXPECT_EQ(image.GetPixelValue(1, 1), clBlack);
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(log.changes, 1);
    EXPECT_EQ(filter.dones, 1);
}

// SetSize alone gives the 8-bit target no palette entries, so there is no colour to match against.
// The filter must be released on this path too.
TEST(ApplyFilter, PalettedTargetWithoutEntriesRaisesNoPalette)
{
    PixelGraphic source;
    test::fillTrueColor(source, 2, 2, test::positionColor);
    PixelGraphic target;
    target.SetSize(1, 1, Res::Bits8);
    InvertFilter filter;
    EXPECT_THROW(target.ApplyFilter(filter, source), NoPaletteError);
    EXPECT_EQ(filter.dones, 1);
}

} // namespace
} // namespace quiv
