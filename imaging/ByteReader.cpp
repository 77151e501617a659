/*
 * Serves integers in either byte order, blocks and skips from a span in memory or from a
 * QIODevice, whichever the constructor was given. Reads that deliver data end in readRaw, which
 * copies the bytes, adds them to consumed_ and turns a shortfall into shortRead. For a span
 * consumed_ is also the read position; a device keeps its own position, and consumed_ merely
 * counts along.
 */
#include "imaging/ByteReader.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace quiv {

namespace {
// A sequential stream is read in pieces of this size, so that a length from a
// file never allocates more than the stream really holds plus one piece.
constexpr std::int64_t SequentialPiece = 1 << 20;
}

ByteReader::ByteReader(std::span<const std::uint8_t> bytes, ShortReadHandler onShortRead)
    : span_(bytes), onShortRead_(std::move(onShortRead))
{
}

ByteReader::ByteReader(QIODevice& device, ShortReadHandler onShortRead)
    : device_(&device), onShortRead_(std::move(onShortRead))
{
}

void ByteReader::shortRead()
{
    if (onShortRead_)
        onShortRead_();
    // Reached when the handler is empty or has returned. Callers rely on shortRead not coming back
    // and carry on without a further check.
    throw PixelGraphicError(lookUpMessage(ImagingMessage::UnexpectedEndOfFile));
}

std::int64_t ByteReader::remaining() const noexcept
{
    if (!device_)
        return static_cast<std::int64_t>(span_.size()) - consumed_;
    if (device_->isSequential())
        return -1;
    // A device positioned past its end gives 0, not a negative number, which callers would take
    // for an unknown length.
    return std::max<std::int64_t>(0, device_->size() - device_->pos());
}

bool ByteReader::atEnd() const noexcept
{
    return device_ ? device_->atEnd() : consumed_ >= static_cast<std::int64_t>(span_.size());
}

void ByteReader::readRaw(std::uint8_t* destination, std::int64_t n)
{
    // A negative count would turn into a huge size_t in the memcpy below.
    if (n < 0)
        shortRead();
    if (!device_) {
        if (n > remaining())
            shortRead();
        std::memcpy(destination, span_.data() + consumed_, static_cast<std::size_t>(n));
    } else if (device_->read(reinterpret_cast<char*>(destination), n) != n) {
        shortRead();
    }
    consumed_ += n;
}

std::uint8_t ByteReader::u8()
{
    std::uint8_t b = 0;
    readRaw(&b, 1);
    return b;
}

std::uint16_t ByteReader::u16le()
{
    std::uint8_t b[2];
    readRaw(b, 2);
    // Bytes 0x34 0x12 give 0x1234.
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint16_t ByteReader::u16be()
{
    std::uint8_t b[2];
    readRaw(b, 2);
    return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

std::uint32_t ByteReader::u32le()
{
    std::uint8_t b[4];
    readRaw(b, 4);
    // Widened before shifting: as an int, a top byte of 0x80 or more shifted by 24 would run into
    // the sign bit.
    return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16)
           | (std::uint32_t(b[3]) << 24);
}

std::uint32_t ByteReader::u32be()
{
    std::uint8_t b[4];
    readRaw(b, 4);
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8)
           | std::uint32_t(b[3]);
}

QByteArray ByteReader::bytes(std::int64_t n)
{
    const std::int64_t known = remaining();
    if (n < 0 || (known >= 0 && n > known))
        shortRead();
    QByteArray result;
    while (result.size() < n) {
        const std::int64_t piece = std::min<std::int64_t>(n - result.size(), SequentialPiece);
        const qsizetype start = result.size();
        result.resize(start + piece);
        readRaw(reinterpret_cast<std::uint8_t*>(result.data() + start), piece);
    }
    return result;
}

void ByteReader::read(std::span<std::uint8_t> destination)
{
    readRaw(destination.data(), static_cast<std::int64_t>(destination.size()));
}

void ByteReader::skip(std::int64_t n)
{
    const std::int64_t known = remaining();
    if (n < 0 || (known >= 0 && n > known))
        shortRead();
    // A seekable device moves without reading, so a long skip costs no more than a short one.
    if (device_ && !device_->isSequential()) {
        if (!device_->seek(device_->pos() + n))
            shortRead();
        consumed_ += n;
        return;
    }
    if (!device_) {
        consumed_ += n;
        return;
    }
    // A sequential stream can only be read past: a skip of 10000 takes pieces of 4096, 4096 and
    // 1808 bytes.
    std::uint8_t scratch[4096];
    while (n > 0) {
        const std::int64_t piece = std::min<std::int64_t>(n, sizeof scratch);
        readRaw(scratch, piece);
        n -= piece;
    }
}

} // namespace quiv
