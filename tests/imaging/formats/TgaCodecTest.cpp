/*
 * Feeds Targa files to the registered reader and writer and compares pixels, palettes, error texts
 * and progress calls with values worked out by hand. Input comes from fixtures or from tgaHeader,
 * which turns a TgaHeaderFields into 18 bytes to which a test appends its map and pixel bytes. The
 * same function gives the expected header when the writer is tested, so reader and writer are held
 * to one layout. Each test gets its own CodecSet from the test class; readInto returns an empty
 * optional on success and the error text otherwise.
 */
#include "imaging/formats/Formats.h"

#include "imaging/ImageAllocation.h"
#include "imaging/Palettes.h"

#include "ImageBytes.h"
#include "RasterFixtures.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace quiv {
namespace {

using namespace quiv::test;

// The defaults describe an uncompressed 24-bit image of one pixel without a colour map, so a test
// names just the fields it depends on. Designated initializers must follow the declaration order,
// so moving a field breaks the calls.
struct TgaHeaderFields {
    int type = 2;
    int depth = 24;
    int width = 1;
    int height = 1;
    // 0 puts the first stored pixel at the bottom left; 0x10 stores each row from right to left,
    // 0x20 stores the rows from top to bottom, and 0x30 does both.
    int descriptor = 0;
    int mapType = 0;
    int firstEntry = 0;
    // Counts the entries stored in the file and leaves out those below firstEntry: firstEntry 2
    // with mapLength 2 gives a palette of four.
    int mapLength = 0;
    int entrySize = 0;
    int idLength = 0;
};

// The 18-byte Targa header.
QByteArray tgaHeader(const TgaHeaderFields& f)
{
    // The order of the appends is the file layout: 3 single bytes, 2 words, 1 byte, 4 words and 2
    // bytes make 3 + 4 + 1 + 8 + 2 = 18. The writer tests compare their first 18 bytes with this
    // result.
    QByteArray h;
    h.append(static_cast<char>(f.idLength));
    h.append(static_cast<char>(f.mapType));
    h.append(static_cast<char>(f.type));
    h += le16(f.firstEntry);
    h += le16(f.mapLength);
    h.append(static_cast<char>(f.entrySize));
    h += le16(0); // x origin
    h += le16(0); // y origin
    // Sizes take 16 bits, so 65535 is the largest width or height a header can declare.
    h += le16(f.width);
    h += le16(f.height);
    h.append(static_cast<char>(f.depth));
    h.append(static_cast<char>(f.descriptor));
    return h;
}

class TgaCodecTest : public ::testing::Test {
protected:
    // The progress test compares the sender's address with this result, so repeated calls within
    // one test must give the same object.
    const FileFormatReader& reader() const { return codecs_.reader(QStringLiteral("tga")); }
    const FileFormatWriter& writer() const { return codecs_.writer(QStringLiteral("tga")); }

    // Holds what registerTgaFormat registers and nothing else, which is why a lookup under another
    // extension can be expected to find no reader.
    CodecSet codecs_{registerTgaFormat};
};

TEST_F(TgaCodecTest, ReadsFilesOfStandardTools)
{
    // The 32-bit fixtures are expected as 24-bit images, since the fourth byte of a pixel is
    // dropped. Colour-mapped and grey files keep eight bits and a palette.
    expectFixturesRead(reader(), QStringLiteral("tga/"),
                       {
                           {"rgb24.tga", trueColorPattern, ColorResolution::Bits24},
                           {"rgb24-rle.tga", trueColorPattern, ColorResolution::Bits24},
                           {"rgb24-top-left.tga", trueColorPattern, ColorResolution::Bits24},
                           {"rgb24-rle-top-left.tga", trueColorPattern, ColorResolution::Bits24},
                           {"rgba32-top-left.tga", trueColorPattern, ColorResolution::Bits24},
                           {"rgba32-rle-top-left.tga", trueColorPattern, ColorResolution::Bits24},
                           {"cmap8.tga", sixteenColorPattern, ColorResolution::Bits8},
                           {"cmap8-rle.tga", sixteenColorPattern, ColorResolution::Bits8},
                           {"cmap8-top-left.tga", sixteenColorPattern, ColorResolution::Bits8},
                           {"cmap8-rle-top-left.tga", sixteenColorPattern, ColorResolution::Bits8},
                           {"grey8.tga", greyPattern, ColorResolution::Bits8},
                           {"grey8-rle.tga", greyPattern, ColorResolution::Bits8},
                           {"rgb24-id10.tga", trueColorPattern, ColorResolution::Bits24},
                       });
}

TEST_F(TgaCodecTest, FifteenBitColorMapEntriesReadLikeSixteenBitOnes)
{
    // The tool scales each channel to five bits, rounded; the reader widens it by 8.
    const auto fiveBits = [](int channel) { return (channel * 31 + 127) / 255 * 8; };
    // Example for the lambda: 128 gives (3968 + 127) / 255 = 16, widened to 128, while 255 gives
    // 31, widened to 248. Full intensity therefore does not come back as 255.
    expectFixturesRead(reader(), QStringLiteral("tga/"),
                       {{"cmap15-rle.tga",
                         [&](int x, int y) {
                             const Color c = sixteenColorPattern(x, y);
                             return makeColor(fiveBits(colorRed(c)), fiveBits(colorGreen(c)), fiveBits(colorBlue(c)));
                         },
                         ColorResolution::Bits8}});

    // One 15-bit entry 0x7FFF, a second with the unused top bit set, and the
    // pixels after the two-byte entries.
    QByteArray file = tgaHeader({.type = 1, .depth = 8, .width = 2, .mapType = 1, .mapLength = 2, .entrySize = 15});
    // Low byte first, the entries are 0x7FFF and 0x801F, followed by the pixels 1 and 0. An entry
    // of 15 bits still takes two bytes; with 15 / 8 = 1 byte an entry, the pixels would be looked
    // for too early.
    file += bytes({0xFF, 0x7F, 0x1F, 0x80, 1, 0});
    PixelGraphic graphic;
    ASSERT_EQ(readInto(reader(), file, graphic), std::nullopt);
    ASSERT_EQ(graphic.GetPaletteCount(), 2);
    // The first pixel has index 1, the entry 0x801F: its five blue bits are full, and the set top
    // bit must not leak into red.
    EXPECT_EQ(graphic.GetPixelColor(0, 0), makeColor(0, 0, 248));
    EXPECT_EQ(graphic.GetPixelColor(1, 0), makeColor(248, 248, 248));
}

TEST_F(TgaCodecTest, ReadsAllFourOriginsInEveryDepthAndCoding)
{
    // A 3 × 2 grey picture, top row 1 2 3, bottom row 4 5 6, stored in the
    // order of each origin: bottom-left, bottom-right, top-left, top-right.
    const struct {
        int descriptor;
        // Values in file order. All four rows describe the same picture, so one expected pattern
        // serves every origin.
        std::array<int, 6> stored;
    } origins[] = {
        {0x00, {4, 5, 6, 1, 2, 3}},
        {0x10, {6, 5, 4, 3, 2, 1}},
        {0x20, {1, 2, 3, 4, 5, 6}},
        {0x30, {3, 2, 1, 6, 5, 4}},
    };
    for (const int depth : {8, 16, 24, 32}) {
        // Sixteen-bit pixels hold five bits a channel, scaled by 8 when read.
        const int scale = depth == 16 ? 8 : 1;
        for (const bool rle : {false, true}) {
            for (const auto& origin : origins) {
                SCOPED_TRACE(testing::Message() << depth << " bits, rle " << rle << ", descriptor " << origin.descriptor);
                // Adding 8 to a type selects its run-length form: grey 3 becomes 11 and true
                // colour 2 becomes 10.
                QByteArray file = tgaHeader({.type = (depth == 8 ? 3 : 2) + (rle ? 8 : 0), .depth = depth, .width = 3,
                                             .height = 2, .descriptor = origin.descriptor});
                for (int i = 0; i < 6; ++i) {
                    // A packet header holds the pixel count less one, so 2 announces three pixels.
                    // Each row opens its own packet, as packets are not carried over a row end.
                    if (rle && i % 3 == 0)
                        file += bytes({2}); // a literal packet of the row's three pixels
                    const int v = origin.stored[static_cast<std::size_t>(i)];
                    // Puts v in all three five-bit fields: 5 gives 0x14A5, stored as A5 14 and
                    // read back as 5 × 8 = 40 in each channel.
                    const int word = (v << 10) | (v << 5) | v;
                    // The other depths repeat v in every byte of the pixel, so the order of the
                    // channels plays no part here; the tests with unequal channels cover it.
                    if (depth == 16)
                        file += bytes({word & 0xFF, word >> 8});
                    else
                        file += QByteArray(depth / 8, static_cast<char>(v));
                }
                PixelGraphic graphic;
                ASSERT_EQ(readInto(reader(), file, graphic), std::nullopt);
                EXPECT_TRUE(hasPattern(graphic, 3, 2, [scale](int x, int y) {
                    // The pixel at x = 1, y = 1 must be 1 + 1 + 3 = 5, or 40 at 16 bits, whichever
                    // origin the file used.
                    const int v = (1 + x + 3 * y) * scale;
                    return makeColor(v, v, v);
                }));
            }
        }
    }
}

TEST_F(TgaCodecTest, GreyFileWithoutColorMapGetsTheGreyPalette)
{
    PixelGraphic graphic;
    ASSERT_EQ(readInto(reader(), fixture("tga/grey8.tga"), graphic), std::nullopt);
    // Checks which palette the graphic reports, not just its colours; the grey colours themselves
    // are compared in the fixture test.
    EXPECT_EQ(graphic.GetPaletteIdent(), pGray256);
}

TEST_F(TgaCodecTest, RunPacketLongerThanTheRowIsCutAndTheNextRowStartsAfresh)
{
    // 60 × 2 grey, run-length coded, bottom row first: a run of 100 pixels of
    // value 5 fills the bottom row; the top row is its own run of value 9.
    QByteArray file = tgaHeader({.type = 11, .depth = 8, .width = 60, .height = 2});
    // 0x80 marks a run and the low seven bits hold the count less one: 99 stands for 100 pixels,
    // 59 for 60. If the 40 surplus pixels were carried over, the top row would begin with fives.
    file += bytes({0x80 | 99, 5, 0x80 | 59, 9});
    PixelGraphic graphic;
    ASSERT_EQ(readInto(reader(), file, graphic), std::nullopt);
    for (int x = 0; x < 60; ++x) {
        // Row 1 is the bottom row of the graphic, which a bottom-up file stores first.
        ASSERT_EQ(graphic.GetPixelValue(x, 1), 5u) << x;
        ASSERT_EQ(graphic.GetPixelValue(x, 0), 9u) << x;
    }
}

TEST_F(TgaCodecTest, LiteralPacketLongerThanTheRowDropsItsRest)
{
    // 3 × 2 grey, top row first: a literal packet of five pixels; 4 and 5 fall
    // beyond the row and are dropped, and the second row is a run of 7.
    QByteArray file = tgaHeader({.type = 11, .depth = 8, .width = 3, .height = 2, .descriptor = 0x20});
    // The header 4 announces five literal bytes. The surplus 4 and 5 must still be consumed from
    // the file; left unread, the 4 would be taken for the packet header of the second row.
    file += bytes({4, 1, 2, 3, 4, 5, 0x80 | 2, 7});
    PixelGraphic graphic;
    ASSERT_EQ(readInto(reader(), file, graphic), std::nullopt);
    EXPECT_TRUE(hasPattern(graphic, 3, 2, [](int x, int y) {
        const int v = y == 0 ? x + 1 : 7;
        return makeColor(v, v, v);
    }));
}

TEST_F(TgaCodecTest, SixteenBitPixelsAndColorMapEntriesScaleEachFieldByEight)
{
    // 16-bit pixels: white, pure red, pure green, pure blue of five bits each.
    QByteArray pixels = tgaHeader({.type = 2, .depth = 16, .width = 4, .height = 1});
    // The words are 0x7FFF, 0x7C00, 0x03E0 and 0x001F: red lies in bits 10 to 14, green in 5 to 9,
    // blue in 0 to 4. A full field gives 31 × 8 = 248.
    pixels += bytes({0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00});
    PixelGraphic trueColor;
    ASSERT_EQ(readInto(reader(), pixels, trueColor), std::nullopt);
    EXPECT_EQ(trueColor.GetColorResolution(), ColorResolution::Bits24);
    EXPECT_EQ(trueColor.GetPixelColor(0, 0), makeColor(248, 248, 248));
    EXPECT_EQ(trueColor.GetPixelColor(1, 0), makeColor(248, 0, 0));
    EXPECT_EQ(trueColor.GetPixelColor(2, 0), makeColor(0, 248, 0));
    EXPECT_EQ(trueColor.GetPixelColor(3, 0), makeColor(0, 0, 248));

    // One 16-bit map entry 0x7FFF and one pixel using it.
    QByteArray mapped = tgaHeader({.type = 1, .depth = 8, .mapType = 1, .mapLength = 1, .entrySize = 16});
    // The map entry comes first, then the index 0 of the single pixel.
    mapped += bytes({0xFF, 0x7F, 0});
    PixelGraphic paletted;
    ASSERT_EQ(readInto(reader(), mapped, paletted), std::nullopt);
    ASSERT_EQ(paletted.GetPaletteCount(), 1);
    EXPECT_EQ(paletted.GetPaletteColor(0), makeColor(248, 248, 248));
}

TEST_F(TgaCodecTest, ThirtyTwoBitMapEntriesIgnoreTheirFourthByte)
{
    QByteArray file = tgaHeader({.type = 1, .depth = 8, .width = 2, .mapType = 1, .mapLength = 2, .entrySize = 32});
    // Entries are stored blue, green, red, then the ignored byte, which is 0xFF in one and 0 in
    // the other to show that it has no effect. The pixels 1 and 0 pick the entries in reverse, so
    // the first pixel is (60, 50, 40).
    file += bytes({10, 20, 30, 0xFF, 40, 50, 60, 0x00, 1, 0});
    PixelGraphic graphic;
    ASSERT_EQ(readInto(reader(), file, graphic), std::nullopt);
    EXPECT_EQ(graphic.GetPixelColor(0, 0), makeColor(60, 50, 40));
    EXPECT_EQ(graphic.GetPixelColor(1, 0), makeColor(30, 20, 10));
}

TEST_F(TgaCodecTest, ColorMapBeyond256EntriesIsCutAndTheRestSkipped)
{
    // 300 entries of 24 bits: entry i is (blue i % 256, green 1, red 2); the
    // pixels come after all 300.
    QByteArray file = tgaHeader({.type = 1, .depth = 8, .width = 2, .mapType = 1, .mapLength = 300, .entrySize = 24});
    for (int i = 0; i < 300; ++i)
        file += bytes({i % 256, 1, 2});
    // A reader that stopped after 256 entries would take the first bytes of entry 256, 0 and 1,
    // for these two pixels.
    file += bytes({255, 7});
    PixelGraphic graphic;
    ASSERT_EQ(readInto(reader(), file, graphic), std::nullopt);
    // An eight-bit index cannot reach beyond entry 255, so the 44 further entries are read past
    // and dropped.
    EXPECT_EQ(graphic.GetPaletteCount(), 256);
    EXPECT_EQ(graphic.GetPixelValue(0, 0), 255u);
    EXPECT_EQ(graphic.GetPixelValue(1, 0), 7u);
    EXPECT_EQ(graphic.GetPixelColor(0, 0), makeColor(2, 1, 255));
}

TEST_F(TgaCodecTest, ColorMapWithAFirstEntryIndexFillsThePaletteFromThatIndex)
{
    QByteArray file = tgaHeader(
        {.type = 1, .depth = 8, .width = 2, .mapType = 1, .firstEntry = 2, .mapLength = 2, .entrySize = 24});
    // Two entries, red (0, 0, 200) for index 2 and green (0, 200, 0) for index 3, then the pixels
    // 3 and 2. Pixel values count from palette index 0, not from the first stored entry.
    file += bytes({0, 0, 200, 0, 200, 0, 3, 2});
    PixelGraphic graphic;
    ASSERT_EQ(readInto(reader(), file, graphic), std::nullopt);
    // Two entries below the first index plus two stored ones; the lower ones are filled so that
    // stored pixel values need no shift.
    ASSERT_EQ(graphic.GetPaletteCount(), 4);
    EXPECT_EQ(graphic.GetPaletteColor(0), clBlack);
    EXPECT_EQ(graphic.GetPixelColor(0, 0), makeColor(0, 200, 0));
    EXPECT_EQ(graphic.GetPixelColor(1, 0), makeColor(200, 0, 0));
}

TEST_F(TgaCodecTest, IdentificationFieldIsSkipped)
{
    QByteArray file = tgaHeader({.type = 3, .depth = 8, .width = 2, .idLength = 3});
    // The length of this text must equal idLength. Without the skip, the first pixel would read as
    // 97, the code of the letter a.
    file += "abc";
    file += bytes({17, 34});
    PixelGraphic graphic;
    ASSERT_EQ(readInto(reader(), file, graphic), std::nullopt);
    EXPECT_EQ(graphic.GetPixelValue(0, 0), 17u);
    EXPECT_EQ(graphic.GetPixelValue(1, 0), 34u);
}

TEST_F(TgaCodecTest, RefusesWhatItCannotRead)
{
    // Shared by two cases: 15 bits are refused as a pixel depth although they are accepted for map
    // entries, and 8 bits are refused for map entries although they are a valid pixel depth.
    const QString notSupported = QStringLiteral("TGA: Not supported subformat");
    const struct {
        const char* what;
        QByteArray file;
        // A Targa file holds one image, so 0 is the only index that can be read. ReadInfo reports
        // a wrong index with a different text.
        int index;
        QString message;
    } cases[] = {
        {"index 1", fixture("tga/rgb24.tga"), 1, QStringLiteral("TGA: Index invalid")},
        {"15-bit pixels", tgaHeader({.depth = 15}) + bytes({0, 0}), 0, notSupported},
        {"map entries of 8 bits",
         tgaHeader({.type = 1, .depth = 8, .mapType = 1, .mapLength = 1, .entrySize = 8}) + bytes({0, 0}), 0,
         notSupported},
        {"header cut short", tgaHeader({}).left(10), 0, QStringLiteral("TGA: Unexpected end of file")},
        {"colour map cut short",
         tgaHeader({.type = 1, .depth = 8, .mapType = 1, .mapLength = 4, .entrySize = 24}) + bytes({1, 2, 3}), 0,
         QStringLiteral("TGA: Unexpected end of file")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PixelGraphic graphic;
        // The header case keeps 10 of 18 bytes, and the map case supplies 3 of the 4 × 3 = 12
        // bytes it declares; both must end in the same end-of-file text.
        EXPECT_EQ(readInto(reader(), c.file, graphic, false, c.index), c.message);
    }
}

TEST_F(TgaCodecTest, HeaderDeclaringFarMoreThanTheFileHoldsIsRefusedBeforeAllocating)
{
    // 65535 × 65535 true colour in an 18-byte file, and a run-length image whose
    // densest coding would need 65535 × 512 × 4 bytes.
    for (const int type : {2, 10}) {
        PixelGraphic graphic;
        const QByteArray file = tgaHeader({.type = type, .depth = 24, .width = 65535, .height = 65535}) + "abc";
        EXPECT_EQ(readInto(reader(), file, graphic), QStringLiteral("TGA: Unexpected end of file"));
        // An empty graphic shows that the refusal came before any size was set, in contrast to a
        // file cut off among its rows.
        EXPECT_TRUE(graphic.GetEmpty());
    }
}

TEST_F(TgaCodecTest, ImageBeyondTheAllocationLimitRaisesTheSizeError)
{
    // The lowered limit holds until the object leaves scope at the end of the test. The image
    // needs 100 × 100 bytes, ten times as much.
    ScopedPixelAllocationLimit limit(1000);
    QByteArray file = tgaHeader({.type = 3, .depth = 8, .width = 100, .height = 100});
    // Supplies all the pixel data, so that the end-of-file check cannot fire before the allocation
    // is tried.
    file += QByteArray(10000, '\0');
    PixelGraphic graphic;
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_THROW(reader().Read(buffer, graphic, 0), InvalidSizeError);
}

TEST_F(TgaCodecTest, TruncatedFileKeepsTheRowsDecodedSoFar)
{
    // Bottom-up 13 × 7: two whole stored rows and part of a third.
    const QByteArray bytes = fixture("tga/rgb24.tga");
    PixelGraphic graphic;
    // The prefix is 18 + 78 + 5 = 101 bytes: the header, two rows of 39 bytes and 5 bytes of the
    // third. The read reports an error, yet the graphic keeps its size and the finished rows 6 and
    // 5.
    EXPECT_EQ(readInto(reader(), bytes.left(18 + 13 * 3 * 2 + 5), graphic),
              QStringLiteral("TGA: Unexpected end of file"));
    ASSERT_EQ(graphic.GetHeight(), FixtureHeight);
    for (int x = 0; x < FixtureWidth; ++x) {
        EXPECT_EQ(graphic.GetPixelColor(x, 6), trueColorPattern(x, 6));
        EXPECT_EQ(graphic.GetPixelColor(x, 5), trueColorPattern(x, 5));
    }
}

TEST_F(TgaCodecTest, EveryPrefixOfAFileIsRefusedWithoutHarm)
{
    for (const char* file : {"rgb24-rle.tga", "cmap8.tga", "rgba32-rle-top-left.tga", "grey8.tga"}) {
        SCOPED_TRACE(file);
        const QByteArray bytes = fixture(QStringLiteral("tga/") + file);
        // A file of n bytes has n shorter prefixes, of lengths 0 to n − 1, and the expected count
        // is twice that; one accepted prefix would lower it.
        EXPECT_EQ(readEveryPrefix(reader(), bytes), 2 * bytes.size());
    }
}

TEST_F(TgaCodecTest, ProgressRunsRowByRowWithTheReaderAsSenderAndStopsOnAbort)
{
    PixelGraphic graphic;
    std::vector<int> steps;
    std::vector<const void*> brackets;
    // Start and end handlers write to the same list, so its length shows that they come in pairs
    // and its entries show who sent them.
    graphic.SetOnProgressStart([&](const void* sender) { brackets.push_back(sender); });
    graphic.SetOnProgressEnd([&](const void* sender) { brackets.push_back(sender); });
    graphic.SetOnProgress([&](const void* sender, int step, int max, bool& abort) {
        EXPECT_EQ(sender, &reader());
        EXPECT_EQ(max, FixtureHeight);
        steps.push_back(step);
        // Assigned on every call, so step 0 leaves the flag false and the read goes on to step 1.
        abort = step == 1;
    });
    // An abort is not an error: the read returns normally with the rows decoded so far.
    ASSERT_EQ(readInto(reader(), fixture("tga/rgb24-rle.tga"), graphic), std::nullopt);
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    EXPECT_EQ(brackets, (std::vector<const void*>{&reader(), &reader()}));
    // Only the two bottom rows were read.
    EXPECT_EQ(graphic.GetPixelColor(0, 5), trueColorPattern(0, 5));
    // Steps 0 and 1 cover rows 6 and 5; row 4 would have been the third and keeps its initial
    // black.
    EXPECT_EQ(graphic.GetPixelColor(0, 4), clBlack);

    brackets.clear();
    // The step handler is taken off because it expects a regular run; the start and end handlers
    // stay in place and keep filling the list.
    graphic.SetOnProgress(nullptr);
    EXPECT_NE(readInto(reader(), fixture("tga/rgb24-rle.tga").left(40), graphic), std::nullopt);
    EXPECT_EQ(brackets.size(), 2u) << "OnProgressEnd fires on failure too";
}

TEST_F(TgaCodecTest, ReadInfoNamesTypeCodingAndColors)
{
    const struct {
        int type;
        int depth;
        const char* subFormat;
        const char* details;
        const char* colors;
    } cases[] = {
        {1, 8, "Uncompressed", "Color-mapped", "256"},
        {2, 16, "Uncompressed", "True-color", "65536"},
        {3, 8, "Uncompressed", "\"Black-and-white\"", "256"},
        {9, 8, "Run-length encoded", "Color-mapped", "256"},
        {10, 24, "Run-length encoded", "True-color", "16.7M"},
        {10, 32, "Run-length encoded", "True-color", "16.7M ?"},
        {11, 8, "Run-length encoded", "\"Black-and-white\"", "256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ImageInfo info;
        // A bare header is enough, since ReadInfo looks at neither map nor pixels: types 1 and 9
        // are described here although the header declares no colour map.
        ASSERT_EQ(infoOf(reader(), tgaHeader({.type = c.type, .depth = c.depth, .width = 640, .height = 480}), info),
                  std::nullopt);
        EXPECT_EQ(info.SubFormat, QLatin1String(c.subFormat));
        EXPECT_EQ(info.Details, QLatin1String(c.details));
        EXPECT_EQ(info.Colors, QLatin1String(c.colors));
        EXPECT_EQ(info.Width, 640);
        EXPECT_EQ(info.Height, 480);
        EXPECT_EQ(info.BitCount, c.depth);
        EXPECT_EQ(info.ImageCount, 1);
    }
    ImageInfo info;
    EXPECT_EQ(infoOf(reader(), tgaHeader({.type = 4}), info), QStringLiteral("TGA: Invalid value for ImageType"));
    EXPECT_EQ(infoOf(reader(), tgaHeader({}), info, 1), QStringLiteral("TGA: Invalid value for Index"));
}

TEST_F(TgaCodecTest, FoundByTheExtensionOnly)
{
    QByteArray bytes = fixture("tga/rgb24.tga");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The lookup ignores the leading dot and the case of the extension. Under another name the
    // same bytes find no reader, as the Targa reader claims no signature.
    EXPECT_EQ(codecs_.registry().findReader(buffer, QStringLiteral(".TGA")), &reader());
    EXPECT_EQ(codecs_.registry().findReader(buffer, QStringLiteral("bin")), nullptr);
    EXPECT_FALSE(reader().HasSignature());
}

TEST_F(TgaCodecTest, WriterRoundTripsTrueColorWithABottomUpHeader)
{
    PixelGraphic image;
    image.SetSize(FixtureWidth, FixtureHeight, ColorResolution::Bits24);
    for (int y = 0; y < FixtureHeight; ++y)
        for (int x = 0; x < FixtureWidth; ++x)
            image.SetPixelColor(x, y, trueColorPattern(x, y));
    const QByteArray file = written(writer(), image);
    // The descriptor stays 0, so the header promises rows from bottom to top, and the byte
    // comparison below proves that they are written so.
    EXPECT_EQ(file.left(18), tgaHeader({.type = 2, .depth = 24, .width = FixtureWidth, .height = FixtureHeight}));
    // Rows are not padded: 13 × 3 = 39 bytes each, giving 18 + 273 = 291 bytes.
    EXPECT_EQ(file.size(), 18 + FixtureWidth * FixtureHeight * 3);
    EXPECT_EQ(file, fixture("tga/rgb24.tga")) << "the same bytes as pamtotga's file";
    PixelGraphic back;
    ASSERT_EQ(readInto(reader(), file, back), std::nullopt);
    EXPECT_TRUE(hasFixturePattern(back, trueColorPattern));
}

TEST_F(TgaCodecTest, WriterStoresPalettedImagesOfEveryDepthAsEightBitColorMapped)
{
    const struct {
        ColorResolution resolution;
        PixelPattern pattern;
        PaletteKind palette;
    } cases[] = {
        {ColorResolution::Bits8, greyPattern, pGray256},
        {ColorResolution::Bits4, sixteenColorPattern, pSys16},
        {ColorResolution::Bits1, blackWhitePattern, pBlackWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.resolution));
        PixelGraphic image;
        image.SetSize(FixtureWidth, FixtureHeight, c.resolution);
        // The palette has to be in place before the pixels are set by colour, because a paletted
        // image stores an index into it.
        image.SetPaletteIdent(c.palette);
        for (int y = 0; y < FixtureHeight; ++y)
            for (int x = 0; x < FixtureWidth; ++x)
                image.SetPixelColor(x, y, c.pattern(x, y));
        ASSERT_TRUE(hasFixturePattern(image, c.pattern)) << "the palette holds the pattern";
        const QByteArray file = written(writer(), image);
        const int entries = image.GetPaletteCount();
        EXPECT_EQ(file.left(18), tgaHeader({.type = 1, .depth = 8, .width = FixtureWidth, .height = FixtureHeight,
                                            .mapType = 1, .mapLength = entries, .entrySize = 24}));
        // The map takes three bytes an entry and each pixel a full byte, even from a 1-bit image:
        // with two entries, 18 + 6 + 91 = 115 bytes.
        EXPECT_EQ(file.size(), 18 + 3 * entries + FixtureWidth * FixtureHeight);
        PixelGraphic back;
        ASSERT_EQ(readInto(reader(), file, back), std::nullopt);
        EXPECT_EQ(back.GetColorResolution(), ColorResolution::Bits8);
        // The depth grows to eight bits, but the map length keeps the palette at its former count
        // instead of filling it up to 256.
        EXPECT_EQ(back.GetPaletteCount(), entries);
        EXPECT_TRUE(hasFixturePattern(back, c.pattern));
    }
}

TEST_F(TgaCodecTest, WriterRefusesSizesTheHeaderCannotHoldAndFailedWrites)
{
    PixelGraphic wide;
    // One more than the 16-bit width field can hold. One bit a pixel keeps the image small, at
    // about 8 KB.
    wide.SetSize(65536, 1, ColorResolution::Bits1);
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    // The writer's failures are caught under the same type name as read errors, here and below.
    try {
        writer().Write(sink, wide);
        ADD_FAILURE() << "written";
    } catch (const TgaReadError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("TGA: Width out of range"));
    }

    PixelGraphic small;
    small.SetSize(2, 2, ColorResolution::Bits24);
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    // Writing to a device opened for reading fails without an exception from Qt, so the writer has
    // to check the result of its writes.
    readOnly.open(QIODevice::ReadOnly);
    try {
        writer().Write(readOnly, small);
        ADD_FAILURE() << "written";
    } catch (const TgaReadError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("TGA: Write failed"));
    }
}

} // namespace
} // namespace quiv
