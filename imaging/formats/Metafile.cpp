// Checking a metafile record by record, its size and palette, and the decoding of its bitmaps.
#include "imaging/formats/Metafile.h"

#include "imaging/CheckedMath.h"
#include "imaging/DIBBody.h"
#include "imaging/ImageAllocation.h"
#include "imaging/ImagingErrors.h"
#include "imaging/PixelGraphic.h"

#include "foundation/core/Numbers.h"
#include "foundation/core/CommonRoutines.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace quiv {

namespace {

// Turns the raw bytes of a metafile into a checked list of records with the size, palette and
// units needed to draw it, and decodes the bitmaps that records carry. Each load clears the
// object, keeps the bytes, reads the header and then walks the records; a failure in either step
// clears it again and gives false. Records are stored as offset, size and type into the kept
// bytes, so playing reads its drawing data from there. The little-endian readers at the top do no
// length checks of their own, so the code calling them compares lengths first.
constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr std::int64_t PlaceableHeaderSize = 22;
constexpr std::int64_t WindowsHeaderSize = 18;
constexpr std::int64_t EnhancedHeaderLeast = 88;
constexpr std::uint32_t EnhancedSignature = 0x464D4520;
constexpr unsigned CreatePaletteFunction = 0x00F7;
constexpr std::uint32_t EnhancedEndOfFile = 14;
constexpr int MostPaletteEntries = 256;

// Needs at + 1 inside the span. The low byte comes first: 0x34 0x12 gives 0x1234.
std::uint32_t u16At(std::span<const std::uint8_t> bytes, std::int64_t at)
{
    return bytes[static_cast<std::size_t>(at)] | (bytes[static_cast<std::size_t>(at) + 1] << 8);
}

std::uint32_t u32At(std::span<const std::uint8_t> bytes, std::int64_t at)
{
    // Each half is already unsigned 32-bit, so shifting the upper one by 16 cannot overflow a
    // signed int.
    return u16At(bytes, at) | (u16At(bytes, at + 2) << 16);
}

std::int32_t i32At(std::span<const std::uint8_t> bytes, std::int64_t at)
{
    return static_cast<std::int32_t>(u32At(bytes, at));
}

// A size in pixels from a length in units of which perInch make an inch;
// 0 when it is not positive or does not fit.
int pixelsOf(double length, double perInch)
{
    // The range is tested while the value is still a double, because casting one that does not fit
    // an int is undefined. At 96 pixels per inch a length of 1270 with 2540 units per inch gives
    // 48.
    const double pixels = std::nearbyint(length * screenPixelsPerInch() / perInch);
    return pixels > 0 && pixels <= INT_MAX ? static_cast<int>(pixels) : 0;
}

// Reads entries of four bytes, of which the first three make the colour and the fourth is ignored.
// The caller must have checked that count entries fit; those past the 256th are dropped.
std::vector<Color> paletteAt(std::span<const std::uint8_t> bytes, std::int64_t at, std::int64_t count)
{
    std::vector<Color> colors;
    for (std::int64_t i = 0; i < std::min<std::int64_t>(count, MostPaletteEntries); ++i) {
        const std::size_t entry = static_cast<std::size_t>(at + 4 * i);
        colors.push_back(makeColor(bytes[entry], bytes[entry + 1], bytes[entry + 2]));
    }
    return colors;
}

} // namespace

// Decodes a bitmap whose header and colour table are in info and whose pixels are in bits, or
// follow in info when bits is empty. A bitmap that cannot be read gives a result without an image
// rather than an exception.
MetafileBitmap decodeMetafileBitmap(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits)
{
    MetafileBitmap result;
    // The height test below reads up to byte 11, so 12 bytes are the least that can be examined.
    if (info.size() < 12)
        return result;
    const std::uint32_t headerSize = u32At(info, 0);
    if (!isReadableDIBHeaderSize(headerSize) || headerSize > info.size())
        return result;
    // A core header has no signed 32-bit height at offset 8, so it counts as bottom-up without
    // looking there. With the longer headers a negative height means the top row is stored first.
    result.bottomUp = headerSize == DIBCoreHeaderSize || i32At(info, 8) >= 0;
    // readDIB takes a single stream, so header and pixels are joined. The pixels then start
    // exactly at info.size(), which is passed on as their position; with empty bits no position is
    // given.
    QByteArray packed(reinterpret_cast<const char*>(info.data()), static_cast<qsizetype>(info.size()));
    packed.append(reinterpret_cast<const char*>(bits.data()), static_cast<qsizetype>(bits.size()));
    QBuffer buffer(&packed);
    buffer.open(QIODevice::ReadOnly);
    PixelGraphic dib;
    try {
        readDIB(buffer, dib, static_cast<int>(headerSize),
                bits.empty() ? std::nullopt : std::optional<std::int64_t>(static_cast<std::int64_t>(info.size())));
    } catch (const InvalidSizeError&) {
        // Must stand before the general handler: a size error goes on to the caller, while other
        // image errors only leave the result without an image.
        throw;
    } catch (const PixelGraphicError&) {
        return result;
    }
    // The conversion below needs four bytes a pixel whatever the depth of the source, so that
    // amount is checked before it is allocated.
    checkPixelAllocation(checkedMul(checkedMul(dib.GetWidth(), dib.GetHeight()), 4));
    QImage image;
    dib.SaveToBitmap(image);
    result.image = image.convertToFormat(QImage::Format_RGB32);
    return result;
}

// Decodes 32-bit uncompressed pixels with their alpha kept, which the other decoder loses by
// converting to RGB32. Other depths, compressions and headers shorter than the info header give a
// result without an image.
MetafileBitmap decodePremultipliedBitmap(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits)
{
    MetafileBitmap result;
    if (info.size() < DIBInfoHeaderSize || u32At(info, 0) < DIBInfoHeaderSize)
        return result;
    const std::int64_t width = i32At(info, 4);
    const std::int64_t height = i32At(info, 8);
    const bool uncompressed32 = u16At(info, 14) == 32 && u32At(info, 16) == DIBCompressionNone;
    // Negated in 64 bits, so even the lowest 32-bit height has a positive counterpart.
    const std::int64_t rows = height < 0 ? -height : height;
    if (!uncompressed32 || width <= 0 || rows == 0)
        return result;
    // A width of 10 and a height of -5 make 5 rows and 200 bytes. With fewer bytes in bits nothing
    // is decoded, which keeps the reads in the loop inside the span.
    const std::int64_t bytes = checkedMul(checkedMul(width, rows), 4);
    if (bytes > std::ssize(bits))
        return result;
    checkPixelAllocation(bytes);
    QImage image(static_cast<int>(width), static_cast<int>(rows), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        raisePixelSizeError();
    result.bottomUp = height > 0;
    for (std::int64_t row = 0; row < rows; ++row) {
        // The image is filled from the top, so a bottom-up bitmap of 3 rows takes stored row 2 for
        // row 0 and stored row 0 for row 2.
        const std::int64_t stored = result.bottomUp ? rows - 1 - row : row;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(row)));
        for (std::int64_t x = 0; x < width; ++x) {
            const std::int64_t at = (stored * width + x) * 4;
            // Blue is the first byte in memory and alpha the last, so the little-endian value
            // reads 0xAARRGGBB.
            const std::uint32_t bgra = u32At(bits, at);
            const std::uint32_t alpha = bgra >> 24;
            // Colour channels above their alpha are not premultiplied; keep them in range.
            const auto channel = [&](int shift) { return std::min((bgra >> shift) & 0xFF, alpha); };
            // With alpha 0x80 a red of 0xFF becomes 0x80, while a red of 0x40 stays as it is.
            line[x] = qRgba(static_cast<int>(channel(16)), static_cast<int>(channel(8)), static_cast<int>(channel(0)),
                            static_cast<int>(alpha));
        }
    }
    result.image = image;
    return result;
}

// A view into bytes_, not a copy; it is valid only until bytes_ is assigned or cleared.
std::span<const std::uint8_t> Metafile::bytes() const
{
    return {reinterpret_cast<const std::uint8_t*>(bytes_.constData()), static_cast<std::size_t>(bytes_.size())};
}

// Leaves the picture box, the units and the kind alone; a load sets the ones it uses before it can
// succeed.
void Metafile::clear()
{
    bytes_.clear();
    records_.clear();
    palette_.clear();
    width_ = height_ = objectCount_ = 0;
}

// ---- Windows metafiles -----------------------------------------------------------

bool Metafile::readPlaceableHeader()
{
    const auto file = bytes();
    // The 18 bytes of the header behind the placeable one are counted in here, because
    // walkWindowsRecords reads that header without a length check of its own.
    if (std::ssize(file) < PlaceableHeaderSize + WindowsHeaderSize || u32At(file, 0) != PlaceableKey)
        return false;
    // The checksum is the exclusive or of the ten 16-bit words before it, at offsets 0 to 18, and
    // is stored at offset 20.
    std::uint32_t checksum = 0;
    for (int word = 0; word < 10; ++word)
        checksum ^= u16At(file, 2 * word);
    if (checksum != u16At(file, 20))
        return false;
    // Box coordinates are signed 16-bit values: 0xFFFF is -1, not 65535.
    const auto signedWord = [&](int at) { return static_cast<std::int16_t>(u16At(file, at)); };
    const int left = signedWord(6), top = signedWord(8), right = signedWord(10), bottom = signedWord(12);
    const int inch = static_cast<int>(u16At(file, 14));
    if (inch == 0)
        return false;
    // A box 1440 units wide with 1440 units per inch is 96 pixels on a 96-pixel screen. A mirrored
    // or empty box gives 0 here and so fails the load.
    width_ = pixelsOf(right - left, inch);
    height_ = pixelsOf(bottom - top, inch);
    picture_ = QRectF(QPointF(left, top), QPointF(right, bottom));
    unitsPerMillimetreX_ = unitsPerMillimetreY_ = inch / 25.4;
    return width_ > 0 && height_ > 0;
}

bool Metafile::walkWindowsRecords(std::int64_t start)
{
    const auto file = bytes();
    const unsigned type = u16At(file, start);
    // The header gives its length in 16-bit words: 9 words are the 18 bytes of WindowsHeaderSize,
    // where the records begin.
    const unsigned headerWords = u16At(file, start + 2);
    if ((type != 1 && type != 2) || headerWords != 9)
        return false;
    objectCount_ = static_cast<int>(u16At(file, start + 10));
    std::int64_t at = start + WindowsHeaderSize;
    const auto size = std::ssize(file);
    // A record needs six bytes for its size and function. Fewer left over end the walk without an
    // error, so a file without an end record still loads.
    while (size - at >= 6) {
        const std::int64_t words = u32At(file, at);
        const unsigned function = u16At(file, at + 4);
        // At least 3 words make every turn move on by 6 bytes or more, so the loop ends. With 20
        // bytes left, a record of 10 words is the largest accepted.
        if (words < 3 || words > (size - at) / 2)
            return false;
        if (function == 0)
            break;
        records_.push_back({at, 2 * words, function});
        at += 2 * words;
    }
    // Only the first create-palette record long enough to hold a count supplies the palette; later
    // ones are not looked at.
    for (const MetafileRecord& record : records_) {
        if (record.type != CreatePaletteFunction || record.size < 10)
            continue;
        const std::int64_t count = u16At(file, record.offset + 8);
        // Six bytes of record header, two more and the two-byte count come before the entries,
        // hence 10. Two entries need a record of 18 bytes; a count that runs past its record fails
        // the whole load.
        if (count > (record.size - 10) / 4)
            return false;
        palette_ = paletteAt(file, record.offset + 10, count);
        break;
    }
    return true;
}

bool Metafile::loadWindows(QByteArray bytes)
{
    clear();
    enhanced_ = false;
    bytes_ = std::move(bytes);
    // The header must come first: its length check covers what the walk reads.
    if (readPlaceableHeader() && walkWindowsRecords(PlaceableHeaderSize))
        return true;
    clear();
    return false;
}

// ---- Enhanced metafiles ----------------------------------------------------------

bool Metafile::readEnhancedHeader()
{
    const auto file = bytes();
    // The fixed fields read below end at byte 88, so this check covers them all.
    if (std::ssize(file) < EnhancedHeaderLeast || u32At(file, 0) != 1)
        return false;
    const std::uint32_t headerSize = u32At(file, 4);
    if (headerSize < EnhancedHeaderLeast || headerSize > file.size() || u32At(file, 40) != EnhancedSignature)
        return false;
    const int frameLeft = i32At(file, 24), frameTop = i32At(file, 28);
    const int frameRight = i32At(file, 32), frameBottom = i32At(file, 36);
    const int deviceWidth = i32At(file, 72), deviceHeight = i32At(file, 76);
    const int millimetresWide = i32At(file, 80), millimetresHigh = i32At(file, 84);
    if (deviceWidth <= 0 || deviceHeight <= 0 || millimetresWide <= 0 || millimetresHigh <= 0)
        return false;
    objectCount_ = static_cast<int>(u16At(file, 56));
    // Kept for readEnhancedPalette, which takes zero to mean that there is no palette.
    enhancedPaletteCount_ = u32At(file, 68);
    unitsPerMillimetreX_ = static_cast<double>(deviceWidth) / millimetresWide;
    unitsPerMillimetreY_ = static_cast<double>(deviceHeight) / millimetresHigh;
    // The frame is in hundredths of a millimetre, 2540 to the inch: 21000 at 96 pixels per inch is
    // 794 pixels. The subtraction is done in double because two extreme 32-bit edges could
    // overflow an int.
    width_ = pixelsOf(static_cast<double>(frameRight) - frameLeft, 2540);
    height_ = pixelsOf(static_cast<double>(frameBottom) - frameTop, 2540);
    // Dividing by 100 turns the frame into millimetres, then the units make it device pixels. With
    // 1920 pixels over 480 millimetres, 4 to the millimetre, an edge at 10000 lands on 400.
    picture_ = QRectF(QPointF(frameLeft * unitsPerMillimetreX_ / 100, frameTop * unitsPerMillimetreY_ / 100),
                      QPointF(frameRight * unitsPerMillimetreX_ / 100, frameBottom * unitsPerMillimetreY_ / 100));
    return width_ > 0 && height_ > 0;
}

bool Metafile::walkEnhancedRecords()
{
    const auto file = bytes();
    const auto size = std::ssize(file);
    // Starts at 0 because the header is itself the first record and is stored with the rest.
    std::int64_t at = 0;
    while (size - at >= 8) {
        const std::uint32_t type = u32At(file, at);
        const std::int64_t length = u32At(file, at + 4);
        // The 8 bytes are the type and length fields; requiring them also keeps a zero length from
        // looping for ever.
        if (length < 8 || length % 4 != 0 || length > size - at)
            return false;
        records_.push_back({at, length, type});
        at += length;
        // The end record is stored too, and bytes after it are ignored. The palette is read here
        // because this record holds it.
        if (type == EnhancedEndOfFile) {
            readEnhancedPalette(records_.back());
            break;
        }
    }
    return !records_.empty();
}

void Metafile::readEnhancedPalette(const MetafileRecord& endRecord)
{
    if (enhancedPaletteCount_ == 0 || endRecord.size < 16)
        return;
    const auto file = bytes();
    const std::int64_t count = u32At(file, endRecord.offset + 8);
    const std::int64_t offset = u32At(file, endRecord.offset + 12);
    // The offset counts from the start of the record, and entries may not overlap its first 16
    // bytes. A record of 36 bytes with offset 16 has room for 5 entries. A palette that does not
    // fit is left out, but the load goes on, unlike with Windows metafiles.
    if (count > 0 && offset >= 16 && offset <= endRecord.size && count <= (endRecord.size - offset) / 4)
        palette_ = paletteAt(file, endRecord.offset + offset, count);
}

bool Metafile::loadEnhanced(QByteArray bytes)
{
    clear();
    enhanced_ = true;
    bytes_ = std::move(bytes);
    if (readEnhancedHeader() && walkEnhancedRecords())
        return true;
    clear();
    return false;
}

// ---- Playing ---------------------------------------------------------------------

int Metafile::play(QPainter& painter, int width, int height, const MetafileStopCheck& stopped) const
{
    MetafileSetup setup;
    setup.pictureRect = picture_;
    setup.unitsPerMillimetreX = unitsPerMillimetreX_;
    setup.unitsPerMillimetreY = unitsPerMillimetreY_;
    setup.objectCount = objectCount_;
    if (!enhanced_) {
        // The picture's box is the starting window and viewport, so that a
        // file's own window records fit its drawing into the box.
        setup.mapMode = 8;
        // Window and viewport begin alike, so coordinates are unscaled until a record changes one
        // of them.
        setup.windowOrg = setup.viewportOrg = picture_.topLeft();
        setup.windowExt = setup.viewportExt = picture_.size();
    }
    MetafileDevice device(painter, QRectF(0, 0, width, height), setup);
    return enhanced_ ? playEnhancedMetafile(device, bytes(), records_, stopped)
                     : playWindowsMetafile(device, bytes(), records_, stopped);
}

} // namespace quiv
