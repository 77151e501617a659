/*
 * Loads one image of a Windows icon file into a PixelGraphic, or summarises the images in the
 * file. IconHandler does the parsing: its directory must be read first, and the index is checked
 * against that count before an image is examined or loaded. Read turns away kinds it cannot
 * decode, then prepareGraphic sets up the layout and copyPixels fills it from the handler. Both
 * consult PGIconTrueColor, which chooses between colours and palette indices.
 */
#include "imaging/formats/IcoCodec.h"

#include "imaging/FormatRegistry.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/CodecProgress.h"
#include "imaging/formats/Formats.h"
#include "imaging/formats/IconHandler.h"
#include "imaging/formats/SeekableInput.h"

#include <algorithm>
#include <memory>

namespace quiv {

// Must keep its value while a read is running: prepareGraphic picks the pixel layout by it and
// copyPixels tests it again for each pixel.
bool PGIconTrueColor = true;
Color PGIconTransparentColor = clWhite;

namespace {

QString notAnIconFile()
{
    return QStringLiteral("Not an Icon file");
}

QString indexOutOfBounds()
{
    return QStringLiteral("Index out of bounds");
}

// A PNG-compressed icon, or one whose header gives a size or depth this reader
// has no decoder for (ImageMagick and most programs write 32-bit or PNG icons).
bool isUnsupportedKind(IconHandler& icon, SeekableInput& input, int index)
{
    if (icon.IsPNGIcon(input, index))
        return true;
    // All three values staying 0 means that no description was obtained. That is not reported as
    // unsupported; Read goes on and leaves the failure to LoadIconImage. A 32-bit icon of 48 × 48
    // is described but not decodable, so it gives true.
    int bitCount = 0, height = 0, width = 0;
    icon.GetIconImageInfo(input, bitCount, height, width, index);
    const bool described = bitCount != 0 || height != 0 || width != 0;
    const bool decodable = (bitCount == 1 || bitCount == 4 || bitCount == 8) && IconHandler::ValidIconSize(width, height);
    return described && !decodable;
}

// Two to the power of the depth, for the palette depths 1, 4 and 8. Other depths give an empty
// string.
QString colorText(int bitCount)
{
    switch (bitCount) {
    case 1:
        return QStringLiteral("2");
    case 4:
        return QStringLiteral("16");
    case 8:
        return QStringLiteral("256");
    default:
        return {};
    }
}

ColorResolution resolutionOf(const IconHandler& icon)
{
    return BitCountToColorResolution(icon.BitCount());
}

// The value written must suit the layout from prepareGraphic: a colour for 24 bits, an index for a
// palette. An abort leaves the remaining rows unfilled.
void copyPixels(const IconHandler& icon, PixelGraphic& graphic, const void* sender)
{
    for (int y = 0; y < icon.Height(); ++y) {
        for (int x = 0; x < icon.Width(); ++x)
            graphic.SetPixelValue(x, y, PGIconTrueColor ? icon.GetIconPixelColor(x, y)
                                                        : icon.GetIconPixelIndex(x, y));
        if (graphic.DoProgress(y, icon.Height() - 1, sender))
            return;
    }
}

void prepareGraphic(const IconHandler& icon, PixelGraphic& graphic)
{
    if (PGIconTrueColor) {
        graphic.SetSize(icon.Width(), icon.Height(), ColorResolution::Bits24);
        graphic.SetTransparent(true);
        graphic.SetTransparentColor(PGIconTransparentColor);
        return;
    }
    // Replaces the transparency that Read switched on, since palette indices carry no mask.
    graphic.SetSize(icon.Width(), icon.Height(), resolutionOf(icon));
    graphic.SetTransparent(false);
    graphic.SetPaletteCount(icon.ColorCount());
    for (int i = 0; i < icon.ColorCount(); ++i)
        graphic.SetPaletteColor(i, icon.IconPaletteColor(i));
}

} // namespace

IcoFileReader::IcoFileReader()
    : FileFormatReader(QStringLiteral("tIcoFileFormatReader"), QStringLiteral("ico"),
                        QStringLiteral("Windows Icon"), true)
{
}

// Three little-endian words: 0, the type 1 for icons, and a count that must not be 0. The bytes 00
// 00 01 00 02 00 pass as an icon file with two images.
bool IcoFileReader::CheckSignature(const Header& header) const noexcept
{
    const auto word = [&header](int i) { return header[2 * i] | (header[2 * i + 1] << 8); };
    return word(0) == 0 && word(1) == 1 && word(2) != 0;
}

void IcoFileReader::Read(QIODevice& stream, PixelGraphic& graphic, int index) const
{
    graphic.SetTransparent(true);
    graphic.SetTransparentColor(PGIconTransparentColor);
    auto icon = std::make_unique<IconHandler>();
    // The same colour as the graphic's transparent one, so that masked pixels come out
    // transparent.
    icon->SetMaskedColor(PGIconTransparentColor);
    SeekableInput input(stream);
    int count = 0, type = 0;
    icon->ReadIconDirectory(input, count, type);
    if (type != 1 || count == 0)
        throw PixelGraphicError(notAnIconFile());
    // Comes before the calls below, which all take the index as an entry of the directory.
    if (index < 0 || index >= count)
        throw PixelGraphicError(indexOutOfBounds());
    if (isUnsupportedKind(*icon, input, index))
        throw PixelGraphicError(lookUpMessage(ImagingMessage::NotSupportedSubformat));
    if (!icon->LoadIconImage(input, index))
        throw PixelGraphicError(indexOutOfBounds());
    // The icon is already loaded here, so progress covers just the copying, and the errors above
    // are thrown before it starts.
    runWithProgress(graphic, this, [&] {
        prepareGraphic(*icon, graphic);
        copyPixels(*icon, graphic, this);
    });
}

// The index goes to the base class alone; the loop describes the file as a whole.
void IcoFileReader::ReadInfo(QIODevice& stream, int index, ImageInfo& info) const
{
    FileFormatReader::ReadInfo(stream, index, info);
    IconHandler icon;
    SeekableInput input(stream);
    int count = 0, type = 0;
    icon.ReadIconDirectory(input, count, type);
    if (type != 1 || count == 0)
        throw PixelGraphicError(notAnIconFile());
    info.ImageCount = count;

    int described = 0;
    int minWidth = 0, maxWidth = 0, minBits = 0, maxBits = 0;
    for (int i = 0; i < count; ++i) {
        if (icon.IsPNGIcon(input, i))
            continue;
        int bitCount = 0, height = 0, width = 0;
        icon.GetIconImageInfo(input, bitCount, height, width, i);
        // Counts the images that are not PNG. The first one seeds the minima and maxima, which
        // would otherwise stay at their initial 0.
        if (described++ == 0) {
            info.Width = width;
            info.Height = height;
            info.BitCount = bitCount;
            minWidth = maxWidth = width;
            minBits = maxBits = bitCount;
            continue;
        }
        minWidth = std::min(minWidth, width);
        maxWidth = std::max(maxWidth, width);
        minBits = std::min(minBits, bitCount);
        maxBits = std::max(maxBits, bitCount);
    }
    // With nothing but PNG images neither branch runs, and the size and depth fields are not set
    // here.
    if (described == 1) {
        info.Colors = colorText(info.BitCount);
    } else if (described > 1) {
        // Widths stand for the sizes: 16, 32 and 48 give "Sizes 16..48", and depths of 4 and 8
        // give "Colors 16..256".
        info.SubFormat = QStringLiteral("Sizes %1..%2").arg(minWidth).arg(maxWidth);
        info.Details = QStringLiteral("Colors ") + colorText(minBits) + QStringLiteral("..")
                       + colorText(maxBits);
    }
}

void registerIcoFormat(FormatRegistry& registry)
{
    registry.addReader(std::make_unique<IcoFileReader>());
}

} // namespace quiv
