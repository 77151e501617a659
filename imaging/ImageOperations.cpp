/*
 * Copies rectangles, mirrors images and applies filters, working directly on a PixelGraphic's
 * stored pixels. Pending drawing is flushed before a copy or flip, and Changed is called once the
 * work is over. A filter takes one of three routes: over the palette alone, over whole 24-bit rows
 * in bands, or pixel by pixel through a ConversionWriter. Where DoProgress asks to stop, the loop
 * ends early and the part already done stays in the image.
 */
#include "imaging/ImagingErrors.h"
#include "imaging/ImageFilter.h"
#include "imaging/ImagingMessages.h"
#include "imaging/PixelGraphic.h"
#include "imaging/PixelTransfer.h"
#include "imaging/filters/RowBands.h"

#include <algorithm>
#include <cstring>

namespace quiv {

namespace {

// Calls Done on every way out of the scope, exceptions included. It holds only a reference, so the
// filter must outlive it.
struct DoneOnExit {
    ImageFilter& filter;
    ~DoneOnExit() { filter.Done(); }
};

} // namespace

void PixelGraphic::CopyRectFrom(int dstX, int dstY, int width, int height, int srcX, int srcY,
                                 const PixelGraphic& source)
{
    FlushPendingDrawing();
    if (GetEmpty() || source.GetEmpty() || width_ < 1 || height_ < 1 || source.width_ < 1 || source.height_ < 1)
        return;
    if (&source == this) {
        // Copying within one image could overwrite pixels still to be read, so the source is
        // duplicated first; the temporary lives until the nested call returns.
        CopyRectFrom(dstX, dstY, width, height, srcX, srcY, *separateCopy(source));
        return;
    }
    // A target column plus shiftX is its source column. The 64-bit type keeps differences and sums
    // of extreme int coordinates from overflowing.
    const std::int64_t shiftX = std::int64_t(srcX) - dstX;
    const std::int64_t shiftY = std::int64_t(srcY) - dstY;
    const int firstRow = static_cast<int>(std::max<std::int64_t>(dstY, 0));
    const int lastRow = static_cast<int>(std::min<std::int64_t>(std::int64_t(dstY) + height - 1, height_ - 1));
    // Clips to the rectangle, the target and the source together. With dstX 2, srcX 0 and width
    // 10, shiftX is -2; a target 8 wide and a source 5 wide give first column 2 and last column
    // min(11, 7, 6) = 6, which reads source columns 0 to 4.
    const std::int64_t firstColumn = std::max<std::int64_t>({dstX, 0, -shiftX});
    const std::int64_t lastColumn =
        std::min<std::int64_t>({std::int64_t(dstX) + width - 1, width_ - 1, source.width_ - 1 - shiftX});
    if (firstColumn > lastColumn) {
        Changed();
        return;
    }
    const bool wholeBytes = resolution_ == ColorResolution::Bits24 && source.resolution_ == ColorResolution::Bits24;
    {
        ConversionWriter writer(*this);
        SourcePixels pixels(source);
        DoProgressStart();
        for (int y = firstRow; y <= lastRow; ++y) {
            // Rows were clipped to the target only, so those that fall outside the source are
            // passed over here and keep their pixels.
            const std::int64_t sourceRow = y + shiftY;
            if (sourceRow < 0 || sourceRow >= source.height_)
                continue;
            if (wholeBytes) {
                const std::uint8_t* from = source.ScanLine(static_cast<int>(sourceRow)) + 3 * (firstColumn + shiftX);
                std::memcpy(ScanLine(y) + 3 * firstColumn, from,
                            static_cast<std::size_t>(3 * (lastColumn - firstColumn + 1)));
                // This also skips the progress check at the loop's end, so a 24-bit copy runs
                // through without a chance to stop.
                continue;
            }
            writer.startRow(y);
            const std::uint8_t* bgr = pixels.bgrRow(static_cast<int>(sourceRow));
            forEachInRowOrder(y, static_cast<int>(firstColumn), static_cast<int>(lastColumn), [&](int x) {
                // The source row holds blue, green, red bytes, hence the reversed indexes in the
                // write.
                const std::uint8_t* p = bgr + 3 * (x + shiftX);
                writer.write(x, y, p[2], p[1], p[0]);
            });
            if (DoProgress(y - firstRow, lastRow - firstRow))
                break;
        }
        DoProgressEnd();
    }
    Changed();
}

// Swaps raw stored values from both edges inward, so no colour is converted. The middle column of
// an odd width stays put: width 5 swaps 0 with 4 and 1 with 3.
void PixelGraphic::FlipHorizontal()
{
    FlushPendingDrawing();
    if (GetEmpty() || width_ < 1 || height_ < 1)
        return;
    DoProgressStart();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_ / 2; ++x) {
            const std::uint32_t left = rawPixelValue(x, y);
            storePixelValue(x, y, rawPixelValue(width_ - 1 - x, y));
            storePixelValue(width_ - 1 - x, y, left);
        }
        if (DoProgress(y, height_ - 1))
            break;
    }
    DoProgressEnd();
    Changed();
}

// Works column by column, so a stop leaves the left columns flipped and the rest as they were.
void PixelGraphic::FlipVertical()
{
    FlushPendingDrawing();
    if (GetEmpty() || width_ < 1 || height_ < 1)
        return;
    DoProgressStart();
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_ / 2; ++y) {
            const std::uint32_t top = rawPixelValue(x, y);
            storePixelValue(x, y, rawPixelValue(x, height_ - 1 - y));
            storePixelValue(x, height_ - 1 - y, top);
        }
        if (DoProgress(x, width_ - 1))
            break;
    }
    DoProgressEnd();
    Changed();
}

void PixelGraphic::ApplyFilter(ImageFilter& filter, const PixelGraphic& source)
{
    // Filtering in place is allowed only for point filters; another filter could read neighbours
    // that already hold filtered colours.
    const bool ownSource = &source == this;
    if (ownSource && !filter.IsPointFilter())
        throw FilterError(lookUpMessage(ImagingMessage::FilterSourceIsTarget));
    if (!ownSource)
        SetSize(source.width_, source.height_, resolution_);
    if (GetEmpty())
        return;

    // Changing palette entries is enough when the target is not 24-bit and its resolution is not
    // below the source's; otherwise the pixels themselves must be computed.
    const bool paletteOnly = filter.IsPointFilter() && resolution_ != ColorResolution::Bits24
                             && resolution_ >= source.resolution_;
    if (paletteOnly) {
        if (!ownSource)
            Assign(&source);
        if (GetPaletteCount() > 0) {
            const DoneOnExit done{filter};
            filter.SetSource(source);
            // Each entry depends on its own old value alone, so overwriting the palette during the
            // loop is harmless even when source and target are one image.
            for (int i = 0; i < GetPaletteCount(); ++i)
                SetPaletteColor(i, filter.FilterColor(palette_[static_cast<std::size_t>(i)]));
        }
        Changed();
        return;
    }
    // The row form reads and writes 3-byte pixels directly, so both images must be 24-bit.
    if (filter.HasRowForm() && source.resolution_ == ColorResolution::Bits24
        && resolution_ == ColorResolution::Bits24) {
        filterRows(filter, source);
        Changed();
        return;
    }
    {
        ConversionWriter writer(*this);
        const DoneOnExit done{filter};
        filter.SetSource(source);
        DoProgressStart();
        for (int y = 0; y < height_; ++y) {
            writer.startRow(y);
            forEachInRowOrder(y, 0, width_ - 1, [&](int x) { writer.write(x, y, filter.GetPixel(x, y)); });
            if (DoProgress(y, height_ - 1))
                break;
        }
        DoProgressEnd();
    }
    Changed();
}

// Whole rows through the filter's row form, spread over the cores; rows are
// bottom-up in memory, so row y lies y lines below row 0.
void PixelGraphic::filterRows(ImageFilter& filter, const PixelGraphic& source)
{
    const DoneOnExit done{filter};
    // Must come before the bands start, since they may run FilterRow at the same time.
    filter.SetSource(source);
    DoProgressStart();
    const std::uint8_t* sourceTop = source.ScanLine(0);
    std::uint8_t* targetTop = ScanLine(0);
    const std::int64_t sourceStride = source.bytesPerLine_;
    const std::int64_t targetStride = bytesPerLine_;
    forEachRowBand(
        height_, width_,
        [&](int first, int last) {
            // Both ends of a band are included. With a stride of 16, row 2 starts 32 bytes before
            // row 0.
            for (std::int64_t y = first; y <= last; ++y)
                filter.FilterRow(sourceTop - y * sourceStride, targetTop - y * targetStride, width_);
        },
        [&](int rowsDone) { return DoProgress(rowsDone - 1, height_ - 1); });
    DoProgressEnd();
}

} // namespace quiv
