/*
 * Writes PixelGraphic images to a QIODevice as a TIFF file, one directory per image. beginFile
 * puts down the header; writeImage then appends a directory, its value blocks and the pixel
 * strips, and goes back to patch the fields that were not known when written. TiffWriteState
 * carries the file start, the byte order and the position of the open link from one image to the
 * next, so beginFile has to run before the first writeImage. layoutOf and placeValues fix sizes
 * and offsets up front, and writeDirectory and writeValues must follow that plan exactly.
 */
#include "imaging/formats/TiffCodec.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/CodecProgress.h"
#include "imaging/formats/PackBits.h"
#include "imaging/formats/TiffTags.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace quiv {

namespace {

[[noreturn]] void failWrite()
{
    throw TiffWriteError(QStringLiteral("TIFF: ")
                                 + lookUpMessage(ImagingMessage::Failed, QStringLiteral("Write")));
}

// Numbers in the file's byte order; every write and seek is checked, and
// positions count from the start of the file.
class TiffOutput {
public:
    // Copies the start and the byte order, so state must be filled in before this object is built;
    // later changes to it are not seen here.
    TiffOutput(QIODevice& stream, const TiffWriteState& state) noexcept
        : stream_(stream), start_(state.fileStart), bigEndian_(state.bigEndian)
    {
    }

    // A TIFF that begins in the middle of a stream still gets offsets relative to its own header:
    // if the file starts at stream byte 100, stream position 108 is reported as 8.
    std::int64_t pos() const noexcept { return stream_.pos() - start_; }

    void seek(std::int64_t position)
    {
        if (!stream_.seek(start_ + position))
            failWrite();
    }

    void bytes(std::span<const std::uint8_t> data)
    {
        if (stream_.write(reinterpret_cast<const char*>(data.data()),
                          static_cast<qint64>(data.size()))
            != static_cast<qint64>(data.size()))
            failWrite();
    }

    // Keeps the low 16 bits of value. 42 becomes 2A 00 in little-endian order and 00 2A in
    // big-endian order.
    void u16(std::uint32_t value)
    {
        const auto v = static_cast<std::uint16_t>(value);
        const std::uint8_t b[2] = {
            static_cast<std::uint8_t>(bigEndian_ ? v >> 8 : v),
            static_cast<std::uint8_t>(bigEndian_ ? v : v >> 8),
        };
        bytes(b);
    }

    void u32(std::uint32_t value)
    {
        std::uint8_t b[4];
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian_ ? 24 - 8 * i : 8 * i;
            b[i] = static_cast<std::uint8_t>(value >> shift);
        }
        bytes(b);
    }

    // TIFF directories begin on a word boundary. Evenness is judged from the file start, and at
    // most one zero byte is added.
    void padToEven()
    {
        if (pos() % 2 != 0)
            bytes(std::span<const std::uint8_t>(&Zero, 1));
    }

private:
    static constexpr std::uint8_t Zero = 0;

    QIODevice& stream_;
    std::int64_t start_;
    bool bigEndian_;
};

// How one image is laid out in the file.
struct ImageLayout {
    int bits = 0;               // bits per pixel of the image
    int samples = 1;            // samples per pixel in the file
    std::int64_t rowBytes = 0;  // L
    std::int64_t rowsPerStrip = 0;
    std::int64_t strips = 0;
    std::uint32_t photometric = 0;
    bool palette = false;
    bool invert = false;        // grey and black-and-white images with MinIsWhite
    bool cmyk = false;
    bool packBits = false;
};

// Reads the settings at the time of the call, so images in one file can differ in compression and
// colour model. The graphic must not be empty, since a row size of 0 would divide by zero below;
// writeImage checks this first.
ImageLayout layoutOf(const PixelGraphic& graphic)
{
    ImageLayout layout;
    layout.bits = graphic.GetBitCount();
    layout.packBits = PGTIFFCompression == tiff::PackBits;
    const std::int64_t width = graphic.GetWidth();
    const PaletteKind ident = graphic.GetPaletteIdent();
    const std::uint32_t grey = PGTIFFMinIsWhite ? tiff::WhiteIsZero : tiff::BlackIsZero;
    switch (layout.bits) {
    case 1:
        layout.rowBytes = (width + 7) / 8;
        layout.photometric = grey;
        layout.invert = PGTIFFMinIsWhite && ident == pBlackWhite;
        break;
    case 4:
    case 8: {
        layout.rowBytes = layout.bits == 4 ? (width + 1) / 2 : width;
        const bool isGrey = ident == (layout.bits == 4 ? pGray16 : pGray256);
        layout.photometric = isGrey ? grey : tiff::Palette;
        layout.palette = !isGrey;
        layout.invert = isGrey && PGTIFFMinIsWhite;
        break;
    }
    default:
        layout.cmyk = PGTIFFWriteCMYK;
        layout.samples = layout.cmyk ? 4 : 3;
        layout.rowBytes = width * layout.samples;
        layout.photometric = layout.cmyk ? tiff::CMYK : tiff::RGB;
        break;
    }
    const std::int64_t height = graphic.GetHeight();
    // A strip takes as many whole rows as fit in 32767 bytes, but at least one. With PackBits a
    // row counts double, as packing can make it longer. An RGB row of 1000 pixels has 3000 bytes,
    // which gives 10 rows per strip; 25 such rows then make (25 + 9) / 10 = 3 strips.
    layout.rowsPerStrip = std::clamp<std::int64_t>(
        32767 / (layout.packBits ? 2 * layout.rowBytes : layout.rowBytes), 1, height);
    layout.strips = (height + layout.rowsPerStrip - 1) / layout.rowsPerStrip;
    return layout;
}

// Where the directory's value blocks go; strip arrays only for several strips.
struct ValueOffsets {
    std::int64_t colorMap = 0;
    std::int64_t bitsPerSample = 0;
    std::int64_t xResolution = 0;
    std::int64_t yResolution = 0;
    std::int64_t stripOffsets = 0;
    std::int64_t stripByteCounts = 0;
    // Positions of the value fields of the StripOffsets and StripByteCounts entries.
    std::int64_t stripOffsetsEntry = 0;
    std::int64_t stripByteCountsEntry = 0;
};

// Must equal the number of writeEntry calls in writeDirectory, because the value blocks are placed
// right behind a directory of this size.
std::int64_t entryCount(const ImageLayout& layout) noexcept
{
    return layout.palette ? 14 : 13;
}

// Hands out offsets in the order in which writeValues writes the blocks. Nothing compares the two
// at run time, so they have to change together.
ValueOffsets placeValues(const ImageLayout& layout, std::int64_t directory)
{
    ValueOffsets at;
    // The directory is a 2-byte entry count, 12 bytes per entry and a 4-byte link. With 13 entries
    // at offset 8 the values start at 8 + 2 + 156 + 4 = 170.
    std::int64_t next = directory + 2 + tiff::EntrySize * entryCount(layout) + 4;
    const auto take = [&next](std::int64_t size) {
        const std::int64_t offset = next;
        next += size;
        return offset;
    };
    if (layout.palette)
        at.colorMap = take(2 * 3 * (std::int64_t(1) << layout.bits));
    if (layout.samples > 1)
        at.bitsPerSample = take(2 * layout.samples);
    at.xResolution = take(8);
    at.yResolution = take(8);
    if (layout.strips > 1) {
        at.stripOffsets = take(4 * layout.strips);
        at.stripByteCounts = take(4 * layout.strips);
    }
    // Entries are written in tag order; StripOffsets is the 7th, StripByteCounts the 10th.
    at.stripOffsetsEntry = directory + 2 + tiff::EntrySize * 6 + 8;
    // The final 8 steps over tag, type and count to the value field. For a directory at offset 8
    // the two fields lie at 90 and 126.
    at.stripByteCountsEntry = directory + 2 + tiff::EntrySize * 9 + 8;
    return at;
}

void writeEntry(TiffOutput& out, std::uint16_t tag, std::uint16_t type, std::uint32_t count,
                std::uint32_t value)
{
    out.u16(tag);
    out.u16(type);
    out.u32(count);
    // A lone Short has to sit in the first two bytes of the field. Written through u32 in
    // big-endian order it would land in the last two, and readers would find 0.
    if (type == tiff::Short && count == 1) {
        out.u16(value);
        out.u16(0);
    } else {
        out.u32(value);
    }
}

// TIFF requires ascending tag order, and placeValues counts on the places of the two strip
// entries. An entry inserted ahead of them would make fillInStrips overwrite the wrong field.
void writeDirectory(TiffOutput& out, const PixelGraphic& graphic, const ImageLayout& layout,
                    const ValueOffsets& at)
{
    const auto strips = static_cast<std::uint32_t>(layout.strips);
    const bool oneStrip = strips == 1;
    out.u16(static_cast<std::uint32_t>(entryCount(layout)));
    writeEntry(out, tiff::NewSubfileType, tiff::Long, 1, 0);
    writeEntry(out, tiff::ImageWidth, tiff::Long, 1, static_cast<std::uint32_t>(graphic.GetWidth()));
    writeEntry(out, tiff::ImageLength, tiff::Long, 1,
               static_cast<std::uint32_t>(graphic.GetHeight()));
    if (layout.samples > 1)
        writeEntry(out, tiff::BitsPerSample, tiff::Short, static_cast<std::uint32_t>(layout.samples),
                   static_cast<std::uint32_t>(at.bitsPerSample));
    else
        writeEntry(out, tiff::BitsPerSample, tiff::Short, 1, static_cast<std::uint32_t>(layout.bits));
    writeEntry(out, tiff::Compression, tiff::Short, 1, static_cast<std::uint32_t>(PGTIFFCompression));
    writeEntry(out, tiff::PhotometricInterpretation, tiff::Short, 1, layout.photometric);
    // For a single strip the 0 is replaced by fillInStrips. For several strips the field is final,
    // and the array it points to is filled in later.
    writeEntry(out, tiff::StripOffsets, tiff::Long, strips,
               oneStrip ? 0 : static_cast<std::uint32_t>(at.stripOffsets));
    writeEntry(out, tiff::SamplesPerPixel, tiff::Short, 1, static_cast<std::uint32_t>(layout.samples));
    writeEntry(out, tiff::RowsPerStrip, tiff::Long, 1, static_cast<std::uint32_t>(layout.rowsPerStrip));
    writeEntry(out, tiff::StripByteCounts, tiff::Long, strips,
               oneStrip ? 0 : static_cast<std::uint32_t>(at.stripByteCounts));
    writeEntry(out, tiff::XResolution, tiff::Rational, 1, static_cast<std::uint32_t>(at.xResolution));
    writeEntry(out, tiff::YResolution, tiff::Rational, 1, static_cast<std::uint32_t>(at.yResolution));
    writeEntry(out, tiff::ResolutionUnit, tiff::Short, 1, PGTIFFResolutionUnit + 1u);
    if (layout.palette)
        writeEntry(out, tiff::ColorMap, tiff::Short, 3u << layout.bits,
                   static_cast<std::uint32_t>(at.colorMap));
}

void writeValues(TiffOutput& out, const PixelGraphic& graphic, const ImageLayout& layout)
{
    if (layout.palette) {
        // Components are scaled by 257 so that 255 becomes 65535, full intensity
        // for every reader; value div 256 still gives the component back.
        const int size = 1 << layout.bits;
        const std::span<const Color> entries = graphic.GetPaletteEntries();
        for (const auto component : {colorRed, colorGreen, colorBlue}) {
            for (int i = 0; i < size; ++i) {
                // A palette with fewer than 2^bits colours is filled up with zeros, because the
                // blocks behind it were placed for the full size.
                const bool present = i < static_cast<int>(entries.size());
                out.u16(present ? static_cast<std::uint32_t>(component(entries[std::size_t(i)])) * 257 : 0);
            }
        }
    }
    for (int i = 0; layout.samples > 1 && i < layout.samples; ++i)
        out.u16(8);
    for (const Fraction& resolution : {PGTIFFXResolution, PGTIFFYResolution}) {
        out.u32(static_cast<std::uint32_t>(resolution.Numerator));
        out.u32(static_cast<std::uint32_t>(resolution.Denominator));
    }
    const std::vector<std::uint8_t> placeholders(
        layout.strips > 1 ? static_cast<std::size_t>(8 * layout.strips) : 0, 0);
    out.bytes(placeholders);
}

// One row of file samples from image row y.
void buildRow(const PixelGraphic& graphic, int y, const ImageLayout& layout,
              std::vector<std::uint8_t>& row)
{
    const std::uint8_t* line = graphic.ScanLine(y);
    const auto width = static_cast<std::size_t>(graphic.GetWidth());
    if (layout.bits == 24) {
        for (std::size_t x = 0; x < width; ++x) {
            const int blue = line[3 * x], green = line[3 * x + 1], red = line[3 * x + 2];
            if (!layout.cmyk) {
                row[3 * x] = static_cast<std::uint8_t>(red);
                row[3 * x + 1] = static_cast<std::uint8_t>(green);
                row[3 * x + 2] = static_cast<std::uint8_t>(blue);
                continue;
            }
            // Black takes the part common to all three inks. Red 200, green 100 and blue 50 give
            // 55, 155 and 205 with k = 55, stored as 0, 100, 150, 55.
            const int c = 255 - red, m = 255 - green, yellow = 255 - blue;
            const int k = std::min({c, m, yellow});
            row[4 * x] = static_cast<std::uint8_t>(c - k);
            row[4 * x + 1] = static_cast<std::uint8_t>(m - k);
            row[4 * x + 2] = static_cast<std::uint8_t>(yellow - k);
            row[4 * x + 3] = static_cast<std::uint8_t>(k);
        }
        return;
    }
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = layout.invert ? static_cast<std::uint8_t>(~line[i]) : line[i];
    // Bits past the last pixel stay clear.
    const std::int64_t usedBits = std::int64_t(width) * layout.bits % 8;
    // For 10 pixels at 1 bit usedBits is 2, and the mask keeps the top two bits of the last byte.
    // This must follow the inversion, which would turn clear padding into ones.
    if (usedBits != 0)
        row.back() = static_cast<std::uint8_t>(row.back() & (0xFF << (8 - usedBits)));
}

// Writes the rows strip by strip; returns the offset and byte count of each strip.
std::vector<std::uint32_t> writeStrips(TiffOutput& out, const PixelGraphic& graphic,
                                       const ImageLayout& layout, const void* sender)
{
    // Laid out in pairs: element 2n is the offset of strip n, element 2n + 1 its byte count.
    std::vector<std::uint32_t> strips(static_cast<std::size_t>(2 * layout.strips));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(layout.rowBytes));
    std::vector<std::uint8_t> packed;
    std::int64_t stripStart = 0;
    const int height = graphic.GetHeight();
    for (int y = 0; y < height; ++y) {
        const auto strip = static_cast<std::size_t>(y / layout.rowsPerStrip);
        if (y % layout.rowsPerStrip == 0) {
            // Padding comes before the start is noted, so the pad byte is in no strip's byte
            // count.
            out.padToEven();
            stripStart = out.pos();
            strips[2 * strip] = static_cast<std::uint32_t>(stripStart);
        }
        buildRow(graphic, y, layout, row);
        if (layout.packBits) {
            // Each row is packed on its own, as TIFF demands, so a run does not cross into the
            // next row.
            packed.clear();
            packBitsRow(row, packed);
            out.bytes(packed);
        } else {
            out.bytes(row);
        }
        if ((y + 1) % layout.rowsPerStrip == 0 || y + 1 == height)
            strips[2 * strip + 1] = static_cast<std::uint32_t>(out.pos() - stripStart);
        graphic.DoProgress(y, height - 1, sender);
    }
    return strips;
}

// Call this with the stream at the end of the pixel data. It returns there, so that a following
// image is appended and does not overwrite this one.
void fillInStrips(TiffOutput& out, const ImageLayout& layout, const ValueOffsets& at,
                  const std::vector<std::uint32_t>& strips)
{
    const std::int64_t end = out.pos();
    if (layout.strips == 1) {
        out.seek(at.stripOffsetsEntry);
        out.u32(strips[0]);
        out.seek(at.stripByteCountsEntry);
        out.u32(strips[1]);
    } else {
        out.seek(at.stripOffsets);
        for (std::size_t i = 0; i < strips.size(); i += 2)
            out.u32(strips[i]);
        for (std::size_t i = 1; i < strips.size(); i += 2)
            out.u32(strips[i]);
    }
    out.seek(end);
}

// The byte order is taken from the setting once and kept in state, so all images of the file share
// it. pendingLink ends up at 4, the header field that points to the first directory.
void beginFile(QIODevice& stream, TiffWriteState& state)
{
    state.fileStart = stream.pos();
    state.bigEndian = PGTIFFBigEndian;
    TiffOutput out(stream, state);
    const std::uint8_t order = state.bigEndian ? 'M' : 'I';
    const std::uint8_t mark[2] = {order, order};
    out.bytes(mark);
    out.u16(42);
    state.pendingLink = out.pos();
    out.u32(0);
}

// The stream must stand at the end of what has been written so far. Both checks come before the
// first write, so a rejected graphic adds nothing to it.
void writeImage(QIODevice& stream, const PixelGraphic& graphic, TiffWriteState& state,
                const void* sender)
{
    if (PGTIFFCompression != tiff::NoCompression && PGTIFFCompression != tiff::PackBits)
        throw TiffWriteError(QStringLiteral("TIFF: Internal Error"));
    if (graphic.GetEmpty())
        throw TiffWriteError(QStringLiteral("TIFF: ")
                                     + lookUpMessage(ImagingMessage::WidthOrHeightZero));
    const ImageLayout layout = layoutOf(graphic);
    TiffOutput out(stream, state);
    out.padToEven();
    const std::int64_t directory = out.pos();
    // Fills the link left open by the header or by the previous image, then returns to where the
    // new directory goes.
    out.seek(state.pendingLink);
    out.u32(static_cast<std::uint32_t>(directory));
    out.seek(directory);

    const ValueOffsets at = placeValues(layout, directory);
    writeDirectory(out, graphic, layout, at);
    // This link is now the open one for a following image. If none follows, its 0 marks the end of
    // the chain.
    state.pendingLink = out.pos();
    out.u32(0);
    writeValues(out, graphic, layout);
    runWithProgress(graphic, sender, [&] {
        // writeStrips runs as an argument, so the pixel data is out before fillInStrips notes the
        // end position and seeks back.
        fillInStrips(out, layout, at, writeStrips(out, graphic, layout, sender));
    });
}

} // namespace

TifFileWriter::TifFileWriter()
    : TifFileWriter(QStringLiteral("TTIFFileFormatWriter"), QStringLiteral("tif"), true)
{
}

TifFileWriter::TifFileWriter(QString className, QString extension, bool listed)
    : FileFormatWriter(std::move(className), std::move(extension),
                        QStringLiteral("Tagged Image File Format"), listed,
                        AllSaveColorResolutions & ~SaveColorResolutions(1u << 1), true)
{
}

TiffFileWriter::TiffFileWriter()
    : TifFileWriter(QStringLiteral("TTIFFFileFormatWriter"), QStringLiteral("tiff"), false)
{
}

void TifFileWriter::Write(QIODevice& stream, const PixelGraphic& graphic) const
{
    TiffWriteState state;
    beginFile(stream, state);
    writeImage(stream, graphic, state, this);
}

// Call this once, then WriteImage for each image on the same stream. state_ holds the open link
// between the calls, so one writer can build only one such file at a time.
void TifFileWriter::BeginWrite(QIODevice& stream)
{
    beginFile(stream, state_);
}

void TifFileWriter::WriteImage(QIODevice& stream, const PixelGraphic& graphic)
{
    writeImage(stream, graphic, state_, this);
}

// Nothing is left to do, since each WriteImage completes its own link and strip fields.
void TifFileWriter::EndWrite(QIODevice&)
{
}

} // namespace quiv
