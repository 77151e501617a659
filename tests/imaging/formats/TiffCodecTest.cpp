/*
 * Checks the TIFF reader and writer against fixtures with known renderings, hand-made files and
 * files the writer has just produced. Hand-made files start as a TiffImageLayout, which tiffImage
 * turns into bytes; some are then patched through positions found by TiffDirectoryView. Reads go
 * through readTiff, which returns an empty optional or the error text. Behaviour is steered by
 * global PGTIFF options that tests assign directly and the test class resets afterwards. The codec
 * set is shared by the whole run, so state between tests lies in those options.
 */
#include "imaging/ImageAllocation.h"
#include "imaging/ImagingSettings.h"
#include "imaging/formats/Formats.h"
#include "imaging/formats/TiffCodec.h"

#include "platform/Prompts.h"

#include "ImageBytes.h"
#include "RasterFixtures.h"
#include "TiffTestFiles.h"
#include "imaging/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace quiv {
namespace {

using namespace quiv::test;

// Built on the first call and kept until the program ends, so references to its readers and
// writers stay valid across tests.
const CodecSet& tiffCodecs()
{
    static const CodecSet codecs(registerTiffFormat);
    return codecs;
}

const FileFormatReader& tiffReader()
{
    return tiffCodecs().reader("tif");
}

// TearDown runs even after a failed ASSERT, so an option set by one test cannot reach the next.
// Within a test the options stay as last assigned.
class TiffCodec : public ::testing::Test {
protected:
    void TearDown() override { resetCodecOptions(); }
};

// Joins the inner lists without padding or separators; the grouping is for the human eye. Two
// lists of three values give six bytes, so a caller must write any fill bits itself.
QByteArray rows(std::initializer_list<std::initializer_list<unsigned>> lines)
{
    ByteWriter out;
    for (const auto& line : lines)
        out.bytes(line);
    return out.data();
}

// Leaves the sequential flag off; callers that need it use readInto. The index counts directories
// from 0.
std::optional<QString> readTiff(const QByteArray& file, PixelGraphic& graphic, int index = 0)
{
    return readInto(tiffReader(), file, graphic, false, index);
}

// --- Files made by ImageMagick ------------------------------------------------

TEST_F(TiffCodec, ReadsToolMadeFilesLikeTheirRenderings)
{
    struct Case {
        const char* file;
        const char* rendering;
        int bitCount;
    };
    // The file with a fourth sample is expected at 24 bits, because that sample is dropped when
    // reading; DescribesToolMadeFiles expects 32 for the same file, the depth as stored.
    const Case cases[] = {
        {"tiff/rgb-none-ii.tif", "tiff/rgb.ppm", 24},
        {"tiff/rgb-packbits-mm.tif", "tiff/rgb.ppm", 24},
        {"tiff/rgba.tif", "tiff/rgb.ppm", 24},
        {"tiff/gray8.tif", "tiff/gray8.ppm", 8},
        {"tiff/bilevel.tif", "tiff/bilevel.ppm", 1},
        {"tiff/bilevel-miniswhite.tif", "tiff/bilevel-miniswhite.ppm", 1},
        {"tiff/palette8.tif", "tiff/palette8.ppm", 8},
        {"tiff/palette4.tif", "tiff/palette4.ppm", 4},
        {"tiff/threepage.tif", "tiff/threepage-0.ppm", 24},
        // Stored bytes low bit first, uncompressed and under PackBits.
        {"tiff/bilevel-lsb2msb.tif", "tiff/bilevel.ppm", 1},
        {"tiff/gray8-raw2tiff.tif", "tiff/gray8.ppm", 8},
    };
    for (const Case& c : cases) {
        // A TIFF reaches its directory and strips through offsets, so the picture must not depend
        // on whether the flag is set.
        for (const bool sequential : {false, true}) {
            SCOPED_TRACE(c.file);
            PixelGraphic graphic;
            ASSERT_EQ(readInto(tiffReader(), fixture(c.file), graphic, sequential), std::nullopt);
            EXPECT_EQ(graphic.GetBitCount(), c.bitCount);
            EXPECT_TRUE(looksLike(graphic, c.rendering));
        }
    }
}

TEST_F(TiffCodec, DescribesToolMadeFiles)
{
    struct Case {
        const char* file;
        const char* subFormat;
        const char* details;
        int bitCount;
        const char* colors;
    };
    const Case cases[] = {
        {"tiff/rgb-none-ii.tif", "I, Uncompr., RGB", "", 24, "16.7 M"},
        {"tiff/rgb-packbits-mm.tif", "M, PackBits, RGB", "", 24, "16.7 M"},
        {"tiff/lzw.tif", "I, LZW, RGB", "(Unsupported compression)", 24, "16.7 M"},
        {"tiff/gray8.tif", "I, Uncompr., BlackIsZero", "", 8, "256"},
        {"tiff/bilevel-miniswhite.tif", "I, Uncompr., WhiteIsZero", "", 1, "2"},
        {"tiff/palette4.tif", "I, Uncompr., RGB Palette", "", 4, "16"},
        {"tiff/cmyk.tif", "I, Uncompr., CMYK", "", 32, "16.7 M"},
        {"tiff/rgba.tif", "I, Uncompr., RGB", "", 32, "16.7 M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ImageInfo info;
        // Succeeds for the LZW and CMYK files alike: describing a file does not require that its
        // pixels can be decoded.
        ASSERT_EQ(infoOf(tiffReader(), fixture(c.file), info), std::nullopt);
        EXPECT_EQ(info.SubFormat, c.subFormat);
        EXPECT_EQ(info.Details, c.details);
        EXPECT_EQ(info.BitCount, c.bitCount);
        EXPECT_EQ(info.Colors, c.colors);
        EXPECT_EQ(info.Width, 37);
        EXPECT_EQ(info.Height, 23);
        EXPECT_EQ(info.ImageCount, 1);
    }
}

TEST_F(TiffCodec, RefusesWhatItCannotRead)
{
    PixelGraphic graphic;
    // Unlike this file, which ReadInfo still describes, the 16-bit one is turned down by both
    // calls. Its message speaks of samples though the depth is at fault, so the text covers any
    // unsupported layout.
    EXPECT_EQ(readTiff(fixture("tiff/lzw.tif"), graphic), "TIFF: Unsupported compression LZW");
    EXPECT_EQ(readTiff(fixture("tiff/gray16.tif"), graphic), "TIFF: Invalid SamplesPerPixel");
    ImageInfo info;
    EXPECT_EQ(infoOf(tiffReader(), fixture("tiff/gray16.tif"), info), "TIFF: Invalid SamplesPerPixel");
}

TEST_F(TiffCodec, DirectoryChainIsWalkedOnlyWhenAsked)
{
    const QByteArray file = fixture("tiff/threepage.tif");
    ImageInfo info;
    ASSERT_EQ(infoOf(tiffReader(), file, info), std::nullopt);
    // With the option off, the reader stops after the first directory and reports one image for a
    // file of three, which also makes index 1 invalid.
    EXPECT_EQ(info.ImageCount, 1);
    PixelGraphic graphic;
    EXPECT_EQ(readTiff(file, graphic, 1), "TIFF: Index invalid");

    // From here on the chain is followed, so every page can be described and read by its index.
    PGTIFFReadAllIFDs = true;
    ASSERT_EQ(infoOf(tiffReader(), file, info, 2), std::nullopt);
    EXPECT_EQ(info.ImageCount, 3);
    for (int page = 0; page < 3; ++page) {
        ASSERT_EQ(readTiff(file, graphic, page), std::nullopt);
        EXPECT_TRUE(looksLike(graphic, QStringLiteral("tiff/threepage-%1.ppm").arg(page))) << page;
    }
    // 3 is the first index past the end and −1 the first before the start.
    EXPECT_EQ(readTiff(file, graphic, 3), "TIFF: Index invalid");
    EXPECT_EQ(readTiff(file, graphic, -1), "TIFF: Index invalid");

    PGTIFFMaxIFDs = 2;
    ASSERT_EQ(infoOf(tiffReader(), file, info), std::nullopt);
    // The count falls back to 1 and not to the limit of 2: a chain that is too long is given up as
    // a whole.
    EXPECT_EQ(info.ImageCount, 1) << "a chain longer than the limit counts as one directory";
}

TEST_F(TiffCodec, EveryPrefixOfAFileGivesAnErrorOrAnImage)
{
    PGTIFFReadAllIFDs = true;
    for (const char* file : {"tiff/rgb-packbits-mm.tif", "tiff/palette4.tif", "tiff/threepage.tif"}) {
        SCOPED_TRACE(file);
        const QByteArray bytes = fixture(file);
        // Asks for some refusals, not for one per prefix as in the Targa test: a prefix can
        // already hold a complete directory with its strips and then gives an image.
        EXPECT_GT(readEveryPrefix(tiffReader(), bytes), 0);
        describeEveryPrefix(tiffReader(), bytes, 7, 2);
    }
}

// --- Hand-made files ----------------------------------------------------------

TEST_F(TiffCodec, BrokenChainCountsAsOneDirectory)
{
    PGTIFFReadAllIFDs = true;
    TiffImageLayout layout;
    layout.strips = {rows({{1, 2, 3}, {4, 5, 6}})};
    const QByteArray single = tiffImage(layout);
    const TiffDirectoryView view(single);
    // A directory is a two-byte count, 12 bytes an entry and a four-byte link to the next one.
    // With ten entries at offset 8, the link would lie at 8 + 2 + 120 = 130.
    const std::uint32_t link = view.offset() + 2 + 12 * view.entryCount();
    const auto size = static_cast<std::uint32_t>(single.size());
    // The links lead far past the end, to the last byte where even the count does not fit, to a
    // place with room for the count but not for an entry, and back to the directory itself, which
    // would loop for ever.
    for (const std::uint32_t next : {0x7FFFFFF0u, size - 1, size - 3, view.offset()}) {
        const QByteArray file = patched32(single, link, next);
        ImageInfo info;
        ASSERT_EQ(infoOf(tiffReader(), file, info), std::nullopt) << next;
        // A bad link costs the further images, not the first: index 0 stays readable and index 1
        // is refused.
        EXPECT_EQ(info.ImageCount, 1) << next;
        PixelGraphic graphic;
        EXPECT_EQ(readTiff(file, graphic), std::nullopt) << next;
        EXPECT_EQ(readTiff(file, graphic, 1), "TIFF: Index invalid") << next;
    }
}

TEST_F(TiffCodec, OneStripShorterThanTheImageFollowsTheWarningAction)
{
    TiffImageLayout layout;
    layout.height = 4;
    layout.rowsPerStrip = 2;
    // Four rows at two a strip need (4 + 2 − 1) / 2 = 2 strips, but one strip holds all twelve
    // bytes.
    layout.strips = {rows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}})};
    const QByteArray file = tiffImage(layout);
    const QString warning = "TIFF: NumStripOffsets<>(ImageLength+RowsPerStrip-1) div RowsPerStrip";

    PixelGraphic graphic;
    graphic.SetReadWarningAction(pgwaIgnore);
    ASSERT_EQ(readTiff(file, graphic), std::nullopt);
    EXPECT_EQ(graphic.GetPixelValue(2, 3), 12u) << "read as one strip";

    // The warning turns into the error text of the read, word for word.
    graphic.SetReadWarningAction(pgwaRaise);
    EXPECT_EQ(readTiff(file, graphic), warning);

    // Answers prompts from a queue in place of a user, until the end of the test. Each answer has
    // to be queued before the read that asks for it.
    ScopedScriptedPrompts prompts;
    graphic.SetReadWarningAction(pgwaOKBox);
    prompts.script().queue(PromptAnswer::Ok);
    EXPECT_EQ(readTiff(file, graphic), std::nullopt);
    graphic.SetReadWarningAction(pgwaOKCancelBox);
    prompts.script().queue(PromptAnswer::Cancel);
    // Cancel ends the read with the warning as its error, just as pgwaRaise does, while Ok lets it
    // go on.
    EXPECT_EQ(readTiff(file, graphic), warning);
    // Two prompts for four reads: ignoring and raising ask nothing.
    ASSERT_EQ(prompts.script().asked().size(), 2u);
    EXPECT_EQ(prompts.script().asked()[0].caption, "TIFF-Warning");
    EXPECT_EQ(prompts.script().asked()[0].text, warning);
    EXPECT_EQ(prompts.script().asked()[0].icon, PromptIcon::Warning);
    EXPECT_EQ(prompts.script().asked()[1].buttons, PromptButtons::OkCancel);

    // Now four strips are needed and two are given. Reading on is possible just for a single strip
    // that can stand for the whole image, so this fails even when warnings are ignored.
    layout.strips = {rows({{1, 2, 3}}), rows({{4, 5, 6}})};
    layout.rowsPerStrip = 1;
    graphic.SetReadWarningAction(pgwaIgnore);
    EXPECT_EQ(readTiff(tiffImage(layout), graphic), warning) << "two strips where four are needed";
}

TEST_F(TiffCodec, StripsAreFoundThroughTheirOffsets)
{
    TiffImageLayout layout;
    layout.height = 3;
    layout.rowsPerStrip = 2;
    layout.stripOffsetType = tiffShort; // two SHORT offsets stored in the entry itself
    // The last strip may be shorter than the others: three rows at two a strip leave one row for
    // the second.
    layout.strips = {rows({{1, 2, 3}, {4, 5, 6}}), rows({{7, 8, 9}})};
    PixelGraphic graphic;
    ASSERT_EQ(readTiff(tiffImage(layout), graphic), std::nullopt);
    EXPECT_EQ(rawValues(graphic), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // The strip count must not be reckoned in 32 bits: 3 + 0xFFFFFFFF − 1 would wrap to 1, and 1 /
    // 0xFFFFFFFF gives 0 strips instead of 1.
    layout.rowsPerStrip = 0xFFFFFFFF; // one strip, however tall
    layout.stripOffsetType = tiffLong;
    layout.strips = {rows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}})};
    ASSERT_EQ(readTiff(tiffImage(layout), graphic), std::nullopt);
    EXPECT_EQ(rawValues(graphic), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(TiffCodec, PackBitsRowsAreDecodedPerRow)
{
    TiffImageLayout layout;
    layout.width = 5;
    layout.height = 3;
    layout.compression = 32773;
    layout.rowsPerStrip = 2;
    // A header below 0x80 copies that many bytes plus one, one above 0x80 repeats the next byte
    // 257 − n times, and 0x80 does nothing. Row 0 is thus 1 2 from 0x01, a skipped 0x80, and 3
    // three times from 0xFE; 0xFC gives five nines.
    layout.strips = {rows({{0x01, 1, 2, 0x80, 0xFE, 3}, {0xFC, 9}}), rows({{0x04, 5, 4, 3, 2, 1}})};
    PixelGraphic graphic;
    ASSERT_EQ(readTiff(tiffImage(layout, true), graphic), std::nullopt);
    EXPECT_EQ(rawValues(graphic), (std::vector<std::uint32_t>{1, 2, 3, 3, 3, 9, 9, 9, 9, 9, 5, 4, 3, 2, 1}));

    // Row 1 unpacks to 2 + 4 = 6 bytes where the width allows five. This is an error here, whereas
    // the Targa reader cuts such a packet. Rows are counted from 0 in the message.
    layout.strips = {rows({{0xFC, 1}, {0x01, 1, 2, 0xFD, 3}}), rows({{0x04, 5, 4, 3, 2, 1}})};
    EXPECT_EQ(readTiff(tiffImage(layout), graphic), "TIFF (PackBits): Invalid count of bytes in row 1");
}

TEST_F(TiffCodec, StoresEachSampleLayout)
{
    struct Case {
        const char* what;
        std::vector<std::uint32_t> bits;
        std::uint32_t photometric;
        QByteArray row;
        std::vector<Color> colors;
    };
    // 0xA0 holds the bits 1 0 1 in its top three places. The nibbles 0, 15 and 8 widen by 17, so 8
    // becomes 136, or 255 − 136 = 119 when white is zero. For CMYK each channel is 255 less its
    // ink and less black: 255 − 10 − 50 = 195.
    const Case cases[] = {
        {"black is zero, 1 bit", {1}, 1, rows({{0xA0}}), {clWhite, clBlack, clWhite}},
        {"white is zero, 1 bit", {1}, 0, rows({{0xA0}}), {clBlack, clWhite, clBlack}},
        {"black is zero, 4 bits", {4}, 1, rows({{0x0F, 0x80}}), {clBlack, clWhite, makeColor(136, 136, 136)}},
        {"white is zero, 4 bits", {4}, 0, rows({{0x0F, 0x80}}), {clWhite, clBlack, makeColor(119, 119, 119)}},
        {"black is zero, 8 bits", {8}, 1, rows({{0, 255, 100}}), {clBlack, clWhite, makeColor(100, 100, 100)}},
        {"white is zero, 8 bits", {8}, 0, rows({{0, 255, 100}}), {clWhite, clBlack, makeColor(155, 155, 155)}},
        {"RGB", {8, 8, 8}, 2, rows({{1, 2, 3, 4, 5, 6, 7, 8, 9}}),
         {makeColor(1, 2, 3), makeColor(4, 5, 6), makeColor(7, 8, 9)}},
        {"RGB with an extra sample", {8, 8, 8, 8}, 2, rows({{1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99}}),
         {makeColor(1, 2, 3), makeColor(4, 5, 6), makeColor(7, 8, 9)}},
        {"CMYK", {8, 8, 8, 8}, 5, rows({{0, 0, 0, 0, 255, 0, 0, 0, 10, 100, 200, 50}}),
         {clWhite, makeColor(0, 255, 255), makeColor(195, 105, 5)}},
    };
    for (const Case& c : cases) {
        TiffImageLayout layout;
        layout.height = 1;
        layout.bitsPerSample = c.bits;
        layout.photometric = c.photometric;
        layout.strips = {c.row};
        PixelGraphic graphic;
        ASSERT_EQ(readTiff(tiffImage(layout), graphic), std::nullopt) << c.what;
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(graphic.GetPixelColor(x, 0), c.colors[std::size_t(x)]) << c.what << " " << x;
    }
}

TEST_F(TiffCodec, ColourMapIsBoundedByThePaletteSize)
{
    // A TIFF colour map stores all reds, then all greens, then all blues, so green starts at 256
    // and blue at 512.
    std::vector<std::uint32_t> map(3 * 256);
    for (std::uint32_t i = 0; i < 256; ++i) {
        // Map values have 16 bits and the reader keeps the high byte, so i × 256 comes back as i
        // and 0x8000 as 128.
        map[i] = i * 256;
        map[256 + i] = (255 - i) * 256;
        map[512 + i] = 0x8000;
    }
    TiffImageLayout layout;
    layout.height = 1;
    layout.bitsPerSample = {4};
    layout.photometric = 3;
    // The nibbles are 0, 1 and 15, then a fill nibble, as three 4-bit pixels end in the middle of
    // a byte.
    layout.strips = {rows({{0x01, 0xF0}})};
    layout.extra = {{320, tiffShort, map}};
    PixelGraphic graphic;
    ASSERT_EQ(readTiff(tiffImage(layout), graphic), std::nullopt);
    ASSERT_EQ(graphic.GetPaletteCount(), 16);
    // The map has 256 entries but a 4-bit image takes the first 16. Green 240 proves that the
    // channels are still found by the length of the map: with a step of 16, green would come from
    // among the reds.
    EXPECT_EQ(graphic.GetPaletteColor(15), makeColor(15, 240, 128));
    EXPECT_EQ(graphic.GetPixelColor(1, 0), makeColor(1, 254, 128));

    // Without tag 320 the indexes have no colours, so the read fails rather than choosing a
    // palette.
    layout.extra.clear();
    EXPECT_EQ(readTiff(tiffImage(layout), graphic), "TIFF: ColorMap invalid");
}

TEST_F(TiffCodec, RefusesDirectoriesItCannotUse)
{
    struct Case {
        const char* what;
        // Alters one aspect of a layout that would otherwise be readable, so the message can be
        // traced to that change.
        std::function<void(TiffImageLayout&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"planes", [](TiffImageLayout& s) { s.extra = {{284, tiffShort, {2}}}; }, "TIFF: PlanarConfiguration invalid"},
        {"no samples", [](TiffImageLayout& s) { s.samplesPerPixel = 0; }, "TIFF: Invalid SamplesPerPixel"},
        {"two samples", [](TiffImageLayout& s) { s.bitsPerSample = {8, 8}; }, "TIFF: Invalid SamplesPerPixel"},
        {"bits of one sample for three",
         [](TiffImageLayout& s) {
             // Three samples are declared while BitsPerSample keeps its single value, so the depth
             // of the other two is unknown.
             s.samplesPerPixel = 3;
             s.photometric = 2;
         },
         "TIFF: Invalid count of SamplesPerPixel"},
        {"RGB of 4 bits",
         [](TiffImageLayout& s) {
             s.bitsPerSample = {4, 4, 4};
             s.photometric = 2;
         },
         "TIFF: Invalid SamplesPerPixel"},
        {"palette of three samples",
         [](TiffImageLayout& s) {
             s.bitsPerSample = {8, 8, 8};
             s.photometric = 3;
         },
         "TIFF: Invalid SamplesPerPixel"},
        {"transparency mask", [](TiffImageLayout& s) { s.photometric = 4; }, "TIFF: Invalid SamplesPerPixel"},
        {"two strips, no RowsPerStrip",
         [](TiffImageLayout& s) {
             // One strip can be taken to hold every row, but with two the reader must know where
             // the first ends.
             s.strips = {rows({{1, 2, 3}}), rows({{4, 5, 6}})};
             s.rowsPerStrip = 0;
         },
         "TIFF: Invalid RowsPerStrip"},
        {"CCITT", [](TiffImageLayout& s) { s.compression = 2; }, "TIFF: Unsupported compression CCITT 1D"},
        {"Group 3", [](TiffImageLayout& s) { s.compression = 3; }, "TIFF: Unsupported compression Group 3 Fax"},
        {"Group 4", [](TiffImageLayout& s) { s.compression = 4; }, "TIFF: Unsupported compression Group 4 Fax"},
        {"JPEG", [](TiffImageLayout& s) { s.compression = 6; }, "TIFF: Unsupported compression JPEG"},
        {"Deflate", [](TiffImageLayout& s) { s.compression = 8; }, "TIFF: Unsupported compression 8"},
        {"zero height", [](TiffImageLayout& s) { s.height = 0; }, "TIFF: Width = 0 or Height = 0"},
    };
    for (const Case& c : cases) {
        TiffImageLayout layout;
        layout.strips = {rows({{1, 2, 3}, {4, 5, 6}})};
        // Works on a layout built anew for each case, so no change carries over to the next.
        c.change(layout);
        PixelGraphic graphic;
        EXPECT_EQ(readTiff(tiffImage(layout), graphic), c.message) << c.what;
    }
    ImageInfo info;
    TiffImageLayout lzw;
    lzw.compression = 5;
    lzw.strips = {rows({{1, 2, 3}, {4, 5, 6}})};
    // The same compression that stops a read is merely noted in Details here.
    ASSERT_EQ(infoOf(tiffReader(), tiffImage(lzw), info), std::nullopt);
    EXPECT_EQ(info.Details, "(Unsupported compression)");
}

TEST_F(TiffCodec, RefusesBrokenFieldsAndHeaders)
{
    PixelGraphic graphic;
    EXPECT_EQ(readTiff("II*", graphic), "TIFF: Unexpected end of file");
    // The explicit length of 8 is needed because the literal contains zero bytes, at which
    // QByteArray would otherwise stop. The two order letters must agree, the version must be 42,
    // and the directory offset 0xF0 lies beyond these eight bytes.
    EXPECT_EQ(readTiff(QByteArray("IM\x2A\0\x08\0\0\0", 8), graphic), "TIFF: Not a TIF file");
    EXPECT_EQ(readTiff(QByteArray("II\x2B\0\x08\0\0\0", 8), graphic), "TIFF: Not a TIF file");
    EXPECT_EQ(readTiff(QByteArray("II\x2A\0\xF0\0\0\0", 8), graphic), "TIFF: Unexpected end of file");

    TiffBuilder ascii;
    // BitsPerSample is stored as text instead of a number; the reader goes by the field type and
    // does not try to convert it.
    ascii.directory({{277, tiffShort, {1}}, {258, tiffAscii, {'8', 0}}});
    EXPECT_EQ(readTiff(ascii.bytes(), graphic), "TIFF: Unsupported field Type: 2");

    TiffImageLayout layout;
    layout.strips = {rows({{1, 2, 3}, {4, 5, 6}})};
    const QByteArray file = tiffImage(layout);
    const auto stripOffsets = TiffDirectoryView(file).entry(273);
    // The entry is dereferenced below, so the test has to stop here if it was not found.
    ASSERT_TRUE(stripOffsets);
    // Four giga-values of strip offsets, said to lie just after the header.
    const QByteArray hugeCount = patched32(patched32(file, stripOffsets->valueField - 4, 0xFFFFFFFF),
                                           stripOffsets->valueField, 8);
    // An entry is tag, type, count and value, so the count lies four bytes before the value.
    // 0xFFFFFFFF four-byte offsets would take about 17 billion bytes; the count has to be held
    // against the file size before memory is set aside.
    EXPECT_EQ(readTiff(hugeCount, graphic), "TIFF: Unexpected end of file");
    EXPECT_EQ(readTiff(patched32(file, stripOffsets->valueField, 0xFFFFFF00), graphic),
              "TIFF: Unexpected end of file");
    // Four bytes remain at that offset: enough for the first row of three, not for the second.
    EXPECT_EQ(readTiff(patched32(file, stripOffsets->valueField, static_cast<std::uint32_t>(file.size()) - 4),
                       graphic),
              "TIFF: Unexpected end of file")
        << "the second row runs past the end";
    // Bytes 4 to 7 of the header hold the offset of the first directory; pointed at the last byte,
    // not even the entry count can be read.
    EXPECT_EQ(readTiff(patched32(file, 4, static_cast<std::uint32_t>(file.size()) - 1), graphic),
              "TIFF: Unexpected end of file");

    // An image whose data are all there but which the allocation gate refuses.
    const ScopedPixelAllocationLimit limit(1000);
    layout.width = 40;
    layout.height = 40;
    layout.strips = {QByteArray(40 * 40, '\x7F')};
    QBuffer buffer;
    buffer.setData(tiffImage(layout));
    buffer.open(QIODevice::ReadOnly);
    // Read is called directly because the type of the exception matters here, not its text.
    EXPECT_THROW(tiffReader().Read(buffer, graphic, 0), InvalidSizeError) << "the library's size error";
}

TEST_F(TiffCodec, AbsentCompressionSamplesAndBitsTakeTheFormatDefaults)
{
    struct Case {
        const char* what;
        // Tags that tiffImage leaves out of the directory: 258 is BitsPerSample, 259 Compression
        // and 277 SamplesPerPixel.
        std::vector<std::uint16_t> omitted;
        std::vector<std::uint32_t> bitsPerSample;
        QByteArray strip;
        std::vector<std::uint32_t> values;
    };
    // The defaults are no compression, one sample and one bit. The cases without BitsPerSample
    // therefore store bits: 0xA0 starts with 1 0 1 and 0x40 with 0 1 0.
    const Case cases[] = {
        {"no Compression", {259}, {8}, rows({{1, 2, 3}, {4, 5, 6}}), {1, 2, 3, 4, 5, 6}},
        {"no SamplesPerPixel", {277}, {8}, rows({{1, 2, 3}, {4, 5, 6}}), {1, 2, 3, 4, 5, 6}},
        {"no BitsPerSample", {258}, {1}, rows({{0xA0}, {0x40}}), {1, 0, 1, 0, 1, 0}},
        {"none of the three", {258, 259, 277}, {1}, rows({{0xA0}, {0x40}}), {1, 0, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TiffImageLayout layout;
        layout.bitsPerSample = c.bitsPerSample;
        layout.strips = {c.strip};
        layout.omitted = c.omitted;
        const QByteArray file = tiffImage(layout);
        PixelGraphic graphic;
        ASSERT_EQ(readTiff(file, graphic), std::nullopt);
        EXPECT_EQ(rawValues(graphic), c.values);
        ImageInfo info;
        ASSERT_EQ(infoOf(tiffReader(), file, info), std::nullopt);
        EXPECT_EQ(info.SubFormat, "I, Uncompr., BlackIsZero");
        EXPECT_EQ(info.BitCount, static_cast<int>(c.bitsPerSample[0]));
    }
    // Present with 0, the fields keep their rules.
    TiffImageLayout zero;
    zero.strips = {rows({{1, 2, 3}, {4, 5, 6}})};
    // A default stands in for an absent field, not for a zero that the file states.
    zero.compression = 0;
    PixelGraphic graphic;
    EXPECT_EQ(readTiff(tiffImage(zero), graphic), "TIFF: Unsupported compression 0");
}

TEST_F(TiffCodec, FillOrderTwoReversesTheBitsOfEveryStoredByte)
{
    // The bytes 0xA0 and 0x40 stored low bit first; a PackBits run header of
    // 0xFE (repeat 3 times) stored as 0x7F, and its byte 0x01 as 0x80.
    struct Case {
        const char* what;
        std::uint32_t compression;
        std::vector<std::uint32_t> bitsPerSample;
        QByteArray strip;
        std::vector<std::uint32_t> values;
    };
    // With the bits turned round, 0x80, 0x40 and 0xC0 become 1, 2 and 3. For PackBits the turn has
    // to come before unpacking: 0x7F taken as it stands would announce 128 literal bytes instead
    // of a run of three.
    const Case cases[] = {
        {"1 bit", 1, {1}, rows({{0x05}, {0x02}}), {1, 0, 1, 0, 1, 0}},
        {"8 bits", 1, {8}, rows({{0x80, 0x40, 0xC0}, {0x20, 0xA0, 0x60}}), {1, 2, 3, 4, 5, 6}},
        {"PackBits", 32773, {8}, rows({{0x7F, 0x80}, {0x7F, 0x40}}), {1, 1, 1, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TiffImageLayout layout;
        layout.compression = c.compression;
        layout.bitsPerSample = c.bitsPerSample;
        layout.strips = {c.strip};
        // Tag 266 is FillOrder; the value 2 means that the first pixel lies in the lowest bit.
        layout.extra = {{266, tiffShort, {2}}};
        PixelGraphic graphic;
        ASSERT_EQ(readTiff(tiffImage(layout), graphic), std::nullopt);
        EXPECT_EQ(rawValues(graphic), c.values);
    }
}

TEST_F(TiffCodec, HeaderWhoseStripsCannotFillTheImageIsRefusedBeforeAllocating)
{
    // Under this limit a reader that allocated first would fail with the size
    // error instead.
    const ScopedPixelAllocationLimit limit(100000);
    const QString sizeError = QStringLiteral("CreateDIBSection failed");
    // A PackBits row of 46000 bytes takes at least 360 runs of two bytes.
    const QByteArray densestRow(720, '\x81');
    struct Case {
        const char* what;
        std::function<void(TiffImageLayout&)> change;
    };
    const Case cases[] = {
        {"uncompressed", [](TiffImageLayout&) {}},
        {"PackBits", [](TiffImageLayout& s) { s.compression = 32773; }},
        {"PackBits strips sharing one densest row",
         [&](TiffImageLayout& s) {
             s.compression = 32773;
             s.rowsPerStrip = 1;
             // The header 0x81 repeats a byte 128 times, so 360 pairs yield 46080 bytes, enough
             // for one row of 46000.
             s.strips = {densestRow};
             s.omitted = {273, 279};
             // Every strip at the first block, just after the 8-byte header.
             s.extra = {{273, tiffLong, std::vector<std::uint32_t>(1000, 8)},
                        {279, tiffLong, std::vector<std::uint32_t>(1000, 720)}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TiffImageLayout layout;
        layout.width = 46000;
        layout.height = 1000;
        layout.strips = {rows({{0x81, 0}})};
        c.change(layout);
        PixelGraphic graphic;
        EXPECT_EQ(readTiff(tiffImage(layout), graphic), "TIFF: Unexpected end of file");
    }

    // Byte counts smaller than what follows each offset bound the strips too;
    // without them an eighth of the image's data is there.
    TiffImageLayout counted;
    counted.width = 1000;
    counted.height = 1000;
    // 125000 of the 1000000 bytes that the image needs.
    counted.strips = {QByteArray(1000 * 1000 / 8, '\0')};
    counted.omitted = {279};
    // Copied before the byte counts are added, so the two layouts differ in tag 279 alone.
    TiffImageLayout uncounted = counted;
    counted.extra = {{279, tiffLong, {10}}};
    PixelGraphic graphic;
    // The count of 10 is taken as the limit of the strip although far more bytes follow it in the
    // file.
    EXPECT_EQ(readTiff(tiffImage(counted), graphic), "TIFF: Unexpected end of file");
    // The size error shows that the early check let the file pass: an eighth of the data is enough
    // to go on to the allocation, so the check does not demand a complete file.
    EXPECT_EQ(readTiff(tiffImage(uncounted), graphic), sizeError);
}

// --- Writing ------------------------------------------------------------------

// Test images of every depth the writer stores, with a pattern that uses every value.
struct WriterCase {
    const char* what;
    ColorResolution resolution;
    PaletteKind ident; // pUnknown: a palette of its own
};

// Fills the image by palette index rather than by colour, so entries with equal colours would
// still stay apart in a comparison of raw values.
void fillImage(PixelGraphic& image, const WriterCase& c, int width, int height)
{
    if (c.resolution == ColorResolution::Bits24) {
        fillTrueColor(image, width, height, positionColor);
        return;
    }
    image.SetSize(width, height, c.resolution);
    const int colors = colorResolutionTableSize(c.resolution);
    if (c.ident != pUnknown) {
        image.SetPaletteIdent(c.ident);
    } else {
        std::vector<Color> palette;
        // Gives 16 entries for 4 bits but 200 for 8 bits, a palette shorter than its table. Red
        // exceeds 255 from i = 20 on and keeps its low byte: 199 × 13 = 2587 becomes 27.
        for (int i = 0; i < colors - (colors > 16 ? 56 : 0); ++i)
            palette.push_back(makeColor(i * 13, 255 - i, (i * 77) & 255));
        makePaletted(image, width, height, c.resolution, palette);
    }
    // The modulus keeps every value inside the palette, and max(2, …) keeps it from being 0 if the
    // palette were empty.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelValue(x, y, static_cast<std::uint32_t>((x * 7 + y * 3) % std::max(2, image.GetPaletteCount())));
}

// Later tests pick cases by position, such as 4 for the 200 colours and 5 for true colour, so new
// cases belong at the end.
const WriterCase writerCases[] = {
    {"black and white", ColorResolution::Bits1, pBlackWhite},
    {"16 greys", ColorResolution::Bits4, pGray16},
    {"16 colours", ColorResolution::Bits4, pUnknown},
    {"256 greys", ColorResolution::Bits8, pGray256},
    {"200 colours", ColorResolution::Bits8, pUnknown},
    {"true colour", ColorResolution::Bits24, pTrueColor},
};

TEST_F(TiffCodec, WrittenImagesReadBackUnchanged)
{
    for (const WriterCase& c : writerCases) {
        // A width of 37 ends a row inside a byte at 1 and 4 bits. The larger size needs several
        // strips at 24 bits: 150 rows of 903 bytes against a strip limit of 32767.
        for (const auto& [width, height] : {std::pair{37, 23}, std::pair{301, 150}}) {
            PixelGraphic image;
            fillImage(image, c, width, height);
            for (const std::int32_t compression : {1, 32773}) {
                for (const bool bigEndian : {false, true}) {
                    for (const bool minIsWhite : {false, true}) {
                        for (const bool cmyk : {false, true}) {
                            // All four options are assigned on every pass. Some have no bearing on
                            // a given depth, such as CMYK on a paletted image, and must then leave
                            // the result alone.
                            PGTIFFCompression = compression;
                            PGTIFFBigEndian = bigEndian;
                            PGTIFFMinIsWhite = minIsWhite;
                            PGTIFFWriteCMYK = cmyk;
                            SCOPED_TRACE(testing::Message() << c.what << " " << width << " compression " << compression
                                                            << " big " << bigEndian << " min-is-white " << minIsWhite
                                                            << " CMYK " << cmyk);
                            const QByteArray file = written(tiffCodecs().writer("tif"), image);
                            PixelGraphic back;
                            ASSERT_EQ(readTiff(file, back), std::nullopt);
                            EXPECT_EQ(back.GetBitCount(), image.GetBitCount());
                            // Equal raw values mean that the inversion for min-is-white and the
                            // conversion to CMYK are both undone exactly by the reader.
                            EXPECT_EQ(rawValues(back), rawValues(image));
                            // Compares just the entries the source has: the map in the file is
                            // filled up to the full table, so the palette read back may be longer
                            // than 200.
                            const auto palette = image.GetPaletteEntries();
                            for (std::size_t i = 0; i < palette.size(); ++i)
                                ASSERT_EQ(back.GetPaletteColor(static_cast<int>(i)), palette[i]) << i;
                        }
                    }
                }
            }
        }
    }
}

TEST_F(TiffCodec, DefaultFileOfA256ColourImage)
{
    PixelGraphic image;
    fillImage(image, writerCases[4], 37, 23);
    const QByteArray file = written(tiffCodecs().writer("tif"), image);
    ASSERT_TRUE(file.startsWith(QByteArray("II\x2A\0", 4)));
    const TiffDirectoryView ifd(file);
    // TIFF requires the entries in ascending order of their tags, so the whole list is compared
    // and not just its content.
    EXPECT_EQ(ifd.tags(), (std::vector<std::uint16_t>{254, 256, 257, 258, 259, 262, 273, 277, 278, 279, 282, 283,
                                                       296, 320}));
    EXPECT_EQ(ifd.values(262), (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(ifd.values(259), (std::vector<std::uint32_t>{1}));
    // A resolution is a fraction of two numbers, 300 / 1, and the 2 in tag 296 makes it dots per
    // inch.
    EXPECT_EQ(ifd.values(282), (std::vector<std::uint32_t>{300, 1}));
    EXPECT_EQ(ifd.values(283), (std::vector<std::uint32_t>{300, 1}));
    EXPECT_EQ(ifd.values(296), (std::vector<std::uint32_t>{2}));
    const std::vector<std::uint32_t> map = ifd.values(320);
    // Three channels of 256 values, although the palette has 200 entries.
    ASSERT_EQ(map.size(), 768u);
    EXPECT_EQ(map[0], 0u);
    EXPECT_EQ(map[256], 0xFFFFu) << "255 is full intensity";
    // Multiplying by 257 copies the byte into both halves of the 16-bit value, 13 becoming 0x0D0D.
    // The reader's high byte is thus the exact colour, and 255 reaches 0xFFFF.
    EXPECT_EQ(map[1], 13u * 257);
    EXPECT_EQ(map[256 + 1], 254u * 257);
    EXPECT_EQ(map[199], 199u * 13 % 256 * 257);
    EXPECT_EQ(map[200], 0u) << "entries beyond the palette are black";
    // The strip limit would allow 32767 / 37 = 885 rows; the value written is capped at the height
    // of the image.
    EXPECT_EQ(ifd.values(278), (std::vector<std::uint32_t>{23}));
    EXPECT_EQ(ifd.values(279), (std::vector<std::uint32_t>{37 * 23}));
    EXPECT_EQ(ifd.nextDirectory(), 0u);
    EXPECT_EQ(ifd.offset() % 2, 0u);
}

TEST_F(TiffCodec, StripsHoldAtMost32767BytesAndStartAtEvenOffsets)
{
    PixelGraphic image;
    fillTrueColor(image, 301, 150, positionColor);
    for (const std::int32_t compression : {1, 32773}) {
        PGTIFFCompression = compression;
        const QByteArray file = written(tiffCodecs().writer("tif"), image);
        const TiffDirectoryView ifd(file);
        const std::uint32_t rowsPerStrip = ifd.values(278).at(0);
        // A row has 301 × 3 = 903 bytes, so an uncompressed strip holds 36 rows. For PackBits the
        // writer allows for twice the row size, 1806, which gives 18 rows and keeps a strip within
        // the limit even if packing makes it grow.
        EXPECT_EQ(rowsPerStrip, compression == 1 ? 32767u / 903 : 32767u / 1806);
        const std::vector<std::uint32_t> offsets = ifd.values(273);
        // Rounded up so that a partly filled last strip counts: 185 / 36 = 5 strips uncompressed
        // and 167 / 18 = 9 with PackBits.
        EXPECT_EQ(offsets.size(), (150 + rowsPerStrip - 1) / rowsPerStrip);
        for (const std::uint32_t offset : offsets)
            EXPECT_EQ(offset % 2, 0u);
        EXPECT_EQ(ifd.values(258), (std::vector<std::uint32_t>{8, 8, 8}));
        // The size of a packed strip depends on its content, so an exact count can be expected
        // only without compression.
        if (compression == 1) {
            EXPECT_EQ(ifd.values(279).front(), rowsPerStrip * 903);
        }
    }
}

TEST_F(TiffCodec, BitsPastTheLastPixelAreClear)
{
    // Min-is-white makes the writer invert the pixels. Inverting whole bytes would set the fill
    // bits as well, which is what the two true cases would catch.
    for (const auto& [c, minIsWhite] : {std::pair{writerCases[0], true}, std::pair{writerCases[1], true},
                                        std::pair{writerCases[0], false}}) {
        PGTIFFMinIsWhite = minIsWhite;
        PixelGraphic image;
        fillImage(image, c, 37, 2);
        const QByteArray file = written(tiffCodecs().writer("tif"), image);
        const TiffDirectoryView ifd(file);
        // 37 pixels take 4 bytes and 5 bits, or 18 bytes and a nibble. The last byte thus has
        // three unused bits, mask 0x07, or four, mask 0x0F.
        const std::uint32_t rowBytes = image.GetBitCount() == 1 ? 5 : 19;
        const std::uint32_t strip = ifd.values(273).at(0);
        const auto last = static_cast<std::uint8_t>(file[strip + rowBytes - 1]);
        EXPECT_EQ(last & (image.GetBitCount() == 1 ? 0x07 : 0x0F), 0) << c.what << " " << minIsWhite;
    }
}

TEST_F(TiffCodec, SeveralImagesMakeOneChain)
{
    TifFileWriter writer;
    PixelGraphic first, second;
    fillImage(first, writerCases[0], 10, 4);
    fillImage(second, writerCases[5], 7, 9);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Moves the start of the TIFF to position 5 of the device. The offsets inside must count from
    // that start, or the part taken out with mid(5) would not parse on its own.
    buffer.write("junk!");
    // One BeginWrite, a WriteImage for each picture and one EndWrite make a single file. The
    // pictures may differ in size and depth.
    writer.BeginWrite(buffer);
    writer.WriteImage(buffer, first);
    writer.WriteImage(buffer, second);
    writer.EndWrite(buffer);
    const QByteArray file = buffer.data().mid(5);
    const TiffDirectoryView one(file);
    const TiffDirectoryView two(file, one.nextDirectory());
    // The first directory must link to the second, and the second must end the chain with 0.
    EXPECT_NE(one.nextDirectory(), 0u);
    EXPECT_EQ(two.nextDirectory(), 0u);
    EXPECT_EQ(two.values(256), (std::vector<std::uint32_t>{7}));

    PGTIFFReadAllIFDs = true;
    QBuffer input;
    input.setData(buffer.data());
    input.open(QIODevice::ReadOnly);
    // The reader takes the current position as the start of the file, so the device has to stand
    // behind the five leading bytes before the call.
    input.seek(5);
    ImageInfo info;
    tiffReader().ReadInfo(input, 1, info);
    EXPECT_EQ(info.ImageCount, 2);
    EXPECT_EQ(info.Width, 7);
    PixelGraphic back;
    ASSERT_EQ(readTiff(file, back, 1), std::nullopt);
    EXPECT_EQ(rawValues(back), rawValues(second));
    ASSERT_EQ(readTiff(file, back, 0), std::nullopt);
    EXPECT_EQ(rawValues(back), rawValues(first));
}

TEST_F(TiffCodec, WriterRefusesWhatItCannotWrite)
{
    PixelGraphic image;
    fillImage(image, writerCases[5], 4, 4);
    // 5 is LZW, which the writer does not offer; the value is refused when an image is written,
    // not when the option is set.
    PGTIFFCompression = 5;
    try {
        written(tiffCodecs().writer("tif"), image);
        ADD_FAILURE() << "no exception";
    } catch (const TiffWriteError& e) {
        EXPECT_EQ(e.message(), "TIFF: Internal Error");
    }
    // Put back to a valid value, so that the next two failures come from the empty image and from
    // the device.
    PGTIFFCompression = 1;
    PixelGraphic empty;
    EXPECT_THROW(written(tiffCodecs().writer("tif"), empty), TiffWriteError);
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    // The image is valid here, so the error stems from the failed write alone.
    try {
        tiffCodecs().writer("tif").Write(readOnly, image);
        ADD_FAILURE() << "no exception";
    } catch (const TiffWriteError& e) {
        EXPECT_EQ(e.message(), "TIFF: Write failed");
    }
}

TEST_F(TiffCodec, ReaderAndWriterReportProgress)
{
    PixelGraphic image;
    fillImage(image, writerCases[3], 5, 3);
    EventLog written_(image);
    const QByteArray file = written(tiffCodecs().writer("tif"), image);
    EXPECT_EQ(written_.starts, 1);
    EXPECT_EQ(written_.ends, 1);
    // The writer reports the last row as the maximum, 2 for three rows, while the reader below
    // reports the number of rows, 3. A progress display has to cope with both.
    EXPECT_EQ(written_.steps, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));

    PixelGraphic back;
    EventLog read(back);
    // Calls are counted from 0, so the second one aborts: two steps are logged, and the end event
    // still comes.
    read.abortAtCall = 1;
    ASSERT_EQ(readTiff(file, back), std::nullopt);
    EXPECT_EQ(read.starts, 1);
    EXPECT_EQ(read.ends, 1);
    EXPECT_EQ(read.steps, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}}));
    // The source holds (2 × 3) % 256 = 6 at this pixel, so a 0 proves that the row was not read.
    EXPECT_EQ(back.GetPixelValue(0, 2), 0u) << "rows after the abort stay empty";
}

TEST_F(TiffCodec, IsRegisteredUnderBothExtensions)
{
    const CodecSet& codecs = tiffCodecs();
    for (const char* ext : {"tif", "tiff"}) {
        EXPECT_EQ(codecs.reader(ext).Description(), "Tagged Image File Format");
        EXPECT_TRUE(codecs.reader(ext).HasSignature());
        const FileFormatWriter& writer = codecs.writer(ext);
        EXPECT_TRUE(writer.MultiImage());
        EXPECT_EQ(writer.CanWriteResolutions(), SaveColorResolutions(0xFD));
    }
    // Both names have a writer, but just one is listed, so the format appears once in a list of
    // writers.
    EXPECT_TRUE(codecs.writer("tif").Listed());
    EXPECT_FALSE(codecs.writer("tiff").Listed());
    EXPECT_EQ(codecs.reader("tiff").ClassName(), "TTIFFFileFormatReader");
    // Starts as zeros, and each pass replaces just the first four bytes, which are the ones that
    // set a TIFF apart.
    FileFormatReader::Header header{};
    for (const QByteArray& start : {QByteArray("II\x2A\0", 4), QByteArray("MM\0\x2A", 4)}) {
        std::copy(start.begin(), start.end(), header.begin());
        EXPECT_TRUE(tiffReader().CheckSignature(header));
    }
    // The header still holds the high-byte-first start from the last pass; clearing its fourth
    // byte removes the 42, and the order letters alone must not be enough.
    header[3] = 0;
    EXPECT_FALSE(tiffReader().CheckSignature(header));
}

} // namespace
} // namespace quiv
