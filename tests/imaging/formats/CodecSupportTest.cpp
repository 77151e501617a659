/*
 * Checks the buffered reading and writing helpers and the two run-length row decoders against
 * streams held in memory. Apart from one empty handler, the tests pass raiseCodecEnd as the end
 * handler, so running out of data or failing to write shows up as CodecEnd and cannot be mistaken
 * for the library's own error. Patterned bytes from counting() reveal blocks that are lost,
 * repeated or out of order. The decoders mostly run through decodedRows(), where one BufferedInput
 * carries on from row to row and guard bytes behind each row reveal overruns.
 */
#include "imaging/formats/CodecSupport.h"
#include "imaging/formats/RleDecoders.h"

#include "imaging/ImagingErrors.h"

#include "RasterFixtures.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>

#include <numeric>
#include <stdexcept>
#include <vector>

namespace quiv {
namespace {

using quiv::test::SequentialStream;

struct CodecEnd : std::runtime_error {
    CodecEnd() : std::runtime_error("codec end") {}
};

void raiseCodecEnd()
{
    throw CodecEnd();
}

// The period of 251 does not divide a power of two, so a dropped or repeated block shifts the
// values: byte 1024 holds 1024 % 251 = 20, not 0.
QByteArray counting(int n)
{
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

class BufferedInputTest : public ::testing::Test {
protected:
    BufferedInputTest() : data_(counting(5000)), buffer_(&data_) { buffer_.open(QIODevice::ReadOnly); }

    QByteArray data_;
    // Holds a pointer to data_, so it has to be declared after it: members are built in
    // declaration order and destroyed in reverse.
    QBuffer buffer_;
};

TEST_F(BufferedInputTest, BytesComeInOrderAcrossRefillsAndLargeReads)
{
    BufferedInput input(buffer_, raiseCodecEnd);
    std::vector<std::uint8_t> got;
    for (int i = 0; i < 1000; ++i)
        got.push_back(input.next());
    std::vector<std::uint8_t> block(3000);
    input.read(block); // 24 bytes from the buffer, the rest straight from the stream
    got.insert(got.end(), block.begin(), block.end());
    input.skip(500);
    for (int i = 0; i < 500; ++i)
        got.push_back(input.next());
    ASSERT_EQ(got.size(), 4500u);
    for (std::size_t i = 0; i < 4000; ++i)
        ASSERT_EQ(got[i], i % 251) << i;
    // The 500 skipped bytes are not in got, so index 4000 holds source byte 4500. In all 1000 +
    // 3000 + 500 + 500 = 5000 bytes are used up, which is why the input must now be at its end.
    for (std::size_t i = 4000; i < 4500; ++i)
        ASSERT_EQ(got[i], (i + 500) % 251) << i;
    EXPECT_TRUE(input.atEnd());
    EXPECT_THROW(input.next(), CodecEnd);
}

TEST_F(BufferedInputTest, BytesLeftCountTheBufferAndTheStream)
{
    BufferedInput input(buffer_, raiseCodecEnd);
    EXPECT_EQ(input.bytesLeft(), 5000);
    input.next();
    EXPECT_EQ(input.bytesLeft(), 4999);
    SequentialStream pipe(data_);
    // A sequential stream cannot tell its length, so the answer is -1 and not a count of what
    // happens to be buffered.
    EXPECT_EQ(BufferedInput(pipe, raiseCodecEnd).bytesLeft(), -1);
}

TEST_F(BufferedInputTest, ShortReadsCallTheEndHandlerOrRaiseTheLibraryError)
{
    BufferedInput input(buffer_, raiseCodecEnd);
    std::vector<std::uint8_t> tooMuch(5001);
    EXPECT_THROW(input.read(tooMuch), CodecEnd);

    QBuffer again(&data_);
    again.open(QIODevice::ReadOnly);
    // This handler returns instead of throwing, so skip() must raise the library error itself.
    BufferedInput quiet(again, [] {});
    try {
        quiet.skip(5001);
        ADD_FAILURE() << "skipped past the end";
    } catch (const PixelGraphicError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unexpected end of file"));
    }
}

TEST(CodecSupport, DataCheckAllowsCutFilesButNotLyingHeaders)
{
    QByteArray data(100, 'x');
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    BufferedInput input(buffer, raiseCodecEnd);
    // The data may fall short of the image by a factor of eight: 100 bytes pass for 800 and fail
    // for 801.
    EXPECT_NO_THROW(checkDataCanFillImage(input, 800, raiseCodecEnd));
    EXPECT_THROW(checkDataCanFillImage(input, 801, raiseCodecEnd), CodecEnd);
    SequentialStream pipe(data);
    BufferedInput piped(pipe, raiseCodecEnd);
    // With an unknown length there is nothing to compare, so even the largest size passes.
    EXPECT_NO_THROW(checkDataCanFillImage(piped, INT64_MAX, raiseCodecEnd));
}

TEST(CodecSupport, BufferedOutputKeepsOrderAndReportsShortWrites)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    BufferedOutput out(sink, raiseCodecEnd);
    out.text("P6 ");
    out.decimal(0);
    out.put(' ');
    out.decimal(4294967295u);
    const QByteArray large = counting(3000);
    out.write(std::span(reinterpret_cast<const std::uint8_t*>(large.constData()), 3000));
    out.put('!');
    // The large block pushes out the short pieces waiting before it, which keeps the order; the
    // '!' put after it stays buffered.
    EXPECT_EQ(sink.data(), QByteArray("P6 0 4294967295") + large) << "nothing after a large block until flushed";
    out.flush();
    EXPECT_EQ(sink.data(), QByteArray("P6 0 4294967295") + large + "!");

    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    BufferedOutput failing(readOnly, raiseCodecEnd);
    // put() only stores the byte, so the refusal of the read-only device first shows in flush().
    failing.put(1);
    EXPECT_THROW(failing.flush(), CodecEnd);
}

TEST(CodecSupport, ColorCountTexts)
{
    EXPECT_EQ(colorCountText(1), QStringLiteral("2"));
    EXPECT_EQ(colorCountText(8), QStringLiteral("256"));
    EXPECT_EQ(colorCountText(24), QStringLiteral("16.7M"));
    // 2 to the power of 31 no longer fits a signed 32-bit int, which makes this the case that
    // catches a plain int shift.
    EXPECT_EQ(colorCountText(31), QStringLiteral("2147483648"));
    EXPECT_EQ(colorCountText(32), QString());
    EXPECT_EQ(colorCountText(255 * 255), QString());
}

// Decodes `rows` rows into one buffer that keeps guard bytes after each row,
// so a decoder that writes past the end of its row shows in any build.
std::vector<std::uint8_t> decodedRows(const QByteArray& packets, int rows, int rowBytes,
                                      void (*decodeRow)(BufferedInput&, std::span<std::uint8_t>))
{
    // The longest run tested is 128 pixels of three bytes, 384 bytes, so even one that starts at
    // the row's end stays inside the guard.
    constexpr std::size_t kGuard = 512; // more than the longest run of any coding
    constexpr std::uint8_t kUntouched = 0xEE;
    QByteArray data = packets;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    BufferedInput input(buffer, raiseCodecEnd);
    const auto width = static_cast<std::size_t>(rowBytes);
    std::vector<std::uint8_t> laidOut(static_cast<std::size_t>(rows) * (width + kGuard), kUntouched);
    std::vector<std::uint8_t> out;
    for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
        const std::span row = std::span(laidOut).subspan(r * (width + kGuard), width);
        decodeRow(input, row);
        out.insert(out.end(), row.begin(), row.end());
        const std::span guard = std::span(laidOut).subspan(r * (width + kGuard) + width, kGuard);
        EXPECT_TRUE(std::all_of(guard.begin(), guard.end(), [](std::uint8_t b) { return b == kUntouched; }))
            << "row " << r << " overran its end";
    }
    EXPECT_TRUE(input.atEnd()) << "every packet byte consumed";
    return out;
}

// Fixes the pixel size at three bytes, so that the decoder fits the function pointer decodedRows()
// takes.
void targaRow3(BufferedInput& input, std::span<std::uint8_t> row)
{
    decodeTargaRleRow(input, row, 3);
}

TEST(RleDecoders, TargaPacketsOfThreeBytePixelsStopAtTheRowEnd)
{
    // Rows of two pixels: a run of three (one dropped), then a literal of three
    // (one dropped) for the second row.
    const QByteArray packets = QByteArray::fromHex("82010203" "02a1a2a3b1b2b3c1c2c3");
    // The surplus of a packet is dropped, not carried into the next row: the second row starts
    // with a1, and c1 c2 c3 are consumed although no row shows them.
    EXPECT_EQ(decodedRows(packets, 2, 6, targaRow3),
              (std::vector<std::uint8_t>{1, 2, 3, 1, 2, 3, 0xa1, 0xa2, 0xa3, 0xb1, 0xb2, 0xb3}));
}

TEST(RleDecoders, PcxRunsStopAtTheLineEnd)
{
    // c5 07 is a run of five sevens, of which a line of three keeps three. The second line joins
    // the literal 0b and c2 0c, a run of two.
    const QByteArray packets = QByteArray::fromHex("c507" "0bc20c");
    EXPECT_EQ(decodedRows(packets, 2, 3, decodePcxRleLine), (std::vector<std::uint8_t>{7, 7, 7, 0x0b, 0x0c, 0x0c}));
}

TEST(RleDecoders, TheLongestRunsStopAtTheEndOfAShortRow)
{
    // 0xFF: 63 copies of 7 into a line of 4, then a literal line.
    EXPECT_EQ(decodedRows(QByteArray::fromHex("ff07" "01020304"), 2, 4, decodePcxRleLine),
              (std::vector<std::uint8_t>{7, 7, 7, 7, 1, 2, 3, 4}));
    // 0xFF: 128 pixels of (1, 2, 3) into a row of 2 pixels, then 2 literal pixels.
    EXPECT_EQ(decodedRows(QByteArray::fromHex("ff010203" "01040506070809"), 2, 6, targaRow3),
              (std::vector<std::uint8_t>{1, 2, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(RleDecoders, PacketsCutShortRaiseTheEndError)
{
    // The packet announces a run of three pixels but holds only the first of the pixel's three
    // bytes.
    QByteArray data = QByteArray::fromHex("8201");
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    BufferedInput input(buffer, raiseCodecEnd);
    std::vector<std::uint8_t> row(6);
    EXPECT_THROW(decodeTargaRleRow(input, row, 3), CodecEnd);
}

} // namespace
} // namespace quiv
