// Reads the logical screen and the frame placement of a GIF file.

#include "browser/display/GifFrameTable.h"

#include "imaging/ByteReader.h"
#include "platform/SystemPath.h"

#include <QFile>

#include <cstring>
#include <stdexcept>

namespace quiv {

namespace {

constexpr std::uint8_t ExtensionIntroducer = 0x21;
constexpr std::uint8_t ImageSeparator = 0x2C;
constexpr std::uint8_t GraphicControlLabel = 0xF9;

// Thrown by the callback given to the reader in readGifFrameTable and caught there, so that only
// running out of bytes is absorbed and other exceptions pass on.
struct ShortRead : std::runtime_error {
    ShortRead() : std::runtime_error("short GIF") {}
};

// Each sub-block is a length byte followed by that many bytes; a zero length ends the chain and is
// consumed too.
void skipSubBlocks(ByteReader& reader)
{
    for (std::uint8_t length = reader.u8(); length != 0; length = reader.u8())
        reader.skip(length);
}

GifDisposal disposalFrom(std::uint8_t packed)
{
    // The disposal method sits in bits 2 to 4: packed 0x09 gives (9 >> 2) & 7 = 2, the background.
    // Values 0, 1 and 4 to 7 count as Keep.
    switch ((packed >> 2) & 7) {
    case 2:
        return GifDisposal::RestoreBackground;
    case 3:
        return GifDisposal::RestorePrevious;
    default:
        return GifDisposal::Keep;
    }
}

// Reads a graphic control block's values into `next` (the introducer and the
// label already read).
void readGraphicControl(ByteReader& reader, GifFrameEntry& next)
{
    const std::uint8_t size = reader.u8();
    // A block shorter than four bytes is skipped whole and leaves `next` as it was; the extra
    // bytes of a longer one are skipped, so the reader stays in step either way.
    if (size >= 4) {
        const std::uint8_t packed = reader.u8();
        next.delayCentiseconds = reader.u16le();
        const std::uint8_t transparent = reader.u8();
        next.disposal = disposalFrom(packed);
        next.transparentIndex = (packed & 1) ? transparent : -1;
        reader.skip(size - 4);
    } else {
        reader.skip(size);
    }
    skipSubBlocks(reader);
}

void readFrames(ByteReader& reader, GifFrameTable& table)
{
    // Collects the control values met before an image; they belong to that image alone, hence the
    // reset after each push.
    GifFrameEntry next;
    while (!reader.atEnd()) {
        const std::uint8_t block = reader.u8();
        if (block == ExtensionIntroducer) {
            if (reader.u8() == GraphicControlLabel)
                readGraphicControl(reader, next);
            else
                skipSubBlocks(reader);
            continue;
        }
        // The trailer or any unexpected byte ends the table with the frames found so far.
        if (block != ImageSeparator)
            return;
        const int left = reader.u16le();
        const int top = reader.u16le();
        const int width = reader.u16le();
        const int height = reader.u16le();
        const std::uint8_t packed = reader.u8();
        // A local colour table has 2 to the power (n + 1) entries of three bytes: packed 0x87
        // skips 3 << 8 = 768 bytes.
        if (packed & 0x80)
            reader.skip(std::int64_t(3) << ((packed & 7) + 1));
        next.area = QRect(left, top, width, height);
        // Pushed before the image data is skipped, so a frame whose data is cut short still has
        // its entry.
        table.frames.push_back(next);
        next = GifFrameEntry();
        reader.u8(); // the LZW minimum code size
        skipSubBlocks(reader);
    }
}

} // namespace

GifFrameEntry GifFrameTable::frame(int index) const
{
    if (index >= 0 && std::size_t(index) < frames.size())
        return frames[std::size_t(index)];
    return GifFrameEntry{QRect(0, 0, screenWidth, screenHeight)};
}

GifFrameTable readGifFrameTable(std::span<const std::uint8_t> bytes)
{
    GifFrameTable table;
    // Six bytes of signature and version plus the seven of the screen descriptor make the 13
    // required here.
    if (bytes.size() < 13 || std::memcmp(bytes.data(), "GIF", 3) != 0)
        return table;
    ByteReader reader(bytes, [] { throw ShortRead(); });
    try {
        reader.skip(6);
        table.screenWidth = reader.u16le();
        table.screenHeight = reader.u16le();
        const std::uint8_t packed = reader.u8();
        // The background colour index and the pixel aspect ratio are not used.
        reader.skip(2);
        if (packed & 0x80)
            reader.skip(std::int64_t(3) << ((packed & 7) + 1));
        readFrames(reader, table);
    } catch (const ShortRead&) {
        // The frames read before the cut stay.
    }
    return table;
}

GifFrameTable readGifFrameTableFromFile(const QString& file)
{
    QFile input;
    if (!openForReading(input, file))
        return {};
    const QByteArray bytes = input.readAll();
    return readGifFrameTable(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
}

} // namespace quiv
