/*
 * These tests feed hand-built bitmap bodies, without a file header, to the reader and compare the
 * resulting pixels, palette, progress events or error message. They cover channel masks, header
 * checks, colour tables, row order and both run-length codings, and then the writer, byte by byte
 * and by reading its output back. Pixel rows are stored bottom row first unless the height is
 * negative, while pixel coordinates count from the top; many expected values depend on that.
 * Reading and writing go through in-memory buffers.
 */
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"

#include "DIBTestSupport.h"
#include "ImageTestSupport.h"

#include <QBuffer>
#include <QSize>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace quiv {
namespace {

using test::bytes;
using test::coreHeader;
using test::EventLog;
using test::infoHeader;
using test::InfoHeader;
using test::le16;
using test::le32;
using test::quads;

// Reads a DIB body; the library's message when it was refused.
std::optional<QString> readDib(const QByteArray& dib, PixelGraphic& image, bool core = false)
{
    QBuffer buffer;
    buffer.setData(dib);
    buffer.open(QIODevice::ReadOnly);
    try {
        image.ReadDIB(buffer, core);
    } catch (const PixelGraphicError& error) {
        // Errors of the library become text that can be compared; any other exception passes
        // through and fails the test.
        return error.message();
    }
    // No message means the body was loaded, so ASSERT_FALSE(readDib(...)) in the tests asserts
    // success.
    return std::nullopt;
}

QByteArray writtenDib(PixelGraphic& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.WriteDIB(buffer);
    return buffer.data();
}

class DIBBody : public testing::Test {
protected:
    // Channel expansion is a global option changed by a test below. Resetting it here works even
    // when an assertion ends that test early, so later tests see the defaults.
    void TearDown() override { resetCodecOptions(); }
};

TEST_F(DIBBody, SixteenBitFieldsExpandToTheFullRangeWhenAsked)
{
    struct Case {
        int field;
        int expanded;
        int plain;
    };
    // Plain values are the field times 8. Expanded ones lie one step of 8 higher, held to 255: 30
    // gives 240 + 8 = 248, 31 gives 248 + 8, cut to 255, and 0 stays 0.
    const Case cases[] = {{31, 255, 248}, {30, 248, 240}, {1, 16, 8}, {0, 0, 0}};
    for (const Case& c : cases) {
        // One 5-5-5 pixel with only the red field set, padded to 4 bytes.
        const QByteArray dib = infoHeader({.width = 1, .height = 1, .bitCount = 16})
                               + le16(static_cast<std::uint32_t>(c.field << 10)) + le16(0);
        for (const bool expand : {true, false}) {
            // The option has to be set before reading, because the pixels are converted to true
            // colour while they load.
            PGExpand16BitChannels = expand;
            PixelGraphic image;
            ASSERT_FALSE(readDib(dib, image));
            EXPECT_EQ(colorRed(image.GetPixelColor(0, 0)), expand ? c.expanded : c.plain)
                << "field " << c.field << (expand ? " expanded" : " plain");
            EXPECT_EQ(image.GetPaletteIdent(), pTrueColor);
        }
    }
}

// Six bits leave a step of 4 instead of 8: a field of 1 gives 4 + 4 = 8, and 63 gives 252 + 4, cut
// to 255. The option is not set here, so the result rests on expansion being the default. Two
// 16-bit pixels fill the 4-byte row without padding.
TEST_F(DIBBody, SixBitGreenOfA565MaskExpandsByItsOwnStep)
{
    const QByteArray masks = le32(0xF800) + le32(0x07E0) + le32(0x001F);
    const QByteArray dib = infoHeader({.width = 2, .height = 1, .bitCount = 16, .compression = 3}) + masks
                           + le16(63 << 5) + le16(1 << 5);
    PixelGraphic image;
    ASSERT_FALSE(readDib(dib, image));
    EXPECT_EQ(colorGreen(image.GetPixelColor(0, 0)), 255);
    EXPECT_EQ(colorGreen(image.GetPixelColor(1, 0)), 8);
}

// Each channel loses its two lowest bits: 1023 becomes 255, 512 becomes 128 and 4 becomes 1.
// Cutting at 255 instead would turn green into 255 and blue into 4.
TEST_F(DIBBody, MasksWiderThanEightBitsAreScaledNotSaturated)
{
    // 10-bit channels: red 1023, green 512, blue 4.
    const QByteArray masks = le32(0x3FF00000) + le32(0x000FFC00) + le32(0x000003FF);
    const std::uint32_t pixel = (1023u << 20) | (512u << 10) | 4u;
    const QByteArray dib = infoHeader({.width = 1, .height = 1, .bitCount = 32, .compression = 3}) + masks
                           + le32(pixel);
    PixelGraphic image;
    ASSERT_FALSE(readDib(dib, image));
    EXPECT_EQ(image.GetPixelColor(0, 0), makeColor(255, 128, 1));
}

TEST_F(DIBBody, AZeroMaskIsRefused)
{
    const char* const names[] = {"RedMask", "GreenMask", "BlueMask"};
    for (int zero = 0; zero < 3; ++zero) {
        QByteArray masks;
        // Builds the masks 0xFF0000, 0xFF00 and 0xFF in the order red, green, blue, with the
        // chosen one set to 0, so that the message must name exactly that mask.
        for (int i = 0; i < 3; ++i)
            masks += le32(i == zero ? 0 : 0xFFu << (8 * (2 - i)));
        const QByteArray dib = infoHeader({.width = 1, .height = 1, .bitCount = 32, .compression = 3}) + masks
                               + le32(0xFFFFFF);
        PixelGraphic image;
        EXPECT_EQ(readDib(dib, image), QStringLiteral("BMP: %1 invalid").arg(QLatin1String(names[zero])));
    }
}

// Several cases carry neither colour table nor pixels, yet expect the message about the header
// field. The check therefore has to come before anything after the header is read, or the end of
// the stream would be reported instead.
TEST_F(DIBBody, HeaderChecksRefuseWhatCannotBeDecoded)
{
    struct Case {
        const char* what;
        QByteArray dib;
        bool core;
        const char* message;
    };
    const QByteArray pixel = le32(0);
    const Case cases[] = {
        {"two planes", infoHeader({.width = 1, .height = 1, .planes = 2}) + pixel, false,
         "BMP: BitmapInfoHeader.biPlanes invalid"},
        {"2 bits", infoHeader({.width = 1, .height = 1, .bitCount = 2}) + pixel, false,
         "BMP: BitmapInfoHeader.biBitCount invalid"},
        {"RLE8 at 4 bits", infoHeader({.width = 1, .height = 1, .bitCount = 4, .compression = 1}), false,
         "BMP: BitmapInfoHeader.biCompression invalid"},
        {"top-down RLE8", infoHeader({.width = 1, .height = -1, .bitCount = 8, .compression = 1}), false,
         "BMP: BitmapInfoHeader.biCompression invalid"},
        {"top-down RLE4", infoHeader({.width = 1, .height = -1, .bitCount = 4, .compression = 2}), false,
         "BMP: BitmapInfoHeader.biCompression invalid"},
        {"masks at 24 bits", infoHeader({.width = 1, .height = 1, .bitCount = 24, .compression = 3}), false,
         "BMP: BitmapInfoHeader.biCompression invalid"},
        {"JPEG data", infoHeader({.width = 1, .height = 1, .bitCount = 24, .compression = 4}), false,
         "BMP: BitmapInfoHeader.biCompression invalid"},
        {"core without planes", coreHeader(1, 1, 24, 0) + pixel, true, "BMP: BitmapCoreHeader.bcPlanes invalid"},
        {"core at 16 bits", coreHeader(1, 1, 16) + pixel, true, "BMP: BitmapCoreHeader.bcBitCount invalid"},
        {"negative width", infoHeader({.width = -1, .height = 1}) + pixel, false, "Negative width"},
        {"header cut short", infoHeader({.width = 1, .height = 1}).left(30), false,
         "BMP: Unexpected end of file"},
    };
    for (const Case& c : cases) {
        PixelGraphic image;
        EXPECT_EQ(readDib(c.dib, image, c.core), QString::fromLatin1(c.message)) << c.what;
    }
}

TEST_F(DIBBody, ColourTableEntriesBeyondTheBitCountArePassedOver)
{
    // A 1-bit image declaring four entries: the last two are skipped, and the
    // pixels follow them.
    const QByteArray dib = infoHeader({.width = 2, .height = 1, .bitCount = 1, .colorsUsed = 4})
                           + quads({0xFF0000, 0x00FF00, 0x123456, 0x654321}) + bytes({0x40, 0, 0, 0});
    // The pixel byte 0x40 is 01 in its top two bits, so the pixels use entries 0 and 1. Had the
    // spare entries not been passed over, their bytes would have been taken for pixels.
    PixelGraphic image;
    ASSERT_FALSE(readDib(dib, image));
    EXPECT_EQ(image.GetPaletteCount(), 2);
    EXPECT_EQ(image.GetPixelColor(0, 0), makeColor(255, 0, 0));
    EXPECT_EQ(image.GetPixelColor(1, 0), makeColor(0, 255, 0));

    // That many entries of 4 bytes come to more than 8 GB, a length that does not fit in 32 bits.
    // The reader has to report the end of the data and must not wrap the length to a small or
    // negative number.
    const QByteArray absurd = infoHeader({.width = 2, .height = 1, .bitCount = 1, .colorsUsed = 0x7FFFFFFF})
                              + quads({0, 0xFFFFFF}) + le32(0);
    PixelGraphic refused;
    EXPECT_EQ(readDib(absurd, refused), QStringLiteral("BMP: Unexpected end of file"));
}

// The two entries take 8 bytes before the pixel. Without the skip the pixel would be read from the
// first entry as 0x111111. Pixel bytes come as blue, green, red, so 0x11, 0x22, 0x33 has red 0x33.
TEST_F(DIBBody, ATrueColourTableIsSkipped)
{
    const QByteArray dib = infoHeader({.width = 1, .height = 1, .bitCount = 24, .colorsUsed = 2})
                           + quads({0x111111, 0x222222}) + bytes({0x11, 0x22, 0x33, 0});
    PixelGraphic image;
    ASSERT_FALSE(readDib(dib, image));
    EXPECT_EQ(image.GetPixelColor(0, 0), makeColor(0x33, 0x22, 0x11));
    EXPECT_EQ(image.GetPaletteCount(), 0);
    EXPECT_EQ(image.GetPaletteIdent(), pTrueColor);
}

// A core header has no field for the number of colours, so 1 bit per pixel means two entries. Each
// is blue, green, red without a fourth byte: 0, 0, 255 is red. Reading 4-byte entries would shift
// both the second colour and the pixels.
TEST_F(DIBBody, CoreHeadersCarryThreeByteEntries)
{
    const QByteArray paletted = coreHeader(2, 1, 1) + bytes({0, 0, 255, 255, 0, 0}) + bytes({0x40, 0, 0, 0});
    PixelGraphic image;
    ASSERT_FALSE(readDib(paletted, image, true));
    EXPECT_EQ(image.GetPaletteCount(), 2);
    EXPECT_EQ(image.GetPixelColor(0, 0), makeColor(255, 0, 0));
    EXPECT_EQ(image.GetPixelColor(1, 0), makeColor(0, 0, 255));

    PixelGraphic trueColor;
    ASSERT_FALSE(readDib(coreHeader(1, 1, 24) + bytes({1, 2, 3, 0}), trueColor, true));
    EXPECT_EQ(trueColor.GetPaletteIdent(), pTrueColor);
    EXPECT_EQ(trueColor.GetPixelColor(0, 0), makeColor(3, 2, 1));
}

TEST_F(DIBBody, TopDownRowsLoadUpright)
{
    // Two rows of one pixel, stored top row first.
    const QByteArray dib = infoHeader({.width = 1, .height = -2, .bitCount = 24}) + bytes({0, 0, 0xFF, 0})
                           + bytes({0xFF, 0, 0, 0});
    PixelGraphic image;
    ASSERT_FALSE(readDib(dib, image));
    // The negative height only tells the row order; the image reports 2, with the first stored
    // row, red, at y = 0.
    EXPECT_EQ(image.GetHeight(), 2);
    EXPECT_EQ(image.GetPixelColor(0, 0), makeColor(255, 0, 0));
    EXPECT_EQ(image.GetPixelColor(0, 1), makeColor(0, 0, 255));
}

// A zero in either direction is a valid empty image and no error, also with a negative height. The
// 4 bytes after the header are enough for the single table entry that the 8-bit case declares.
TEST_F(DIBBody, ImagesWithoutPixelsLoadEmpty)
{
    for (const InfoHeader& h : {InfoHeader{.width = 0, .height = 5, .bitCount = 24},
                                InfoHeader{.width = 5, .height = 0, .bitCount = 32},
                                InfoHeader{.width = 0, .height = -3, .bitCount = 8, .colorsUsed = 1}}) {
        PixelGraphic image;
        ASSERT_FALSE(readDib(infoHeader(h) + quads({0xFFFFFF}), image)) << h.width << "x" << h.height;
        EXPECT_TRUE(image.GetEmpty());
    }
}

// Sixteen black entries keep the table short; their colours do not matter because the tests
// compare raw pixel values. A declared size of 0 stands for the real length, and another value
// lets a test claim more data than there is.
QByteArray rle8(int width, int height, const QByteArray& data, std::uint32_t declaredSize = 0)
{
    return infoHeader({.width = width,
                       .height = height,
                       .bitCount = 8,
                       .compression = 1,
                       .imageSize = declaredSize ? declaredSize : static_cast<std::uint32_t>(data.size()),
                       .colorsUsed = 16})
           + QByteArray(16 * 4, '\0') + data;
}

// The number of colours stays 0, which means the full table of 16 entries for 4 bits.
QByteArray rle4(int width, int height, const QByteArray& data)
{
    return infoHeader({.width = width,
                       .height = height,
                       .bitCount = 4,
                       .compression = 2,
                       .imageSize = static_cast<std::uint32_t>(data.size())})
           + QByteArray(16 * 4, '\0') + data;
}

// Raw values of one row, with y counted from the top, so the first coded row is the one at height
// - 1.
std::vector<std::uint32_t> row(const PixelGraphic& image, int y)
{
    std::vector<std::uint32_t> values;
    for (int x = 0; x < image.GetWidth(); ++x)
        values.push_back(image.GetPixelValue(x, y));
    return values;
}

using Row = std::vector<std::uint32_t>;

TEST_F(DIBBody, RunLengthCodesOfEightBits)
{
    struct Case {
        const char* what;
        int width;
        int height;
        QByteArray data;
        std::vector<Row> rows; // from the top
    };
    // In the second case 0, 3 copies 5, 6, 7 and skips a padding byte. The delta 0, 2, 1, 1 then
    // moves from x = 3 to x = 4 and one row up, where the run writes two 9s. In the third case
    // 255, 4 fills the row of three, a delta goes 200 to the right, and the five copied values
    // there are dropped.
    const Case cases[] = {
        {"an end of bitmap leaves the rest at 0", 4, 3, bytes({3, 1, 0, 0, 0, 1, 2, 7}), {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 0}}},
        {"absolute run, padding, delta, run", 6, 2, bytes({0, 3, 5, 6, 7, 0, 0, 2, 1, 1, 2, 9, 0, 1}),
         {{0, 0, 0, 0, 9, 9}, {5, 6, 7, 0, 0, 0}}},
        {"runs beyond the row are cut", 3, 1, bytes({255, 4, 0, 2, 200, 0, 0, 5, 1, 2, 3, 4, 5, 0}), {{4, 4, 4}}},
        {"lines beyond the top are ignored", 2, 1, bytes({0, 0, 0, 0, 0, 0, 2, 8, 0, 1}), {{0, 0}}},
        {"an absolute run is cut where the data end", 4, 1, bytes({0, 10, 1, 2}), {{1, 2, 0, 0}}},
        {"a delta without its two bytes ends the data", 2, 1, bytes({1, 3, 0, 2, 1}), {{3, 0}}},
    };
    for (const Case& c : cases) {
        PixelGraphic image;
        ASSERT_FALSE(readDib(rle8(c.width, c.height, c.data), image)) << c.what;
        for (int y = 0; y < c.height; ++y)
            EXPECT_EQ(row(image, y), c.rows[static_cast<std::size_t>(y)]) << c.what << ", row " << y;
    }
}

TEST_F(DIBBody, RunLengthCodesOfFourBits)
{
    // Run of five alternating nibbles, end of line, an odd absolute run with
    // its padding, another run, end of bitmap.
    const QByteArray data = bytes({5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 4, 0x67, 0, 1});
    PixelGraphic image;
    // The copied run takes 3, 4, 5 from 0x34 0x50, and the last nibble is filler. The next run
    // alternates 6 and 7 from x = 3, which leaves the eighth pixel at 0.
    ASSERT_FALSE(readDib(rle4(8, 2, data), image));
    EXPECT_EQ(row(image, 1), (Row{1, 2, 1, 2, 1, 0, 0, 0}));
    EXPECT_EQ(row(image, 0), (Row{3, 4, 5, 6, 7, 6, 7, 0}));
}

TEST_F(DIBBody, RunLengthDataAreCappedByWhatTheStreamHolds)
{
    PixelGraphic image;
    // The header claims 100000 bytes but two follow. The reader works with those two, and the
    // missing end of bitmap is no error.
    ASSERT_FALSE(readDib(rle8(2, 1, bytes({2, 5}), 100000), image));
    EXPECT_EQ(row(image, 0), (Row{5, 5}));
}

// The limit is 4096 * 4096 = 16,777,216 pixels. Above it, data that do not account for the pixels
// are refused, so that a tiny file cannot demand a huge image. 4097 x 4096 and 8192 x 2049 lie
// just over the limit.
TEST_F(DIBBody, LargeRunLengthImagesMustBeCodedByTheirData)
{
    const QByteArray endOfBitmap = bytes({0, 1});
    // Up to 4096 × 4096 an image may be left blank.
    PixelGraphic blank;
    ASSERT_FALSE(readDib(rle8(4096, 4096, endOfBitmap), blank));
    EXPECT_EQ(blank.GetPixelValue(4095, 0), 0u);

    // 8192 × 2049 coded row by row in runs of 255 pixels (32 of them and one
    // of 32): 68 bytes a row.
    const int width = 8192, height = 2049;
    QByteArray coded;
    // Each row is 32 * 255 = 8160 pixels plus 32 of value 9, which makes 8192. The value 1 + y % 7
    // tells neighbouring rows apart.
    for (int y = 0; y < height; ++y) {
        for (int run = 0; run < 32; ++run)
            coded += bytes({255, static_cast<std::uint8_t>(1 + y % 7)});
        coded += bytes({32, 9, 0, 0});
    }
    coded += endOfBitmap;
    PixelGraphic image;
    ASSERT_FALSE(readDib(rle8(width, height, coded), image));
    // The first coded row, y = 0, holds 1 and ends up at the bottom; the second holds 2 and lies
    // above it. Column 8159 is the last of the long runs and 8160 the first of the 9s.
    EXPECT_EQ(image.GetPixelValue(0, height - 1), 1u);
    EXPECT_EQ(image.GetPixelValue(8159, height - 2), 2u);
    EXPECT_EQ(image.GetPixelValue(8160, 0), 9u);

    // The same size, or the 40000 × 40000 of a 1,080-byte file, said by an
    // end of bitmap alone.
    for (const QSize size : {QSize(width, height), QSize(40000, 40000), QSize(4097, 4096)}) {
        PixelGraphic refused;
        EXPECT_EQ(readDib(rle8(size.width(), size.height(), endOfBitmap), refused),
                  QStringLiteral("BMP: Unexpected end of file"))
            << size.width() << " x " << size.height();
        // A refused image must be left empty and not with the size it was denied.
        EXPECT_TRUE(refused.GetEmpty());
    }
}

TEST_F(DIBBody, ProgressComesInTenPiecesAndStopsOnAbort)
{
    // 20 × 20 at 24 bits: 1,200 bytes of pixels read in ten pieces of 120.
    QByteArray pixels;
    // Values run from 1 to 250 and are never 0, so a 0 in the image later proves that a byte was
    // not read. A row is 20 * 3 = 60 bytes and needs no padding.
    for (int i = 0; i < 1200; ++i)
        pixels.append(static_cast<char>(1 + i % 250));
    const QByteArray dib = infoHeader({.width = 20, .height = 20, .bitCount = 24}) + pixels;

    PixelGraphic whole;
    // The log is attached before reading so that it also catches the start event.
    EventLog log(whole);
    ASSERT_FALSE(readDib(dib, whole));
    ASSERT_EQ(log.steps.size(), 10u);
    EXPECT_EQ(log.steps.front(), std::make_pair(1, 10));
    EXPECT_EQ(log.steps.back(), std::make_pair(10, 10));
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.ends, 1);

    PixelGraphic stopped;
    EventLog stopLog(stopped);
    // Calls count from 0, so the third progress call aborts. Three pieces of 120 bytes are in by
    // then: byte 359 is the last one read and byte 360 is still 0.
    stopLog.abortAtCall = 2;
    // An abort is no error: reading returns normally with a partly filled image, and the end event
    // still comes once.
    ASSERT_FALSE(readDib(dib, stopped));
    EXPECT_EQ(stopLog.steps.size(), 3u);
    EXPECT_EQ(stopped.GetBits()[359], static_cast<std::uint8_t>(pixels[359]));
    EXPECT_EQ(stopped.GetBits()[360], 0);
    EXPECT_EQ(stopLog.ends, 1);
}

// Start and end come as a pair even when the data are too short to report steps, so a listener can
// rely on them for set-up and clean-up.
TEST_F(DIBBody, ShortRunLengthDataDecodeWithoutProgress)
{
    PixelGraphic image;
    EventLog log(image);
    ASSERT_FALSE(readDib(rle8(4, 1, bytes({4, 1, 0, 1})), image));
    EXPECT_TRUE(log.steps.empty());
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.ends, 1);
}

TEST_F(DIBBody, MaskedRowsReportEachRowAndTheEndComesAlsoAfterAnError)
{
    const QByteArray header = infoHeader({.width = 1, .height = 3, .bitCount = 32});
    PixelGraphic image;
    EventLog log(image);
    ASSERT_FALSE(readDib(header + le32(1) + le32(2) + le32(3), image));
    // Here the steps count rows from 0 to 2, unlike the pieces above, which count from 1 to 10.
    EXPECT_EQ(log.steps, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));

    PixelGraphic cut;
    EventLog cutLog(cut);
    // One of three rows is present. The error must not swallow the end event, or a listener would
    // stay in its busy state.
    EXPECT_EQ(readDib(header + le32(1), cut), QStringLiteral("BMP: Unexpected end of file"));
    EXPECT_EQ(cutLog.starts, 1);
    EXPECT_EQ(cutLog.ends, 1);
}

TEST_F(DIBBody, WrittenBodiesHoldHeaderTableAndRowsAsStored)
{
    PixelGraphic image;
    test::makePaletted(image, 3, 2, ColorResolution::Bits8, {makeColor(1, 2, 3), makeColor(4, 5, 6), clWhite});
    image.SetPixelValue(2, 0, 2);
    const QByteArray dib = writtenDib(image);
    const QByteArray expectedHeader = infoHeader({.width = 3, .height = 2, .bitCount = 8, .imageSize = 8,
                                                  .colorsUsed = 3});
    // The resolutions are written as 0.
    QByteArray header = expectedHeader;
    // The two resolution fields start at byte 24, after 4 + 4 + 4 + 2 + 2 + 4 + 4 bytes. The
    // helper fills them with 2835, which is replaced here.
    header.replace(24, 8, le32(0) + le32(0));
    EXPECT_EQ(dib.left(40), header);
    EXPECT_EQ(dib.mid(40, 12), quads({0x010203, 0x040506, 0xFFFFFF}));
    // The pixels begin at 40 + 3 * 4 = 52. Rows of three bytes are padded to 4, which gives the
    // image size of 8; the top row, with its 2 in the third column, comes last.
    EXPECT_EQ(dib.mid(52), bytes({0, 0, 0, 0, 0, 0, 2, 0}));
}

TEST_F(DIBBody, WrittenBodiesReadBackUnchangedAtEveryDepth)
{
    struct Case {
        ColorResolution resolution;
        PaletteKind palette;
        std::uint32_t values;
    };
    const Case cases[] = {{ColorResolution::Bits1, pBlackWhite, 2},
                          {ColorResolution::Bits4, pSys16, 16},
                          {ColorResolution::Bits8, pGray256, 256},
                          {ColorResolution::Bits24, pTrueColor, 0x1000000}};
    for (const Case& c : cases) {
        PixelGraphic image;
        // A width of 13 leaves padding at each depth: 2, 7, 13 and 39 bytes of pixels become 4, 8,
        // 16 and 40.
        image.SetSize(13, 7, c.resolution);
        image.SetPaletteIdent(c.palette);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                image.SetPixelValue(x, y, (std::uint32_t(x) * 2654435761u + std::uint32_t(y) * 40503u) % c.values);
        PixelGraphic copy;
        ASSERT_FALSE(readDib(writtenDib(image), copy));
        EXPECT_EQ(copy.GetColorResolution(), c.resolution);
        EXPECT_EQ(test::rawValues(copy), test::rawValues(image));
        EXPECT_TRUE(std::ranges::equal(copy.GetPaletteEntries(), image.GetPaletteEntries()));
    }
}

TEST_F(DIBBody, APalettedImageWithoutEntriesIsNotWritten)
{
    PixelGraphic image;
    // Setting the size alone gives an 8-bit image no palette entries.
    image.SetSize(2, 2, ColorResolution::Bits8);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_THROW(image.WriteDIB(buffer), NoPaletteError);
    // The check has to come before the first write, so that a failure leaves no half-written
    // header in the stream.
    EXPECT_TRUE(buffer.data().isEmpty());
}

} // namespace
} // namespace quiv
