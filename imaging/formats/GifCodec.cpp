/*
 * Finds one image of a GIF file by index and decodes it into a PixelGraphic, or walks the blocks
 * without a target to count and describe the images. A GifParser is built per call over the bytes
 * of the whole stream; ParseGIF checks the signature and loads the global colour table, then walk
 * moves from block to block. ReadImageDescriptor counts images and hands the wanted one to decode,
 * which turns sub-block bytes into codes, codes into palette indices and indices into packed rows.
 * The caller then compares the image count with the index, because ParseGIF also returns true for
 * a file that breaks off after its signature.
 */
#include "imaging/formats/GifCodec.h"

#include "imaging/FormatRegistry.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/CodecProgress.h"
#include "imaging/formats/CodecSupport.h"
#include "imaging/formats/Formats.h"
#include "imaging/formats/LzwDecoder.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace quiv {

namespace {

constexpr std::uint8_t ExtensionIntroducer = 0x21;
constexpr std::uint8_t ImageSeparator = 0x2C;
// Extensions whose sub-blocks are skipped: plain text, graphic control, comment
// and application. Any other label ends the walk.
constexpr std::uint8_t SkippedExtensionLabels[] = {0x01, 0xF9, 0xFE, 0xFF};
// Signature, version and logical screen descriptor.
constexpr std::size_t FileHeaderSize = 13;
constexpr std::size_t ImageDescriptorSize = 10;
// Three bytes for each of 256 entries, the largest table a 3-bit size field can describe: 3 << 8.
constexpr std::size_t FullColorTableSize = 768;

QString indexOutOfBounds()
{
    return QStringLiteral("Index out of bounds");
}

QString notAGifFile()
{
    return QStringLiteral("Not a proper GIF file");
}

// Little-endian: the bytes 40 01 give 0x0140, which is 320. The caller must have checked that at +
// 1 lies inside the data.
std::uint16_t u16le(std::span<const std::uint8_t> data, std::size_t at) noexcept
{
    return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
}

// An image descriptor with the colour table in force for it.
struct ImageDescriptor {
    int width = 0;
    int height = 0;
    bool interlaced = false;
    int bits = 0;
    std::span<const std::uint8_t> table; // at least 3 × 2^bits bytes
    std::size_t dataStart = 0;           // the minimum-code-size byte

    int colorCount() const noexcept { return 1 << bits; }
};

// The order in which decoded rows arrive: top to bottom, or the four passes of
// an interlaced image (every 8th row from 0, every 8th from 4, every 4th from
// 2, every 2nd from 1).
class RowOrder {
public:
    RowOrder(int height, bool interlaced) noexcept : height_(height), interlaced_(interlaced) {}

    // Valid as an image row only until finished() is true; after the last advance it can lie at or
    // beyond the height.
    int row() const noexcept { return row_; }
    int rowsDone() const noexcept { return done_; }
    bool finished() const noexcept { return done_ >= height_; }

    void advance() noexcept
    {
        ++done_;
        if (!interlaced_) {
            ++row_;
            return;
        }
        // With height 10 the interlaced order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        static constexpr int passStart[] = {0, 4, 2, 1};
        static constexpr int passStep[] = {8, 8, 4, 2};
        row_ += passStep[pass_];
        // A loop, because a low image can have no row in a pass: with height 3, row 0 leads to 8,
        // then to pass 1 at row 4, and at once to pass 2 at row 2.
        while (row_ >= height_ && pass_ < 3) {
            ++pass_;
            row_ = passStart[pass_];
        }
    }

private:
    int height_;
    bool interlaced_;
    int pass_ = 0;
    int row_ = 0;
    int done_ = 0;
};

// Rounds up to a depth that storeIndexRow can pack: 2 or 3 bits become 4, and 5 to 7 become 8.
// Zero bits, meaning no colour table so far, gives 1.
ColorResolution resolutionForBits(int bits) noexcept
{
    if (bits <= 1)
        return ColorResolution::Bits1;
    return bits <= 4 ? ColorResolution::Bits4 : ColorResolution::Bits8;
}

// Packs one row of palette indices into image row y.
void storeIndexRow(PixelGraphic& graphic, int y, std::span<const std::uint8_t> indices)
{
    std::uint8_t* line = graphic.ScanLine(y);
    switch (graphic.GetColorResolution()) {
    case ColorResolution::Bits1:
        // The loop below only sets bits, so the old contents must be cleared first. The leftmost
        // pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        std::fill_n(line, (indices.size() + 7) / 8, std::uint8_t(0));
        for (std::size_t x = 0; x < indices.size(); ++x) {
            if (indices[x])
                line[x >> 3] = static_cast<std::uint8_t>(line[x >> 3] | (0x80 >> (x & 7)));
        }
        break;
    case ColorResolution::Bits4:
        for (std::size_t x = 0; x < indices.size(); ++x) {
            const std::uint8_t nibble = indices[x] & 0x0F;
            // An even x writes the high nibble and clears the low one; the odd x after it fills
            // the low nibble and keeps the high one. Pixels must therefore be stored from left to
            // right.
            line[x >> 1] = (x & 1) ? static_cast<std::uint8_t>((line[x >> 1] & 0xF0) | nibble)
                                   : static_cast<std::uint8_t>(nibble << 4);
        }
        break;
    default:
        std::memcpy(line, indices.data(), indices.size());
        break;
    }
}

// The parse state of one call: the block walk over the memory copy of a file,
// counting images and decoding the wanted one when there is a target.
class GifParser {
public:
    GifParser(std::span<const std::uint8_t> data, std::int64_t wanted, PixelGraphic* target,
              const void* sender) noexcept
        : data_(data), wanted_(wanted), target_(target), sender_(sender)
    {
    }

    // False when the data are not a GIF file.
    bool ParseGIF();

    std::int64_t imageCount() const noexcept { return imageCount_; }
    const QString& version() const noexcept { return version_; }
    bool anyInterlaced() const noexcept { return anyInterlaced_; }
    int wantedWidth() const noexcept { return wantedWidth_; }
    int wantedHeight() const noexcept { return wantedHeight_; }
    int lastBits() const noexcept { return lastBits_; }

private:
    void walk(std::size_t position);
    bool skipSubBlocks(std::size_t& position) const noexcept;
    bool skipExtension(std::size_t& position) const noexcept;
    bool skipImageData(std::size_t& position) const noexcept;
    std::int64_t subBlockPayload(std::size_t position) const noexcept;
    bool ReadImageDescriptor(std::size_t& position);
    void decode(const ImageDescriptor& image);
    void prepareTarget(const ImageDescriptor& image);

    // A view, not a copy: the byte array behind it must outlive the parser.
    std::span<const std::uint8_t> data_;
    std::int64_t wanted_;
    // Null when the images are just to be counted and described; the walk then covers the wanted
    // image like the others.
    PixelGraphic* target_;
    const void* sender_;

    // Zero-filled and of full size, so that a lookup for any depth up to 8 bits stays inside it;
    // entries the file does not supply are black.
    std::array<std::uint8_t, FullColorTableSize> globalTable_{};
    // Colour depth for images without a table of their own. It starts at the depth of the global
    // table, or 0 without one, and can only grow.
    int globalBitsInForce_ = 0;
    std::int64_t imageCount_ = 0;
    bool decoded_ = false;
    bool aborted_ = false;

    QString version_;
    bool anyInterlaced_ = false;
    int wantedWidth_ = 0;
    int wantedHeight_ = 0;
    int lastBits_ = 0;
};

bool GifParser::ParseGIF()
{
    // The three letters decide whether this is a GIF file. Data that end anywhere after them still
    // return true, with an image count of 0 if no descriptor was reached.
    if (data_.size() < 3 || std::memcmp(data_.data(), "GIF", 3) != 0)
        return false;
    version_ = data_.size() > 4 && data_[4] == '7' ? QStringLiteral("87a") : QStringLiteral("89a");
    if (data_.size() < FileHeaderSize)
        return true;
    std::size_t position = FileHeaderSize;
    const std::uint8_t packed = data_[10];
    if (packed & 0x80) {
        const int bits = (packed & 7) + 1;
        // Three bytes per colour: a size field of 2 gives 3 bits, 8 colours and 3 << 3 = 24 bytes.
        const std::size_t tableSize = std::size_t(3) << bits;
        if (data_.size() - position < tableSize)
            return true;
        std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(position), tableSize,
                    globalTable_.begin());
        globalBitsInForce_ = bits;
        position += tableSize;
    }
    walk(position);
    return true;
}

// Each helper moves position past its block and returns whether the walk may go on. An unknown
// byte, the file's trailer included, ends the walk without an error, and the images counted so far
// stand.
void GifParser::walk(std::size_t position)
{
    while (position < data_.size() && !aborted_ && !decoded_) {
        const std::size_t blockStart = position;
        bool goOn = false;
        if (data_[position] == ExtensionIntroducer)
            goOn = skipExtension(position);
        else if (data_[position] == ImageSeparator)
            goOn = ReadImageDescriptor(position);
        // Requiring progress as well as success guarantees that the loop ends.
        if (!goOn || position <= blockStart)
            return;
    }
}

// Expects position at a length byte and leaves it after the zero-length terminator. Data that end
// before the terminator give false.
bool GifParser::skipSubBlocks(std::size_t& position) const noexcept
{
    while (position < data_.size()) {
        const std::size_t length = data_[position++];
        if (length == 0)
            return true;
        // Subtracting from the size avoids the overflow that position + length could have;
        // position is at most the size here.
        if (length > data_.size() - position)
            return false;
        position += length;
    }
    return false;
}

bool GifParser::skipExtension(std::size_t& position) const noexcept
{
    if (data_.size() - position < 2)
        return false;
    const std::uint8_t label = data_[position + 1];
    if (std::find(std::begin(SkippedExtensionLabels), std::end(SkippedExtensionLabels), label)
        == std::end(SkippedExtensionLabels))
        return false;
    position += 2;
    return skipSubBlocks(position);
}

// Starts at the minimum-code-size byte, which comes before the first sub-block and is not a
// length.
bool GifParser::skipImageData(std::size_t& position) const noexcept
{
    if (position >= data_.size())
        return false;
    ++position;
    if (!skipSubBlocks(position))
        return false;
    // Surplus zero bytes after the terminator are passed over, since walk would take one for an
    // unknown block and miss the images behind it.
    while (position < data_.size() && data_[position] == 0)
        ++position;
    return true;
}

// The data bytes of the sub-blocks from position to their terminator or the end.
std::int64_t GifParser::subBlockPayload(std::size_t position) const noexcept
{
    std::int64_t total = 0;
    while (position < data_.size()) {
        const std::size_t declared = data_[position++];
        // A block cut off by the end of the data counts with the bytes that are there, whereas
        // skipSubBlocks rejects it. This lets decode judge a truncated image by its real content.
        const std::size_t length = std::min(declared, data_.size() - position);
        if (length == 0)
            break;
        total += static_cast<std::int64_t>(length);
        position += length;
    }
    return total;
}

// On entry position is at the image separator. The result is false when the descriptor, its local
// table or the skipped image data are incomplete.
bool GifParser::ReadImageDescriptor(std::size_t& position)
{
    if (data_.size() - position < ImageDescriptorSize)
        return false;
    ImageDescriptor image;
    image.width = u16le(data_, position + 5);
    image.height = u16le(data_, position + 7);
    const std::uint8_t packed = data_[position + 9];
    image.interlaced = (packed & 0x40) != 0;
    position += ImageDescriptorSize;
    if (packed & 0x80) {
        image.bits = (packed & 7) + 1;
        const std::size_t tableSize = std::size_t(3) << image.bits;
        if (data_.size() - position < tableSize)
            return false;
        image.table = data_.subspan(position, tableSize);
        position += tableSize;
    } else {
        // The table has room for 256 entries, so the depth may exceed that of the file's global
        // table, as it does after an earlier image with a deeper local one.
        image.bits = globalBitsInForce_;
        image.table = globalTable_;
    }
    image.dataStart = position;

    // Counted before the pixel data are looked at, so an image whose data are cut off still has an
    // index and can be decoded in part.
    ++imageCount_;
    lastBits_ = image.bits;
    anyInterlaced_ = anyInterlaced_ || image.interlaced;
    globalBitsInForce_ = std::max(globalBitsInForce_, image.bits);
    if (imageCount_ == wanted_) {
        wantedWidth_ = image.width;
        wantedHeight_ = image.height;
        if (target_) {
            decode(image);
            decoded_ = true;
            // Position is left at the image data, which is harmless because decoded_ stops the
            // walk.
            return true;
        }
    }
    return skipImageData(position);
}

void GifParser::prepareTarget(const ImageDescriptor& image)
{
    target_->SetSize(image.width, image.height, resolutionForBits(image.bits));
    target_->SetPaletteCount(image.colorCount());
    for (int i = 0; i < image.colorCount(); ++i) {
        const auto entry = image.table.subspan(static_cast<std::size_t>(3 * i), 3);
        target_->SetPaletteColor(i, makeColor(entry[0], entry[1], entry[2]));
    }
}

// Throws for an empty size, missing data or an invalid code size before the target is touched.
// Once codes are flowing, data that stop early leave a partly filled image instead of an error,
// provided that one code was usable.
void GifParser::decode(const ImageDescriptor& image)
{
    if (image.width == 0 || image.height == 0)
        throw PixelGraphicError(lookUpMessage(ImagingMessage::WidthOrHeightZero));
    if (image.dataStart >= data_.size())
        throw PixelGraphicError(lookUpMessage(ImagingMessage::UnexpectedEndOfFile));
    const int minimumCodeSize = data_[image.dataStart];
    if (!LzwDecoder::validMinimumCodeSize(minimumCodeSize))
        throw PixelGraphicError(notAGifFile());
    // Widened before multiplying: 65535 × 65535 is 4294836225, too large for a 32-bit int.
    const std::int64_t pixels = std::int64_t{image.width} * image.height;
    // Weighs the coded bytes against the pixel count before prepareTarget sizes the target, so
    // that a few bytes claiming a huge image are caught before memory is taken for it.
    checkDataCanFillImage(subBlockPayload(image.dataStart + 1), leastCodedBytes(pixels, LzwDensestRatio), {});
    prepareTarget(image);

    GifSubBlockCodeReader codes(data_.subspan(image.dataStart + 1));
    const auto lzw = std::make_unique<LzwDecoder>(minimumCodeSize);
    // Keeps each index within the palette: with 3 bits the mask is 7, so a decoded 9 becomes 1.
    const auto mask = static_cast<std::uint8_t>(image.colorCount() - 1);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width), 0);
    std::size_t x = 0;
    RowOrder rows(image.height, image.interlaced);
    bool decodable = false;
    bool ranOut = false;
    while (!rows.finished() && !aborted_) {
        // The width is asked for anew before each code, because it changes as the decoder's
        // dictionary grows or is cleared.
        const std::optional<unsigned> code = codes.next(lzw->codeWidth());
        if (!code) {
            ranOut = true;
            break;
        }
        const LzwDecoder::Step step = lzw->take(*code);
        if (step == LzwDecoder::Step::Clear)
            continue;
        // An end code counts as usable even before any pixel, so an image that ends at once is
        // accepted; other steps that give no output break off without setting the flag.
        if (step == LzwDecoder::Step::End)
            decodable = true;
        if (step != LzwDecoder::Step::Output)
            break;
        decodable = true;
        // One code can yield a run that crosses row ends, so x and row live outside the loop over
        // codes.
        for (const std::uint8_t index : lzw->output()) {
            row[x++] = index & mask;
            if (x < row.size())
                continue;
            storeIndexRow(*target_, rows.row(), row);
            // Cleared so that a last, incomplete row is padded with index 0 rather than with
            // pixels of the row before.
            std::fill(row.begin(), row.end(), std::uint8_t(0));
            x = 0;
            rows.advance();
            aborted_ = target_->DoProgress(rows.rowsDone(), image.height - 1, sender_);
            if (rows.finished() || aborted_)
                break;
        }
    }
    // Reached with x > 0 only when the codes stopped inside a row. After the last row or an abort
    // x is 0, so no row beyond the image is written.
    if (x > 0)
        storeIndexRow(*target_, rows.row(), row);
    if (!decodable)
        throw PixelGraphicError(ranOut ? lookUpMessage(ImagingMessage::UnexpectedEndOfFile) : notAGifFile());
}

std::span<const std::uint8_t> bytesOf(const QByteArray& bytes) noexcept
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

} // namespace

GifFileReader::GifFileReader()
    : FileFormatReader(QStringLiteral("tGifFileFormatReader"), QStringLiteral("gif"),
                        QStringLiteral("GIF"), true)
{
}

bool GifFileReader::CheckSignature(const Header& header) const noexcept
{
    return header[0] == 'G' && header[1] == 'I' && header[2] == 'F';
}

// Reads from the stream's current position to its end. An abort through the progress callback
// keeps the rows stored so far.
void GifFileReader::Read(QIODevice& stream, PixelGraphic& graphic, int index) const
{
    runWithProgress(graphic, this, [&] {
        const QByteArray bytes = stream.readAll();
        // The parser counts from 1. Sixty-four bits keep the largest int index from overflowing,
        // and a negative index gives 0 or less, which no image matches, so nothing is decoded
        // before the throw.
        const std::int64_t wanted = std::int64_t(index) + 1;
        GifParser parser(bytesOf(bytes), wanted, &graphic, this);
        if (!parser.ParseGIF())
            throw PixelGraphicError(notAGifFile());
        if (index < 0 || parser.imageCount() < wanted)
            throw PixelGraphicError(indexOutOfBounds());
    });
}

// Uses a parser without a target, so all blocks are walked and no pixels are decoded.
void GifFileReader::ReadInfo(QIODevice& stream, int index, ImageInfo& info) const
{
    FileFormatReader::ReadInfo(stream, index, info);
    const QByteArray bytes = stream.readAll();
    const std::int64_t wanted = std::int64_t(index) + 1;
    GifParser parser(bytesOf(bytes), wanted, nullptr, this);
    if (!parser.ParseGIF())
        throw PixelGraphicError(notAGifFile());
    if (index < 0 || parser.imageCount() < wanted)
        throw PixelGraphicError(indexOutOfBounds());
    info.Width = parser.wantedWidth();
    info.Height = parser.wantedHeight();
    // The number of colours is a power of two: 3 bits give "8".
    info.Colors = QString::number(1 << parser.lastBits());
    info.BitCount = parser.lastBits();
    info.ImageCount = static_cast<int>(std::min<std::int64_t>(parser.imageCount(), INT32_MAX));
    info.SubFormat = parser.version();
    info.Details = parser.anyInterlaced() ? QStringLiteral("Interlaced")
                                          : QStringLiteral("Non-interlaced");
}

void registerGifFormat(FormatRegistry& registry)
{
    registry.addReader(std::make_unique<GifFileReader>());
}

} // namespace quiv
