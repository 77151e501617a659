/*
 * Scales a rectangle of one picture into a rectangle of another with integer weighted averages.
 * Column samples are worked out once per stretch and held by the row accumulator, while a row
 * sample is worked out for each target row. For a target row, the counted source rows are reduced
 * to column averages, weighted and summed, and the sums are divided by the row divisor as the
 * pixels are written. Equal sizes are handed to a plain copy, and a picture stretched onto itself
 * is read from a separate copy. The accumulator is reused between rows, so it must be reset before
 * a row is summed.
 */
#include "imaging/PixelGraphic.h"
#include "imaging/PixelTransfer.h"
#include "imaging/Resampling.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quiv {

namespace {

// Sums are 64-bit because byte values are multiplied by weights twice, once per axis, before the
// last division. The order follows the blue, green, red bytes of a source row.
struct Channels {
    std::int64_t blue = 0;
    std::int64_t green = 0;
    std::int64_t red = 0;

    void add(const std::uint8_t* bgr, std::int64_t weight) noexcept
    {
        blue += weight * bgr[0];
        green += weight * bgr[1];
        red += weight * bgr[2];
    }
};

// Calls visit (position, weight) for every source pixel a sample counts.
template <typename Visit>
void forEachTap(const AxisSample& sample, Visit&& visit)
{
    visit(sample.first, sample.firstWeight);
    // With a single counted pixel, firstWeight is its whole weight; going on would count it again
    // with lastWeight.
    if (sample.last == sample.first)
        return;
    for (std::int64_t i = sample.first + 1; i < sample.last; ++i)
        visit(i, sample.middleWeight);
    visit(sample.last, sample.lastWeight);
}

// The weighted sums of one target row: every counted source row adds its
// column sums, each already divided by the column divisor, times its weight.
class RowAccumulator {
public:
    explicit RowAccumulator(std::vector<AxisSample> columns)
        : columns_(std::move(columns)), totals_(columns_.size())
    {
    }

    void reset() { std::fill(totals_.begin(), totals_.end(), Channels{}); }

    void addSourceRow(const std::uint8_t* bgr, std::int64_t rowWeight) noexcept
    {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const AxisSample& column = columns_[c];
            // Skipped columns keep a zero total, and their divisor is not used. The writing loop
            // asks usable() as well, so that zero is not drawn as black.
            if (!column.usable)
                continue;
            Channels sum;
            forEachTap(column, [&](std::int64_t x, std::int64_t weight) { sum.add(bgr + 3 * x, weight); });
            Channels& total = totals_[c];
            // The division comes before the row weight, so the fraction is dropped per source row:
            // a sum of 23 with divisor 2 and row weight 3 adds 33, not 34.
            total.blue += sum.blue / column.divisor * rowWeight;
            total.green += sum.green / column.divisor * rowWeight;
            total.red += sum.red / column.divisor * rowWeight;
        }
    }

    bool usable(std::size_t c) const noexcept { return columns_[c].usable; }
    const Channels& total(std::size_t c) const noexcept { return totals_[c]; }

private:
    std::vector<AxisSample> columns_;
    std::vector<Channels> totals_;
};

} // namespace

void PixelGraphic::StretchFrom(const PixelGraphic& source)
{
    StretchRectFrom(0, 0, width_, height_, 0, 0, source.GetWidth(), source.GetHeight(), source);
}

void PixelGraphic::StretchRectFrom(int dstX, int dstY, int dstWidth, int dstHeight, int srcX, int srcY,
                                    int srcWidth, int srcHeight, const PixelGraphic& source)
{
    FlushPendingDrawing();
    // This test precedes the checks for empty pictures and for source and target being the same,
    // so CopyRectFrom also receives those cases.
    if (dstWidth == srcWidth && dstHeight == srcHeight) {
        CopyRectFrom(dstX, dstY, dstWidth, dstHeight, srcX, srcY, source);
        return;
    }
    // Rows already written would otherwise be read again as source pixels.
    if (&source == this) {
        StretchRectFrom(dstX, dstY, dstWidth, dstHeight, srcX, srcY, srcWidth, srcHeight, *separateCopy(source));
        return;
    }
    if (GetEmpty() || source.GetEmpty() || width_ < 1 || height_ < 1 || source.GetWidth() < 1
        || source.GetHeight() < 1 || dstWidth < 1 || dstHeight < 1 || srcWidth < 1 || srcHeight < 1)
        return;

    const StretchAxis horizontal{stretchMode_, dstWidth, srcWidth, dstX, srcX, source.GetWidth()};
    const StretchAxis vertical{stretchMode_, dstHeight, srcHeight, dstY, srcY, source.GetHeight()};
    // The target rectangle is clipped to the picture, with the sum in 64 bits so that a large
    // offset plus size can't overflow. With dstY -3, dstHeight 10 and height_ 5, rows 0 to min(6,
    // 4) = 4 are drawn.
    const int firstRow = static_cast<int>(std::max<std::int64_t>(dstY, 0));
    const int lastRow = static_cast<int>(std::min<std::int64_t>(std::int64_t(dstY) + dstHeight - 1, height_ - 1));
    const int firstColumn = static_cast<int>(std::max<std::int64_t>(dstX, 0));
    const int lastColumn = static_cast<int>(std::min<std::int64_t>(std::int64_t(dstX) + dstWidth - 1, width_ - 1));

    {
        // The enclosing block destroys the writer and the source reader before Changed() runs.
        ConversionWriter writer(*this);
        std::vector<AxisSample> columns;
        // Positions are relative to the unclipped rectangle, so clipping doesn't shift the image:
        // with dstX -3, column 0 asks for position 3. Entry 0 of the vector belongs to
        // firstColumn.
        for (int x = firstColumn; x <= lastColumn; ++x)
            columns.push_back(resampleAxis(horizontal, std::int64_t(x) - dstX));
        RowAccumulator row(std::move(columns));
        SourcePixels pixels(source);

        DoProgressStart();
        for (int y = firstRow; y <= lastRow; ++y) {
            writer.startRow(y);
            const AxisSample rowSample = resampleAxis(vertical, std::int64_t(y) - dstY);
            if (!rowSample.usable)
                continue;
            row.reset();
            forEachTap(rowSample, [&](std::int64_t sourceRow, std::int64_t weight) {
                row.addSourceRow(pixels.bgrRow(static_cast<int>(sourceRow)), weight);
            });
            forEachInRowOrder(y, firstColumn, lastColumn, [&](int x) {
                const auto c = static_cast<std::size_t>(x - firstColumn);
                if (!row.usable(c))
                    return;
                const Channels& total = row.total(c);
                // The column divisor is already applied, so just the row divisor remains. Column
                // averages 100 and 200 with row weights 1 and 3 and divisor 4 give 700 / 4 = 175.
                writer.write(x, y, static_cast<int>(total.red / rowSample.divisor),
                             static_cast<int>(total.green / rowSample.divisor),
                             static_cast<int>(total.blue / rowSample.divisor));
            });
            // A true result ends the stretch early; the rows written so far stay, and
            // DoProgressEnd() and Changed() still run.
            if (DoProgress(y - firstRow, lastRow - firstRow))
                break;
        }
        DoProgressEnd();
    }
    Changed();
}

} // namespace quiv
