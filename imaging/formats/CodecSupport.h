#pragma once

#include "imaging/Color.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>

class QIODevice;

namespace quiv {

class PixelGraphic;

// Raises a codec's own exception; a handler that returns makes the caller raise
// PixelGraphicError with the library's text instead.
using CodecErrorHandler = std::function<void()>;

// Input of the Targa, PCX and PBM/PGM/PPM readers: bytes are taken from the
// stream in pieces of up to 1024 bytes. A refill that gets nothing calls the
// end handler (the codec's "Unexpected end of file").
class BufferedInput {
public:
    static constexpr int BufferSize = 1024;

    BufferedInput(QIODevice& stream, CodecErrorHandler onEnd);

    std::uint8_t next()
    {
        if (position_ == filled_)
            refill();
        return buffer_[static_cast<std::size_t>(position_++)];
    }
    // Fills destination completely or raises the end error after copying what there was.
    void read(std::span<std::uint8_t> destination);
    // Consumes n bytes.
    void skip(std::int64_t n);
    // True when nothing is left to take; never raises.
    bool atEnd();
    // Bytes not yet taken, buffered or still in a random-access stream; -1 for
    // a sequential stream.
    std::int64_t bytesLeft() const;

private:
    void refill();
    bool tryRefill();
    [[noreturn]] void raiseEnd();

    QIODevice& stream_;
    CodecErrorHandler onEnd_;
    std::array<std::uint8_t, BufferSize> buffer_{};
    int position_ = 0;
    int filled_ = 0;
};

// Output of the writers through a 1024-byte buffer; a short write calls the
// failure handler. Nothing is written until flush() or a full buffer, so the
// writer calls flush() once it has put everything.
class BufferedOutput {
public:
    static constexpr int BufferSize = 1024;

    BufferedOutput(QIODevice& stream, CodecErrorHandler onFailure);

    void put(std::uint8_t byte)
    {
        if (used_ == BufferSize)
            flush();
        buffer_[static_cast<std::size_t>(used_++)] = byte;
    }
    void write(std::span<const std::uint8_t> bytes);
    void text(const char* latin1);
    void decimal(std::uint32_t value);
    void flush();

private:
    void writeThrough(const std::uint8_t* data, std::int64_t n);

    QIODevice& stream_;
    CodecErrorHandler onFailure_;
    std::array<std::uint8_t, BufferSize> buffer_{};
    int used_ = 0;
};

// A file cut short still shows what it holds, but a header whose pixel data
// could not fill an eighth of the image it declares is not a cut-off image: it
// is refused (onTooShort) before any pixel memory is allocated. leastDataBytes
// is the size of the image's data at the format's densest coding (see the
// ratios below); dataBytes is what the input holds for it, -1 when that is not
// known (a sequential stream), which leaves the image to the allocation gate.
void checkDataCanFillImage(std::int64_t dataBytes, std::int64_t leastDataBytes, const CodecErrorHandler& onTooShort);
// The same against what is left of a buffered input.
void checkDataCanFillImage(const BufferedInput& input, std::int64_t leastDataBytes,
                           const CodecErrorHandler& onTooShort);

// Bytes from the stream's position to its end; -1 for a sequential stream.
std::int64_t streamBytesLeft(const QIODevice& stream);

// The most bytes that one coded byte can give at each coding's densest:
// deflate's longest match of 258 bytes in two bits of fixed codes; LZW's
// longest string of 4096 bytes in one code of 12 bits (shorter codes give
// shorter strings); a PackBits run of 128 bytes in two.
inline constexpr std::int64_t DeflateDensestRatio = 1032;
inline constexpr std::int64_t LzwDensestRatio = 4096 * 8 / 12;
inline constexpr std::int64_t PackBitsDensestRatio = 64;

// The coded bytes that rawBytes take at least at a coding's densest ratio;
// rawBytes saturates at INT64_MAX.
std::int64_t leastCodedBytes(std::int64_t rawBytes, std::int64_t densestRatio) noexcept;
// rows × bytesPerRow, saturating at INT64_MAX.
std::int64_t imageBytes(std::int64_t rows, std::int64_t bytesPerRow) noexcept;

// Replaces the image's palette by these colours.
void setPaletteColors(PixelGraphic& graphic, std::span<const Color> colors);

// The Colors text of file information: "16.7M" for 24 bits, else the number of
// values of bitCount bits in decimal; empty for counts of 32 bits or more,
// which no image of the library holds.
QString colorCountText(int bitCount);

} // namespace quiv
