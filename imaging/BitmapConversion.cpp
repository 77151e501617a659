/*
 * Converts between QImage and PixelGraphic in both directions. Loading keeps 1-bit and 8-bit
 * images with a colour table as palette images and turns the rest into 24-bit colour; saving picks
 * the matching QImage format and widens 4-bit pixels to 8-bit indexes. Pixels are copied row by
 * row through ScanLine, so the two sides may pad their rows differently. A QImage that comes out
 * null where pixels were expected ends in raisePixelSizeError.
 */
#include "imaging/PixelGraphic.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImagingSettings.h"

#include <QImage>

#include <algorithm>
#include <cstring>

namespace quiv {

namespace {

void copyPalette(PixelGraphic& image, const QList<QRgb>& table)
{
    // Going through 0 empties the palette before it grows to the table's size.
    image.SetPaletteCount(0);
    image.SetPaletteCount(static_cast<int>(table.size()));
    for (qsizetype i = 0; i < table.size(); ++i)
        image.SetPaletteColor(static_cast<int>(i), rgbToColor(table[i]));
}

// Callers pass a bitmap that is not null, so a null result means that the conversion failed.
QImage converted(const QImage& bitmap, QImage::Format format)
{
    QImage result = bitmap.convertToFormat(format);
    if (result.isNull())
        raisePixelSizeError();
    return result;
}

void fillFromQImage(PixelGraphic& image, const QImage& bitmap)
{
    const int width = bitmap.width();
    const int height = bitmap.height();
    if (bitmap.isNull()) {
        image.SetSize(0, 0, ColorResolution::Bits24);
        return;
    }
    const bool mono = bitmap.format() == QImage::Format_Mono || bitmap.format() == QImage::Format_MonoLSB;
    if (mono && bitmap.colorCount() > 0) {
        // Format_MonoLSB keeps the leftmost pixel in the lowest bit, so it is brought to the
        // highest-bit-first order of Format_Mono. The conversion runs before SetSize, so a failure
        // leaves the image's pixels untouched.
        const QImage source = converted(bitmap, QImage::Format_Mono);
        image.SetSize(width, height, ColorResolution::Bits1);
        copyPalette(image, source.colorTable());
        const auto bytes = static_cast<std::size_t>((width + 7) / 8);
        for (int y = 0; y < height; ++y)
            std::memcpy(image.ScanLine(y), source.constScanLine(y), bytes);
        return;
    }
    if (bitmap.format() == QImage::Format_Indexed8 && bitmap.colorCount() > 0) {
        image.SetSize(width, height, ColorResolution::Bits8);
        copyPalette(image, bitmap.colorTable());
        for (int y = 0; y < height; ++y)
            std::memcpy(image.ScanLine(y), bitmap.constScanLine(y), static_cast<std::size_t>(width));
        return;
    }
    // Takes whatever has no usable colour table, too. The format has no alpha, so transparency is
    // lost. A row 5 pixels wide copies 15 bytes, though QImage pads it to 16.
    const QImage source = converted(bitmap, QImage::Format_BGR888);
    image.SetSize(width, height, ColorResolution::Bits24);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.ScanLine(y), source.constScanLine(y), static_cast<std::size_t>(width) * 3);
}

// Entries are passed on as they are, so they must already have QRgb layout; copyPalette, going the
// other way, converts with rgbToColor.
QList<QRgb> colorTableOf(const PixelGraphic& image)
{
    const std::span<const std::uint32_t> table = image.GetColorTable();
    return QList<QRgb>(table.begin(), table.end());
}

} // namespace

void PixelGraphic::LoadFromBitmap(const QImage& bitmap)
{
    gamma_ = PGDisplayGamma;
    BeginUpdate();
    // EndUpdate has to match BeginUpdate on the failing path too, before the exception goes on to
    // the caller.
    try {
        fillFromQImage(*this, bitmap);
        DetectPaletteIdent();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void PixelGraphic::SaveToBitmap(QImage& bitmap)
{
    // Comes first so that pending drawing is part of the pixels read below.
    FlushPendingDrawing();
    if (GetEmpty()) {
        bitmap = QImage();
        return;
    }
    const int width = width_;
    const int height = height_;
    switch (resolution_) {
    case ColorResolution::Bits1:
        bitmap = QImage(width, height, QImage::Format_Mono);
        bitmap.setColorTable(colorTableOf(*this));
        // After a failed allocation the bitmap is null; the loop is then skipped and the check
        // after the switch raises the error.
        for (int y = 0; y < height && !bitmap.isNull(); ++y)
            std::memcpy(bitmap.scanLine(y), ScanLine(y), static_cast<std::size_t>((width + 7) / 8));
        break;
    // QImage has no 4-bit format, so each pixel becomes a byte of its own holding the same palette
    // index.
    case ColorResolution::Bits4:
        bitmap = QImage(width, height, QImage::Format_Indexed8);
        bitmap.setColorTable(colorTableOf(*this));
        for (int y = 0; y < height && !bitmap.isNull(); ++y) {
            std::uint8_t* out = bitmap.scanLine(y);
            for (int x = 0; x < width; ++x)
                out[x] = static_cast<std::uint8_t>(GetPixelValue(x, y));
        }
        break;
    case ColorResolution::Bits8:
        bitmap = QImage(width, height, QImage::Format_Indexed8);
        bitmap.setColorTable(colorTableOf(*this));
        for (int y = 0; y < height && !bitmap.isNull(); ++y)
            std::memcpy(bitmap.scanLine(y), ScanLine(y), static_cast<std::size_t>(width));
        break;
    case ColorResolution::Bits24:
        bitmap = QImage(width, height, QImage::Format_BGR888);
        for (int y = 0; y < height && !bitmap.isNull(); ++y)
            std::memcpy(bitmap.scanLine(y), ScanLine(y), static_cast<std::size_t>(width) * 3);
        break;
    }
    if (bitmap.isNull())
        raisePixelSizeError();
}

} // namespace quiv
