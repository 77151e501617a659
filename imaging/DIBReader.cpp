/*
 * Decodes a device-independent bitmap from a stream into a PixelGraphic. readDIB brackets the work
 * with progress calls and runs one DIBBodyReader, which takes header, masks, colour table and
 * pixels in the order in which they are stored and moves only forward. Declared sizes are checked
 * against the data before the image is resized; run-length data are buffered for this, other
 * pixels are read afterwards. Paletted images keep their bit depth, deeper ones become 24-bit, and
 * rows end up bottom-up in memory. Bad fields and missing bytes are raised as BmpReadError, and a
 * stop from the progress handler ends the reading without an error.
 */
#include "imaging/DIBBody.h"

#include "imaging/ByteReader.h"
#include "imaging/CheckedMath.h"
#include "imaging/ImageAllocation.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/CodecSupport.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace quiv {

namespace {

// A run-length image of up to 16 megapixels (16 MB of indices) may say
// nothing about most of its pixels.
constexpr std::int64_t RunLengthBlankablePixels = 4096 * 4096;

bool isOneOf(int value, std::initializer_list<int> allowed)
{
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// Colour masks go with 16 and 32 bits alone, and each run-length code with its own depth.
// Run-length images with a negative height are refused, so decodeRLE can start from the bottom row
// and its result needs no turning over.
bool compressionFits(const DIBHeader& header)
{
    switch (header.compression) {
    case DIBCompressionNone:
        return true;
    case DIBCompressionBitFields:
        return header.bitCount == 16 || header.bitCount == 32;
    case DIBCompressionRLE8:
        return header.bitCount == 8 && header.height >= 0;
    case DIBCompressionRLE4:
        return header.bitCount == 4 && header.height >= 0;
    default:
        return false;
    }
}

// The red, green and blue masks open a later header's extension; the rest of
// it (alpha mask, colour space, endpoints, gamma, intent, profile) is passed
// over, as colours are not managed. Without colour masks the whole extension
// is passed over.
void readHeaderExtension(ByteReader& reader, DIBHeader& header, int headerSize)
{
    // A 108-byte header leaves 68 bytes, of which 12 go to the masks and 56 are skipped; a
    // 124-byte header leaves 84, of which 72 are skipped.
    std::int64_t rest = headerSize - DIBInfoHeaderSize;
    if (header.compression == DIBCompressionBitFields) {
        std::array<std::uint32_t, 3> masks{};
        for (auto& mask : masks)
            mask = reader.u32le();
        // Kept with the header because the stream is now past them; readMasks takes them from here
        // and reads none.
        header.headerMasks = masks;
        rest -= 4 * std::int64_t(masks.size());
    }
    reader.skip(rest);
}

// One colour channel of a 16- or 32-bit pixel: the mask's top bit is brought to
// bit 7, so that fields of any width give 8-bit values.
class ChannelMask {
public:
    // The mask must have a bit set, or there is no top bit to align; readMasks refuses a zero mask
    // before it gets here.
    ChannelMask(std::uint32_t mask, bool expand16Bit) : mask_(mask), expand_(expand16Bit)
    {
        // Mask 0x7C00 has its top bit at 14, so the shift is -7 and the mask becomes 0xF8; mask
        // 0x001F has it at 4, so the shift is 3, again giving 0xF8.
        shift_ = 7 - (std::bit_width(mask) - 1);
        const std::uint32_t aligned = align(mask) & 0xFFu;
        // Isolates the lowest set bit of the aligned mask, one step of the field: 8 for 0xF8, 4
        // for 0xFC.
        offset_ = expand16Bit ? static_cast<int>(aligned & (~aligned + 1)) : 0;
    }

    std::uint8_t value(std::uint32_t pixel) const noexcept
    {
        const std::uint32_t field = pixel & mask_;
        // Keeps black black, since the offset would otherwise lift an empty field to 8 in a
        // five-bit channel.
        if (expand_ && field == 0)
            return 0;
        // With the offset a full five-bit field gives 248 + 8 = 256, cut to 255, and the lowest
        // non-zero one gives 8 + 8 = 16. Without it the full field stays at 248.
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, offset_ + align(field)));
    }

private:
    std::uint32_t align(std::uint32_t bits) const noexcept
    {
        // A shift by a negative count is undefined, so the sign picks the direction. Fields wider
        // than eight bits lose their low bits on the way right.
        return shift_ >= 0 ? bits << shift_ : bits >> -shift_;
    }

    std::uint32_t mask_;
    bool expand_;
    int shift_ = 0;
    int offset_ = 0;
};

// Reads one DIB body into an image: header, colour table, pixels. Palette and
// size are only given to the image once the header and table have been read.
class DIBBodyReader {
public:
    // The stream must stand at the header's first byte here, as in_ counts its position from this
    // moment and pixelDataOffset is measured from the same byte.
    DIBBodyReader(QIODevice& stream, PixelGraphic& image)
        : stream_(stream), image_(image), in_(stream, raiseBMPUnexpectedEnd)
    {
    }

    void read(int headerSize, std::optional<std::int64_t> pixelDataOffset)
    {
        header_ = readDIBHeader(in_, headerSize);
        // After a 40-byte header the masks lie before the colour table, so they have to be read
        // first.
        if (header_.bitCount == 16 || header_.bitCount == 32)
            readMasks();
        readColorTable();
        moveToPixelData(pixelDataOffset);
        std::vector<std::uint8_t> runLengthData;
        if (runLength()) {
            runLengthData = readRLEData();
            refuseRunLengthDataTooShortForImage(std::ssize(runLengthData));
        } else {
            refuseDataTooShortForImage();
        }
        sizeImage();
        // A width or a height of 0 leaves no row to read, however many the
        // other dimension declares.
        if (image_.GetImageSize() == 0)
            return;
        if (runLength())
            decodeRLE(runLengthData);
        else
            readPixels();
        // Both plain pixel readers put the first stored row at the bottom, which is upside down
        // for an image stored from the top.
        if (header_.height < 0)
            turnRowsOver();
    }

private:
    // The height comes from a 32-bit field but is held in 64 bits, so negating even -2147483648
    // does not overflow.
    std::int64_t absoluteHeight() const { return header_.height < 0 ? -header_.height : header_.height; }
    bool paletted() const { return header_.bitCount <= 8; }

    void readMasks()
    {
        std::array<std::uint32_t, 3> masks{};
        if (header_.headerMasks) {
            masks = *header_.headerMasks;
        } else if (header_.compression == DIBCompressionBitFields) {
            for (auto& mask : masks)
                mask = in_.u32le();
        } else if (header_.bitCount == 16) {
            // The usual layout without masks: five bits for each channel, the top bit unused.
            masks = {0x7C00, 0x03E0, 0x001F};
        } else {
            masks = {0xFF0000, 0xFF00, 0xFF};
        }
        static const char* const maskNames[] = {"RedMask", "GreenMask", "BlueMask"};
        // Left off for 32-bit pixels: an eight-bit field has a step of 1, so the offset would turn
        // 100 into 101.
        const bool expand = PGExpand16BitChannels && header_.bitCount == 16;
        for (std::size_t i = 0; i < masks.size(); ++i) {
            if (masks[i] == 0)
                raiseBMPFieldInvalid(QString::fromLatin1(maskNames[i]));
            // Appended in the order red, green, blue, on which readMaskedRows relies.
            channels_.emplace_back(masks[i], expand);
        }
    }

    void readColorTable()
    {
        // Deeper images may still carry a table. It is no use for decoding, but its bytes lie
        // before the pixels and have to be passed.
        if (!paletted()) {
            in_.skip(checkedMul(header_.colorsUsed, 4));
            return;
        }
        const int tableSize = 1 << header_.bitCount;
        // A count of 0 stands for a full table, and a core header has no count at all. A 4-bit
        // image that declares 20 entries keeps 16, and the last skip passes 4 * 4 = 16 bytes.
        const std::int64_t declared = header_.core || header_.colorsUsed == 0 ? tableSize : header_.colorsUsed;
        // The limit keeps a huge declared count from sizing the palette: at most 256 entries are
        // held.
        const int kept = static_cast<int>(std::min<std::int64_t>(declared, tableSize));
        const int entryBytes = header_.core ? 3 : 4;
        palette_.resize(static_cast<std::size_t>(kept));
        for (Color& entry : palette_) {
            // Entries are stored blue first. The fourth byte, present after an information header,
            // is read and ignored.
            std::uint8_t bgr[4];
            in_.read(std::span<std::uint8_t>(bgr, static_cast<std::size_t>(entryBytes)));
            entry = makeColor(bgr[2], bgr[1], bgr[0]);
        }
        // Entries beyond what the bit count can address are passed over.
        in_.skip(checkedMul(declared - kept, entryBytes));
    }

    void moveToPixelData(std::optional<std::int64_t> pixelDataOffset)
    {
        if (!pixelDataOffset)
            return;
        // With a 40-byte header and 256 entries of 4 bytes the position is 1064, so an offset of
        // 1072 skips 8 bytes. An offset that is not usable is ignored, and the pixels are taken
        // from right after the table.
        const std::int64_t gap = *pixelDataOffset - in_.position();
        const std::int64_t left = in_.remaining();
        if (gap <= 0 || (left >= 0 && gap >= left))
            return;
        in_.skip(gap);
    }

    std::int64_t storedDataBytes() const
    {
        // Overflow raises the size error here, before the product is compared with anything.
        return checkedMul(storedLineBytes(header_.width, header_.bitCount), absoluteHeight());
    }

    bool runLength() const
    {
        return header_.compression == DIBCompressionRLE8 || header_.compression == DIBCompressionRLE4;
    }

    // A header whose pixel data could not fill the image it declares is
    // refused before anything is allocated.
    void refuseDataTooShortForImage()
    {
        if (header_.width >= 0)
            checkDataCanFillImage(in_.remaining(), storedDataBytes(), raiseBMPUnexpectedEnd);
    }

    // A run-length code sets at most 255 pixels in two bytes. The codes that
    // leave pixels unset (end of line, delta, end of bitmap) may leave a small
    // image mostly blank, which costs little; a larger one must be one its
    // data could code. The data are read first, so that this also holds on a
    // stream whose length is not known.
    void refuseRunLengthDataTooShortForImage(std::int64_t dataBytes)
    {
        // At 4096 by 4096 the test is still left out. An image of 5000 by 5000 has 25,000,000
        // pixels and needs roughly 196,000 bytes of codes, two for each 255 pixels.
        const std::int64_t pixels = checkedMul(header_.width, absoluteHeight());
        if (header_.width >= 0 && pixels > RunLengthBlankablePixels)
            checkDataCanFillImage(dataBytes, leastCodedBytes(checkedMul(pixels, 2), 255), raiseBMPUnexpectedEnd);
    }

    void sizeImage()
    {
        const ColorResolution resolution =
            paletted() ? BitCountToColorResolution(header_.bitCount) : ColorResolution::Bits24;
        // The height is passed without its sign; header_ keeps the sign for the turning over at
        // the end.
        image_.SetSize(header_.width, absoluteHeight(), resolution);
        if (!paletted()) {
            image_.SetPaletteIdent(pTrueColor);
            return;
        }
        image_.SetPaletteCount(0);
        image_.SetPaletteCount(static_cast<int>(palette_.size()));
        for (std::size_t i = 0; i < palette_.size(); ++i)
            image_.SetPaletteColor(static_cast<int>(i), palette_[i]);
    }

    void readPixels()
    {
        // The other depths have the same row layout in the file as in memory, so their bytes go
        // straight into the pixel memory.
        if (header_.bitCount == 16 || header_.bitCount == 32)
            readMaskedRows();
        else
            chunkedRead(image_.GetBits(), image_.GetImageSize());
    }

    // Reads length bytes in ten pieces with progress after each; false when
    // the progress handler asked to stop before the last piece.
    bool chunkedRead(std::uint8_t* destination, std::int64_t length)
    {
        if (length == 0)
            return true;
        if (length < 101) {
            in_.read(std::span<std::uint8_t>(destination, static_cast<std::size_t>(length)));
            return true;
        }
        const std::int64_t piece = length / 10;
        for (int k = 1; k <= 10; ++k) {
            // The last piece takes the remainder of the division: 1005 bytes are read as nine
            // pieces of 100 and one of 105.
            const std::int64_t n = k < 10 ? piece : length - 9 * piece;
            in_.read(std::span<std::uint8_t>(destination + (k - 1) * piece, static_cast<std::size_t>(n)));
            // A stop asked for after the tenth piece is ignored, as everything has been read by
            // then.
            if (image_.DoProgress(k, 10) && k < 10)
                return false;
        }
        return true;
    }

    void readMaskedRows()
    {
        const int width = image_.GetWidth();
        const int height = image_.GetHeight();
        const int bytesPerPixel = header_.bitCount / 8;
        // Stored pixels take 2 or 4 bytes and those in memory 3, so a row is read here, padding
        // included, and then converted.
        std::vector<std::uint8_t> row(static_cast<std::size_t>(storedLineBytes(width, header_.bitCount)));
        for (int stored = 0; stored < height; ++stored) {
            in_.read(row);
            std::uint8_t* out = image_.ScanLine(height - 1 - stored);
            const std::uint8_t* p = row.data();
            for (int x = 0; x < width; ++x, p += bytesPerPixel, out += 3) {
                std::uint32_t pixel = p[0] | (std::uint32_t(p[1]) << 8);
                if (bytesPerPixel == 4)
                    pixel |= (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
                // Memory holds blue, green, red, while channels_ is ordered red, green, blue.
                out[0] = channels_[2].value(pixel);
                out[1] = channels_[1].value(pixel);
                out[2] = channels_[0].value(pixel);
            }
            if (image_.DoProgress(stored, height))
                return;
        }
    }

    // The run-length data: as many bytes as the header says, but never more
    // than the stream still holds. Empty when reading was stopped.
    std::vector<std::uint8_t> readRLEData()
    {
        std::vector<std::uint8_t> data;
        const std::int64_t left = in_.remaining();
        if (left >= 0) {
            // Taking the smaller size means that data cut short are not an error at this point;
            // what is there gets decoded if the later size check lets it pass.
            data.resize(static_cast<std::size_t>(std::min<std::int64_t>(header_.imageSize, left)));
            if (!chunkedRead(data.data(), static_cast<std::int64_t>(data.size())))
                data.clear();
            return data;
        }
        // The length is unknown here, so the buffer grows by 64 KB at a time and a false imageSize
        // costs at most one piece too much.
        constexpr std::int64_t piece = 1 << 16;
        while (static_cast<std::int64_t>(data.size()) < header_.imageSize) {
            const std::size_t start = data.size();
            const std::int64_t wanted = std::min<std::int64_t>(piece, header_.imageSize - std::int64_t(start));
            data.resize(start + static_cast<std::size_t>(wanted));
            // Read from the stream itself, since in_ would raise an error on a short read and here
            // that just marks the end of the data. in_ does not count these bytes, but its
            // position is not used after this.
            const qint64 got = stream_.read(reinterpret_cast<char*>(data.data() + start), wanted);
            // A failed read returns -1 and counts as no bytes.
            data.resize(start + static_cast<std::size_t>(std::max<qint64>(got, 0)));
            if (got < wanted)
                break;
        }
        return data;
    }

    // Writes a palette index at image row y (0 = top); positions outside the
    // image are ignored.
    void putIndex(std::int64_t x, std::int64_t y, std::uint8_t value)
    {
        // Long runs and deltas can carry x past the right edge, and ends of line can carry y above
        // row 0.
        if (x < 0 || y < 0 || x >= image_.GetWidth() || y >= image_.GetHeight())
            return;
        std::uint8_t* line = rowStart(y);
        if (header_.compression == DIBCompressionRLE8) {
            line[x] = value;
            return;
        }
        // Two pixels share a byte, the even one in the high half, and the other half must be kept:
        // x = 5 changes the low half of byte 2.
        std::uint8_t& byte = line[x / 2];
        byte = x % 2 == 0 ? static_cast<std::uint8_t>((byte & 0x0F) | (value << 4))
                          : static_cast<std::uint8_t>((byte & 0xF0) | (value & 0x0F));
    }

    std::uint8_t* rowStart(std::int64_t y)
    {
        // Row height - 1, the bottom one, lies at offset 0. decodeRLE must have set bits_ before
        // this is called.
        return bits_ + (image_.GetHeight() - 1 - y) * std::int64_t(image_.GetBytesPerLine());
    }

    // An encoded run of n pixels: RLE8 repeats one index, RLE4 alternates the
    // high and the low nibble of the value.
    void encodedRun(std::int64_t x, std::int64_t y, int n, std::uint8_t value)
    {
        const bool rle8 = header_.compression == DIBCompressionRLE8;
        if (rle8 && y >= 0 && y < image_.GetHeight()) {
            // The run is cut to the row: 20 pixels from x = 90 in a row of 100 fill 10 bytes. A
            // run on a row outside the image goes to the loop below instead, where putIndex drops
            // it.
            const std::int64_t from = std::max<std::int64_t>(x, 0);
            const std::int64_t to = std::min<std::int64_t>(x + n, image_.GetWidth());
            if (from < to)
                std::memset(rowStart(y) + from, value, static_cast<std::size_t>(to - from));
            return;
        }
        // In RLE4 a value of 0x3A with n = 5 gives the indices 3, 10, 3, 10, 3.
        for (int i = 0; i < n; ++i)
            putIndex(x + i, y, rle8 ? value : static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F));
    }

    // An absolute run of count pixels from data[start] on; the run is cut where
    // the data end.
    void absoluteRun(std::int64_t x, std::int64_t y, int count, const std::vector<std::uint8_t>& data,
                     std::size_t start)
    {
        const bool rle8 = header_.compression == DIBCompressionRLE8;
        for (int i = 0; i < count; ++i) {
            // RLE4 packs two pixels in a byte, so pixel 5 comes from the third byte of the run.
            const std::size_t at = start + static_cast<std::size_t>(rle8 ? i : i / 2);
            if (at >= data.size())
                return;
            const std::uint8_t byte = data[at];
            putIndex(x + i, y, rle8 ? byte : static_cast<std::uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F));
        }
    }

    void decodeRLE(const std::vector<std::uint8_t>& data)
    {
        bits_ = image_.GetBits();
        if (!bits_)
            return;
        const bool rle8 = header_.compression == DIBCompressionRLE8;
        const std::int64_t length = static_cast<std::int64_t>(data.size());
        const std::int64_t progressStep = length / 10;
        std::int64_t x = 0;
        // Coded rows start at the bottom of the image, so each end of line takes y one row up.
        std::int64_t y = image_.GetHeight() - 1;
        std::int64_t p = 0;
        // A code takes at least two bytes, so a single byte left at the end is not decoded.
        while (p < length - 1) {
            const int n = data[static_cast<std::size_t>(p)];
            const int code = data[static_cast<std::size_t>(p + 1)];
            // A first byte above 0 is a run length. After a 0 the second byte says what follows: 0
            // ends the line, 1 ends the bitmap, 2 moves the position, and 3 or more is the number
            // of pixels stored one by one.
            if (n > 0) {
                encodedRun(x, y, n, static_cast<std::uint8_t>(code));
                x += n;
                p += 2;
            } else if (code == 0) {
                x = 0;
                --y;
                p += 2;
            } else if (code == 1) {
                return;
            } else if (code == 2) {
                // The two distances lie at p + 2 and p + 3, and both must be inside the data.
                if (p >= length - 3)
                    return;
                x += data[static_cast<std::size_t>(p + 2)];
                y -= data[static_cast<std::size_t>(p + 3)];
                p += 4;
            } else {
                absoluteRun(x, y, code, data, static_cast<std::size_t>(p + 2));
                x += code;
                // Stored pixels are padded to an even length: 3 pixels in RLE8 take 2 + 3 = 5
                // bytes, and so do 5 pixels in RLE4, so p moves on by 6. Testing p itself is
                // enough because it starts at 0 and is even before each code.
                p += (rle8 ? code : (code + 1) / 2) + 2;
                if (p % 2 != 0)
                    ++p;
            }
            // Data of fewer than 10 bytes give a step of 0, which must be ruled out before the
            // modulo. Progress is reported when p lands exactly on a multiple of the step, so some
            // tenths may pass without a report.
            if (progressStep > 0 && p % progressStep == 0
                && image_.DoProgress(static_cast<int>(p / progressStep), 10))
                return;
        }
    }

    void turnRowsOver()
    {
        const int height = image_.GetHeight();
        const auto lineBytes = static_cast<std::size_t>(image_.GetBytesPerLine());
        // Half the height is enough, as each swap settles two rows: with 5 rows, 0 and 4 then 1
        // and 3 change places and the middle one stays.
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(image_.ScanLine(y), image_.ScanLine(y) + lineBytes, image_.ScanLine(height - 1 - y));
    }

    QIODevice& stream_;
    PixelGraphic& image_;
    ByteReader in_;
    DIBHeader header_;
    // Filled for 16- and 32-bit images, otherwise empty.
    std::vector<ChannelMask> channels_;
    // Holds the colour table until sizeImage hands it to the image.
    std::vector<Color> palette_;
    // Start of the image's pixel memory, fetched by decodeRLE after the image has its final size.
    std::uint8_t* bits_ = nullptr;
};

QString bmpText(const QString& message)
{
    return QStringLiteral("BMP: ") + message;
}

} // namespace

void raiseBMPFieldInvalid(const QString& field)
{
    throw BmpReadError(bmpText(lookUpMessage(ImagingMessage::FieldInvalid, field)));
}

void raiseBMPUnexpectedEnd()
{
    throw BmpReadError(bmpText(lookUpMessage(ImagingMessage::UnexpectedEndOfFile)));
}

bool isReadableDIBHeaderSize(std::uint32_t size)
{
    return size == DIBCoreHeaderSize || size == DIBInfoHeaderSize || size == DIBV4HeaderSize
           || size == DIBV5HeaderSize;
}

DIBHeader readDIBHeader(ByteReader& reader, int headerSize)
{
    DIBHeader header;
    header.core = headerSize == DIBCoreHeaderSize;
    // The header's own size field: its value is dropped, but its four bytes must be consumed to
    // reach the width.
    reader.u32le();
    if (header.core) {
        // Both dimensions are unsigned 16-bit fields here, so a core header cannot describe rows
        // stored from the top.
        header.width = reader.u16le();
        header.height = reader.u16le();
        const int planes = reader.u16le();
        header.bitCount = reader.u16le();
        if (planes != 1)
            raiseBMPFieldInvalid(QStringLiteral("BitmapCoreHeader.bcPlanes"));
        if (!isOneOf(header.bitCount, {1, 4, 8, 24}))
            raiseBMPFieldInvalid(QStringLiteral("BitmapCoreHeader.bcBitCount"));
        return header;
    }
    header.width = reader.i32le();
    header.height = reader.i32le();
    const int planes = reader.u16le();
    header.bitCount = reader.u16le();
    header.compression = reader.u32le();
    header.imageSize = reader.u32le();
    // Passes over the two resolution fields; the later skip of 4 passes over the count of
    // important colours. With these the reader has taken exactly 40 bytes.
    reader.skip(8);
    header.colorsUsed = reader.u32le();
    reader.skip(4);
    if (planes != 1)
        raiseBMPFieldInvalid(QStringLiteral("BitmapInfoHeader.biPlanes"));
    if (!isOneOf(header.bitCount, {1, 4, 8, 16, 24, 32}))
        raiseBMPFieldInvalid(QStringLiteral("BitmapInfoHeader.biBitCount"));
    if (!compressionFits(header))
        raiseBMPFieldInvalid(QStringLiteral("BitmapInfoHeader.biCompression"));
    // Has to follow the compression check, since the compression decides whether the extension
    // opens with masks.
    if (headerSize > DIBInfoHeaderSize)
        readHeaderExtension(reader, header, headerSize);
    return header;
}

void readDIB(QIODevice& stream, PixelGraphic& image, int headerSize,
             std::optional<std::int64_t> pixelDataOffset)
{
    image.FlushPendingDrawing();
    image.DoProgressStart();
    try {
        DIBBodyReader(stream, image).read(headerSize, pixelDataOffset);
    } catch (...) {
        // The progress started above is ended on failure too, before the error goes on to the
        // caller.
        image.DoProgressEnd();
        throw;
    }
    image.DoProgressEnd();
}

void PixelGraphic::ReadDIB(QIODevice& stream, bool coreHeader)
{
    // No pixel offset is passed, so the pixels are expected directly after the colour table.
    readDIB(stream, *this, coreHeader ? DIBCoreHeaderSize : DIBInfoHeaderSize);
}

} // namespace quiv
