/*
 * Gives codecs buffered byte input and output, and checks the sizes a header declares against the
 * data at hand. Input bytes not yet taken lie between position_ and filled_; when the two meet,
 * the next request goes to the stream. Output collects until the buffer is full, a large block
 * arrives or flush is called. Failures of both go through one helper that lets the codec's handler
 * throw first. The size helpers saturate instead of overflowing, so their results can be passed on
 * to checkDataCanFillImage.
 */
#include "imaging/formats/CodecSupport.h"

#include "imaging/CheckedMath.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/PixelGraphic.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace quiv {

namespace {

// How far a declared image may outgrow its data before the header is taken for a lie.
constexpr std::int64_t CutOffImageTolerance = 8;

[[noreturn]] void raise(const CodecErrorHandler& handler, ImagingMessage fallback)
{
    if (handler)
        handler();
    // Reached when the handler is empty or returns, which keeps the promise never to return.
    throw PixelGraphicError(lookUpMessage(fallback));
}

} // namespace

BufferedInput::BufferedInput(QIODevice& stream, CodecErrorHandler onEnd)
    : stream_(stream), onEnd_(std::move(onEnd))
{
}

void BufferedInput::raiseEnd()
{
    raise(onEnd_, ImagingMessage::UnexpectedEndOfFile);
}

bool BufferedInput::tryRefill()
{
    // Overwrites the buffer, so it may be called only once position_ has reached filled_. On
    // failure both stay equal, and a later call asks the stream again.
    const qint64 got = stream_.read(reinterpret_cast<char*>(buffer_.data()), BufferSize);
    if (got <= 0)
        return false;
    position_ = 0;
    filled_ = static_cast<int>(got);
    return true;
}

void BufferedInput::refill()
{
    if (!tryRefill())
        raiseEnd();
}

bool BufferedInput::atEnd()
{
    return position_ == filled_ && !tryRefill();
}

void BufferedInput::read(std::span<std::uint8_t> destination)
{
    std::uint8_t* out = destination.data();
    std::int64_t wanted = static_cast<std::int64_t>(destination.size());
    while (wanted > 0) {
        if (position_ == filled_) {
            // Taken only with an empty buffer, so order is kept. With 100 bytes buffered, a read
            // of 3000 copies those 100, then asks the stream for 2900; if 2000 come, the last 900
            // go through the buffer.
            if (wanted >= BufferSize) {
                // Large blocks go straight from the stream to their place.
                const qint64 got = stream_.read(reinterpret_cast<char*>(out), wanted);
                if (got <= 0)
                    raiseEnd();
                out += got;
                wanted -= got;
                continue;
            }
            refill();
        }
        const int piece = static_cast<int>(std::min<std::int64_t>(wanted, filled_ - position_));
        std::memcpy(out, buffer_.data() + position_, static_cast<std::size_t>(piece));
        position_ += piece;
        out += piece;
        wanted -= piece;
    }
}

void BufferedInput::skip(std::int64_t n)
{
    // Reads and drops the bytes instead of seeking, so it also works on sequential streams. Zero
    // or a negative n does nothing.
    while (n > 0) {
        if (position_ == filled_)
            refill();
        const int piece = static_cast<int>(std::min<std::int64_t>(n, filled_ - position_));
        position_ += piece;
        n -= piece;
    }
}

std::int64_t BufferedInput::bytesLeft() const
{
    const std::int64_t unread = streamBytesLeft(stream_);
    return unread < 0 ? -1 : filled_ - position_ + unread;
}

BufferedOutput::BufferedOutput(QIODevice& stream, CodecErrorHandler onFailure)
    : stream_(stream), onFailure_(std::move(onFailure))
{
}

void BufferedOutput::writeThrough(const std::uint8_t* data, std::int64_t n)
{
    if (n > 0 && stream_.write(reinterpret_cast<const char*>(data), n) != n)
        raise(onFailure_, ImagingMessage::Failed);
}

void BufferedOutput::write(std::span<const std::uint8_t> bytes)
{
    if (static_cast<std::int64_t>(bytes.size()) >= BufferSize) {
        // Bytes put earlier must reach the stream before this block, which bypasses the buffer.
        flush();
        writeThrough(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        return;
    }
    for (const std::uint8_t b : bytes)
        put(b);
}

void BufferedOutput::text(const char* latin1)
{
    while (*latin1)
        put(static_cast<std::uint8_t>(*latin1++));
}

void BufferedOutput::decimal(std::uint32_t value)
{
    // Ten digits hold the largest value, 4294967295. They are produced last digit first and put in
    // reverse; the do loop makes 0 give one digit.
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        put(static_cast<std::uint8_t>(digits[--count]));
}

void BufferedOutput::flush()
{
    const int pending = used_;
    // Cleared before writing, so if the write throws, a later flush does not send the same bytes
    // again.
    used_ = 0;
    writeThrough(buffer_.data(), pending);
}

void checkDataCanFillImage(std::int64_t dataBytes, std::int64_t leastDataBytes, const CodecErrorHandler& onTooShort)
{
    if (dataBytes < 0)
        return;
    // 100 bytes of data cover an image needing at least 800; one needing 801 is refused. If the
    // product overflows, the data is ample and nothing is raised.
    const auto covered = tryCheckedMul(dataBytes, CutOffImageTolerance);
    if (covered && leastDataBytes > *covered)
        raise(onTooShort, ImagingMessage::UnexpectedEndOfFile);
}

void checkDataCanFillImage(const BufferedInput& input, std::int64_t leastDataBytes,
                           const CodecErrorHandler& onTooShort)
{
    checkDataCanFillImage(input.bytesLeft(), leastDataBytes, onTooShort);
}

std::int64_t streamBytesLeft(const QIODevice& stream)
{
    if (stream.isSequential())
        return -1;
    return std::max<std::int64_t>(0, stream.size() - stream.pos());
}

std::int64_t leastCodedBytes(std::int64_t rawBytes, std::int64_t densestRatio) noexcept
{
    // Rounds up without adding to rawBytes first, which would overflow at INT64_MAX: 1033 bytes at
    // ratio 1032 give 1 + 1 = 2.
    return rawBytes / densestRatio + (rawBytes % densestRatio != 0);
}

std::int64_t imageBytes(std::int64_t rows, std::int64_t bytesPerRow) noexcept
{
    return tryCheckedMul(rows, bytesPerRow).value_or(INT64_MAX);
}

void setPaletteColors(PixelGraphic& graphic, std::span<const Color> colors)
{
    graphic.SetPaletteCount(static_cast<int>(colors.size()));
    for (std::size_t i = 0; i < colors.size(); ++i)
        graphic.SetPaletteColor(static_cast<int>(i), colors[i]);
}

QString colorCountText(int bitCount)
{
    if (bitCount == 24)
        return QStringLiteral("16.7M");
    if (bitCount < 0 || bitCount >= 32)
        return {};
    return QString::number(std::uint64_t{1} << bitCount);
}

} // namespace quiv
