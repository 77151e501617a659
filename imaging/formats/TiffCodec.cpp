/*
 * Decodes one image of a TIFF stream into a PixelGraphic, or describes it in an ImageInfo, and
 * registers the format's readers and writers. TiffDirectory parses the header and the chosen
 * directory into plain fields, and every later step reads those fields. Read then runs its checks
 * in a fixed order (compression, size, strip count, data volume) before it sizes the graphic, sets
 * a palette and decodes row by row. PackBits rows come through PackBitsWindow, raw rows through
 * the ByteReader, and storeRow turns both into the graphic's layout. Errors leave as TiffReadError
 * exceptions.
 */
#include "imaging/formats/TiffCodec.h"

#include "imaging/ByteReader.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"
#include "imaging/ImagingWarnings.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/CodecProgress.h"
#include "imaging/formats/CodecSupport.h"
#include "imaging/formats/Formats.h"
#include "imaging/formats/PackBits.h"
#include "imaging/formats/SeekableInput.h"
#include "imaging/formats/TiffTags.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace quiv {

namespace {

// Adds the "TIFF: " prefix, so callers pass the bare text. Being noreturn, it can end a function
// or switch that would otherwise have to return a value.
[[noreturn]] void fail(const QString& text)
{
    throw TiffReadError(QStringLiteral("TIFF: ") + text);
}

[[noreturn]] void failInvalid(const QString& field)
{
    fail(lookUpMessage(ImagingMessage::FieldInvalid, field));
}

// Takes no arguments so that it can also be handed over as a callback, as is done for ByteReader
// and checkDataCanFillImage.
[[noreturn]] void failShortRead()
{
    fail(lookUpMessage(ImagingMessage::UnexpectedEndOfFile));
}

// This text carries its own prefix, so it is thrown directly; going through fail() would double
// the prefix. It also serves as the warning text in checkStripCount.
QString stripCountMismatch()
{
    return QStringLiteral("TIFF: NumStripOffsets<>(ImageLength+RowsPerStrip-1) div RowsPerStrip");
}

// One directory entry with its numbers already in host order, except for value.
struct Entry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    // Kept as raw file bytes because their meaning depends on type and count: either the values
    // themselves or a 32-bit offset to them. They are decoded at lookup.
    std::array<std::uint8_t, 4> value{};
};

// Doubles as the type check: a type other than these three throws. It runs only when a tag is
// looked up, so entries of other types do no harm as long as nobody asks for them.
int fieldTypeSize(std::uint16_t type)
{
    switch (type) {
    case tiff::Byte:
        return 1;
    case tiff::Short:
        return 2;
    case tiff::Long:
        return 4;
    default:
        fail(QStringLiteral("Unsupported field Type: %1").arg(type));
    }
}

// The parse state of one call: the file's byte order and the chosen directory.
class TiffDirectory {
public:
    explicit TiffDirectory(QIODevice& stream)
        : input_(stream), reader_(input_.device(), failShortRead)
    {
    }

    // Finds directory index, checks its layout and reads its fields.
    void ReadTIFFDirectory(int index);

    SeekableInput& input() noexcept { return input_; }
    ByteReader& reader() noexcept { return reader_; }

    // Set from the first two bytes of the file. The u16, u32, readU16 and readU32 helpers depend
    // on it, so none of them may run earlier.
    bool bigEndian = false;
    std::int64_t directoryCount = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<std::uint32_t> bitsPerSample;
    std::uint32_t compression = 0;
    std::uint32_t photometric = 0;
    std::uint32_t samplesPerPixel = 0;
    std::uint32_t fillOrder = 0;
    // Zero in the file means absent or unset; ReadTIFFDirectory replaces it by the height. It is a
    // divisor later on, so it may be zero only while the height is zero, which Read refuses first.
    std::int64_t rowsPerStrip = 0;
    std::vector<std::uint32_t> stripOffsets;
    // Used only to estimate how much data the file holds; the decoding itself goes by the offsets
    // and the row size.
    std::vector<std::uint32_t> stripByteCounts;
    std::vector<std::uint32_t> colorMap;

    // Takes the first sample's depth for all of them, which holds because checkLayout demands
    // equal depths. The accepted results are 1, 4, 8, 24 and 32.
    int bitsPerPixel() const noexcept
    {
        return static_cast<int>(bitsPerSample.empty() ? 0 : bitsPerSample[0] * samplesPerPixel);
    }
    // Rounds up to whole bytes: 10 pixels at 1 bit give (10 + 7) / 8 = 2 bytes. The 64-bit width
    // keeps the product from overflowing for any 32-bit width.
    std::int64_t rowBytes() const noexcept { return (bitsPerPixel() * width + 7) / 8; }

private:
    std::uint16_t u16(const std::uint8_t* bytes) const noexcept;
    std::uint32_t u32(const std::uint8_t* bytes) const noexcept;
    std::uint16_t readU16() { return bigEndian ? reader_.u16be() : reader_.u16le(); }
    std::uint32_t readU32() { return bigEndian ? reader_.u32be() : reader_.u32le(); }
    void seekTo(std::int64_t offset);
    std::int64_t findDirectory(std::int64_t firstOffset, int index);
    void readEntries(std::int64_t offset);
    void checkLayout() const;
    const Entry* find(std::uint16_t tag) const noexcept;
    std::uint32_t ReadTIFFTagValue(std::uint16_t tag, std::uint32_t absent = 0) const;
    std::vector<std::uint32_t> ReadTIFFTagArray(std::uint16_t tag);

    // Must stay declared before reader_, which is initialised from its device. Both work on that
    // one device, so a seek through input_ sets where reader_ reads next.
    SeekableInput input_;
    ByteReader reader_;
    std::vector<Entry> entries_;
};

// Decodes bytes already in memory, while readU16 takes them from the stream. The bytes 01 02 give
// 258 in big-endian order and 513 in little-endian order.
std::uint16_t TiffDirectory::u16(const std::uint8_t* bytes) const noexcept
{
    return bigEndian ? static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1])
                     : static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t TiffDirectory::u32(const std::uint8_t* bytes) const noexcept
{
    // Widened before shifting, since a byte promoted to int and shifted left by 24 could reach the
    // sign bit.
    const std::uint32_t b0 = bytes[0], b1 = bytes[1], b2 = bytes[2], b3 = bytes[3];
    return bigEndian ? (b0 << 24) | (b1 << 16) | (b2 << 8) | b3 : b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
}

void TiffDirectory::seekTo(std::int64_t offset)
{
    if (!input_.seek(offset))
        failShortRead();
}

void TiffDirectory::ReadTIFFDirectory(int index)
{
    const std::uint8_t first = reader_.u8();
    const std::uint8_t second = reader_.u8();
    if (first != second || (first != 'I' && first != 'M'))
        fail(QStringLiteral("Not a TIF file"));
    // Has to be known before the next read, because the number 42 is itself stored in the file's
    // byte order.
    bigEndian = first == 'M';
    if (readU16() != 42)
        fail(QStringLiteral("Not a TIF file"));
    const std::int64_t chosen = findDirectory(readU32(), index);
    readEntries(chosen);

    // An absent tag reads as 0 and passes like 1. Higher values are refused because readRows
    // expects all samples of a pixel side by side.
    if (ReadTIFFTagValue(tiff::PlanarConfiguration) > 1)
        failInvalid(QStringLiteral("PlanarConfiguration"));
    // Absent, these three take the format's default of 1; any other tag reads as 0.
    samplesPerPixel = ReadTIFFTagValue(tiff::SamplesPerPixel, 1);
    if (samplesPerPixel != 1 && samplesPerPixel != 3 && samplesPerPixel != 4)
        fail(QStringLiteral("Invalid SamplesPerPixel"));
    // A missing tag means one bit for each sample. With three or four samples checkLayout then
    // refuses the file, as those need 8 bits.
    bitsPerSample = find(tiff::BitsPerSample) ? ReadTIFFTagArray(tiff::BitsPerSample)
                                              : std::vector<std::uint32_t>(samplesPerPixel, 1);
    if (bitsPerSample.size() != samplesPerPixel)
        fail(QStringLiteral("Invalid count of SamplesPerPixel"));
    photometric = ReadTIFFTagValue(tiff::PhotometricInterpretation);
    // Runs once samples, depths and photometric are known; bitsPerPixel and storeRow rely on the
    // combinations it lets through.
    checkLayout();

    width = ReadTIFFTagValue(tiff::ImageWidth);
    height = ReadTIFFTagValue(tiff::ImageLength);
    compression = ReadTIFFTagValue(tiff::Compression, tiff::NoCompression);
    fillOrder = ReadTIFFTagValue(tiff::FillOrder);
    rowsPerStrip = ReadTIFFTagValue(tiff::RowsPerStrip);
    stripOffsets = ReadTIFFTagArray(tiff::StripOffsets);
    stripByteCounts = ReadTIFFTagArray(tiff::StripByteCounts);
    // Without a usable RowsPerStrip the rows can't be divided among several strips, so just a
    // single strip, taken to hold the whole image, is accepted.
    if (rowsPerStrip == 0) {
        if (stripOffsets.size() != 1)
            fail(QStringLiteral("Invalid RowsPerStrip"));
        rowsPerStrip = height;
    }
    colorMap = ReadTIFFTagArray(tiff::ColorMap);
}

// Walks the chain of directories to count them and returns the offset of the one asked for. If the
// chain is broken, it falls back to the first directory with a count of 1, so index 0 still works
// and any other index is refused. The same holds when PGTIFFReadAllIFDs is off.
std::int64_t TiffDirectory::findDirectory(std::int64_t firstOffset, int index)
{
    std::int64_t chosen = firstOffset;
    directoryCount = 1;
    if (PGTIFFReadAllIFDs) {
        std::int64_t count = 0;
        bool broken = false;
        for (std::int64_t offset = firstOffset; offset != 0 && !broken;) {
            // The count limit also ends a chain that links back to itself, which would otherwise
            // loop forever.
            broken = count >= PGTIFFMaxIFDs || !input_.contains(offset, 2);
            if (broken)
                break;
            seekTo(offset);
            // The link to the next directory follows the entry count and the entries: a directory
            // at offset 8 with 3 entries of 12 bytes has its link at 8 + 2 + 36 = 46.
            const std::int64_t link = offset + 2 + tiff::EntrySize * readU16();
            broken = !input_.contains(link, 4);
            if (broken)
                break;
            if (count == index)
                chosen = offset;
            ++count;
            seekTo(link);
            offset = readU32();
        }
        if (!broken)
            directoryCount = count;
        else
            chosen = firstOffset;
    }
    // A first offset of 0 gives a count of 0 when the chain is walked, so even index 0 ends here.
    if (index < 0 || index >= directoryCount)
        failInvalid(QStringLiteral("Index"));
    return chosen;
}

void TiffDirectory::readEntries(std::int64_t offset)
{
    // The walk in findDirectory leaves the stream at some other place, so the position is set
    // anew.
    seekTo(offset);
    const std::uint16_t count = readU16();
    const QByteArray bytes = reader_.bytes(tiff::EntrySize * count);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    entries_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* raw = data + i * tiff::EntrySize;
        Entry& entry = entries_[i];
        entry.tag = u16(raw);
        entry.type = u16(raw + 2);
        entry.count = u32(raw + 4);
        std::copy_n(raw + 8, 4, entry.value.begin());
    }
}

void TiffDirectory::checkLayout() const
{
    // Requires the same depth for every sample; mixed depths such as 5, 6, 5 fail.
    const auto all = [this](std::uint32_t bits) {
        return std::all_of(bitsPerSample.begin(), bitsPerSample.end(),
                           [bits](std::uint32_t b) { return b == bits; });
    };
    bool accepted = false;
    switch (samplesPerPixel) {
    case 1:
        accepted = (photometric == tiff::WhiteIsZero || photometric == tiff::BlackIsZero
                    || photometric == tiff::Palette)
                   && (all(1) || all(4) || all(8));
        break;
    case 3:
        accepted = photometric == tiff::RGB && all(8);
        break;
    // Four samples, since ReadTIFFDirectory has already limited the number to 1, 3 or 4. With RGB,
    // storeRow ignores the fourth.
    default:
        accepted = (photometric == tiff::RGB || photometric == tiff::CMYK) && all(8);
        break;
    }
    if (!accepted)
        fail(QStringLiteral("Invalid SamplesPerPixel"));
}

// The first entry wins when a tag occurs twice. The pointer goes into entries_ and is valid until
// that vector changes.
const Entry* TiffDirectory::find(std::uint16_t tag) const noexcept
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [tag](const Entry& e) { return e.tag == tag; });
    return found == entries_.end() ? nullptr : &*found;
}

// Reads from the entry's own four bytes, so it suits fields of a single value. Shorter values
// stand at the front of those bytes in either byte order, hence the decoding by size.
std::uint32_t TiffDirectory::ReadTIFFTagValue(std::uint16_t tag, std::uint32_t absent) const
{
    const Entry* entry = find(tag);
    if (!entry)
        return absent;
    switch (fieldTypeSize(entry->type)) {
    case 1:
        return entry->value[0];
    case 2:
        return u16(entry->value.data());
    default:
        return u32(entry->value.data());
    }
}

std::vector<std::uint32_t> TiffDirectory::ReadTIFFTagArray(std::uint16_t tag)
{
    const Entry* entry = find(tag);
    if (!entry)
        return {};
    const int size = fieldTypeSize(entry->type);
    // Computed in 64 bits, as a count near 2^32 times 4 would wrap in 32 bits.
    const std::int64_t total = std::int64_t(entry->count) * size;
    QByteArray stored;
    const std::uint8_t* values = entry->value.data();
    // Up to four bytes are stored in the entry itself; more than that is stored elsewhere, with
    // the entry giving the offset. Two Shorts (4 bytes) are inline, three (6 bytes) are not.
    if (total > 4) {
        const std::int64_t offset = u32(entry->value.data());
        // Checked before anything is allocated, so an absurd count ends as an error and not as a
        // huge buffer.
        if (!input_.contains(offset, total))
            failShortRead();
        seekTo(offset);
        stored = reader_.bytes(total);
        values = reinterpret_cast<const std::uint8_t*>(stored.constData());
    }
    std::vector<std::uint32_t> result(entry->count);
    for (std::size_t i = 0; i < result.size(); ++i) {
        const std::uint8_t* value = values + i * static_cast<std::size_t>(size);
        result[i] = size == 1 ? *value : size == 2 ? u16(value) : u32(value);
    }
    return result;
}

// Names schemes that Read refuses as well, because ReadInfo describes such files too. An unlisted
// number gives an empty text.
QString compressionText(std::uint32_t compression)
{
    switch (compression) {
    case tiff::NoCompression:
        return QStringLiteral("Uncompr.");
    case 2:
        return QStringLiteral("CCITT 1D");
    case 3:
        return QStringLiteral("Group 3 F.");
    case 4:
        return QStringLiteral("Group 4 F.");
    case 5:
        return QStringLiteral("LZW");
    case 6:
        return QStringLiteral("JPEG");
    case tiff::PackBits:
        return QStringLiteral("PackBits");
    default:
        return {};
    }
}

// The leading comma joins the text to the compression name, as in "I, Uncompr., RGB". The five
// cases are the ones checkLayout accepts.
QString photometricText(std::uint32_t photometric)
{
    switch (photometric) {
    case tiff::WhiteIsZero:
        return QStringLiteral(", WhiteIsZero");
    case tiff::BlackIsZero:
        return QStringLiteral(", BlackIsZero");
    case tiff::RGB:
        return QStringLiteral(", RGB");
    case tiff::Palette:
        return QStringLiteral(", RGB Palette");
    case tiff::CMYK:
        return QStringLiteral(", CMYK");
    default:
        fail(QStringLiteral("Unsupported photometric interpretation %1").arg(photometric));
    }
}

// The range must match the table in checkCompression, which is indexed by the number minus 2: 5
// picks entry 3, "LZW".
bool unsupportedKnownCompression(std::uint32_t compression) noexcept
{
    return compression >= 2 && compression <= 6;
}

void checkCompression(std::uint32_t compression)
{
    static const char* const unsupported[] = {"CCITT 1D", "Group 3 Fax", "Group 4 Fax", "LZW",
                                              "JPEG"};
    if (compression == tiff::NoCompression || compression == tiff::PackBits)
        return;
    if (unsupportedKnownCompression(compression))
        fail(QStringLiteral("Unsupported compression ")
             + QLatin1String(unsupported[compression - 2]));
    fail(QStringLiteral("Unsupported compression %1").arg(compression));
}

// A one-strip file whose RowsPerStrip is smaller than its height reads as
// one strip when the warning lets it; any other mismatch is refused.
void checkStripCount(TiffDirectory& directory, const PixelGraphic& graphic)
{
    // Strips needed, rounded up: 100 rows at 16 per strip give 115 / 16 = 7. The 64-bit sum
    // matters because RowsPerStrip may be as large as 2^32 - 1, which gives 1 strip here.
    const std::int64_t needed =
        (directory.height + directory.rowsPerStrip - 1) / directory.rowsPerStrip;
    if (std::int64_t(directory.stripOffsets.size()) == needed)
        return;
    if (directory.stripOffsets.size() != 1)
        throw TiffReadError(stripCountMismatch());
    if (!applyWarningAction(graphic.GetReadWarningAction(), QStringLiteral("TIFF-Warning"),
                           stripCountMismatch()))
        throw TiffReadError(stripCountMismatch());
    // Makes every row fall into strip 0, so readRows doesn't index past the single offset.
    directory.rowsPerStrip = std::max<std::int64_t>(directory.height, 1);
}

// The image's data at the densest coding: raw rows, or one two-byte PackBits
// run per 128 bytes of a row.
std::int64_t leastStripBytes(const TiffDirectory& directory)
{
    const std::int64_t row = directory.rowBytes();
    const std::int64_t perRow =
        directory.compression == tiff::PackBits ? 2 * leastCodedBytes(row, 128) : row;
    return imageBytes(directory.height, perRow);
}

// What the strips can hold: each from its offset to the end of the file, or
// its byte count when that is less, and all of them no more than the file.
std::int64_t stripDataBytes(TiffDirectory& directory)
{
    const std::int64_t fileSize = directory.input().size();
    std::int64_t total = 0;
    for (std::size_t i = 0; i < directory.stripOffsets.size() && total < fileSize; ++i) {
        // An offset past the end of the file counts as nothing instead of a negative amount. In a
        // file of 1000 bytes, a strip at 900 with a byte count of 500 counts as 100.
        std::int64_t available = std::max<std::int64_t>(0, fileSize - directory.stripOffsets[i]);
        if (i < directory.stripByteCounts.size() && directory.stripByteCounts[i] > 0)
            available = std::min<std::int64_t>(available, directory.stripByteCounts[i]);
        total = std::min(fileSize, total + available);
    }
    return total;
}

// Called for one-sample images only. Grey images get a standard palette whichever way their scale
// runs, since storeRow inverts the samples of WhiteIsZero files.
void preparePalette(PixelGraphic& graphic, const TiffDirectory& directory)
{
    const int bits = directory.bitsPerPixel();
    if (bits == 1) {
        graphic.SetPaletteIdent(pBlackWhite);
    } else if (directory.photometric != tiff::Palette) {
        graphic.SetPaletteIdent(bits == 4 ? pGray16 : pGray256);
    } else {
        // The map holds all reds, then all greens, then all blues. With 768 values a plane is 256
        // long, so colour 5 is made of values 5, 261 and 517. A map shorter than the depth allows
        // gives a shorter palette.
        const std::size_t third = directory.colorMap.size() / 3;
        const int count = static_cast<int>(std::min<std::size_t>(third, std::size_t(1) << bits));
        if (count == 0)
            failInvalid(QStringLiteral("ColorMap"));
        graphic.SetPaletteCount(count);
        for (int i = 0; i < count; ++i) {
            const auto component = [&](std::size_t plane) {
                // Map values have 16 bits; dividing by 256 keeps the high byte, so 65535 becomes
                // 255.
                return static_cast<int>(directory.colorMap[plane * third + std::size_t(i)] / 256);
            };
            graphic.SetPaletteColor(i, makeColor(component(0), component(1), component(2)));
        }
    }
}

// Mirrors the bits of each byte: stored data of FillOrder 2 become the
// high-bit-first bytes that the decoding expects.
void reverseBitOrder(std::span<std::uint8_t> bytes) noexcept
{
    // Built once, on the first call. The byte 0x0D (00001101) maps to 0xB0 (10110000).
    static const std::array<std::uint8_t, 256> mirrored = [] {
        std::array<std::uint8_t, 256> table{};
        for (int value = 0; value < 256; ++value) {
            int reversed = 0;
            for (int bit = 0; bit < 8; ++bit)
                reversed |= ((value >> bit) & 1) << (7 - bit);
            table[static_cast<std::size_t>(value)] = static_cast<std::uint8_t>(reversed);
        }
        return table;
    }();
    for (std::uint8_t& byte : bytes)
        byte = mirrored[byte];
}

// PackBits input read through a window of the file that is refilled when the
// read position leaves it.
class PackBitsWindow {
public:
    PackBitsWindow(SeekableInput& input, bool lowBitFirst) noexcept : input_(input), lowBitFirst_(lowBitFirst) {}

    void seek(std::int64_t offset)
    {
        if (!input_.seek(offset))
            failShortRead();
        // Drops what is left of the old window; otherwise the next read would go on with bytes of
        // the previous strip.
        at_ = filled_ = 0;
    }

    std::uint8_t next()
    {
        if (at_ == filled_)
            refill();
        return window_[at_++];
    }

    // Copies across refills, so a request may be longer than the window or straddle its end.
    void read(std::span<std::uint8_t> destination)
    {
        while (!destination.empty()) {
            if (at_ == filled_)
                refill();
            const std::size_t n = std::min(destination.size(), filled_ - at_);
            std::memcpy(destination.data(), window_.data() + at_, n);
            at_ += n;
            destination = destination.subspan(n);
        }
    }

private:
    // Reads ahead, so the device usually stands beyond the decoding position; other code must not
    // count on the device position while a window is in use. A partial read is fine, but no bytes
    // at all, by error or end of file, is a short read.
    void refill()
    {
        const qint64 n = input_.device().read(reinterpret_cast<char*>(window_.data()),
                                              static_cast<qint64>(window_.size()));
        if (n <= 0)
            failShortRead();
        at_ = 0;
        filled_ = static_cast<std::size_t>(n);
        // Done on the whole window before decoding, because the PackBits control bytes are stored
        // in the same bit order as the data.
        if (lowBitFirst_)
            reverseBitOrder(std::span(window_.data(), filled_));
    }

    SeekableInput& input_;
    bool lowBitFirst_;
    std::array<std::uint8_t, 4096> window_{};
    std::size_t at_ = 0;
    std::size_t filled_ = 0;
};

// Image row y from one row of file samples.
void storeRow(PixelGraphic& graphic, int y, std::span<const std::uint8_t> row,
              const TiffDirectory& directory)
{
    std::uint8_t* line = graphic.ScanLine(y);
    const auto width = static_cast<std::size_t>(directory.width);
    // Can be true only for one-sample images, as checkLayout refuses WhiteIsZero for the others.
    const bool invert = directory.photometric == tiff::WhiteIsZero;
    switch (directory.bitsPerPixel()) {
    case 1:
    case 4:
    case 8:
        // Works on whole bytes whatever the depth: complementing a byte inverts its eight 1-bit or
        // two 4-bit samples at once.
        for (std::size_t i = 0; i < row.size(); ++i)
            line[i] = invert ? static_cast<std::uint8_t>(~row[i]) : row[i];
        break;
    case 24:
        // The file stores red, green, blue; the graphic's line takes blue first, so the outer two
        // change places.
        for (std::size_t x = 0; x < width; ++x) {
            line[3 * x] = row[3 * x + 2];
            line[3 * x + 1] = row[3 * x + 1];
            line[3 * x + 2] = row[3 * x];
        }
        break;
    default:
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t* sample = row.data() + 4 * x;
            if (directory.photometric == tiff::CMYK) {
                // Subtracts ink and black from 255 and stops at 0: ink 100 with black 50 gives
                // 105, ink 200 with black 100 gives 0.
                const auto fromInk = [&](int ink) {
                    return static_cast<std::uint8_t>(std::max(255 - ink - sample[3], 0));
                };
                line[3 * x] = fromInk(sample[2]);
                line[3 * x + 1] = fromInk(sample[1]);
                line[3 * x + 2] = fromInk(sample[0]);
            } else {
                line[3 * x] = sample[2];
                line[3 * x + 1] = sample[1];
                line[3 * x + 2] = sample[0];
            }
        }
        break;
    }
}

void readRows(TiffDirectory& directory, PixelGraphic& graphic, const void* sender)
{
    std::vector<std::uint8_t> row(static_cast<std::size_t>(directory.rowBytes()));
    const bool packBits = directory.compression == tiff::PackBits;
    const bool lowBitFirst = directory.fillOrder == tiff::LowBitFirst;
    PackBitsWindow window(directory.input(), lowBitFirst);
    for (std::int64_t y = 0; y < directory.height; ++y) {
        // Seeks only at the start of a strip; the rows within it follow each other without gaps.
        // With 16 rows per strip, row 32 starts strip 2. checkStripCount has made sure that this
        // index exists.
        if (y % directory.rowsPerStrip == 0) {
            const std::int64_t offset =
                directory.stripOffsets[static_cast<std::size_t>(y / directory.rowsPerStrip)];
            if (packBits)
                window.seek(offset);
            else if (!directory.input().seek(offset))
                failShortRead();
        }
        if (!packBits) {
            directory.reader().read(row);
            // Only raw rows are mirrored here; PackBitsWindow has already done it for its own, and
            // a second pass would undo it.
            if (lowBitFirst)
                reverseBitOrder(row);
        } else if (unpackBitsRow(window, row) == PackBitsStatus::Overrun)
            throw TiffReadError(
                QStringLiteral("TIFF (PackBits): Invalid count of bytes in row %1").arg(y));
        storeRow(graphic, static_cast<int>(y), row, directory);
        // A true result ends the reading early without an error, leaving the rows stored so far.
        if (graphic.DoProgress(static_cast<int>(y), static_cast<int>(directory.height), sender))
            return;
    }
}

// Three and four samples both end as 24 bits, matching the three bytes per pixel that storeRow
// writes.
ColorResolution resolutionOf(const TiffDirectory& directory)
{
    if (directory.samplesPerPixel != 1)
        return ColorResolution::Bits24;
    return BitCountToColorResolution(directory.bitsPerPixel());
}

} // namespace

TifFileReader::TifFileReader()
    : TifFileReader(QStringLiteral("TTIFFileFormatReader"), QStringLiteral("tif"))
{
}

// Lets a derived reader keep all the behaviour and change only its class name and extension.
TifFileReader::TifFileReader(QString className, QString extension)
    : FileFormatReader(std::move(className), std::move(extension),
                        QStringLiteral("Tagged Image File Format"), true)
{
}

TiffFileReader::TiffFileReader()
    : TifFileReader(QStringLiteral("TTIFFFileFormatReader"), QStringLiteral("tiff"))
{
}

// Compares the byte-order mark and the number 42 (0x2A) in that order, the same test that
// ReadTIFFDirectory makes on the stream. The header must hold at least four bytes.
bool TifFileReader::CheckSignature(const Header& header) const noexcept
{
    static constexpr std::uint8_t little[] = {'I', 'I', 0x2A, 0x00};
    static constexpr std::uint8_t big[] = {'M', 'M', 0x00, 0x2A};
    return std::equal(std::begin(little), std::end(little), header.begin())
           || std::equal(std::begin(big), std::end(big), header.begin());
}

void TifFileReader::Read(QIODevice& stream, PixelGraphic& graphic, int index) const
{
    TiffDirectory directory(stream);
    directory.ReadTIFFDirectory(index);
    checkCompression(directory.compression);
    // Must come before checkStripCount, which divides by rowsPerStrip; that is 0 when it was taken
    // from a height of 0.
    if (directory.width == 0 || directory.height == 0)
        fail(lookUpMessage(ImagingMessage::WidthOrHeightZero));
    checkStripCount(directory, graphic);
    // Compares the most the strips can hold with the least the image needs, so a small file
    // claiming huge dimensions is refused before SetSize.
    checkDataCanFillImage(stripDataBytes(directory), leastStripBytes(directory), failShortRead);
    graphic.SetSize(directory.width, directory.height, resolutionOf(directory));
    if (directory.samplesPerPixel == 1)
        preparePalette(graphic, directory);
    runWithProgress(graphic, this, [&] { readRows(directory, graphic, this); });
}

// Parses the directory but skips the checks on compression, size and strips, so it can describe a
// file that Read would refuse. A layout that checkLayout refuses throws here too.
void TifFileReader::ReadInfo(QIODevice& stream, int index, ImageInfo& info) const
{
    FileFormatReader::ReadInfo(stream, index, info);
    TiffDirectory directory(stream);
    directory.ReadTIFFDirectory(index);
    info.ImageCount = static_cast<int>(directory.directoryCount);
    info.SubFormat = (directory.bigEndian ? QStringLiteral("M, ") : QStringLiteral("I, "))
                     + compressionText(directory.compression);
    if (unsupportedKnownCompression(directory.compression))
        info.Details = QStringLiteral("(Unsupported compression)");
    info.SubFormat += photometricText(directory.photometric);
    // The file's sizes are unsigned 32-bit numbers, so those above INT32_MAX are capped to fit the
    // int fields.
    info.Width = static_cast<int>(std::min<std::int64_t>(directory.width, INT32_MAX));
    info.Height = static_cast<int>(std::min<std::int64_t>(directory.height, INT32_MAX));
    std::int64_t bitCount = 0;
    for (const std::uint32_t bits : directory.bitsPerSample)
        bitCount += bits;
    info.BitCount = static_cast<int>(bitCount);
    // Depths of 24 and 32 share one text, which also keeps the shift small: 8 bits give 1 << 8 =
    // 256.
    info.Colors = bitCount > 23 ? QStringLiteral("16.7 M") : QString::number(1 << bitCount);
}

// Each extension has a reader and a writer object of its own, handed to the registry as
// unique_ptr, so nothing is kept here.
void registerTiffFormat(FormatRegistry& registry)
{
    registry.addReader(std::make_unique<TifFileReader>());
    registry.addReader(std::make_unique<TiffFileReader>());
    registry.addWriter(std::make_unique<TifFileWriter>());
    registry.addWriter(std::make_unique<TiffFileWriter>());
}

} // namespace quiv
