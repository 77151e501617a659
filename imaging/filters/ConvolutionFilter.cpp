// The integer-kernel convolution filter and its Gaussian, tent and rectangle kernel builders.
#include "imaging/filters/ConvolutionFilter.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/PixelGraphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace quiv {

// The tent's half-width is stdDev times the root of 6 and the rectangle's stdDev times the root of
// 3, which gives both a variance of stdDev squared. With stdDev 1 they end at about 2.45 and 1.73.
// The density is 0 beyond that, whereas the Gaussian has no such edge.
ExtendedFloat distributionValue(DistributionShape shape, ExtendedFloat stdDev, ExtendedFloat x) noexcept
{
    switch (shape) {
    case dsGaussian:
        return std::exp(-x * x / (2 * stdDev * stdDev)) / (stdDev * std::sqrt(2 * std::numbers::pi_v<ExtendedFloat>));
    case dsTent: {
        const ExtendedFloat a = stdDev * std::sqrt(ExtendedFloat(6));
        return std::fabs(x) <= a ? 1 / a - std::fabs(x) / (a * a) : ExtendedFloat(0);
    }
    case dsRect: {
        const ExtendedFloat a = stdDev * std::sqrt(ExtendedFloat(3));
        return std::fabs(x) <= a ? 1 / (2 * a) : ExtendedFloat(0);
    }
    }
    return 0;
}

// The braces make one cell holding 1; with the zero offsets this filter returns the source colour
// unchanged.
ConvolutionFilter::ConvolutionFilter() : kernel_{1} {}

ConvolutionFilter::~ConvolutionFilter() = default;

// Every cell is cleared because the width is also the row stride: old values would land in other
// columns. Callers check the range first.
void ConvolutionFilter::resize(int width, int height)
{
    width_ = width;
    height_ = height;
    kernel_.assign(std::size_t(width) * std::size_t(height), 0);
}

void ConvolutionFilter::SetWidth(int value)
{
    if (value < 1 || value > MaxKernelSize)
        throw ConvolutionFilterError(lookUpMessage(ImagingMessage::OutOfRange, QStringLiteral("TConvFilter.Width")));
    if (value != width_)
        resize(value, height_);
}

void ConvolutionFilter::SetHeight(int value)
{
    if (value < 1 || value > MaxKernelSize)
        throw ConvolutionFilterError(lookUpMessage(ImagingMessage::OutOfRange, QStringLiteral("TConvFilter.Height")));
    if (value != height_)
        resize(width_, value);
}

std::int32_t ConvolutionFilter::GetCell(int column, int row) const
{
    // The check belongs here because the private cell() indexes the vector without one.
    if (column < 0 || column >= width_ || row < 0 || row >= height_)
        throw ConvolutionFilterError(lookUpMessage(ImagingMessage::XYIndexOutOfRange));
    return kernel_[std::size_t(column) + std::size_t(row) * std::size_t(width_)];
}

void ConvolutionFilter::SetCell(int column, int row, std::int32_t value)
{
    if (column < 0 || column >= width_ || row < 0 || row >= height_)
        throw ConvolutionFilterError(lookUpMessage(ImagingMessage::XYIndexOutOfRange));
    cell(column, row) = value;
}

namespace {

// Sums are 64-bit: even 99 × 99 cells of full 32-bit weights times 255 stay near 5.4e15, far below
// the limit.
struct ChannelTotals {
    std::int64_t weight = 0;
    std::int64_t red = 0;
    std::int64_t green = 0;
    std::int64_t blue = 0;

    void add(std::int64_t w, Color color) noexcept
    {
        weight += w;
        red += w * colorRed(color);
        green += w * colorGreen(color);
        blue += w * colorBlue(color);
    }
};

// Weights that cancel to 0 leave the total undivided. The limit to -1..256 comes before rounding,
// so that a large factor or bias cannot overflow the integer conversion.
int convolvedChannel(std::int64_t total, std::int64_t weight, ExtendedFloat factor, ExtendedFloat bias) noexcept
{
    const ExtendedFloat normalised = weight == 0 ? ExtendedFloat(total) : ExtendedFloat(total) / ExtendedFloat(weight);
    const ExtendedFloat value = std::clamp(factor * normalised + bias * 255 * 0.01L, ExtendedFloat(-1), ExtendedFloat(256));
    return std::clamp(static_cast<int>(std::lrint(value)), 0, 255);
}

// The same value as convolvedChannel with factor 1 and bias 0, in integers:
// total / weight rounded with halves to even, then limited to 0..255.
int averagedChannel(std::int64_t total, std::int64_t weight) noexcept
{
    if (weight == 0)
        return static_cast<int>(std::clamp<std::int64_t>(total, 0, 255));
    // Flipping both signs keeps the quotient and gives the rounding below the positive weight it
    // relies on.
    if (weight < 0) {
        total = -total;
        weight = -weight;
    }
    std::int64_t quotient = total / weight;
    std::int64_t remainder = total % weight;
    // Integer division truncates towards zero, so a negative total is moved to the floor: -7 / 2
    // gives -3 remainder -1, which becomes -4 remainder 1.
    if (remainder < 0) {
        --quotient;
        remainder += weight;
    }
    // A tie moves only an odd quotient: 5 / 2 stays at 2, while 7 / 2 goes from 3 to 4.
    if (2 * remainder > weight || (2 * remainder == weight && (quotient & 1) != 0))
        ++quotient;
    return static_cast<int>(std::clamp<std::int64_t>(quotient, 0, 255));
}

} // namespace

Color ConvolutionFilter::GetPixel(int x, int y)
{
    const PixelGraphic& source = *Source;
    const int left = x + offsetX_;
    const int top = y + offsetY_;
    // The kernel is cut to the source before the loops, so they need no bounds checks. At x = 0
    // with offset -2 and width 5, left is -2 and columns 0 and 1 are skipped. A kernel wholly
    // outside leaves empty loops and zero totals.
    const int firstColumn = std::max(0, -left);
    const int lastColumn = std::min(width_, source.GetWidth() - left);
    const int firstRow = std::max(0, -top);
    const int lastRow = std::min(height_, source.GetHeight() - top);
    const bool trueColor = source.GetColorResolution() == ColorResolution::Bits24;
    ChannelTotals totals;
    for (int row = firstRow; row < lastRow; ++row) {
        const std::int32_t* cells = &kernel_[std::size_t(row) * std::size_t(width_)];
        if (trueColor) {
            // The pointer starts at the first column inside the source and advances with the
            // cells; bytes lie in the order blue, green, red.
            const std::uint8_t* pixel = source.ScanLine(top + row) + std::size_t(left + firstColumn) * 3;
            for (int column = firstColumn; column < lastColumn; ++column, pixel += 3) {
                const std::int64_t w = cells[column];
                totals.weight += w;
                totals.blue += w * pixel[0];
                totals.green += w * pixel[1];
                totals.red += w * pixel[2];
            }
        } else {
            for (int column = firstColumn; column < lastColumn; ++column)
                totals.add(cells[column], source.GetPixelColor(left + column, top + row));
        }
    }
    // The usual settings take the integer path, which avoids extended floating point for each
    // channel.
    if (factor_ == 1 && bias_ == 0)
        return makeColor(averagedChannel(totals.red, totals.weight), averagedChannel(totals.green, totals.weight),
                         averagedChannel(totals.blue, totals.weight));
    return makeColor(convolvedChannel(totals.red, totals.weight, factor_, bias_),
                     convolvedChannel(totals.green, totals.weight, factor_, bias_),
                     convolvedChannel(totals.blue, totals.weight, factor_, bias_));
}

std::int64_t ConvolutionFilter::kernelSum() const noexcept
{
    return std::accumulate(kernel_.begin(), kernel_.end(), std::int64_t{0});
}

void ConvolutionFilter::BuildKernel(DistributionShape shape, bool useDistance, ExtendedFloat stdDev)
{
    // Written as a negation so that a NaN is refused too.
    if (!(stdDev > 0))
        throw ConvolutionFilterError(lookUpMessage(ImagingMessage::OutOfRange, QStringLiteral("TConvFilter.StdDev")));
    int radius = 0;
    if (shape == dsGaussian || shape == dsTent || shape == dsRect) {
        const ExtendedFloat peak = distributionValue(shape, stdDev, 0);
        // The radius is the last distance whose weight, scaled to a peak of 16, does not round to
        // 0. A Gaussian with stdDev 1 gives 16, 10, 2, 0 for distances 0 to 3, so radius 2 and
        // size 5. The rectangle counts while its density is above 0.
        const auto reaches = [&](int l) {
            const ExtendedFloat value = distributionValue(shape, stdDev, l);
            return shape == dsRect ? value > 0 : roundHalfEven(16 * value / peak) > 0;
        };
        int l = 0;
        // The bound ends the search for a huge stdDev. Any radius above 49 is then refused before
        // resize, so the old kernel survives the exception.
        while (l <= MaxKernelSize && reaches(l))
            ++l;
        radius = l - 1;
        const int size = 2 * radius + 1;
        if (size > MaxKernelSize)
            throw ConvolutionFilterError(lookUpMessage(ImagingMessage::OutOfRange, QStringLiteral("TConvFilter.Width")));
        resize(size, size);
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                const ExtendedFloat dx = column - radius;
                const ExtendedFloat dy = row - radius;
                // By distance the shape is round; as a product of the two axes a rectangle fills
                // the whole square. For the Gaussian both ways give the same weights once divided
                // by the peak.
                const ExtendedFloat density = useDistance
                                             ? distributionValue(shape, stdDev, std::sqrt(dx * dx + dy * dy))
                                             : distributionValue(shape, stdDev, dx) * distributionValue(shape, stdDev, dy);
                // Rectangle cells are plain 1, which makes the kernel a simple average.
                if (shape == dsRect)
                    cell(column, row) = density > 0 ? 1 : 0;
                else
                    cell(column, row) = roundToInt(density * 16 / (useDistance ? peak : peak * peak));
            }
        }
    }
    // centre() is derived from offsetX_, so the builders below depend on this having been set.
    offsetX_ = offsetY_ = -radius;
    bias_ = 0;
    factor_ = 1;
}

namespace {

void requirePositivePercent(int percent)
{
    if (percent <= 0)
        throw ConvolutionFilterError(lookUpMessage(ImagingMessage::OutOfRange, QStringLiteral("TConvFilter.Percent")));
}

} // namespace

void ConvolutionFilter::BuildSharpenKernel(DistributionShape shape, bool useDistance, int percent, ExtendedFloat stdDev)
{
    // Checked before BuildKernel, so a refused percentage leaves the filter as it was, and the
    // division by percent below cannot meet 0.
    requirePositivePercent(percent);
    BuildKernel(shape, useDistance, stdDev);
    // The sum must be taken before the signs change. For the Gaussian with stdDev 1 it is 96; at
    // 50 percent the centre becomes 192 and the other cells total -80.
    const std::int64_t sum = kernelSum();
    for (std::int32_t& value : kernel_)
        value = -value;
    cell(centre(), centre()) = roundToInt(100.0L / percent * sum);
}

void ConvolutionFilter::BuildSmoothKernel(DistributionShape shape, bool useDistance, int percent, ExtendedFloat stdDev)
{
    requirePositivePercent(percent);
    BuildKernel(shape, useDistance, stdDev);
    const std::int64_t sum = kernelSum();
    // At 100 percent nothing is added. At 50 percent a sum of 96 adds another 96 to the centre, so
    // half of the total weight of 192 is the blur.
    cell(centre(), centre()) += roundToInt((100.0L / percent - 1) * sum);
}

void ConvolutionFilter::BuildContourKernel(DistributionShape shape, bool useDistance, bool whiteBackground, int percent,
                                     ExtendedFloat stdDev)
{
    requirePositivePercent(percent);
    BuildKernel(shape, useDistance, stdDev);
    for (std::int32_t& value : kernel_)
        value = -value;
    const std::int64_t negatedSum = kernelSum();
    std::int32_t& middle = cell(centre(), centre());
    // Brings the whole kernel to a sum of 1: with centre -16 and negated sum -96 the centre
    // becomes 81 against -80 around it. Away from the image border the result is therefore not
    // scaled down.
    middle = static_cast<std::int32_t>(middle - negatedSum + 1);
    bias_ = whiteBackground ? 100 : 0;
    // The percentage is used as a direct multiplier, not divided by 100. At 10, a normalised sum
    // of -5 becomes 255 - 50 = 205 on white and 50 on black; flat areas keep a sum of 0 or more
    // and end at the background colour.
    factor_ = whiteBackground ? percent : -percent;
}

} // namespace quiv
