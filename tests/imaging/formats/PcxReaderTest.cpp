/*
 * Feeds PCX files to the registered reader and checks pixels, palettes, error texts and stream
 * positions. Most files are put together in memory: pcxHeader gives the 128 bytes in front, a few
 * run-length coded bytes follow, and 8-bit pictures of one plane end with greyTrailingPalette. The
 * remaining tests read or cut fixture files. readInto and infoOf give std::nullopt on success and
 * otherwise the error message, so one comparison covers both outcomes.
 */
#include "imaging/formats/Formats.h"

#include "imaging/ImagingSettings.h"
#include "imaging/Palettes.h"

#include "ImageBytes.h"
#include "RasterFixtures.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace quiv {
namespace {

using namespace quiv::test;

// The defaults describe a picture of 1 × 1 pixel, 8 bits and one plane, as both corners are
// inclusive: 0 - 0 + 1 = 1. Tests name just the fields they change, and designated initializers
// must follow the order of declaration, so moving a field breaks them.
struct PcxHeaderFields {
    int version = 5;
    int bitsPerPixel = 8;
    int xMin = 0;
    int yMin = 0;
    int xMax = 0;
    int yMax = 0;
    int reserved = 0;
    int planes = 1;
    int bytesPerLine = 1;
    int paletteInfo = 1;
    // The 16-colour header palette: entry i is (red, green, blue) = (i, 2 i, 3 i) × paletteScale.
    int paletteScale = 0;
};

// The 128-byte PCX header.
QByteArray pcxHeader(const PcxHeaderFields& f)
{
    // The order of the appends is the file layout. The fields up to the resolution take 16 bytes,
    // the palette 48, the next four fields 6, and 58 zeros fill up to 128. A field added here has
    // to come off the padding.
    QByteArray h;
    h.append('\x0A');
    h.append(static_cast<char>(f.version));
    h.append('\x01'); // run-length coded
    h.append(static_cast<char>(f.bitsPerPixel));
    h += le16(f.xMin);
    h += le16(f.yMin);
    h += le16(f.xMax);
    h += le16(f.yMax);
    h += le16(72);
    h += le16(72);
    for (int i = 0; i < 16; ++i) {
        // The cast keeps the low byte alone. The largest product is 3 × 15 × paletteScale, which
        // is 225 at a scale of 5 and would wrap at 6.
        h.append(static_cast<char>(i * f.paletteScale));
        h.append(static_cast<char>(2 * i * f.paletteScale));
        h.append(static_cast<char>(3 * i * f.paletteScale));
    }
    h.append(static_cast<char>(f.reserved));
    h.append(static_cast<char>(f.planes));
    h += le16(f.bytesPerLine);
    h += le16(f.paletteInfo);
    h.append(QByteArray(58, '\0'));
    return h;
}

// The marker and 256 grey entries.
QByteArray greyTrailingPalette()
{
    // Marker and entries make 1 + 256 × 3 = 769 bytes. Entry i is (i, i, i), so a stored pixel
    // value shows up directly as its grey level.
    QByteArray palette(1, '\x0C');
    for (int i = 0; i < 256; ++i)
        palette += QByteArray(3, static_cast<char>(i));
    return palette;
}

class PcxReaderTest : public ::testing::Test {
protected:
    // The reader belongs to codecs_, so the reference is good for as long as the fixture object,
    // which gtest creates anew for each test.
    const FileFormatReader& reader() const { return codecs_.reader(QStringLiteral("pcx")); }

    CodecSet codecs_{registerPcxFormat};
};

TEST_F(PcxReaderTest, ReadsFilesOfStandardTools)
{
    expectFixturesRead(reader(), QStringLiteral("pcx/"),
                       {
                           {"rgb24.pcx", trueColorPattern, ColorResolution::Bits24},
                           {"pal8.pcx", sixteenColorPattern, ColorResolution::Bits8},
                           {"pal8-truecolor.pcx", trueColorPattern, ColorResolution::Bits8},
                           {"pal8-imagemagick.pcx", sixteenColorPattern, ColorResolution::Bits8},
                           {"grey8.pcx", greyPattern, ColorResolution::Bits8},
                           {"planes4.pcx", sixteenColorPattern, ColorResolution::Bits4},
                           {"mono.pcx", blackWhitePattern, ColorResolution::Bits1},
                       });
}

TEST_F(PcxReaderTest, ImageGetsTheDisplayGamma)
{
    PixelGraphic graphic;
    graphic.SetGamma(1.0L);
    // The gamma of 1.0 set beforehand must not survive: the read replaces it with PGDisplayGamma.
    ASSERT_EQ(readInto(reader(), fixture("pcx/rgb24.pcx"), graphic), std::nullopt);
    EXPECT_EQ(graphic.GetGamma(), PGDisplayGamma);
}

TEST_F(PcxReaderTest, RunCrossingTheEndOfAScanLineIsCutThere)
{
    // 4 × 2, 8 bits: a run of six 5s fills the first line (two dropped); the
    // second line starts with its own run of four 9s.
    QByteArray file = pcxHeader({.xMax = 3, .yMax = 1, .bytesPerLine = 4});
    // A byte with both top bits set starts a run, and its low six bits are the count: 0xC6 is six,
    // 0xC4 is four. The byte after it is the value to repeat.
    file += bytes({0xC6, 5, 0xC4, 9});
    file += greyTrailingPalette();
    PixelGraphic graphic;
    ASSERT_EQ(readInto(reader(), file, graphic), std::nullopt);
    // If the two surplus 5s were carried over, the second line would read 5, 5, 9, 9.
    EXPECT_TRUE(hasPattern(graphic, 4, 2, [](int, int y) {
        const int v = y == 0 ? 5 : 9;
        return makeColor(v, v, v);
    }));
}

TEST_F(PcxReaderTest, RunsOfZeroLengthAndLiteralBytesBelow192)
{
    // 3 × 1: 0xC0 repeats nothing, 191 stands for itself, 0xC1 0xC8 gives one 200.
    QByteArray file = pcxHeader({.xMax = 2, .bytesPerLine = 3});
    // The 77 is the value of the empty run and has to be consumed with it, or it would become the
    // first pixel. 200 needs a run of one because, being above 191, it would itself be taken for a
    // run count.
    file += bytes({0xC0, 77, 191, 0xC1, 200, 0xC1, 1});
    file += greyTrailingPalette();
    PixelGraphic graphic;
    ASSERT_EQ(readInto(reader(), file, graphic), std::nullopt);
    EXPECT_EQ(graphic.GetPixelValue(0, 0), 191u);
    EXPECT_EQ(graphic.GetPixelValue(1, 0), 200u);
    EXPECT_EQ(graphic.GetPixelValue(2, 0), 1u);
}

TEST_F(PcxReaderTest, FourPlaneFilesOfVersion3GetTheStandardPalette)
{
    // 2 × 1, 4 planes of one byte each: pixel 0 has planes 0 and 2 set (value 5),
    // pixel 1 plane 3 (value 8).
    const QByteArray pixels = bytes({0x80, 0x00, 0x80, 0x40});
    // Both rounds use the same pixel bytes and the same header palette, so the version alone
    // decides which palette the picture gets.
    for (const int version : {3, 5}) {
        SCOPED_TRACE(version);
        QByteArray file = pcxHeader(
            {.version = version, .bitsPerPixel = 1, .xMax = 1, .planes = 4, .bytesPerLine = 1, .paletteScale = 5});
        // All four bytes are below 0xC0 and so need no run code in front.
        file += pixels;
        PixelGraphic graphic;
        ASSERT_EQ(readInto(reader(), file, graphic), std::nullopt);
        // The leftmost pixel is the top bit, and plane p contributes 2 to the power p: 0x80 in
        // planes 0 and 2 gives 1 + 4 = 5. In plane 3, 0x40 is the second pixel and gives 8.
        EXPECT_EQ(graphic.GetPixelValue(0, 0), 5u);
        EXPECT_EQ(graphic.GetPixelValue(1, 0), 8u);
        if (version == 3) {
            EXPECT_EQ(graphic.GetPaletteIdent(), pSys16);
        } else {
            EXPECT_EQ(graphic.GetPaletteCount(), 16);
            EXPECT_EQ(graphic.GetPaletteColor(5), makeColor(25, 50, 75));
        }
    }
}

TEST_F(PcxReaderTest, MonochromeRowsKeepNoBitsBeyondTheWidth)
{
    // All bits set. Width 12: the last four bits of each row's second byte are
    // cleared. Width 32: the row fills its stored line exactly and nothing
    // beyond it is touched.
    for (const int width : {12, 32}) {
        SCOPED_TRACE(width);
        // Rounded up to whole bytes: 12 pixels take 2 bytes, 32 take 4.
        const int lineBytes = (width + 7) / 8;
        QByteArray file = pcxHeader({.bitsPerPixel = 1, .xMax = width - 1, .yMax = 1, .bytesPerLine = lineBytes});
        // 0xFF has both run bits set and cannot stand for itself, so each byte of the two lines is
        // written as a run of one.
        for (int i = 0; i < 2 * lineBytes; ++i)
            file += bytes({0xC1, 0xFF});
        PixelGraphic graphic;
        ASSERT_EQ(readInto(reader(), file, graphic), std::nullopt);
        EXPECT_TRUE(hasPattern(graphic, width, 2, [](int, int) { return clWhite; }));
        if (width == 12) {
            // Byte 1 holds pixels 8 to 11 in its high half, which leaves 0xF0. The pattern check
            // above looks at pixels inside the width and would not notice set padding bits.
            EXPECT_EQ(graphic.ScanLine(0)[1], 0xF0);
        }
    }
}

TEST_F(PcxReaderTest, RefusesWhatItCannotRead)
{
    const QString unknown = QStringLiteral("PCX: Unknown subformat");
    const QByteArray someData(64, '\x01');
    // Each row upsets one rule. Four 8-bit pixels need 4 bytes per line, not 3; nine 1-bit pixels
    // need 2, not 1. With 769 zeros at the end there is room for a palette, but the byte in the
    // marker's place is 0. The last row offers a run of 63 where a line takes 300 bytes.
    const struct {
        const char* what;
        QByteArray file;
        QString message;
    } cases[] = {
        {"palette information 0", pcxHeader({.paletteInfo = 0}) + someData, unknown},
        {"palette information 2", pcxHeader({.paletteInfo = 2}) + someData, unknown},
        {"reserved byte set", pcxHeader({.reserved = 1}) + someData, unknown},
        {"2 bits, 1 plane", pcxHeader({.bitsPerPixel = 2}) + someData, unknown},
        {"8 bits, 4 planes", pcxHeader({.planes = 4}) + someData, unknown},
        {"Xmax below Xmin", pcxHeader({.xMin = 5, .xMax = 4}) + someData, QStringLiteral("PCX: Xmax invalid")},
        {"Ymax below Ymin", pcxHeader({.yMin = -1, .yMax = -2}) + someData, QStringLiteral("PCX: Ymax invalid")},
        {"bytes per line below the width", pcxHeader({.xMax = 3, .planes = 3, .bytesPerLine = 3}) + someData,
         QStringLiteral("PCX: BytesPerLine invalid")},
        {"1-bit lines too short", pcxHeader({.bitsPerPixel = 1, .xMax = 8, .bytesPerLine = 1}) + someData,
         QStringLiteral("PCX: BytesPerLine invalid")},
        {"no palette marker", pcxHeader({}) + someData + QByteArray(769, '\0'), unknown},
        {"too short for the palette", pcxHeader({}) + someData, QStringLiteral("PCX: Unexpected end of file")},
        {"header cut short", pcxHeader({}).left(100), QStringLiteral("PCX: Unexpected end of file")},
        {"data cut short", pcxHeader({.xMax = 99, .planes = 3, .bytesPerLine = 100}) + bytes({0xFF, 1}),
         QStringLiteral("PCX: Unexpected end of file")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PixelGraphic graphic;
        // A file that was read after all would give std::nullopt and fail here too.
        EXPECT_EQ(readInto(reader(), c.file, graphic), c.message);
    }
    PixelGraphic graphic;
    EXPECT_EQ(readInto(reader(), fixture("pcx/rgb24.pcx"), graphic, false, 1), QStringLiteral("PCX: Index invalid"));
}

TEST_F(PcxReaderTest, MissingTrailingPaletteLeavesTheStreamWhereItWas)
{
    // The 800 zeros leave room for the 769 palette bytes, so the reader does look for the marker,
    // at offset 928 - 769 = 159, and finds 0 there.
    QByteArray file = pcxHeader({}) + QByteArray(800, '\0');
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    PixelGraphic graphic;
    EXPECT_THROW(reader().Read(buffer, graphic, 0), PcxReadError);
    // 128 is the position right behind the header, where the pixel data starts. The look at the
    // end of the file must be undone even when it ends in an exception.
    EXPECT_EQ(buffer.pos(), 128);
}

TEST_F(PcxReaderTest, HeaderDeclaringFarMoreThanTheFileHoldsIsRefusedBeforeAllocating)
{
    // The corners are signed: width 32767 + 32767 + 1 = 65535, height 65536. With three planes
    // that declares about 12.9 billion bytes, while 72 bytes of data, taken as 36 runs of at most
    // 63, can give no more than 2268.
    const QByteArray file =
        pcxHeader({.xMin = -32767, .yMin = -32768, .xMax = 32767, .yMax = 32767, .planes = 3, .bytesPerLine = 65535})
        + QByteArray(72, '\x01');
    PixelGraphic graphic;
    EXPECT_EQ(readInto(reader(), file, graphic), QStringLiteral("PCX: Unexpected end of file"));
    // Still empty, so the refusal came before the picture was given a size.
    EXPECT_TRUE(graphic.GetEmpty());
}

TEST_F(PcxReaderTest, TruncatedFileKeepsTheRowsDecodedSoFar)
{
    // 24-bit lines of 13 × 3 bytes; a run-length line of this picture takes at
    // least 39 bytes, so 128 + 90 bytes hold two whole lines at most.
    const QByteArray bytes = fixture("pcx/rgb24.pcx");
    PixelGraphic graphic;
    int rowsReported = 0;
    // The callback counts the reported rows, and that count is used below as the number of rows to
    // compare.
    graphic.SetOnProgress([&](const void* sender, int, int, bool&) {
        EXPECT_EQ(sender, &reader());
        ++rowsReported;
    });
    EXPECT_EQ(readInto(reader(), bytes.left(128 + 90), graphic), QStringLiteral("PCX: Unexpected end of file"));
    // Without at least one row the loop below would compare nothing and pass.
    ASSERT_GE(rowsReported, 1);
    for (int y = 0; y < rowsReported; ++y)
        for (int x = 0; x < FixtureWidth; ++x)
            EXPECT_EQ(graphic.GetPixelColor(x, y), trueColorPattern(x, y));
}

TEST_F(PcxReaderTest, EveryPrefixOfAFileIsRefusedWithoutHarm)
{
    for (const char* file : {"rgb24.pcx", "planes4.pcx", "mono.pcx"}) {
        SCOPED_TRACE(file);
        const QByteArray bytes = fixture(QStringLiteral("pcx/") + file);
        EXPECT_EQ(readEveryPrefix(reader(), bytes), 2 * bytes.size());
    }
    // Cut before its end, a 256-colour file may find a stray 0x0C where the
    // palette should start, so some prefixes may read as pictures.
    readEveryPrefix(reader(), fixture("pcx/pal8.pcx"));
}

TEST_F(PcxReaderTest, ReadInfoNamesVersionBitsAndColors)
{
    // bitCount is bits per pixel times planes, so 8 × 8 gives 64. Version 4 has no name and 64
    // bits have no colour count, hence the empty strings. The information also covers layouts that
    // Read refuses, such as 2 bits in one plane.
    const struct {
        int version;
        int bitsPerPixel;
        int planes;
        const char* subFormat;
        int bitCount;
        const char* colors;
    } cases[] = {
        {0, 1, 1, "Version 2.5 (0)", 1, "2"},
        {2, 1, 4, "Version 2.8 (2) with Palette", 4, "16"},
        {3, 1, 4, "Version 2.8 (3) without Palette", 4, "16"},
        {5, 8, 1, "Version 3.0 (5)", 8, "256"},
        {5, 8, 3, "Version 3.0 (5)", 24, "16.7M"},
        {4, 2, 1, "", 2, "4"},
        {5, 8, 8, "Version 3.0 (5)", 64, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bitCount);
        ImageInfo info;
        // The corners are inclusive: 649 - 10 + 1 = 640 and 499 - 20 + 1 = 480. The file is a bare
        // header whose bytesPerLine stays 1; ReadInfo minds neither that nor the absence of
        // pixels.
        const QByteArray file = pcxHeader({.version = c.version, .bitsPerPixel = c.bitsPerPixel, .xMin = 10,
                                           .yMin = 20, .xMax = 649, .yMax = 499, .planes = c.planes});
        ASSERT_EQ(infoOf(reader(), file, info), std::nullopt);
        EXPECT_EQ(info.SubFormat, QLatin1String(c.subFormat));
        EXPECT_EQ(info.BitCount, c.bitCount);
        EXPECT_EQ(info.Colors, QLatin1String(c.colors));
        EXPECT_EQ(info.Width, 640);
        EXPECT_EQ(info.Height, 480);
        EXPECT_TRUE(info.Details.isEmpty());
        EXPECT_EQ(info.ImageCount, 1);
    }
    ImageInfo info;
    EXPECT_EQ(infoOf(reader(), pcxHeader({.paletteInfo = 2}), info), QStringLiteral("PCX: Unknown subformat"));
    EXPECT_EQ(infoOf(reader(), pcxHeader({.xMin = 1}), info), QStringLiteral("PCX: Xmax invalid"));
    // ReadInfo words a bad index differently from Read, which says "PCX: Index invalid".
    EXPECT_EQ(infoOf(reader(), pcxHeader({}), info, 1), QStringLiteral("PCX: Invalid value for Index"));
}

TEST_F(PcxReaderTest, SignatureIsManufacturerVersionAndEncoding)
{
    const struct {
        std::array<std::uint8_t, 3> start;
        bool claimed;
    } cases[] = {
        {{0x0A, 0, 1}, true},   {{0x0A, 2, 1}, true},  {{0x0A, 3, 1}, true},  {{0x0A, 4, 1}, true},
        {{0x0A, 5, 1}, true},   {{0x0A, 1, 1}, false}, {{0x0A, 6, 1}, false}, {{0x0A, 5, 0}, false},
        {{0x0A, 5, 2}, false},  {{0x0B, 5, 1}, false},
        // A Targa file with a ten-byte identification field: no colour map,
        // true colour; a colour map, colour-mapped.
        {{0x0A, 0, 2}, false},  {{0x0A, 1, 1}, false},
    };
    for (const auto& c : cases) {
        // The bytes after the first three stay zero, so the answer can rest on those three alone.
        FileFormatReader::Header header{};
        std::copy(c.start.begin(), c.start.end(), header.begin());
        EXPECT_EQ(reader().CheckSignature(header), c.claimed)
            << int{c.start[0]} << " " << int{c.start[1]} << " " << int{c.start[2]};
    }
    EXPECT_TRUE(reader().HasSignature());
}

} // namespace
} // namespace quiv
