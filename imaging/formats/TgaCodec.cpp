/*
 * Reads and writes Targa files. A read parses the header, passes over the identification field,
 * takes or skips the colour map and then decodes rows, run-length packed or raw, into an 8-bit
 * palette image or a 24-bit one. ByteReader and BufferedInput work on the same stream one after
 * the other, so everything before the pixels must be consumed before the second one is made. The
 * writer puts out uncompressed bottom-up files: 24-bit images as true colour, the rest through a
 * palette of 24-bit entries.
 */
#include "imaging/formats/Formats.h"

#include "imaging/ByteReader.h"
#include "imaging/FileFormat.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/CodecProgress.h"
#include "imaging/formats/CodecSupport.h"
#include "imaging/formats/RleDecoders.h"

#include <QIODevice>

#include <algorithm>
#include <vector>

namespace quiv {

namespace {

// The largest value the header's 16-bit width and height fields can hold.
constexpr std::uint16_t TgaMaxDimension = 0xFFFF;

[[noreturn]] void raiseTga(const QString& text)
{
    throw TgaReadError(QStringLiteral("TGA: ") + text);
}

// Passed to both readers and to the size check, so running short in header, colour map or pixels
// gives one message.
void raiseTgaEndOfFile()
{
    raiseTga(lookUpMessage(ImagingMessage::UnexpectedEndOfFile));
}

void raiseTgaWriteFailure()
{
    raiseTga(lookUpMessage(ImagingMessage::Failed, QStringLiteral("Write")));
}

// The header fields in file order, without the image origin. The values are raw: bytesPerPixel is
// right just for depths of 8, 16, 24 and 32, which Read checks first; a depth of 15 would give 1.
struct TgaHeader {
    std::uint8_t idLength = 0;
    std::uint8_t colorMapType = 0;
    std::uint8_t imageType = 0;
    std::uint16_t firstEntryIndex = 0;
    std::uint16_t colorMapLength = 0;
    std::uint8_t colorMapEntrySize = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t pixelDepth = 0;
    std::uint8_t descriptor = 0;

    // The run-length bit is added to the basic type: type 10 is 8 + 2, packed true colour.
    bool runLengthEncoded() const noexcept { return imageType & 0x08; }
    bool rightToLeft() const noexcept { return descriptor & 0x10; }
    bool topToBottom() const noexcept { return descriptor & 0x20; }
    int bytesPerPixel() const noexcept { return pixelDepth / 8; }
    // Entries of 15 bits take two bytes, like those of 16.
    int colorMapEntryBytes() const noexcept { return (colorMapEntrySize + 7) / 8; }
};

// Takes exactly 18 bytes and leaves the stream at the identification field. The order of the calls
// is the file layout, and writeHeader has to match it.
TgaHeader readTgaHeader(ByteReader& in)
{
    TgaHeader h;
    h.idLength = in.u8();
    h.colorMapType = in.u8();
    h.imageType = in.u8();
    h.firstEntryIndex = in.u16le();
    h.colorMapLength = in.u16le();
    h.colorMapEntrySize = in.u8();
    in.skip(4); // x and y origin
    h.width = in.u16le();
    h.height = in.u16le();
    h.pixelDepth = in.u8();
    h.descriptor = in.u8();
    return h;
}

// A colour of 2 (red bits 14-10, green 9-5, blue 4-0, each × 8), 3 or 4 bytes
// (blue, green, red, and an ignored fourth); colour-map entries and pixels alike.
Color tgaColor(const std::uint8_t* p, int bytes) noexcept
{
    if (bytes == 2) {
        const unsigned word = p[0] | (p[1] << 8);
        // Five bits times 8 reach 248 at most, so the word 0x7FFF becomes (248, 248, 248).
        return makeColor(((word >> 10) & 31) * 8, ((word >> 5) & 31) * 8, (word & 31) * 8);
    }
    return makeColor(p[2], p[1], p[0]);
}

// The colour map of an 8-bit image. Entry k of the file belongs to palette
// index first entry index + k; indices below it stay black and entries that
// would land beyond index 255 are skipped. The reader ends after the map.
std::vector<Color> readColorMap(ByteReader& in, const TgaHeader& h)
{
    // Entries of 15 bits are the 5-5-5 layout of those of 16 without its top bit.
    const int entrySize = h.colorMapEntrySize;
    if (entrySize != 15 && entrySize != 16 && entrySize != 24 && entrySize != 32)
        raiseTga(lookUpMessage(ImagingMessage::NotSupportedSubformat));
    const int entryBytes = h.colorMapEntryBytes();
    // The number of entries that fit below index 256. With first index 16 and length 256 it is
    // 240, and 16 entries are skipped at the end; with first index 300 the difference is negative
    // and clamps to 0. The palette thus never exceeds 256 colours.
    const int kept = std::clamp(256 - int{h.firstEntryIndex}, 0, int{h.colorMapLength});
    std::vector<Color> palette;
    // Without this condition a map starting at index 300 would give 300 black entries. Instead the
    // palette stays empty, which Read answers with the grey palette.
    if (kept > 0)
        palette.assign(static_cast<std::size_t>(h.firstEntryIndex), clBlack);
    // Large enough for the four accepted entry sizes, which take two to four bytes.
    std::uint8_t entry[4];
    for (int k = 0; k < kept; ++k) {
        in.read(std::span(entry, static_cast<std::size_t>(entryBytes)));
        palette.push_back(tgaColor(entry, entryBytes));
    }
    // Needed even though the entries are unused, because the pixel data starts right after the
    // last one.
    in.skip(std::int64_t{h.colorMapLength - kept} * entryBytes);
    return palette;
}

// The pixel data at the densest coding: raw pixels, or one two-pixel packet
// per 128 pixels of a row for run-length data.
std::int64_t leastTgaDataBytes(const TgaHeader& h)
{
    // A lower bound for the size check. A row of 200 pixels at 24 bits takes 600 bytes raw, but
    // packed possibly just 2 packets of 1 + 3 bytes, so 8. The 64-bit arithmetic is needed: 65535
    // by 65535 pixels of four bytes is about 17 * 10^9.
    const std::int64_t pixelBytes = h.bytesPerPixel();
    if (!h.runLengthEncoded())
        return std::int64_t{h.width} * h.height * pixelBytes;
    return std::int64_t{h.height} * ((h.width + 127) / 128) * (1 + pixelBytes);
}

// Moves one decoded row of file pixels into an image row, mirrored for files
// stored right to left.
void storeTgaRow(std::span<const std::uint8_t> row, std::uint8_t* target, const TgaHeader& h)
{
    const int width = h.width;
    const int bytes = h.bytesPerPixel();
    for (int x = 0; x < width; ++x) {
        // With a width of 4 and right-to-left storage, file pixel 0 goes to column 3.
        const int column = h.rightToLeft() ? width - 1 - x : x;
        const std::uint8_t* pixel = row.data() + std::size_t(x) * std::size_t(bytes);
        // One-byte pixels are palette indices or grey levels and are copied as they are. The other
        // depths become three bytes in the order blue, green, red, which is where 16-bit pixels
        // grow and 32-bit ones lose their fourth byte.
        if (bytes == 1) {
            target[column] = *pixel;
            continue;
        }
        const Color color = tgaColor(pixel, bytes);
        std::uint8_t* out = target + std::size_t(column) * 3;
        out[0] = static_cast<std::uint8_t>(colorBlue(color));
        out[1] = static_cast<std::uint8_t>(colorGreen(color));
        out[2] = static_cast<std::uint8_t>(colorRed(color));
    }
}

void readTgaPixels(BufferedInput& input, const TgaHeader& h, PixelGraphic& graphic,
                   const void* sender)
{
    const int height = h.height;
    const int bytes = h.bytesPerPixel();
    const std::size_t rowBytes = std::size_t(h.width) * std::size_t(bytes);
    // 8- and 24-bit rows stored left to right are the image's own row layout.
    const bool direct = !h.runLengthEncoded() && (bytes == 1 || bytes == 3) && !h.rightToLeft();
    // Holds one row in the file's pixel format. Its size tells the run-length decoder and the raw
    // read how much to produce, so it has to be exactly rowBytes.
    std::vector<std::uint8_t> row(direct ? 0 : rowBytes);
    runWithProgress(graphic, sender, [&] {
        for (int r = 0; r < height; ++r) {
            // Here r counts rows in file order. In a bottom-up file of 10 rows, r = 0 is image row
            // 9.
            std::uint8_t* target = graphic.ScanLine(h.topToBottom() ? r : height - 1 - r);
            if (direct) {
                input.read(std::span(target, rowBytes));
            } else {
                if (h.runLengthEncoded())
                    decodeTargaRleRow(input, row, bytes);
                else
                    input.read(row);
                storeTgaRow(row, target, h);
            }
            // Stopping here is not an error: the rows already stored stay and the others are left
            // undecoded.
            if (graphic.DoProgress(r, height, sender))
                break;
        }
    });
}

class TgaFileReader : public FileFormatReader {
public:
    TgaFileReader()
        : FileFormatReader(QStringLiteral("TTGAFileFormatReader"), QStringLiteral("tga"),
                            QStringLiteral("Truevision Targa"), false)
    {
    }

    // The pixel depth and the run-length bit steer the decoding; the rest of the image type is not
    // consulted. ReadInfo, in contrast, does refuse types other than 1, 2 and 3.
    void Read(QIODevice& stream, PixelGraphic& graphic, int index) const override
    {
        if (index != 0)
            raiseTga(lookUpMessage(ImagingMessage::FieldInvalid, QStringLiteral("Index")));
        ByteReader in(stream, raiseTgaEndOfFile);
        const TgaHeader h = readTgaHeader(in);
        const int depth = h.pixelDepth;
        if (depth != 8 && depth != 16 && depth != 24 && depth != 32)
            raiseTga(lookUpMessage(ImagingMessage::NotSupportedSubformat));
        in.skip(h.idLength);
        std::vector<Color> palette;
        // A map that is not used is stepped over by its stated size, as true-colour files may
        // carry one too. An entry size of 0 makes that 0 bytes.
        if (depth == 8 && h.colorMapType == 1)
            palette = readColorMap(in, h);
        else
            in.skip(std::int64_t{h.colorMapLength} * h.colorMapEntryBytes());

        // Starts where the ByteReader stopped, so it must not be created before the colour map is
        // consumed.
        BufferedInput input(stream, raiseTgaEndOfFile);
        // Precedes SetSize, so that a header with large sides and little data behind it fails
        // before the image is sized.
        checkDataCanFillImage(input, leastTgaDataBytes(h), raiseTgaEndOfFile);
        graphic.SetSize(h.width, h.height, depth == 8 ? ColorResolution::Bits8 : ColorResolution::Bits24);
        if (depth == 8) {
            // Empty when the file has no colour map, a map of length 0 or one starting beyond
            // index 255; the pixel bytes then count as grey levels.
            if (palette.empty())
                graphic.SetPaletteIdent(pGray256);
            else
                setPaletteColors(graphic, palette);
        }
        // A width or height of 0 passes the size check with 0 bytes and ends here with no rows to
        // read.
        if (!graphic.GetEmpty())
            readTgaPixels(input, h, graphic, this);
    }

    void ReadInfo(QIODevice& stream, int index, ImageInfo& info) const override
    {
        FileFormatReader::ReadInfo(stream, index, info);
        if (index != 0)
            raiseTga(lookUpMessage(ImagingMessage::InvalidValueFor, QStringLiteral("Index")));
        ByteReader in(stream, raiseTgaEndOfFile);
        const TgaHeader h = readTgaHeader(in);
        // Removes the run-length bit, so types 9, 10 and 11 are described like 1, 2 and 3. The
        // packing is reported in SubFormat.
        switch (h.imageType & ~0x08) {
        case 1:
            info.Details = QStringLiteral("Color-mapped");
            break;
        case 2:
            info.Details = QStringLiteral("True-color");
            break;
        case 3:
            info.Details = QStringLiteral("\"Black-and-white\"");
            break;
        default:
            raiseTga(lookUpMessage(ImagingMessage::InvalidValueFor, QStringLiteral("ImageType")));
        }
        info.SubFormat = h.runLengthEncoded() ? QStringLiteral("Run-length encoded")
                                              : QStringLiteral("Uncompressed");
        info.Width = h.width;
        info.Height = h.height;
        info.BitCount = h.pixelDepth;
        info.Colors = h.pixelDepth > 24 ? QStringLiteral("16.7M ?") : colorCountText(h.pixelDepth);
    }
};

class TgaFileWriter : public FileFormatWriter {
public:
    TgaFileWriter()
        : FileFormatWriter(QStringLiteral("TTGAFileFormatWriter"), QStringLiteral("tga"),
                            QStringLiteral("Truevision Targa"), true,
                            SaveColorResolutions{(1u << 6) | (1u << 7)})
    {
    }

    // 24-bit images as true colour; all others as 8-bit colour-mapped files,
    // one byte per pixel whatever the image's own depth.
    void Write(QIODevice& stream, const PixelGraphic& graphic) const override
    {
        const int width = graphic.GetWidth();
        const int height = graphic.GetHeight();
        // Both checks come before any output. Without them le16 would drop the upper bits: a width
        // of 65537 would be stored as 1.
        if (width > TgaMaxDimension)
            raiseTga(lookUpMessage(ImagingMessage::OutOfRange, QStringLiteral("Width")));
        if (height > TgaMaxDimension)
            raiseTga(lookUpMessage(ImagingMessage::OutOfRange, QStringLiteral("Height")));
        const bool trueColor = graphic.GetColorResolution() == ColorResolution::Bits24;
        // Empty for true colour, which makes the map length in the header 0 and the loop below
        // write nothing.
        const std::span<const Color> palette =
            trueColor ? std::span<const Color>{} : graphic.GetPaletteEntries();

        BufferedOutput out(stream, raiseTgaWriteFailure);
        writeHeader(out, width, height, trueColor, static_cast<int>(palette.size()));
        for (const Color color : palette) {
            out.put(static_cast<std::uint8_t>(colorBlue(color)));
            out.put(static_cast<std::uint8_t>(colorGreen(color)));
            out.put(static_cast<std::uint8_t>(colorRed(color)));
        }
        // An image without rows ends up as header and colour map alone.
        if (height > 0)
            writeRows(out, graphic, trueColor);
        out.flush();
    }

private:
    static void writeHeader(BufferedOutput& out, int width, int height, bool trueColor,
                            int paletteCount)
    {
        // Low byte first: 300 goes out as 0x2C, 0x01.
        const auto le16 = [&out](int value) {
            out.put(static_cast<std::uint8_t>(value & 0xFF));
            out.put(static_cast<std::uint8_t>((value >> 8) & 0xFF));
        };
        out.put(0);                  // identification field length
        out.put(trueColor ? 0 : 1);  // colour map type
        out.put(trueColor ? 2 : 1);  // image type
        le16(0);                     // first colour map entry
        le16(paletteCount);          // colour map length
        out.put(trueColor ? 0 : 24); // colour map entry size
        le16(0);                     // x origin
        le16(0);                     // y origin
        le16(width);
        le16(height);
        out.put(trueColor ? 24 : 8); // pixel depth
        out.put(0);                  // bottom-up rows, left to right
    }

    // Memory rows from the bottom, the order of descriptor 0.
    static void writeRows(BufferedOutput& out, const PixelGraphic& graphic, bool trueColor)
    {
        const int width = graphic.GetWidth();
        const int height = graphic.GetHeight();
        // Images of this kind already have the file's byte layout in memory and are written
        // straight from the scan line. The others have their palette indices spread out to one
        // byte per pixel in expanded.
        const bool bytePixels = trueColor || graphic.GetColorResolution() == ColorResolution::Bits8;
        const std::size_t rowBytes = std::size_t(width) * (trueColor ? 3 : 1);
        std::vector<std::uint8_t> expanded(bytePixels ? 0 : rowBytes);
        runWithProgress(graphic, nullptr, [&] {
            for (int r = 0; r < height; ++r) {
                const int y = height - 1 - r;
                if (bytePixels) {
                    out.write(std::span(graphic.ScanLine(y), rowBytes));
                } else {
                    for (int x = 0; x < width; ++x)
                        expanded[std::size_t(x)] = static_cast<std::uint8_t>(graphic.GetPixelValue(x, y));
                    out.write(expanded);
                }
                // The result is not used, so the writing goes on to the last row whatever it is.
                graphic.DoProgress(r, height);
            }
        });
    }
};

} // namespace

void registerTgaFormat(FormatRegistry& registry)
{
    registry.addReader(std::make_unique<TgaFileReader>());
    registry.addWriter(std::make_unique<TgaFileWriter>());
}

} // namespace quiv
