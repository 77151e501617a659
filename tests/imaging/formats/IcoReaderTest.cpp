/*
 * Checks the ICO reader in two ways: against fixture files with known renderings, and against
 * icons built here byte by byte. iconFile lays out the directory and takes the images from
 * iconBitmap; their pixels follow iconColor, iconIndex and iconMasked, and the tests call these
 * same functions to work out the picture they expect. readInto and infoOf hand back an optional
 * error text, which is empty on success. PGIconTrueColor and PGIconTransparentColor are global
 * settings that change what a read produces, so tests that alter them rely on the fixture to put
 * them back.
 */
#include "imaging/formats/Formats.h"
#include "imaging/formats/IcoCodec.h"

#include "ImageBytes.h"
#include "RasterFixtures.h"
#include "imaging/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace quiv {
namespace {

using namespace quiv::test;

const FileFormatReader& icoReader()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid in later tests.
    static const CodecSet codecs(registerIcoFormat);
    return codecs.reader("ico");
}

class IcoReader : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a test that stops halfway cannot leave its settings to
    // the next one. The tests that set nothing expect exactly these two values.
    void TearDown() override
    {
        PGIconTrueColor = true;
        PGIconTransparentColor = clWhite;
    }
};

// The green part, 255 - i, differs for each index from 0 to 255, so a wrong palette index always
// shows up as a wrong colour.
Color iconColor(int i)
{
    return makeColor(i * 17, 255 - i, (i * 5) & 255);
}

// Gives the palette index stored at a pixel, kept below the number of colours: at 4 bits, pixel
// (5, 1) gives 20 % 16 = 4. The unequal factors make swapped axes visible at 4 and 8 bits; at 1
// bit the pattern is a checkerboard.
unsigned iconIndex(int x, int y, int bitCount)
{
    return static_cast<unsigned>(x * 3 + y * 5) % (1u << bitCount);
}

// Marks every fourth diagonal, for example (0, 0), (3, 1) and (4, 0).
bool iconMasked(int x, int y)
{
    return (x + y) % 4 == 0;
}

struct IconSpec {
    int width = 16;
    int height = 16;
    int bitCount = 4;
    // Replaces only the size written in the directory entry; the bitmap and the offsets keep their
    // true sizes.
    std::optional<std::uint32_t> bytesInResource = std::nullopt; // none: the true size
};

// An icon bitmap: information header, colour table, XOR rows and AND rows (bottom-up).
QByteArray iconBitmap(const IconSpec& icon)
{
    // Above 8 bits there is no colour table, and the XOR rows below stay zero; such icons serve
    // only to be refused.
    const int colors = icon.bitCount <= 8 ? 1 << icon.bitCount : 0;
    // Rows are padded to whole 32-bit words. For 24 pixels, 1 bit each gives (24 + 31) / 32 * 4 =
    // 4 bytes, and 4 bits each gives 127 / 32 * 4 = 12 bytes.
    const int xorStride = (icon.width * icon.bitCount + 31) / 32 * 4;
    const int andStride = (icon.width + 31) / 32 * 4;
    ByteWriter bitmap;
    // The header height counts the XOR and the AND rows together, so it is twice the icon's
    // height.
    bitmap.u32(40).u32(static_cast<std::uint32_t>(icon.width)).u32(static_cast<std::uint32_t>(2 * icon.height));
    bitmap.u16(1).u16(static_cast<unsigned>(icon.bitCount)).u32(0);
    bitmap.u32(static_cast<std::uint32_t>((xorStride + andStride) * icon.height)).zeros(16);
    for (int i = 0; i < colors; ++i)
        bitmap.bytes({static_cast<unsigned>(colorBlue(iconColor(i))), static_cast<unsigned>(colorGreen(iconColor(i))),
                      static_cast<unsigned>(colorRed(iconColor(i))), 0});
    for (int y = icon.height - 1; y >= 0; --y) {
        QByteArray row(xorStride, '\0');
        for (int x = 0; x < icon.width && icon.bitCount <= 8; ++x) {
            const unsigned value = iconIndex(x, y, icon.bitCount);
            const int bit = x * icon.bitCount;
            // The leftmost pixel takes the highest bits of its byte: at 4 bits, x = 0 is shifted
            // by 4 and x = 1 by 0. This fits depths that divide 8, so no index straddles two
            // bytes.
            row[bit / 8] = static_cast<char>(row[bit / 8] | (value << (8 - icon.bitCount - bit % 8)));
        }
        bitmap.bytes(row);
    }
    for (int y = icon.height - 1; y >= 0; --y) {
        QByteArray row(andStride, '\0');
        for (int x = 0; x < icon.width; ++x)
            if (iconMasked(x, y))
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        bitmap.bytes(row);
    }
    return bitmap.data();
}

// Writes a 6-byte header, one 16-byte entry per icon, then the bitmaps in the same order. The type
// is 1 for icons; the tests pass 2 to get a cursor file.
QByteArray iconFile(const std::vector<IconSpec>& icons, unsigned type = 1)
{
    ByteWriter file;
    file.u16(0).u16(type).u16(static_cast<unsigned>(icons.size()));
    std::vector<QByteArray> bitmaps;
    // The first bitmap follows the whole directory: with two icons it starts at 6 + 32 = 38.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * icons.size());
    for (const IconSpec& icon : icons) {
        bitmaps.push_back(iconBitmap(icon));
        const auto size = static_cast<std::uint32_t>(bitmaps.back().size());
        file.u8(static_cast<unsigned>(icon.width & 0xFF)).u8(static_cast<unsigned>(icon.height & 0xFF));
        // The colour count has one byte, which cannot hold 256, so 8 bits and more are written as
        // 0.
        file.u8(icon.bitCount >= 8 ? 0 : 1u << icon.bitCount).u8(0).u16(1).u16(static_cast<unsigned>(icon.bitCount));
        file.u32(icon.bytesInResource.value_or(size)).u32(offset);
        offset += size;
    }
    for (const QByteArray& bitmap : bitmaps)
        file.bytes(bitmap);
    return file.data();
}

// --- Files made by ImageMagick ------------------------------------------------

TEST_F(IcoReader, ReadsEachIconOfAToolMadeFile)
{
    const QByteArray file = fixture("ico/multi.ico");
    for (const bool sequential : {false, true}) {
        for (const int index : {0, 1}) {
            PixelGraphic graphic;
            ASSERT_EQ(readInto(icoReader(), file, graphic, sequential, index), std::nullopt) << index;
            EXPECT_EQ(graphic.GetBitCount(), 24);
            EXPECT_TRUE(graphic.GetTransparent());
            EXPECT_EQ(graphic.GetTransparentColor(), clWhite);
            EXPECT_TRUE(looksLike(graphic, QStringLiteral("ico/multi-%1.ppm").arg(index)));
        }
    }
}

// With true colour off, an icon keeps its own depth and palette and is not marked transparent. The
// same renderings match in both modes, so they say nothing about the mask; the hand-made icons
// test that.
TEST_F(IcoReader, ReadsIconsAtTheirOwnDepthWhenAsked)
{
    PGIconTrueColor = false;
    struct Case {
        int index;
        int bitCount;
    };
    for (const Case c : {Case{0, 4}, Case{1, 8}}) {
        PixelGraphic graphic;
        ASSERT_EQ(readInto(icoReader(), fixture("ico/multi.ico"), graphic, false, c.index), std::nullopt);
        EXPECT_EQ(graphic.GetBitCount(), c.bitCount);
        EXPECT_EQ(graphic.GetPaletteCount(), 1 << c.bitCount);
        EXPECT_FALSE(graphic.GetTransparent());
        EXPECT_TRUE(looksLike(graphic, QStringLiteral("ico/multi-%1.ppm").arg(c.index)));
    }
}

TEST_F(IcoReader, DescribesSeveralIconsByTheirRanges)
{
    ImageInfo info;
    ASSERT_EQ(infoOf(icoReader(), fixture("ico/multi.ico"), info, 1), std::nullopt);
    EXPECT_EQ(info.ImageCount, 2);
    EXPECT_EQ(info.SubFormat, "Sizes 16..32");
    EXPECT_EQ(info.Details, "Colors 16..256");
    EXPECT_EQ(info.Colors, "");
    EXPECT_EQ(info.Width, 16) << "the first icon, whatever the index";
    EXPECT_EQ(info.Height, 16);
    EXPECT_EQ(info.BitCount, 4);
}

// The PNG entry still counts as an image, but size, depth and colours come from the other icon,
// which is described as if it stood alone. Only reading the PNG entry itself fails; the icon after
// it loads into the same graphic.
TEST_F(IcoReader, PngIconsAreLeftOutOfTheDescriptionAndRefusedAsUnsupported)
{
    const QByteArray file = fixture("ico/withpng.ico");
    ImageInfo info;
    ASSERT_EQ(infoOf(icoReader(), file, info), std::nullopt);
    EXPECT_EQ(info.ImageCount, 2);
    EXPECT_EQ(info.Width, 16);
    EXPECT_EQ(info.BitCount, 4);
    EXPECT_EQ(info.Colors, "16");
    EXPECT_EQ(info.SubFormat, "");
    PixelGraphic graphic;
    EXPECT_EQ(readInto(icoReader(), file, graphic, false, 0), "Not supported subformat");
    EXPECT_EQ(readInto(icoReader(), file, graphic, false, 1), std::nullopt);
    EXPECT_EQ(graphic.GetWidth(), 16);
}

TEST_F(IcoReader, EveryPrefixOfAFileGivesAnErrorOrAnImage)
{
    // The hand-made file adds a 1-bit icon, a depth that multi.ico does not have.
    for (const QByteArray& file : {fixture("ico/multi.ico"), iconFile({{24, 24, 1}, {8, 8, 8}})}) {
        EXPECT_GT(readEveryPrefix(icoReader(), file), 0);
        describeEveryPrefix(icoReader(), file);
    }
}

// --- Hand-made files ----------------------------------------------------------

TEST_F(IcoReader, MaskedPixelsTakeTheTransparentColour)
{
    // Neither colour occurs in the palette made by iconColor, so a masked pixel cannot match by
    // accident.
    for (const Color transparent : {clWhite, makeColor(1, 2, 3)}) {
        PGIconTransparentColor = transparent;
        for (const int bitCount : {1, 4, 8}) {
            const IconSpec icon{24, 24, bitCount};
            PixelGraphic graphic;
            ASSERT_EQ(readInto(icoReader(), iconFile({icon}), graphic), std::nullopt) << bitCount;
            EXPECT_TRUE(graphic.GetTransparent());
            EXPECT_EQ(graphic.GetTransparentColor(), transparent);
            EXPECT_TRUE(hasPattern(graphic, 24, 24, [bitCount, transparent](int x, int y) {
                return iconMasked(x, y) ? transparent : iconColor(static_cast<int>(iconIndex(x, y, bitCount)));
            })) << bitCount;
        }
    }
}

// Pixel (0, 0) is masked, yet it must show palette colour 0 here.
TEST_F(IcoReader, PalettedIconsIgnoreTheMask)
{
    PGIconTrueColor = false;
    PixelGraphic graphic;
    ASSERT_EQ(readInto(icoReader(), iconFile({{24, 24, 1}}), graphic), std::nullopt);
    EXPECT_EQ(graphic.GetBitCount(), 1);
    ASSERT_EQ(graphic.GetPaletteCount(), 2);
    EXPECT_EQ(graphic.GetPaletteColor(1), iconColor(1));
    EXPECT_TRUE(hasPattern(graphic, 24, 24, [](int x, int y) { return iconColor(static_cast<int>(iconIndex(x, y, 1))); }));
}

TEST_F(IcoReader, IconsOfAnUnsupportedSizeOrDepthAreRefusedAsUnsupported)
{
    // The first three have a refused size at an accepted depth, the last three a refused depth at
    // an accepted size.
    const IconSpec refused[] = {{128, 128, 4}, {7, 16, 4}, {16, 65, 4}, {32, 32, 32}, {16, 16, 24}, {16, 16, 2}};
    for (const IconSpec& icon : refused) {
        PixelGraphic graphic;
        EXPECT_EQ(readInto(icoReader(), iconFile({icon}), graphic), "Not supported subformat")
            << icon.width << "x" << icon.height << "x" << icon.bitCount;
    }
    PixelGraphic graphic;
    EXPECT_EQ(readInto(icoReader(), fixture("ico/truecolor32.ico"), graphic), "Not supported subformat");
    // The small icon lies behind a 64x64 one of 40 + 1024 + 4096 + 512 = 5672 bytes, so its entry
    // holds the offset 38 + 5672 = 5710.
    EXPECT_EQ(readInto(icoReader(), iconFile({{64, 64, 8}, {8, 8, 1}}), graphic, false, 1), std::nullopt);
}

// The damage to the directory is tried with index 0, whose own entry is intact in two of the
// cases: the directory has to hold as a whole before any icon is read.
TEST_F(IcoReader, RefusesBrokenDirectoriesAndEntries)
{
    const QByteArray good = iconFile({{16, 16, 4}, {32, 32, 8}});
    struct Case {
        const char* what;
        QByteArray file;
        int index;
        const char* message;
    };
    QByteArray noIcons = good;
    noIcons[4] = 0;
    QByteArray reserved = good;
    reserved[0] = 1;
    QByteArray entryPastTheEnd = good;
    // This is the top byte of the little-endian offset, which moves the second image far beyond
    // the end of the file.
    entryPastTheEnd[6 + 16 + 15] = 0x7F; // the second image offset
    IconSpec wrongSize{16, 16, 4};
    // Header, 16 colours, XOR rows and AND rows make 296 bytes; the entry claims 292.
    wrongSize.bytesInResource = 40 + 64 + 128 + 64 - 4;
    const Case cases[] = {
        {"cursor file", iconFile({{16, 16, 4}}, 2), 0, "Not an Icon file"},
        {"no icons", noIcons, 0, "Not an Icon file"},
        {"reserved word set", reserved, 0, "Not an Icon file"},
        {"image beyond the file", entryPastTheEnd, 0, "Not an Icon file"},
        {"entries cut off", good.left(6 + 20), 0, "Not an Icon file"},
        {"index past the last icon", good, 2, "Index out of bounds"},
        {"negative index", good, -1, "Index out of bounds"},
        {"bytes in resource not the bitmap's size", iconFile({wrongSize}), 0, "Index out of bounds"},
    };
    for (const Case& c : cases) {
        PixelGraphic graphic;
        EXPECT_EQ(readInto(icoReader(), c.file, graphic, false, c.index), c.message) << c.what;
    }
    ImageInfo info;
    EXPECT_EQ(infoOf(icoReader(), iconFile({{16, 16, 4}}, 2), info), "Not an Icon file");
    EXPECT_EQ(infoOf(icoReader(), QByteArray(6, '\0'), info), "Not an Icon file");
}

TEST_F(IcoReader, DescribesOneIconByItsColours)
{
    struct Case {
        int bitCount;
        const char* colors;
    };
    for (const Case c : {Case{1, "2"}, Case{4, "16"}, Case{8, "256"}}) {
        ImageInfo info;
        // Unequal sides reveal swapped values, and the height must come out as 32, not as the 64
        // stored in the bitmap header.
        ASSERT_EQ(infoOf(icoReader(), iconFile({{24, 32, c.bitCount}}), info), std::nullopt);
        EXPECT_EQ(info.Colors, c.colors);
        EXPECT_EQ(info.Width, 24);
        EXPECT_EQ(info.Height, 32);
        EXPECT_EQ(info.BitCount, c.bitCount);
        EXPECT_EQ(info.SubFormat, "");
        EXPECT_EQ(info.ImageCount, 1);
    }
}

TEST_F(IcoReader, ReportsProgressPerRowAndStopsWhenAsked)
{
    PixelGraphic graphic;
    EventLog log(graphic);
    log.abortAtCall = 2;
    // An abort is no error for this reader: the read succeeds and the end is still reported once.
    // Rows count from 0, so the last of 8 would be 7, and the third report is the last one sent.
    ASSERT_EQ(readInto(icoReader(), iconFile({{8, 8, 4}}), graphic), std::nullopt);
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(log.steps, (std::vector<std::pair<int, int>>{{0, 7}, {1, 7}, {2, 7}}));
}

TEST_F(IcoReader, IsRegisteredWithItsSignature)
{
    EXPECT_EQ(icoReader().Description(), "Windows Icon");
    EXPECT_TRUE(icoReader().HasSignature());
    // All other bytes are zero, so only the type in byte 2 and the icon count in byte 4 decide the
    // answers.
    FileFormatReader::Header header{};
    header[2] = 1;
    header[4] = 3;
    EXPECT_TRUE(icoReader().CheckSignature(header));
    header[4] = 0;
    EXPECT_FALSE(icoReader().CheckSignature(header)) << "no icons";
    header[4] = 1;
    header[2] = 2;
    EXPECT_FALSE(icoReader().CheckSignature(header)) << "a cursor file";
}

} // namespace
} // namespace quiv
