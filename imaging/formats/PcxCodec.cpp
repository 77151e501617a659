/*
 * Expands run-length coded PCX images into a PixelGraphic, or reports just the facts in their
 * header. Reading goes straight through: the header is parsed and checked, its depth and plane
 * count select one of four colour resolutions, and then one scan line at a time is decoded into a
 * buffer and rearranged into the image's own row layout. A 256-colour image makes one detour,
 * because its palette lies behind the pixel data and has to be fetched before the first row.
 * Format errors found here leave as PcxReadError.
 */
#include "imaging/formats/Formats.h"

#include "imaging/ByteReader.h"
#include "imaging/FileFormat.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/CodecProgress.h"
#include "imaging/formats/CodecSupport.h"
#include "imaging/formats/RleDecoders.h"
#include "imaging/formats/SeekableInput.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace quiv {

namespace {

constexpr std::uint8_t PcxManufacturer = 0x0A;
constexpr std::uint8_t PcxRunLengthEncoding = 1;
// The versions of the format's header: 2.5, 2.8 with and without palette,
// Paintbrush for Windows and 3.0.
constexpr std::uint8_t PcxVersions[] = {0, 2, 3, 4, 5};
// First of the 769 trailing bytes; readTrailingPalette takes the colours behind it only when this
// value stands there.
constexpr std::uint8_t PcxPaletteMarker = 0x0C;
// The marker byte and 256 × (red, green, blue) at the very end of the file.
constexpr int PcxTrailingPaletteSize = 1 + 256 * 3;

[[noreturn]] void raisePcx(const QString& text)
{
    throw PcxReadError(QStringLiteral("PCX: ") + text);
}

// Takes no arguments so that it can serve as the end-of-data callback of ByteReader, BufferedInput
// and checkDataCanFillImage; a file cut short in the header, the palette or the rows thus ends in
// the same error.
void raisePcxEndOfFile()
{
    raisePcx(lookUpMessage(ImagingMessage::UnexpectedEndOfFile));
}

// Field values as stored, not yet checked. The corners are inclusive, so xMin 0 and xMax 639 make
// a width of 640. The 16-bit fields are promoted to int before the arithmetic, so even -32768 to
// 32767 gives 65536 without overflow.
struct PcxHeader {
    std::uint8_t version = 0;
    std::uint8_t bitsPerPixel = 0;
    std::int16_t xMin = 0;
    std::int16_t yMin = 0;
    std::int16_t xMax = 0;
    std::int16_t yMax = 0;
    std::array<Color, 16> palette{};
    std::uint8_t reserved = 0;
    std::uint8_t planes = 0;
    std::uint16_t bytesPerLine = 0;
    std::uint16_t paletteInfo = 0;

    int width() const noexcept { return xMax - xMin + 1; }
    int height() const noexcept { return yMax - yMin + 1; }
    // Bits of one pixel over its planes: 4 planes of 1 bit make 4, 3 planes of 8 bits make 24.
    int bitCount() const noexcept { return planes * bitsPerPixel; }
    int scanLineBytes() const noexcept { return planes * bytesPerLine; }
};

// Consumes exactly 128 bytes in file order, so every skip counts: Read goes on with the coded
// pixels from where this leaves the stream.
PcxHeader readPcxHeader(ByteReader& in)
{
    PcxHeader h;
    in.skip(1); // manufacturer, tested by the signature only
    h.version = in.u8();
    in.skip(1); // encoding: the data are always run-length coded
    h.bitsPerPixel = in.u8();
    h.xMin = static_cast<std::int16_t>(in.u16le());
    h.yMin = static_cast<std::int16_t>(in.u16le());
    h.xMax = static_cast<std::int16_t>(in.u16le());
    h.yMax = static_cast<std::int16_t>(in.u16le());
    in.skip(4); // resolutions
    for (Color& color : h.palette) {
        // Red and green are read in statements of their own because C++ leaves the evaluation
        // order of function arguments open; three reads inside one call could swap the components.
        const int red = in.u8();
        const int green = in.u8();
        color = makeColor(red, green, in.u8());
    }
    h.reserved = in.u8();
    h.planes = in.u8();
    h.bytesPerLine = in.u16le();
    h.paletteInfo = in.u16le();
    in.skip(58);
    return h;
}

// The checks that Read and ReadInfo share.
void checkPcxHeader(const PcxHeader& h)
{
    // Both fields must match: a paletteInfo other than 1 is refused even when the reserved byte is
    // 0.
    if (h.paletteInfo != 1 || h.reserved != 0)
        raisePcx(lookUpMessage(ImagingMessage::UnknownSubformat));
    // Equal corners pass and mean a single column or row, so after these two tests width and
    // height are at least 1.
    if (h.xMax < h.xMin)
        raisePcx(lookUpMessage(ImagingMessage::FieldInvalid, QStringLiteral("Xmax")));
    if (h.yMax < h.yMin)
        raisePcx(lookUpMessage(ImagingMessage::FieldInvalid, QStringLiteral("Ymax")));
}

// Other pairs, such as 1 bit with 2 planes, give nullopt, which Read turns into an error. ReadInfo
// does not ask, so it still describes such a file.
std::optional<ColorResolution> pcxResolution(const PcxHeader& h) noexcept
{
    if (h.bitsPerPixel == 1 && h.planes == 1)
        return ColorResolution::Bits1;
    if (h.bitsPerPixel == 1 && h.planes == 4)
        return ColorResolution::Bits4;
    if (h.bitsPerPixel == 8 && h.planes == 1)
        return ColorResolution::Bits8;
    if (h.bitsPerPixel == 8 && h.planes == 3)
        return ColorResolution::Bits24;
    return std::nullopt;
}

// Reads the 256-colour palette at the end of the input and puts the input back
// where it was, also when the palette is missing.
std::vector<Color> readTrailingPalette(SeekableInput& input)
{
    // Negative when the input is shorter than the 769 bytes of the palette block.
    const std::int64_t paletteStart = input.size() - PcxTrailingPaletteSize;
    if (paletteStart < 0)
        raisePcxEndOfFile();
    // The destructor seeks back on the normal return and on each throw below. It has to be set up
    // before the first seek, since it notes the current position.
    struct Restore {
        SeekableInput& input;
        std::int64_t position;
        ~Restore() { input.seek(position); }
    } restore{input, input.pos()};
    std::array<std::uint8_t, PcxTrailingPaletteSize> block{};
    if (!input.seek(paletteStart)
        || input.device().read(reinterpret_cast<char*>(block.data()), PcxTrailingPaletteSize)
               != PcxTrailingPaletteSize)
        raisePcxEndOfFile();
    if (block[0] != PcxPaletteMarker)
        raisePcx(lookUpMessage(ImagingMessage::UnknownSubformat));
    // Entry i starts at byte 1 + 3 × i, behind the marker; entry 255 takes bytes 766 to 768, the
    // last of the block.
    std::vector<Color> palette(256);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = makeColor(block[1 + 3 * i], block[2 + 3 * i], block[3 + 3 * i]);
    return palette;
}

// Needs the graphic already sized, because the resolution is asked from it. The trailing palette
// is filled for 8-bit images only and is not looked at for the others.
void setPcxPalette(PixelGraphic& graphic, const PcxHeader& h, std::span<const Color> trailingPalette)
{
    switch (graphic.GetColorResolution()) {
    case ColorResolution::Bits1:
        graphic.SetPaletteIdent(pBlackWhite);
        break;
    case ColorResolution::Bits4:
        // Version 3 is the one without a palette, so the header's 16 colours are passed over for
        // the system ones.
        if (h.version == 3)
            graphic.SetPaletteIdent(pSys16);
        else
            setPaletteColors(graphic, h.palette);
        break;
    case ColorResolution::Bits8:
        setPaletteColors(graphic, trailingPalette);
        break;
    case ColorResolution::Bits24:
        break;
    }
}

// Moves one decoded scan line (planes × bytes per line) into an image row.
void storePcxLine(std::span<const std::uint8_t> line, std::uint8_t* target, const PcxHeader& h,
                  ColorResolution resolution)
{
    const int width = h.width();
    // The planes of a scan line follow one another, plane p starting at p × bytesPerLine. That
    // length may exceed what the width needs, and the surplus is skipped; Read has already refused
    // a shorter one, on which the copies below depend.
    const std::size_t plane = h.bytesPerLine;
    switch (resolution) {
    case ColorResolution::Bits1: {
        std::memcpy(target, line.data(), static_cast<std::size_t>((width + 7) / 8));
        // Clears the unused low bits of the last byte. A width of 10 leaves 2 pixels in byte 1,
        // and the mask 0xFF << 6, cut to 8 bits, is 0xC0.
        if (width % 8 != 0)
            target[width / 8] &= static_cast<std::uint8_t>(0xFF << (8 - width % 8));
        break;
    }
    case ColorResolution::Bits4:
        // Gathers a pixel from one bit in each of four planes, plane 0 giving the lowest. Pixel 10
        // lies in byte 1 at shift 5; set bits in planes 0 and 2 make the value 5, stored in the
        // high half of target byte 5.
        for (int x = 0; x < width; ++x) {
            const std::size_t byte = static_cast<std::size_t>(x / 8);
            const int shift = 7 - x % 8;
            unsigned value = 0;
            for (std::size_t p = 0; p < 4; ++p)
                value |= ((line[p * plane + byte] >> shift) & 1u) << p;
            std::uint8_t& out = target[x / 2];
            out = x % 2 == 0 ? static_cast<std::uint8_t>((out & 0x0F) | (value << 4))
                             : static_cast<std::uint8_t>((out & 0xF0) | value);
        }
        break;
    case ColorResolution::Bits8:
        std::memcpy(target, line.data(), static_cast<std::size_t>(width));
        break;
    case ColorResolution::Bits24:
        // The planes come as red, green, blue, while the image's rows hold blue first, hence the
        // third plane goes to the first byte.
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            target[3 * x] = line[2 * plane + x];
            target[3 * x + 1] = line[plane + x];
            target[3 * x + 2] = line[x];
        }
        break;
    }
}

void readPcxRows(BufferedInput& input, const PcxHeader& h, PixelGraphic& graphic, const void* sender)
{
    const int height = graphic.GetHeight();
    const ColorResolution resolution = graphic.GetColorResolution();
    // One buffer for the planes of a whole row, reused for each row.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(h.scanLineBytes()));
    runWithProgress(graphic, sender, [&] {
        for (int y = 0; y < height; ++y) {
            decodePcxRleLine(input, line);
            storePcxLine(line, graphic.ScanLine(y), h, resolution);
            // A true result stops decoding, after which Read returns normally and the remaining
            // rows stay as SetSize left them.
            if (graphic.DoProgress(y, height, sender))
                break;
        }
    });
}

class PcxFileReader : public FileFormatReader {
public:
    PcxFileReader()
        : FileFormatReader(QStringLiteral("TPCXFileFormatReader"), QStringLiteral("pcx"),
                            QStringLiteral("Paintbrush"), true)
    {
    }

    // All three bytes have to agree: 0A 05 01 is accepted, 0A 01 01 is not, since 1 is not among
    // the versions.
    bool CheckSignature(const Header& header) const noexcept override
    {
        // The manufacturer byte alone would also claim a Targa file with a
        // ten-byte identification field.
        return header[0] == PcxManufacturer && std::ranges::find(PcxVersions, header[1]) != std::end(PcxVersions)
               && header[2] == PcxRunLengthEncoding;
    }

    void Read(QIODevice& stream, PixelGraphic& graphic, int index) const override
    {
        if (index != 0)
            raisePcx(lookUpMessage(ImagingMessage::FieldInvalid, QStringLiteral("Index")));
        graphic.SetGamma(PGDisplayGamma);
        ByteReader in(stream, raisePcxEndOfFile);
        const PcxHeader h = readPcxHeader(in);
        // Done ahead of the checks, so that a refused header leaves an image without rows instead
        // of the previous picture.
        graphic.SetHeight(0);
        checkPcxHeader(h);
        const std::optional<ColorResolution> resolution = pcxResolution(h);
        if (!resolution)
            raisePcx(lookUpMessage(ImagingMessage::UnknownSubformat));
        // A plane of 10 pixels needs 2 bytes at 1 bit and 10 bytes at 8 bits. Without this test
        // storePcxLine could read past the end of the line buffer.
        const int planeBytesNeeded = h.bitsPerPixel == 1 ? (h.width() + 7) / 8 : h.width();
        if (h.bytesPerLine < planeBytesNeeded)
            raisePcx(lookUpMessage(ImagingMessage::FieldInvalid, QStringLiteral("BytesPerLine")));

        // The palette of a 256-colour file is found from the end of the file,
        // for which a sequential stream is held in memory.
        std::optional<SeekableInput> seekable;
        std::vector<Color> trailingPalette;
        if (*resolution == ColorResolution::Bits8) {
            seekable.emplace(stream);
            trailingPalette = readTrailingPalette(*seekable);
        }
        // The rows must come from the device the palette was read from, as a sequential stream has
        // been used up by then. It is set up after the palette call, when the position is back at
        // the pixels.
        BufferedInput input(seekable ? seekable->device() : stream, raisePcxEndOfFile);
        // At best one two-byte run fills 63 bytes of a scan line.
        checkDataCanFillImage(input, std::int64_t{h.height()} * ((h.scanLineBytes() + 62) / 63),
                              raisePcxEndOfFile);
        // Sized only after the length check, so a tiny input that claims huge dimensions fails
        // before the image is allocated. In that check a scan line of 640 bytes counts as (640 +
        // 62) / 63 = 11.
        graphic.SetSize(h.width(), h.height(), *resolution);
        setPcxPalette(graphic, h, trailingPalette);
        readPcxRows(input, h, graphic, this);
    }

    // Works from the header alone, without pixel data or the trailing palette, so no seeking is
    // needed.
    void ReadInfo(QIODevice& stream, int index, ImageInfo& info) const override
    {
        FileFormatReader::ReadInfo(stream, index, info);
        if (index != 0)
            raisePcx(lookUpMessage(ImagingMessage::InvalidValueFor, QStringLiteral("Index")));
        ByteReader in(stream, raisePcxEndOfFile);
        const PcxHeader h = readPcxHeader(in);
        checkPcxHeader(h);
        info.BitCount = h.bitCount();
        info.Width = h.width();
        info.Height = h.height();
        info.SubFormat = versionText(h.version);
        info.Colors = colorCountText(info.BitCount);
    }

private:
    // An unlisted number, such as 4, gives an empty text and no error.
    static QString versionText(int version)
    {
        switch (version) {
        case 0:
            return QStringLiteral("Version 2.5 (0)");
        case 2:
            return QStringLiteral("Version 2.8 (2) with Palette");
        case 3:
            return QStringLiteral("Version 2.8 (3) without Palette");
        case 5:
            return QStringLiteral("Version 3.0 (5)");
        default:
            return {};
        }
    }
};

} // namespace

void registerPcxFormat(FormatRegistry& registry)
{
    registry.addReader(std::make_unique<PcxFileReader>());
}

} // namespace quiv
