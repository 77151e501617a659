/*
 * Takes one image out of a Windows icon or cursor file, rebuilds it in one buffer as a single-icon
 * file, and answers pixel queries from that buffer. ReadIconDirectory has to succeed first: it
 * sets the count that readEntry checks indexes against and the type that LoadIconImage hands on.
 * LoadIconImage takes the dimensions from the image's own header, lets PrepareIcon compute the
 * layout and write the headers, then reads colour table and bitmaps in one block behind them. The
 * pixel methods rely on the strides and offsets left by PrepareIcon and check no bounds
 * themselves.
 */
#include "imaging/formats/IconHandler.h"

#include "imaging/ByteReader.h"
#include "imaging/formats/SeekableInput.h"

#include <algorithm>
#include <cstring>

namespace quiv {

namespace {

constexpr std::int64_t DirectorySize = 6;
constexpr std::int64_t EntrySize = 16;
constexpr std::int64_t InfoHeaderSize = 40;
// Directory, one entry and the information header of the rebuilt file.
constexpr std::size_t ColorTableOffset = 62;
// The single entry's image offset in the rebuilt file.
constexpr std::int64_t SingleImageOffset = 22;

// Reads little-endian numbers at an offset the caller has checked.
ByteReader readerAt(SeekableInput& input, std::int64_t offset)
{
    input.seek(offset);
    return ByteReader(input.device(), nullptr);
}

void putU16(std::uint8_t* at, std::uint32_t value) noexcept
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void putU32(std::uint8_t* at, std::uint32_t value) noexcept
{
    putU16(at, value);
    putU16(at + 2, value >> 16);
}

} // namespace

bool IconHandler::readEntry(SeekableInput& input, int index, Entry& entry)
{
    // The 64-bit constants make this a 64-bit product, so a large index cannot overflow; index 2
    // gives 6 + 32 = 38.
    const std::int64_t at = DirectorySize + EntrySize * index;
    if (index < 0 || index >= count_ || !input.contains(at, EntrySize))
        return false;
    // The size and the offset are the last two 32-bit fields of the 16-byte entry, so its first 8
    // bytes are passed over.
    ByteReader reader = readerAt(input, at + 8);
    entry.bytesInResource = reader.u32le();
    entry.imageOffset = reader.u32le();
    return true;
}

void IconHandler::ReadIconDirectory(SeekableInput& input, int& count, int& type)
{
    // With count_ at 0, readEntry refuses every index, so an early return here also blocks the
    // later calls.
    count_ = type_ = 0;
    count = type = 0;
    if (input.size() <= DirectorySize)
        return;
    ByteReader reader = readerAt(input, 0);
    const std::uint16_t reserved = reader.u16le();
    const std::uint16_t fileType = reader.u16le();
    const std::uint16_t entries = reader.u16le();
    if (reserved != 0 || (fileType != 1 && fileType != 2) || entries == 0
        || !input.contains(DirectorySize, EntrySize * entries))
        return;
    // Must be set before the loop, since readEntry compares the index with it; a bad entry sets it
    // back to 0.
    count_ = entries;
    for (int i = 0; i < entries; ++i) {
        Entry entry;
        // The result can be ignored: the check above has shown that the whole entry table lies
        // inside the input.
        readEntry(input, i, entry);
        if (!input.contains(entry.imageOffset, entry.bytesInResource)) {
            count_ = 0;
            return;
        }
    }
    type_ = fileType;
    count = count_;
    type = type_;
}

void IconHandler::GetIconImageInfo(SeekableInput& input, int& bitCount, int& height, int& width,
                                    int index)
{
    bitCount = height = width = 0;
    Entry entry;
    if (!readEntry(input, index, entry) || !input.contains(entry.imageOffset, InfoHeaderSize))
        return;
    // The 4 bytes passed over are the header's own size field.
    ByteReader reader = readerAt(input, entry.imageOffset + 4);
    width = reader.i32le();
    // The stored height counts the XOR bitmap and the AND mask together, so 64 means an icon 32
    // pixels high.
    height = reader.i32le() / 2;
    reader.skip(2);
    bitCount = reader.u16le();
}

bool IconHandler::IsPNGIcon(SeekableInput& input, int index)
{
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G'};
    Entry entry;
    if (!readEntry(input, index, entry) || !input.contains(entry.imageOffset, sizeof signature))
        return false;
    std::uint8_t start[sizeof signature];
    readerAt(input, entry.imageOffset).read(start);
    return std::equal(std::begin(start), std::end(start), std::begin(signature));
}

bool IconHandler::ValidIconSize(int width, int height) noexcept
{
    return width >= 8 && width <= 64 && height >= 8 && height <= 64;
}

void IconHandler::FreeIcon() noexcept
{
    buffer_.clear();
    // clear alone would keep the memory allocated.
    buffer_.shrink_to_fit();
}

bool IconHandler::PrepareIcon(int width, int height, int type, int bitCount)
{
    // Refused values also discard an icon loaded earlier, so HasIcon is false after a failure.
    if (!ValidIconSize(width, height) || (bitCount != 1 && bitCount != 4 && bitCount != 8)
        || (type != 1 && type != 2)) {
        FreeIcon();
        return false;
    }
    width_ = width;
    height_ = height;
    type_ = type;
    bitCount_ = bitCount;
    colorCount_ = 1 << bitCount;
    // Rows are padded to whole 32-bit units: 17 pixels at 4 bits are 68 bits, which take 3 units
    // or 12 bytes.
    xorStride_ = (width * bitCount + 31) / 32 * 4;
    andStride_ = (width + 31) / 32 * 4;
    xorOffset_ = ColorTableOffset + 4 * std::size_t(colorCount_);
    andOffset_ = xorOffset_ + std::size_t(xorStride_) * std::size_t(height);
    // For 32 x 32 at 4 bits the XOR bitmap starts at 62 + 64 = 126, the mask at 126 + 512 = 638,
    // and the buffer has 638 + 128 = 766 bytes.
    buffer_.assign(andOffset_ + std::size_t(andStride_) * std::size_t(height), 0);
    colorValueOrder_ = false;
    writeFileHeaders();
    return true;
}

void IconHandler::writeFileHeaders()
{
    std::uint8_t* file = buffer_.data();
    const auto bitmapSize = static_cast<std::uint32_t>(buffer_.size() - xorOffset_);
    putU16(file + 2, static_cast<std::uint32_t>(type_));
    putU16(file + 4, 1);
    std::uint8_t* entry = file + DirectorySize;
    entry[0] = static_cast<std::uint8_t>(width_);
    entry[1] = static_cast<std::uint8_t>(height_);
    // 256 does not fit in the byte and is stored as 0.
    entry[2] = static_cast<std::uint8_t>(colorCount_ == 256 ? 0 : colorCount_);
    putU32(entry + 8, static_cast<std::uint32_t>(buffer_.size() - SingleImageOffset));
    putU32(entry + 12, SingleImageOffset);
    std::uint8_t* header = file + SingleImageOffset;
    putU32(header, InfoHeaderSize);
    putU32(header + 4, static_cast<std::uint32_t>(width_));
    // Doubled to cover both bitmaps, the counterpart of the halving in GetIconImageInfo.
    putU32(header + 8, static_cast<std::uint32_t>(2 * height_));
    putU16(header + 12, 1);
    putU16(header + 14, static_cast<std::uint32_t>(bitCount_));
    putU32(header + 20, bitmapSize);
}

bool IconHandler::LoadIconImage(SeekableInput& input, int index)
{
    Entry entry;
    int bitCount = 0, height = 0, width = 0;
    GetIconImageInfo(input, bitCount, height, width, index);
    // The order matters: PrepareIcon sizes the buffer that the last two checks measure. If the
    // header could not be read, the zero dimensions make PrepareIcon refuse. The entry's size must
    // match exactly, as 744 + 22 = 766 does for 32 x 32 at 4 bits.
    const bool loaded = readEntry(input, index, entry)
                        && PrepareIcon(width, height, type_, bitCount)
                        && input.contains(entry.imageOffset + InfoHeaderSize,
                                          std::int64_t(buffer_.size()) - std::int64_t(ColorTableOffset))
                        && entry.bytesInResource + SingleImageOffset == std::int64_t(buffer_.size());
    if (!loaded) {
        FreeIcon();
        return false;
    }
    readerAt(input, entry.imageOffset + InfoHeaderSize)
        .read(std::span<std::uint8_t>(buffer_).subspan(ColorTableOffset));
    SetRGBOrder(true);
    return true;
}

void IconHandler::SetRGBOrder(bool colorValueOrder) noexcept
{
    if (colorValueOrder == colorValueOrder_ || buffer_.empty())
        return;
    // Swapping red and blue is its own inverse, so one loop serves both directions.
    for (int i = 0; i < colorCount_; ++i)
        std::swap(buffer_[ColorTableOffset + 4 * std::size_t(i)],
                  buffer_[ColorTableOffset + 4 * std::size_t(i) + 2]);
    colorValueOrder_ = colorValueOrder;
}

Color IconHandler::IconPaletteColor(int index) const noexcept
{
    const std::uint8_t* entry = buffer_.data() + ColorTableOffset + 4 * std::size_t(index);
    return colorValueOrder_ ? makeColor(entry[0], entry[1], entry[2])
                            : makeColor(entry[2], entry[1], entry[0]);
}

const std::uint8_t* IconHandler::xorRow(int y) const noexcept
{
    // Rows are stored bottom-up: with a height of 32, y = 0 is the stored row 31.
    return buffer_.data() + xorOffset_ + std::size_t(xorStride_) * std::size_t(height_ - 1 - y);
}

const std::uint8_t* IconHandler::andRow(int y) const noexcept
{
    return buffer_.data() + andOffset_ + std::size_t(andStride_) * std::size_t(height_ - 1 - y);
}

std::uint32_t IconHandler::GetIconPixelIndex(int x, int y) const noexcept
{
    const std::uint8_t* row = xorRow(y);
    switch (bitCount_) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    default:
        return row[x];
    }
}

Color IconHandler::GetIconPixelColor(int x, int y) const noexcept
{
    // A set mask bit takes precedence over whatever the XOR bitmap holds there.
    if ((andRow(y)[x >> 3] >> (7 - (x & 7))) & 1)
        return maskedColor_;
    return IconPaletteColor(static_cast<int>(GetIconPixelIndex(x, y)));
}

} // namespace quiv
