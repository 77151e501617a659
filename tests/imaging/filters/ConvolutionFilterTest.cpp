// Tests of the convolution filter, its edge normalisation and its kernel builders.
#include "imaging/filters/ConvolutionFilter.h"

#include "imaging/ImagingErrors.h"
#include "imaging/PixelGraphic.h"

#include "imaging/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quiv {
namespace {

// Checks the convolution filter in two halves: how it weighs pixels, above all at the picture's
// edge, and which cells the kernel builders produce. Small pictures go through ApplyFilter, or
// through SetSource, GetPixel and Done by hand, and their results are compared with averages
// worked out on paper. Kernels are compared cell by cell with tables or with formulas written out
// again here, and cellSum gives the total weight that the sharpen, smooth and contour checks rest
// on.
std::int64_t cellSum(const ConvolutionFilter& filter)
{
    std::int64_t sum = 0;
    for (int row = 0; row < filter.GetHeight(); ++row)
        for (int column = 0; column < filter.GetWidth(); ++column)
            sum += filter.GetCell(column, row);
    return sum;
}

TEST(ConvolutionFilter, StartsAsTheIdentity)
{
    ConvolutionFilter filter;
    EXPECT_EQ(filter.GetWidth(), 1);
    EXPECT_EQ(filter.GetHeight(), 1);
    EXPECT_EQ(filter.GetCell(0, 0), 1);
    EXPECT_EQ(filter.GetOffsetX(), 0);
    EXPECT_EQ(filter.GetBias(), 0);
    EXPECT_EQ(filter.GetFactor(), 1);
    // Even a single cell of weight 1 does not make it a point filter.
    EXPECT_FALSE(filter.IsPointFilter());
}

TEST(ConvolutionFilter, SizesOutsideOneTo99AreRefusedAndKeepTheKernel)
{
    ConvolutionFilter filter;
    filter.SetWidth(3);
    filter.SetCell(2, 0, 7);
    // 0 and 100 are the first sizes beyond each end of the allowed range.
    for (int bad : {0, 100, -1}) {
        EXPECT_THROW(filter.SetWidth(bad), ConvolutionFilterError);
        EXPECT_THROW(filter.SetHeight(bad), ConvolutionFilterError);
    }
    EXPECT_EQ(filter.GetWidth(), 3);
    // Setting the width it already has keeps the cells, whereas the change of height below clears
    // them: the 7 turns into 0.
    filter.SetWidth(3);
    EXPECT_EQ(filter.GetCell(2, 0), 7);
    filter.SetHeight(2);
    EXPECT_EQ(filter.GetCell(2, 0), 0);
    // Column 3 and row 2 are each one past the end of the 3 × 2 kernel. Arguments come as column,
    // then row.
    EXPECT_THROW(filter.GetCell(3, 0), ConvolutionFilterError);
    EXPECT_THROW(filter.SetCell(0, 2, 1), ConvolutionFilterError);
    EXPECT_THROW(filter.GetCell(-1, 0), ConvolutionFilterError);
}

TEST(ConvolutionFilter, EdgePixelsAreNormalisedOverTheCellsInside)
{
    PixelGraphic source;
    const int levels[2][2] = {{10, 20}, {30, 40}};
    test::fillTrueColor(source, 2, 2, [&](int x, int y) {
        const int v = levels[y][x];
        return makeColor(v, 2 * v, 255 - v);
    });
    ConvolutionFilter filter;
    filter.SetWidth(3);
    filter.SetHeight(3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            filter.SetCell(column, row, 1);
    // With equal cells all four results would be 100 / 4 = 25. The doubled centre sets them apart:
    // the top left pixel gives (100 + 10) / 5 = 22.
    filter.SetCell(1, 1, 2);
    // Offset −1 in both directions puts cell (1, 1), the doubled one, on the pixel being computed.
    filter.SetOffsetX(-1);
    filter.SetOffsetY(-1);
    PixelGraphic target;
    target.ApplyFilter(filter, source);
    // Every pixel sees the four pixels; its own counts twice; the sum is divided by 5.
    const int expected[2][2] = {{22, 24}, {26, 28}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const int v = expected[y][x];
            EXPECT_EQ(target.GetPixelColor(x, y), makeColor(v, 2 * v, 255 - v)) << x << "," << y;
        }
}

TEST(ConvolutionFilter, ZeroWeightSumUsesTheTotalAndBiasAndFactorApply)
{
    PixelGraphic source;
    test::fillTrueColor(source, 3, 1, [](int x, int) { return makeColor(x * 40, 0, 0); });
    ConvolutionFilter filter;
    filter.SetWidth(2);
    filter.SetCell(0, 0, -1);
    filter.SetCell(1, 0, 1);
    // The bias is a percentage of 255, so 50 adds 127.5, and it is added after the factor has
    // multiplied the average.
    filter.SetBias(50);
    filter.SetFactor(2);
    PixelGraphic target;
    target.ApplyFilter(filter, source);
    // Interior: 2 × (40 − 0) + 127.5 = 207.5 rounds to 208; at the right edge only the
    // −1 cell is inside: weight −1, 2 × (−80 / −1) + 127.5 = 287.5 is limited to 255.
    EXPECT_EQ(colorRed(target.GetPixelColor(0, 0)), 208);
    // Green is 0 throughout, so just the bias is left: 127.5 rounds to 128.
    EXPECT_EQ(colorGreen(target.GetPixelColor(0, 0)), 128);
    EXPECT_EQ(colorRed(target.GetPixelColor(2, 0)), 255);
}

TEST(ConvolutionFilter, AveragesRoundHalvesToTheEvenNeighbour)
{
    struct Case {
        int left;
        int right;
        int leftLevel;
        int rightLevel;
        int expected;
    };
    // Both cells lie inside for pixel 0, so the divisor is left + right. Weights 3 and −1 on
    // levels 3 and 0 give 9 / 2 = 4.5, which goes to 4, while 1.5 goes to 2. A negative divisor is
    // used as it is; only a zero one leaves the total undivided.
    const Case cases[] = {
        {1, 1, 1, 2, 2},   // 1.5
        {1, 1, 2, 3, 2},   // 2.5
        {-1, 3, 1, 2, 2},  // 5 / 2
        {-1, 3, 0, 1, 2},  // 3 / 2
        {3, -1, 3, 0, 4},  // 9 / 2
        {3, -1, 3, 1, 4},  // 8 / 2
        {-1, 1, 40, 0, 0}, // no weight: the total, limited to 0
        {-1, 1, 0, 40, 40},
        {-3, 1, 100, 0, 150}, // −300 / −2
        {1, 2, 255, 254, 254}, // 763 / 3
    };
    for (const Case& c : cases) {
        PixelGraphic source;
        test::fillTrueColor(source, 2, 1, [&](int x, int) {
            const int v = x == 0 ? c.leftLevel : c.rightLevel;
            return makeColor(v, v, v);
        });
        ConvolutionFilter filter;
        filter.SetWidth(2);
        filter.SetCell(0, 0, c.left);
        filter.SetCell(1, 0, c.right);
        filter.SetSource(source);
        EXPECT_EQ(filter.GetPixel(0, 0), makeColor(c.expected, c.expected, c.expected))
            << c.left << "," << c.right << " on " << c.leftLevel << "," << c.rightLevel;
        // Closes the pass opened by SetSource while the source picture is still alive; ApplyFilter
        // is not there to do it.
        filter.Done();
    }
}

TEST(ConvolutionFilter, PalettedSourcesAreReadThroughThePalette)
{
    PixelGraphic source;
    test::makePaletted(source, 2, 1, ColorResolution::Bits8, {makeColor(0, 0, 0), makeColor(100, 200, 50)});
    source.SetPixelValue(1, 0, 1);
    ConvolutionFilter filter;
    filter.SetWidth(2);
    filter.SetCell(0, 0, 1);
    filter.SetCell(1, 0, 1);
    PixelGraphic target;
    target.ApplyFilter(filter, source);
    // Colours are averaged, not palette indices: (0 + 100) / 2 = 50. The second pixel has no right
    // neighbour, so its own colour comes back whole.
    EXPECT_EQ(target.GetPixelColor(0, 0), makeColor(50, 100, 25));
    EXPECT_EQ(target.GetPixelColor(1, 0), makeColor(100, 200, 50));
}

TEST(ConvolutionKernels, GaussianOfSigmaOneIsFiveByFive)
{
    ConvolutionFilter filter;
    filter.BuildKernel(dsGaussian, false, 1.0L);
    ASSERT_EQ(filter.GetWidth(), 5);
    ASSERT_EQ(filter.GetHeight(), 5);
    EXPECT_EQ(filter.GetOffsetX(), -2);
    EXPECT_EQ(filter.GetOffsetY(), -2);
    // Each cell is 16 e^(−d²/2), rounded, with d the distance from the centre: 9.70 gives 10 and
    // 2.17 gives 2. At distance 3 the weight is 0.18, which rounds to 0, so the kernel stops at
    // radius 2.
    const int expected[5][5] = {
        {0, 1, 2, 1, 0}, {1, 6, 10, 6, 1}, {2, 10, 16, 10, 2}, {1, 6, 10, 6, 1}, {0, 1, 2, 1, 0},
    };
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(filter.GetCell(column, row), expected[row][column]) << column << "," << row;

    // The product of two Gaussians is the Gaussian of the distance, so both modes must give the
    // same cells here, unlike the tent and the rectangle.
    filter.BuildKernel(dsGaussian, true, 1.0L);
    EXPECT_EQ(filter.GetCell(2, 2), 16);
    EXPECT_EQ(filter.GetCell(1, 1), 6);  // 16 e^-1
    EXPECT_EQ(filter.GetCell(0, 1), 1);  // 16 e^-2.5
    EXPECT_EQ(filter.GetCell(0, 0), 0);  // 16 e^-4
}

// The tent and rectangle kernels worked out from their definitions here.
int expectedCell(DistributionShape shape, bool useDistance, double sigma, int dx, int dy)
{
    const double distance = std::sqrt(double(dx * dx + dy * dy));
    if (shape == dsTent) {
        // A tent of half-width σ√6 has standard deviation σ; for the rectangle below it is σ√3.
        const double a = sigma * std::sqrt(6.0);
        const auto t = [a](double x) { return std::fabs(x) <= a ? 1 - std::fabs(x) / a : 0.0; };
        // At σ 1 the cell one step off in both directions is 16 × 0.592² = 5.6, so 6, as a
        // product, but 16 × 0.423 = 6.8, so 7, by distance.
        return int(std::nearbyint(16 * (useDistance ? t(distance) : t(dx) * t(dy))));
    }
    const double a = sigma * std::sqrt(3.0);
    // By distance the corners drop out: at σ 1.3 the limit is 2.25, so the cell at (2, 2), 2.83
    // away, is 0 in the disc and 1 in the square.
    return useDistance ? distance <= a : (std::abs(dx) <= a && std::abs(dy) <= a);
}

int expectedRadius(DistributionShape shape, double sigma)
{
    if (shape == dsRect)
        return int(std::floor(sigma * std::sqrt(3.0)));
    const double a = sigma * std::sqrt(6.0);
    int l = 0;
    // Searches for the first distance whose rounded weight is gone, which can come before the tent
    // ends: at σ 2.5 it reaches 6.12, but the weight at 6 is 0.32 and rounds to 0, so the radius
    // is 5.
    while (std::nearbyint(16 * (1 - l / a)) > 0)
        ++l;
    return l - 1;
}

TEST(ConvolutionKernels, TentAndRectangleMatchTheirDefinitions)
{
    for (DistributionShape shape : {dsTent, dsRect})
        for (bool useDistance : {false, true})
            for (double sigma : {0.4, 0.75, 1.0, 1.3, 2.5}) {
                ConvolutionFilter filter;
                filter.BuildKernel(shape, useDistance, sigma);
                // σ 0.4 gives radius 0 for both shapes, which covers the smallest kernel, 1 × 1.
                const int r = expectedRadius(shape, sigma);
                ASSERT_EQ(filter.GetWidth(), 2 * r + 1) << shape << " σ " << sigma;
                EXPECT_EQ(filter.GetOffsetX(), -r);
                for (int row = 0; row < filter.GetHeight(); ++row)
                    for (int column = 0; column < filter.GetWidth(); ++column)
                        EXPECT_EQ(filter.GetCell(column, row),
                                  expectedCell(shape, useDistance, sigma, column - r, row - r))
                            << "shape " << shape << " distance " << useDistance << " σ " << sigma << " cell "
                            << column << "," << row;
            }
}

TEST(ConvolutionKernels, SharpenSmoothAndContourCentres)
{
    ConvolutionFilter blur;
    blur.BuildKernel(dsGaussian, true, 1.0L);
    // The sum is 96 here. Strength 50 therefore gives sharpen a centre of 192 and smooth one of 16
    // + 96 = 112, which makes smoothing an even mix of picture and blur, 96 parts each.
    const std::int64_t k = cellSum(blur);

    for (int percent : {10, 50, 100}) {
        ConvolutionFilter sharpen;
        sharpen.BuildSharpenKernel(dsGaussian, true, percent, 1.0L);
        EXPECT_EQ(sharpen.GetCell(0, 1), -blur.GetCell(0, 1));
        EXPECT_EQ(sharpen.GetCell(2, 2), std::llround(100.0 / percent * double(k)));

        ConvolutionFilter smooth;
        smooth.BuildSmoothKernel(dsGaussian, true, percent, 1.0L);
        EXPECT_EQ(smooth.GetCell(0, 1), blur.GetCell(0, 1));
        EXPECT_EQ(smooth.GetCell(2, 2), 16 + std::llround((100.0 / percent - 1) * double(k)));
    }
    for (bool white : {true, false})
        for (DistributionShape shape : {dsGaussian, dsTent, dsRect}) {
            ConvolutionFilter contour;
            contour.BuildContourKernel(shape, true, white, 300, 1.0L);
            // A total of 1 means that a flat area keeps its level before factor and bias are
            // applied, whatever the shape.
            EXPECT_EQ(cellSum(contour), 1) << shape;
            EXPECT_EQ(contour.GetBias(), white ? 100 : 0);
            EXPECT_EQ(contour.GetFactor(), white ? 300 : -300);
        }
}

TEST(ConvolutionKernels, ContourOfAFlatImageIsTheBackground)
{
    PixelGraphic source;
    test::fillTrueColor(source, 6, 6, [](int, int) { return makeColor(90, 90, 90); });
    for (bool white : {true, false}) {
        ConvolutionFilter filter;
        // On level 90 the white setting gives 100 × 90 + 255, limited to 255, and the black one
        // −100 × 90, limited to 0.
        filter.BuildContourKernel(dsRect, true, white, 100, 1.0L);
        PixelGraphic target;
        target.ApplyFilter(filter, source);
        const Color background = white ? clWhite : clBlack;
        EXPECT_EQ(target.GetPixelColor(3, 3), background);
    }
}

TEST(ConvolutionKernels, NonPositiveDeviationOrStrengthIsRefused)
{
    ConvolutionFilter filter;
    EXPECT_THROW(filter.BuildKernel(dsGaussian, true, 0), ConvolutionFilterError);
    EXPECT_THROW(filter.BuildKernel(dsTent, false, -1), ConvolutionFilterError);
    EXPECT_THROW(filter.BuildSharpenKernel(dsGaussian, true, 0, 1), ConvolutionFilterError);
    EXPECT_THROW(filter.BuildSmoothKernel(dsGaussian, true, -5, 1), ConvolutionFilterError);
    EXPECT_THROW(filter.BuildContourKernel(dsRect, true, true, 0, 1), ConvolutionFilterError);
    // A refused build must leave the kernel as it was, here still the identity.
    EXPECT_EQ(filter.GetWidth(), 1);
    EXPECT_EQ(filter.GetCell(0, 0), 1);
}

} // namespace
} // namespace quiv
