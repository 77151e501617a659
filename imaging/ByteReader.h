#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

class QIODevice;

namespace quiv {

// The checked reader through which codecs take untrusted bytes, from a span or
// from a stream. Every read that runs short calls the codec's short-read
// handler, which throws the codec's error; the reader never returns bytes it
// did not get. A handler that returns makes the reader raise PixelGraphicError with
// "Unexpected end of file".
class ByteReader {
public:
    using ShortReadHandler = std::function<void()>;

    ByteReader(std::span<const std::uint8_t> bytes, ShortReadHandler onShortRead);
    ByteReader(QIODevice& device, ShortReadHandler onShortRead);

    std::uint8_t u8();
    std::uint16_t u16le();
    std::uint16_t u16be();
    std::uint32_t u32le();
    std::uint32_t u32be();
    std::int32_t i32le() { return static_cast<std::int32_t>(u32le()); }
    std::int32_t i32be() { return static_cast<std::int32_t>(u32be()); }

    // Exactly n bytes (n from a file is checked against what is left before
    // anything is allocated).
    QByteArray bytes(std::int64_t n);
    void read(std::span<std::uint8_t> destination);
    void skip(std::int64_t n);

    // Bytes consumed since the reader was made.
    std::int64_t position() const noexcept { return consumed_; }
    // Bytes known to remain; -1 for a sequential stream.
    std::int64_t remaining() const noexcept;
    bool atEnd() const noexcept;

private:
    [[noreturn]] void shortRead();
    void readRaw(std::uint8_t* destination, std::int64_t n);

    std::span<const std::uint8_t> span_;
    QIODevice* device_ = nullptr;
    ShortReadHandler onShortRead_;
    std::int64_t consumed_ = 0;
};

} // namespace quiv
