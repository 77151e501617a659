/*
 * Checks the BMP reader and writer against files from the BMP suite and against small files
 * assembled in memory byte by byte. Each test looks up the codec through the fixture, feeds it
 * bytes and compares the header information, the pixels or the error text. The helpers readInto
 * and infoOf give a result that tests false on success and otherwise equals the error message, so
 * one call serves both kinds of check. Some tests repeat a read from a sequential stream, where
 * the total length is unknown and the data offset is handled differently.
 */
#include "imaging/FormatRegistry.h"
#include "imaging/ImagingErrors.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/Formats.h"
#include "imaging/formats/BmpCodec.h"

#include "RasterFixtures.h"
#include "imaging/DIBTestSupport.h"
#include "imaging/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace quiv {
namespace {

using test::bytes;
using test::infoHeader;
using test::le16;
using test::le32;
using test::quads;

QByteArray suiteFile(const QString& relative)
{
    return test::readFile(test::fixturePath(QStringLiteral("bmpsuite/") + relative));
}

// Registers the BMP format in a codec set of its own and looks up reader and writer by extension.
// GoogleTest builds a new fixture object for each test, so no registration carries over from one
// test to the next.
class BmpCodec : public testing::Test {
protected:
    const FileFormatReader& reader() const { return codecs.reader(QStringLiteral("bmp")); }
    const FileFormatWriter& writer() const { return codecs.writer(QStringLiteral("bmp")); }

    test::CodecSet codecs{registerBmpFormat};
};

TEST_F(BmpCodec, RegistersThreeReadersTwoWritersAndTheDefaultWriter)
{
    QStringList readers;
    for (const auto& r : codecs.registry().readers()) {
        readers << r->Extension();
        EXPECT_EQ(r->Description(), QStringLiteral("Bitmap"));
        EXPECT_TRUE(r->HasSignature());
    }
    // The comparison depends on order, so this also fixes the sequence in which the extensions are
    // registered.
    EXPECT_EQ(readers, (QStringList{"bmp", "dib", "rle"}));
    QStringList writers;
    for (const auto& w : codecs.registry().writers()) {
        // The suffix puts the Listed flag into the compared string: the "dib" writer must exist
        // and must also report itself as not listed.
        writers << w->Extension() + (w->Listed() ? "" : " (not listed)");
        EXPECT_EQ(w->CanWriteResolutions(), AllSaveColorResolutions);
        EXPECT_FALSE(w->MultiImage());
    }
    EXPECT_EQ(writers, (QStringList{"bmp", "dib (not listed)"}));
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(codecs.registry().defaultBMPWriter(), nullptr);
    EXPECT_EQ(codecs.registry().defaultBMPWriter()->ClassName(), QStringLiteral("TBMPFileFormatWriter"));
}

TEST_F(BmpCodec, SignatureIsTheTwoLettersBM)
{
    // Value-initialised, so the bytes after the first two are zero and the result can depend on
    // nothing but the two letters.
    FileFormatReader::Header header{};
    header[0] = 'B';
    header[1] = 'M';
    EXPECT_TRUE(reader().CheckSignature(header));
    header[1] = 'A';
    EXPECT_FALSE(reader().CheckSignature(header));
}

TEST_F(BmpCodec, InfoTellsTheHeaderKindCompressionAndColours)
{
    struct Case {
        const char* file;
        const char* subFormat;
        int width;
        int height;
        const char* colors;
        int bitCount;
    };
    // The height keeps the sign stored in the header, hence -64 for the top-down file. The colour
    // text follows the bit count, not the number of palette entries: 8 bits give "256", while 24
    // and 32 bits both give "16.7M". Files with channel masks show "Windows" with no compression
    // name after it.
    const Case cases[] = {
        {"g/pal1.bmp", "Windows, RGB", 127, 64, "2", 1},
        {"g/pal4rle.bmp", "Windows, RLE4", 127, 64, "16", 4},
        {"g/pal8rle.bmp", "Windows, RLE8", 127, 64, "256", 8},
        {"g/pal8topdown.bmp", "Windows, RGB, Top-Down", 127, -64, "256", 8},
        {"g/rgb16.bmp", "Windows, RGB", 127, 64, "64K", 16},
        {"g/rgb24.bmp", "Windows, RGB", 127, 64, "16.7M", 24},
        {"g/rgb32bf.bmp", "Windows", 127, 64, "16.7M", 32},
        {"g/pal8os2.bmp", "OS/2", 127, 64, "256", 8},
        {"g/pal8v4.bmp", "Windows, RGB", 127, 64, "256", 8},
        {"g/pal8v5.bmp", "Windows, RGB", 127, 64, "256", 8},
        {"q/rgba32-1.bmp", "Windows", 127, 64, "16.7M", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ImageInfo info;
        ASSERT_FALSE(test::infoOf(reader(), suiteFile(QString::fromLatin1(c.file)), info));
        EXPECT_EQ(info.SubFormat, QString::fromLatin1(c.subFormat));
        EXPECT_EQ(info.Width, c.width);
        EXPECT_EQ(info.Height, c.height);
        EXPECT_EQ(info.Colors, QString::fromLatin1(c.colors));
        EXPECT_EQ(info.BitCount, c.bitCount);
        EXPECT_TRUE(info.Details.isEmpty());
        EXPECT_EQ(info.ImageCount, 1);
    }
}

// A V4 (108-byte) or V5 (124-byte) header: the information header's fields,
// the red, green, blue and alpha masks, the colour space "sRGB", and the
// endpoints, gamma and (V5) intent and profile fields, filled with bytes that
// would show as colours or masks if they were read as such.
QByteArray laterHeader(int size, const test::InfoHeader& fields, std::array<std::uint32_t, 3> masks = {})
{
    QByteArray header = infoHeader(fields);
    // The first four bytes of the header hold its own size, which tells the reader which header
    // version follows.
    header.replace(0, 4, le32(static_cast<std::uint32_t>(size)));
    header += le32(masks[0]) + le32(masks[1]) + le32(masks[2]) + le32(0xFF000000) + QByteArray("BGRs");
    // At this point the header has 40 + 12 + 4 + 4 = 60 bytes, so 48 filler bytes complete a V4
    // header and 64 a V5 header. The size passed in must be at least 60.
    return header + QByteArray(size - header.size(), '\x77');
}

// A BMP file whose pixels follow the header and tableBytes of colour table.
QByteArray laterHeaderFile(const QByteArray& header, const QByteArray& tableAndPixels, int tableBytes = 0)
{
    // The offset passed on counts from the start of the information header, without the 14-byte
    // file header. A V5 header with two palette entries gives 124 + 8 = 132, which is byte 146 of
    // the file. tableBytes must match the length of the table at the front of tableAndPixels.
    return test::bmpFile(header + tableAndPixels, static_cast<std::uint32_t>(header.size() + tableBytes));
}

TEST_F(BmpCodec, V4AndV5HeadersReadAsTheInformationHeaderWithItsMasksInside)
{
    using H = test::InfoHeader;
    struct Case {
        const char* what;
        QByteArray file;
        const char* subFormat;
        int height;
        std::vector<Color> pixels; // rows from the top
    };
    const Color red = makeColor(255, 0, 0);
    const Color green = makeColor(0, 255, 0);
    const Color blue = makeColor(0, 0, 255);
    // The first and third cases hold the same masks and pixel values and differ only in
    // compression. With compression 3 the value 0x0000FF is red, as the mask says; uncompressed it
    // is blue, the fixed layout. In the 24-bit case a row takes 2 × 3 = 6 bytes and two zero bytes
    // pad it to 8. In the run-length case, 2, 1 means two pixels of index 1, and 0, 1 ends the
    // bitmap.
    const Case cases[] = {
        {"V4, 32-bit masks in the header, red in the low bits",
         laterHeaderFile(laterHeader(108, H{.width = 2, .height = 1, .bitCount = 32, .compression = 3},
                                     {0x0000FF, 0x00FF00, 0xFF0000}),
                         le32(0x0000FF) + le32(0xFF0000)),
         "Windows", 1, {red, blue}},
        {"V5, 16-bit 5-6-5 masks in the header",
         laterHeaderFile(laterHeader(124, H{.width = 2, .height = 1, .bitCount = 16, .compression = 3},
                                     {0xF800, 0x07E0, 0x001F}),
                         le16(0x07E0) + le16(0x001F)),
         "Windows", 1, {green, blue}},
        {"V4, 32 bits uncompressed: the header's masks are not used",
         laterHeaderFile(laterHeader(108, H{.width = 2, .height = 1, .bitCount = 32},
                                     {0x0000FF, 0x00FF00, 0xFF0000}),
                         le32(0x0000FF) + le32(0xFF0000)),
         "Windows, RGB", 1, {blue, red}},
        {"V5, colour table after the header",
         laterHeaderFile(laterHeader(124, H{.width = 2, .height = 1, .bitCount = 8, .colorsUsed = 2}),
                         quads({0xFF0000, 0x00FF00}) + bytes({1, 0, 0, 0}), 8),
         "Windows, RGB", 1, {green, red}},
        {"V5, rows top-down",
         laterHeaderFile(laterHeader(124, H{.width = 2, .height = -2, .bitCount = 24}),
                         bytes({0, 0, 0xFF, 0xFF, 0, 0, 0, 0}) + bytes({0, 0xFF, 0, 0, 0, 0, 0, 0})),
         "Windows, RGB, Top-Down", -2, {red, blue, green, clBlack}},
        {"V4, run-length data after the colour table",
         laterHeaderFile(laterHeader(108, H{.width = 2, .height = 1, .bitCount = 8, .compression = 1,
                                            .imageSize = 4, .colorsUsed = 2}),
                         quads({0xFF0000, 0x0000FF}) + bytes({2, 1, 0, 1}), 8),
         "Windows, RLE8", 1, {blue, blue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageInfo info;
        ASSERT_FALSE(test::infoOf(reader(), c.file, info));
        EXPECT_EQ(info.SubFormat, QString::fromLatin1(c.subFormat));
        EXPECT_EQ(info.Width, 2);
        EXPECT_EQ(info.Height, c.height);
        for (const bool sequential : {false, true}) {
            PixelGraphic image;
            ASSERT_FALSE(test::readInto(reader(), c.file, image, sequential));
            // The info reports -2 for the top-down file, but the image itself has a positive
            // height of 2. Stopping here on a wrong size also keeps the pixel lookup below within
            // the expected list.
            ASSERT_EQ(image.GetWidth() * image.GetHeight(), static_cast<int>(c.pixels.size()));
            for (int y = 0; y < image.GetHeight(); ++y)
                for (int x = 0; x < 2; ++x)
                    EXPECT_EQ(image.GetPixelColor(x, y), c.pixels[static_cast<std::size_t>(y * 2 + x)])
                        << "pixel " << x << ", " << y << (sequential ? " from a pipe" : "");
        }
    }
    // A zero mask inside the header is refused as one after a 40-byte header.
    const QByteArray noGreen = laterHeaderFile(
        laterHeader(124, {.width = 1, .height = 1, .bitCount = 32, .compression = 3}, {0xFF0000, 0, 0xFF}),
        le32(0));
    PixelGraphic image;
    // The red and blue masks are usable, so the message has to name the green one.
    EXPECT_EQ(test::readInto(reader(), noGreen, image), QStringLiteral("BMP: GreenMask invalid"));
}

TEST_F(BmpCodec, ReadAndInfoRefuseTheSameHeaders)
{
    struct Case {
        const char* what;
        QByteArray file;
        const char* message;
    };
    const QByteArray v5 = laterHeaderFile(laterHeader(124, {.width = 1, .height = 1}), bytes({1, 2, 3, 0}));
    QByteArray v3 = v5;
    // Offset 14 is the size field, right behind the file header. Nothing else changes from the V5
    // file, so the refusal can only come from the size 56.
    v3.replace(14, 4, le32(56));
    // The last case keeps the file header and 100 of the 124 header bytes, so the data end inside
    // the header although its size field is accepted.
    const Case cases[] = {
        {"b/rletopdown.bmp", suiteFile(QStringLiteral("b/rletopdown.bmp")), "BMP: BitmapInfoHeader.biCompression invalid"},
        {"b/badplanes.bmp", suiteFile(QStringLiteral("b/badplanes.bmp")), "BMP: BitmapInfoHeader.biPlanes invalid"},
        {"b/badbitcount.bmp", suiteFile(QStringLiteral("b/badbitcount.bmp")), "BMP: BitmapInfoHeader.biBitCount invalid"},
        {"q/rgb32h52.bmp", suiteFile(QStringLiteral("q/rgb32h52.bmp")), "BMP: Invalid size of BitmapInfoHeader/BitmapCoreHeader"},
        {"56-byte header", v3, "BMP: Invalid size of BitmapInfoHeader/BitmapCoreHeader"},
        {"V5 header cut short", v5.left(14 + 100), "BMP: Unexpected end of file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PixelGraphic image;
        EXPECT_EQ(test::readInto(reader(), c.file, image), QString::fromLatin1(c.message));
        ImageInfo info;
        EXPECT_EQ(test::infoOf(reader(), c.file, info), QString::fromLatin1(c.message));
    }
    // A BMP file holds one image, so index 1 is already out of range. Reading and info word this
    // refusal differently, which is why it stands outside the table of shared messages.
    const QByteArray valid = suiteFile(QStringLiteral("g/pal1.bmp"));
    PixelGraphic image;
    EXPECT_EQ(test::readInto(reader(), valid, image, false, 1), QStringLiteral("BMP: Index invalid"));
    ImageInfo info;
    EXPECT_EQ(test::infoOf(reader(), valid, info, 1), QStringLiteral("BMP: Invalid value for Index"));
}

// A 2 × 1 8-bit file with two palette entries, eight bytes of gap before the
// pixels, and the given data offset.
QByteArray fileWithGap(std::uint32_t dataOffset)
{
    // Layout after the 14-byte file header: 40 bytes of header, 8 of colour table, 8 of gap and
    // one 4-byte pixel row, 74 bytes in the whole file. The gap is filled with index 1 (blue),
    // while the real row is 1, 0 (blue, red), so the second pixel tells where reading began.
    const QByteArray dib = infoHeader({.width = 2, .height = 1, .bitCount = 8, .colorsUsed = 2})
                           + quads({0xFF0000, 0x0000FF}) + QByteArray(8, '\x01') + bytes({1, 0, 0, 0});
    QByteArray file = test::bmpFile(dib, 48);
    // Bytes 10 to 13 of the file header hold the data offset; this replaces the 48-based value
    // that bmpFile was given.
    file.replace(10, 4, le32(dataOffset));
    return file;
}

TEST_F(BmpCodec, PixelsStartAtTheDataOffsetWhenItIsUsable)
{
    struct Case {
        const char* what;
        std::uint32_t offset;
        Color first;
        Color second;
    };
    // Without the gap the reader meets the gap's bytes (index 1) first.
    const Case cases[] = {
        {"after the gap", 14 + 48 + 8, makeColor(0, 0, 255), makeColor(255, 0, 0)},
        {"inside the colour table", 14 + 40, makeColor(0, 0, 255), makeColor(0, 0, 255)},
        {"beyond the file", 10000, makeColor(0, 0, 255), makeColor(0, 0, 255)},
    };
    // Offset 54 lies inside the table, which ends at 62, so the reader ignores it and goes on
    // right behind the table, meeting 1, 1. Obeying it would take the first table entry for pixels
    // and give index 0, red, twice. Offset 10000 exceeds the 74 bytes and is ignored in the same
    // way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PixelGraphic image;
        ASSERT_FALSE(test::readInto(reader(), fileWithGap(c.offset), image));
        EXPECT_EQ(image.GetPixelColor(0, 0), c.first);
        EXPECT_EQ(image.GetPixelColor(1, 0), c.second);
    }
    // A stream of unknown length is taken at its word.
    PixelGraphic fromPipe;
    ASSERT_FALSE(test::readInto(reader(), fileWithGap(14 + 48 + 8), fromPipe, true));
    EXPECT_EQ(fromPipe.GetPixelColor(1, 0), makeColor(255, 0, 0));
    // With no length to compare against, the reader cannot fall back as it does for a file; it
    // runs out of data on the way to the offset.
    EXPECT_EQ(test::readInto(reader(), fileWithGap(10000), fromPipe, true),
              QStringLiteral("BMP: Unexpected end of file"));
}

TEST_F(BmpCodec, WrittenFilesGiveTheirLengthAndDataOffset)
{
    struct Case {
        ColorResolution resolution;
        PaletteKind palette;
        std::uint32_t dataOffset;
    };
    // 54 is the 14-byte file header plus the 40-byte information header. Each palette entry adds 4
    // bytes: 2, 16 and 256 entries give 8, 64 and 1024, and true colour has no table.
    const Case cases[] = {{ColorResolution::Bits1, pBlackWhite, 54 + 8},
                          {ColorResolution::Bits4, pGray16, 54 + 64},
                          {ColorResolution::Bits8, pGray256, 54 + 1024},
                          {ColorResolution::Bits24, pTrueColor, 54}};
    for (const Case& c : cases) {
        PixelGraphic image;
        // A width of 13 leaves every depth with rows that need padding to a multiple of 4: 2 bytes
        // become 4, 7 become 8, 13 become 16 and 39 become 40.
        image.SetSize(13, 7, c.resolution);
        image.SetPaletteIdent(c.palette);
        // The largest factor is 12 * 7 + 6 * 3 = 102, which keeps the product within 24 bits. For
        // the smaller depths the values exceed the pixel range, so the copy is later compared with
        // what the image holds, not with this formula.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                image.SetPixelValue(x, y, std::uint32_t(x * 7 + y * 3) * 0x010305u);
        const QByteArray file = test::written(writer(), image);
        EXPECT_EQ(file.left(2), QByteArray("BM"));
        EXPECT_EQ(file.mid(2, 4), le32(static_cast<std::uint32_t>(file.size())));
        EXPECT_EQ(file.mid(6, 4), le32(0));
        EXPECT_EQ(file.mid(10, 4), le32(c.dataOffset));
        // Nothing may follow the pixels. At 8 bits the file has 1078 + 7 * 16 = 1190 bytes.
        EXPECT_EQ(file.size(), qsizetype(c.dataOffset) + image.GetImageSize());

        PixelGraphic copy;
        ASSERT_FALSE(test::readInto(reader(), file, copy));
        EXPECT_EQ(test::rawValues(copy), test::rawValues(image));
        EXPECT_EQ(copy.GetPaletteCount(), image.GetPaletteCount());
    }
}

TEST_F(BmpCodec, APalettedImageWithoutEntriesIsRefusedBeforeAnythingIsWritten)
{
    PixelGraphic image;
    // No palette is set after the size, which leaves this 4-bit image without entries.
    image.SetSize(3, 3, ColorResolution::Bits4);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_THROW(writer().Write(buffer, image), NoPaletteError);
    // The palette check has to come before the file header is written, or a refused image would
    // leave a partial file in the caller's device.
    EXPECT_TRUE(buffer.data().isEmpty());
}

TEST_F(BmpCodec, EveryCutOfAFileIsRefusedOrReadWithoutHarm)
{
    // A cut through uncompressed pixels is refused; run-length data are read
    // as far as they go once the colour table is complete.
    struct Case {
        const char* file;
        int refusedCuts;
    };
    // Each refused cut counts twice. For the uncompressed files the number is the full file size:
    // pal1.bmp has 62 + 64 * 16 = 1086 bytes, so the cuts of 0 to 1085 bytes are all refused. For
    // pal4rle.bmp it is only the 102 bytes up to the end of the colour table, 54 + 48.
    const Case cases[] = {{"g/pal1.bmp", 2 * 1086},
                          {"g/pal8os2.bmp", 2 * 8986},
                          {"g/pal4rle.bmp", 2 * 102},
                          {"g/pal8v5.bmp", 2 * 9338}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Equality guards both directions: a lower count means that a cut file was accepted, a
        // higher one that partial run-length data were refused.
        EXPECT_EQ(test::readEveryPrefix(reader(), suiteFile(QString::fromLatin1(c.file))), c.refusedCuts);
    }
}

} // namespace
} // namespace quiv
