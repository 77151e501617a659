// The record players of Windows and enhanced metafiles, and the checked reader of one record's fields.
#pragma once

#include "imaging/ByteReader.h"
#include "imaging/Color.h"
#include "imaging/formats/MetafileDevice.h"

#include <QByteArray>
#include <QImage>

#include <bit>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace quiv {

// One record of a checked metafile: where it starts and how long it is, in bytes.
struct MetafileRecord {
    std::int64_t offset = 0;
    std::int64_t size = 0;
    std::uint32_t type = 0;
};

// Reads the fields of one record; reading past its end raises "Invalid Metafile".
class MetafileRecordReader {
public:
    explicit MetafileRecordReader(std::span<const std::uint8_t> record)
        : record_(record), reader_(record, [] { raiseInvalidMetafile(); })
    {
    }

    int i16() { return static_cast<std::int16_t>(reader_.u16le()); }
    unsigned u16() { return reader_.u16le(); }
    std::uint32_t u32() { return reader_.u32le(); }
    std::int32_t i32() { return reader_.i32le(); }
    std::uint8_t u8() { return reader_.u8(); }
    float f32() { return std::bit_cast<float>(reader_.u32le()); }
    void skip(std::int64_t n) { reader_.skip(n); }
    std::int64_t position() const noexcept { return reader_.position(); }
    std::int64_t remaining() const noexcept { return reader_.remaining(); }

    // Refuses a count of items of itemSize bytes that does not fit in what is left.
    void requireItems(std::int64_t count, std::int64_t itemSize) const
    {
        if (count < 0 || count > remaining() / itemSize)
            raiseInvalidMetafile();
    }
    // length bytes from offset of the record, which must lie inside it.
    std::span<const std::uint8_t> slice(std::int64_t offset, std::int64_t length) const
    {
        const auto size = static_cast<std::int64_t>(record_.size());
        if (offset < 0 || length < 0 || offset > size || length > size - offset)
            raiseInvalidMetafile();
        return record_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }
    std::span<const std::uint8_t> rest() const { return slice(position(), remaining()); }

private:
    std::span<const std::uint8_t> record_;
    ByteReader reader_;
};

// The byte fields that follow a logical font's weight in both metafile kinds:
// italic, underline, strike-out and character set, then (past the output
// precision, clip precision and quality) pitch and family.
inline void readFontStyle(MetafileRecordReader& in, MetafileFont& font)
{
    font.italic = in.u8() != 0;
    font.underline = in.u8() != 0;
    font.strikeOut = in.u8() != 0;
    font.charSet = in.u8();
    in.skip(3);
    font.pitchAndFamily = in.u8();
}

// count palette entries of four bytes each: red, green, blue and flags.
inline std::vector<Color> readPaletteEntries(MetafileRecordReader& in, std::int64_t count)
{
    in.requireItems(count, 4);
    std::vector<Color> colors;
    for (std::int64_t i = 0; i < count; ++i) {
        const int red = in.u8();
        const int green = in.u8();
        const int blue = in.u8();
        in.skip(1);
        colors.push_back(makeColor(red, green, blue));
    }
    return colors;
}

// A bitmap of a record, upright; bottomUp tells how its rows were stored.
struct MetafileBitmap {
    QImage image;
    bool bottomUp = true;
};

// Decodes a device-independent bitmap (header and colour table, then pixels)
// through the library's DIB reader; a null image when it cannot be read. A
// bitmap too large for the allocation gate raises the size error.
MetafileBitmap decodeMetafileBitmap(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits);

// An uncompressed 32-bit bitmap whose fourth byte is premultiplied alpha, as
// blending records give it; a null image for any other bitmap.
MetafileBitmap decodePremultipliedBitmap(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits);

// True when the playing is to end before the last record (the user stopped
// the load or went on to another picture).
using MetafileStopCheck = std::function<bool()>;

// Plays each record (the reader past its recordHeaderSize bytes) through
// playOne, which returns false for a record it did not play, until stopped
// says so; stopped is asked every few records, often enough to end at once
// and rarely enough to cost nothing. Returns how many records were skipped.
template <class PlayOne>
int playRecords(std::span<const std::uint8_t> file, std::span<const MetafileRecord> records,
                std::int64_t recordHeaderSize, const MetafileStopCheck& stopped, PlayOne&& playOne)
{
    constexpr std::size_t StopCheckInterval = 16;
    int skipped = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (stopped && i % StopCheckInterval == StopCheckInterval - 1 && stopped())
            break;
        const MetafileRecord& record = records[i];
        MetafileRecordReader in(
            file.subspan(static_cast<std::size_t>(record.offset), static_cast<std::size_t>(record.size)));
        in.skip(recordHeaderSize);
        if (!playOne(record.type, in))
            ++skipped;
    }
    return skipped;
}

// Play the records on the device and return how many were skipped: records
// of kinds the player does not know or cannot draw. A record whose counts or
// sizes disagree with its length raises "Invalid Metafile".
int playWindowsMetafile(MetafileDevice& device, std::span<const std::uint8_t> file,
                        std::span<const MetafileRecord> records, const MetafileStopCheck& stopped = {});
int playEnhancedMetafile(MetafileDevice& device, std::span<const std::uint8_t> file,
                         std::span<const MetafileRecord> records, const MetafileStopCheck& stopped = {});

} // namespace quiv
