/*
 * Tests the GIF reader and its two LZW parts, first on their own, then on fixture files, then on
 * files assembled byte by byte. A hand-made file starts as pixel values from sequence(), which
 * CodeStream packs into LZW codes. ImageLayout carries the codes with the sizes and flags,
 * imageBlock() turns it into a descriptor with sub-blocks, and gifFile() adds the header and the
 * trailer. CodeStream has to widen its codes at the same moment as the decoder, or everything
 * after that point is misread. The layout fields are independent of the codes, so a test can
 * change one after encoding to make a file that contradicts itself.
 */
#include "imaging/ImageAllocation.h"
#include "imaging/formats/Formats.h"
#include "imaging/formats/LzwDecoder.h"

#include "ImageBytes.h"
#include "RasterFixtures.h"
#include "imaging/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace quiv {
namespace {

using namespace quiv::test;

// The codec set is built once and lives until the program ends, so the returned reference stays
// valid and its address can be compared with the sender of progress events.
const FileFormatReader& gifReader()
{
    static const CodecSet codecs(registerGifFormat);
    return codecs.reader("gif");
}

Color globalColor(int i)
{
    return makeColor(i, (2 * i) & 255, (3 * i) & 255);
}

// Differs from globalColor() at every index, so a palette check shows which table was used: entry
// 0 is (255, 0, 128) here and black there.
Color localColor(int i)
{
    return makeColor(255 - i, i, 128);
}

QByteArray colorTable(int bits, Color (*color)(int))
{
    ByteWriter table;
    for (int i = 0; i < (1 << bits); ++i)
        table.bytes({static_cast<unsigned>(colorRed(color(i))), static_cast<unsigned>(colorGreen(color(i))),
                     static_cast<unsigned>(colorBlue(color(i)))});
    return table.data();
}

// Signature, version, screen descriptor and global table (globalBits 0: none).
QByteArray gifHeader(int globalBits, const char* version = "89a")
{
    ByteWriter gif;
    gif.text("GIF").text(version).u16(64).u16(64);
    // The top bit announces the table and the low bits hold its size less one: 8 bits give 0x87, a
    // table of 256 colours. Without a table the byte is 0.
    gif.u8(globalBits ? 0x80 | (globalBits - 1) : 0).u8(0).u8(0);
    if (globalBits)
        gif.bytes(colorTable(globalBits, globalColor));
    return gif.data();
}

// Each piece follows its length byte, so blockSize may not exceed 255. Empty data gives the
// terminator alone.
QByteArray subBlocks(const QByteArray& data, int blockSize = 255)
{
    ByteWriter blocks;
    for (qsizetype at = 0; at < data.size(); at += blockSize) {
        const QByteArray piece = data.mid(at, blockSize);
        blocks.u8(static_cast<unsigned>(piece.size())).bytes(piece);
    }
    return blocks.u8(0).data();
}

// Codes written as the decoder reads them: least significant bit first, with
// the code width following the table the decoder builds.
class CodeStream {
public:
    // The clear code comes right after the literals and the end code after that: a size of 8 gives
    // clear 256, end 257, the first free entry 258 and codes of 9 bits.
    explicit CodeStream(int minimumCodeSize) : size_(minimumCodeSize), clear_(1u << minimumCodeSize)
    {
        reset();
    }

    CodeStream& clear()
    {
        // The clear code still goes out in the current width; the width falls back only for the
        // code after it.
        put(clear_);
        reset();
        return *this;
    }
    CodeStream& end()
    {
        put(clear_ + 1);
        return *this;
    }
    // Any code but clear and end, counted as the decoder counts table entries.
    CodeStream& code(unsigned value)
    {
        put(value);
        // The first code after a clear makes no entry, because there is no previous string to
        // extend. With size 8, the 255th code brings nextFree_ to 512, so the 256th is the first
        // written with 10 bits.
        if (!first_ && nextFree_ < 4096)
            ++nextFree_;
        first_ = false;
        // This check also runs for the first code. With size 1 the first free entry is 4, which
        // two bits cannot hold, so the width goes to 3 at once. It stops at 12 bits, where the
        // full table of 4096 entries ends.
        if (nextFree_ >= (1u << width_) && width_ < 12)
            ++width_;
        return *this;
    }
    // Pixels as literal codes, with a clear code wherever the width would grow.
    CodeStream& literals(const std::vector<unsigned>& pixels)
    {
        for (const unsigned pixel : pixels) {
            // The width has already grown by the time this is seen, so the clear goes out one bit
            // wider than the literals. With size 2 that happens after every third pixel.
            if (width_ > size_ + 1)
                clear();
            code(pixel);
        }
        return *this;
    }
    int width() const { return width_; }

    QByteArray bytes() const
    {
        // Works on a copy and pads the last partial byte with zero bits, so the stream itself
        // could be continued.
        QByteArray out = bytes_;
        if (bitCount_ > 0)
            out.append(static_cast<char>(bits_));
        return out;
    }

private:
    // Leaves the pending bits alone: codes are packed without a gap, also across a clear.
    void reset()
    {
        width_ = size_ + 1;
        nextFree_ = clear_ + 2;
        first_ = true;
    }
    void put(unsigned value)
    {
        // At most 7 bits are left over from the call before, so with a 12-bit code no more than 19
        // of the 32 bits are in use.
        bits_ |= value << bitCount_;
        bitCount_ += width_;
        while (bitCount_ >= 8) {
            bytes_.append(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            bitCount_ -= 8;
        }
    }

    int size_;
    unsigned clear_;
    int width_ = 0;
    unsigned nextFree_ = 0;
    bool first_ = true;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    QByteArray bytes_;
};

// One image as it is to be written. Nothing checks that the fields agree with the codes.
struct ImageLayout {
    int width = 4;
    int height = 3;
    int localBits = 0; // 0: no local table
    bool interlaced = false;
    int minimumCodeSize = 8;
    QByteArray codes;
    int blockSize = 255;
};

QByteArray imageBlock(const ImageLayout& layout)
{
    ByteWriter image;
    // Separator, position, size and the packed byte make 10 bytes, a count the tests that cut
    // files rely on.
    image.u8(0x2C).u16(0).u16(0).u16(static_cast<unsigned>(layout.width)).u16(static_cast<unsigned>(layout.height));
    unsigned packed = layout.interlaced ? 0x40 : 0;
    if (layout.localBits)
        packed |= 0x80 | static_cast<unsigned>(layout.localBits - 1);
    image.u8(packed);
    if (layout.localBits)
        image.bytes(colorTable(layout.localBits, localColor));
    image.u8(static_cast<unsigned>(layout.minimumCodeSize)).bytes(subBlocks(layout.codes, layout.blockSize));
    return image.data();
}

// The step of 7 makes neighbouring pixels differ, so a shifted or repeated pixel shows: modulo 8
// the values run 3, 2, 1, 0, 7, 6, 5, 4 and start again.
std::vector<unsigned> sequence(int count, unsigned modulo)
{
    std::vector<unsigned> values;
    for (int i = 0; i < count; ++i)
        values.push_back(static_cast<unsigned>(i * 7 + 3) % modulo);
    return values;
}

// A whole image stored as literal codes.
ImageLayout literalImage(int width, int height, int minimumCodeSize, unsigned modulo)
{
    ImageLayout layout;
    layout.width = width;
    layout.height = height;
    layout.minimumCodeSize = minimumCodeSize;
    // For an image without pixels this leaves just a clear and an end code.
    layout.codes = CodeStream(minimumCodeSize).clear().literals(sequence(width * height, modulo)).end().bytes();
    return layout;
}

QByteArray gifFile(std::initializer_list<QByteArray> blocks, int globalBits = 8)
{
    QByteArray file = gifHeader(globalBits);
    for (const QByteArray& block : blocks)
        file += block;
    return file + QByteArray(1, ';');
}

std::vector<std::uint32_t> asValues(const std::vector<unsigned>& pixels)
{
    return {pixels.begin(), pixels.end()};
}

// --- The LZW decoder and its code reader ------------------------------------

std::vector<std::uint8_t> outputOf(LzwDecoder& decoder)
{
    const auto out = decoder.output();
    return {out.begin(), out.end()};
}

// With size 2, clear is 4, end is 5 and the first free entry is 6. Code 6 arrives while entry 6 is
// still being made, so it means the previous string plus its own first pixel: {1} becomes {1, 1}.
// Code 7 then extends that to {1, 1, 1}.
TEST(GifLzwDecoder, DecodesTheCodeOfTheEntryBeingMade)
{
    LzwDecoder decoder(2);
    EXPECT_EQ(decoder.take(4), LzwDecoder::Step::Clear);
    ASSERT_EQ(decoder.take(1), LzwDecoder::Step::Output);
    ASSERT_EQ(decoder.take(6), LzwDecoder::Step::Output);
    EXPECT_EQ(outputOf(decoder), (std::vector<std::uint8_t>{1, 1}));
    ASSERT_EQ(decoder.take(7), LzwDecoder::Step::Output);
    EXPECT_EQ(outputOf(decoder), (std::vector<std::uint8_t>{1, 1, 1}));
    EXPECT_EQ(decoder.take(5), LzwDecoder::Step::End);
}

TEST(GifLzwDecoder, RefusesCodesThatTheTableCannotExplain)
{
    LzwDecoder decoder(2);
    EXPECT_EQ(decoder.take(6), LzwDecoder::Step::Broken) << "no previous string to extend";
    // This literal gives the decoder a previous string, so code 6 would now be accepted and 7 is
    // the first one out of reach.
    ASSERT_EQ(decoder.take(2), LzwDecoder::Step::Output);
    EXPECT_EQ(decoder.take(7), LzwDecoder::Step::Broken) << "beyond the next free entry (6)";
}

TEST(GifLzwDecoder, WidensCodesAsTheTableGrowsAndStaysFullUntilAClear)
{
    LzwDecoder decoder(2);
    EXPECT_EQ(decoder.codeWidth(), 3);
    // The first code makes no entry, so entry 6 comes only with the second.
    decoder.take(0);
    decoder.take(1); // entry 6
    EXPECT_EQ(decoder.codeWidth(), 3);
    decoder.take(2); // entry 7: code 8 needs four bits
    EXPECT_EQ(decoder.codeWidth(), 4);
    // i % 4 stays among the literals 0 to 3 and never hits clear (4) or end (5). 5000 codes are
    // more than the 4096 entries, so the table is full well before the loop ends.
    for (unsigned i = 0; i < 5000; ++i)
        ASSERT_EQ(decoder.take(i % 4), LzwDecoder::Step::Output) << i;
    EXPECT_EQ(decoder.codeWidth(), 12);
    ASSERT_EQ(decoder.take(4095), LzwDecoder::Step::Output) << "the last entry exists";
    EXPECT_EQ(decoder.take(4), LzwDecoder::Step::Clear);
    EXPECT_EQ(decoder.codeWidth(), 3);
}

// With size 1, clear is 2, end is 3 and the next entry is 4, which already needs three bits
// although the first code has made no entry.
TEST(GifLzwDecoder, MinimumCodeSizeOneWidensAfterTheFirstCode)
{
    LzwDecoder decoder(1);
    EXPECT_EQ(decoder.codeWidth(), 2);
    decoder.take(1);
    EXPECT_EQ(decoder.codeWidth(), 3);
    EXPECT_FALSE(LzwDecoder::validMinimumCodeSize(0));
    EXPECT_TRUE(LzwDecoder::validMinimumCodeSize(1));
    EXPECT_TRUE(LzwDecoder::validMinimumCodeSize(11));
    // Codes start one bit wider than the minimum size, so 12 would need 13 bits, more than the
    // widest code allowed.
    EXPECT_FALSE(LzwDecoder::validMinimumCodeSize(12));
}

TEST(GifSubBlockCodeReader, ReadsCodesAcrossSubBlocksAndStopsAtTheTerminator)
{
    // 9-bit codes 0x1FF, 0x000, 0x155 packed LSB first: FF 01 54 05, split 1 + 2 + 1.
    const std::uint8_t data[] = {1, 0xFF, 2, 0x01, 0x54, 1, 0x05, 0, 0xAA};
    GifSubBlockCodeReader reader(data);
    EXPECT_EQ(reader.next(9), 0x1FFu);
    EXPECT_EQ(reader.next(9), 0x000u);
    EXPECT_EQ(reader.next(9), 0x155u);
    // The three codes use 27 of the 32 bits. The 5 left over would make a full code together with
    // 0xAA, so this fails if the reader goes past the terminator.
    EXPECT_EQ(reader.next(9), std::nullopt) << "the byte after the terminator is not data";
}

TEST(GifSubBlockCodeReader, StopsAtTheEndOfTheData)
{
    // The length byte promises five bytes but two follow. They form 0x3412, whose low 12 bits are
    // 0x412; the 4 bits that remain are not a code.
    const std::uint8_t data[] = {5, 0x12, 0x34};
    GifSubBlockCodeReader reader(data);
    EXPECT_EQ(reader.next(12), 0x412u);
    EXPECT_EQ(reader.next(12), std::nullopt);
}

// --- Files made by ImageMagick ------------------------------------------------

TEST(GifReader, DecodesToolMadeFilesLikeTheirRenderings)
{
    struct Case {
        const char* file;
        const char* rendering;
    };
    // The first three files share one rendering, so interlacing and the older version must not
    // change the pixels.
    for (const Case c : {Case{"gif/gif89a.gif", "gif/gif89a.ppm"}, Case{"gif/interlaced.gif", "gif/gif89a.ppm"},
                         Case{"gif/gif87a.gif", "gif/gif89a.ppm"}, Case{"gif/plasma256.gif", "gif/plasma256.ppm"}}) {
        for (const bool sequential : {false, true}) {
            SCOPED_TRACE(c.file);
            PixelGraphic graphic;
            EXPECT_EQ(readInto(gifReader(), fixture(c.file), graphic, sequential), std::nullopt);
            EXPECT_TRUE(looksLike(graphic, c.rendering));
            // The depth of the decoded image, not of the colour table: three of these files have
            // 6-bit tables, as the next test shows.
            EXPECT_EQ(graphic.GetBitCount(), 8);
        }
    }
}

TEST(GifReader, ReportsVersionInterlaceAndColours)
{
    struct Case {
        const char* file;
        const char* subFormat;
        const char* details;
        int bits;
    };
    for (const Case c : {Case{"gif/gif89a.gif", "89a", "Non-interlaced", 6}, Case{"gif/gif87a.gif", "87a", "Non-interlaced", 6},
                         Case{"gif/interlaced.gif", "89a", "Interlaced", 6}, Case{"gif/plasma256.gif", "89a", "Non-interlaced", 8}}) {
        SCOPED_TRACE(c.file);
        ImageInfo info;
        ASSERT_EQ(infoOf(gifReader(), fixture(c.file), info), std::nullopt);
        EXPECT_EQ(info.SubFormat, c.subFormat);
        EXPECT_EQ(info.Details, c.details);
        EXPECT_EQ(info.BitCount, c.bits);
        EXPECT_EQ(info.Colors, QString::number(1 << c.bits));
        EXPECT_EQ(info.ImageCount, 1);
        EXPECT_EQ(info.Width, c.bits == 8 ? 120 : 37);
    }
}

TEST(GifReader, ReadsEveryImageOfAnAnimationAtItsOwnSize)
{
    const QByteArray file = fixture("gif/animated.gif");
    ImageInfo info;
    // Index 9 is the last image, of 5 + 9 = 14 by 3 + 18 = 21 pixels, while ImageCount still
    // covers the whole file.
    ASSERT_EQ(infoOf(gifReader(), file, info, 9), std::nullopt);
    EXPECT_EQ(info.ImageCount, 10);
    EXPECT_EQ(info.Width, 14);
    EXPECT_EQ(info.Height, 21);
    for (int index = 0; index < 10; ++index) {
        PixelGraphic graphic;
        ASSERT_EQ(readInto(gifReader(), file, graphic, false, index), std::nullopt) << index;
        EXPECT_EQ(graphic.GetWidth(), 5 + index);
        EXPECT_EQ(graphic.GetHeight(), 3 + 2 * index);
        // The red part grows by 25 with each image, so the corner pixel shows that the right one
        // was decoded, up to its last pixel.
        EXPECT_EQ(graphic.GetPixelColor(graphic.GetWidth() - 1, graphic.GetHeight() - 1),
                  makeColor(index * 25, 100, 200));
    }
}

TEST(GifReader, IndexBeyondTheLastImageIsRefused)
{
    const QByteArray file = fixture("gif/animated.gif");
    for (const int index : {10, -1}) {
        PixelGraphic graphic;
        EXPECT_EQ(readInto(gifReader(), file, graphic, false, index), "Index out of bounds");
        ImageInfo info;
        EXPECT_EQ(infoOf(gifReader(), file, info, index), "Index out of bounds");
    }
}

TEST(GifReader, EveryPrefixOfAFileGivesAnErrorOrAnImage)
{
    for (const char* file : {"gif/gif89a.gif", "gif/interlaced.gif", "gif/animated.gif"}) {
        SCOPED_TRACE(file);
        const QByteArray bytes = fixture(file);
        EXPECT_GT(readEveryPrefix(gifReader(), bytes), 0);
        describeEveryPrefix(gifReader(), bytes);
    }
}

// --- Hand-made files ----------------------------------------------------------

TEST(GifReader, LocalTableSetsDepthAndPalette)
{
    // gifFile() also writes a global table of 256 colours, so a depth of 1 and two palette entries
    // can come only from the local table.
    ImageLayout layout = literalImage(5, 3, 2, 2);
    layout.localBits = 1;
    PixelGraphic graphic;
    ASSERT_EQ(readInto(gifReader(), gifFile({imageBlock(layout)}), graphic), std::nullopt);
    EXPECT_EQ(graphic.GetBitCount(), 1);
    ASSERT_EQ(graphic.GetPaletteCount(), 2);
    EXPECT_EQ(graphic.GetPaletteColor(0), localColor(0));
    EXPECT_EQ(graphic.GetPaletteColor(1), localColor(1));
    EXPECT_EQ(rawValues(graphic), asValues(sequence(15, 2)));
}

TEST(GifReader, DepthFollowsTheBitsOfTheTable)
{
    struct Case {
        int bits;
        int bitCount;
    };
    // Tables of 2 to 4 bits go into 4-bit pixels and larger ones into 8-bit pixels, while the
    // palette keeps the size of the table: 2 bits give 4 entries, not 16.
    for (const Case c : {Case{1, 1}, Case{2, 4}, Case{4, 4}, Case{5, 8}, Case{8, 8}}) {
        // The code size is kept at 2 or more, so the 1-bit table comes with codes wider than its
        // pixels need.
        const ImageLayout layout = literalImage(7, 2, std::max(2, c.bits), 1u << c.bits);
        PixelGraphic graphic;
        ASSERT_EQ(readInto(gifReader(), gifFile({imageBlock(layout)}, c.bits), graphic), std::nullopt);
        EXPECT_EQ(graphic.GetBitCount(), c.bitCount) << c.bits;
        EXPECT_EQ(graphic.GetPaletteCount(), 1 << c.bits);
        EXPECT_EQ(rawValues(graphic), asValues(sequence(14, 1u << c.bits))) << c.bits;
    }
}

TEST(GifReader, InterlacedRowsComeInTheirPasses)
{
    // Small heights leave passes empty: height 1 has only the first. Height 5 stores its rows in
    // the order 0, 4, 2, 1, 3.
    for (const int height : {1, 2, 3, 5, 8, 13}) {
        // Row r of the file holds the value of the image row it belongs to.
        std::vector<int> order;
        for (const auto& [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
            for (int y = start; y < height; y += step)
                order.push_back(y);
        std::vector<unsigned> pixels;
        for (const int y : order)
            pixels.insert(pixels.end(), 3, static_cast<unsigned>(y));
        ImageLayout layout;
        layout.width = 3;
        layout.height = height;
        layout.interlaced = true;
        layout.codes = CodeStream(8).clear().literals(pixels).end().bytes();
        PixelGraphic graphic;
        ASSERT_EQ(readInto(gifReader(), gifFile({imageBlock(layout)}), graphic), std::nullopt);
        for (int y = 0; y < height; ++y)
            EXPECT_EQ(graphic.GetPixelValue(1, y), static_cast<std::uint32_t>(y)) << height << " " << y;
    }
}

TEST(GifReader, TruncatedImageKeepsWhatWasDecoded)
{
    const ImageLayout layout = literalImage(4, 3, 8, 200);
    const QByteArray whole = gifFile({imageBlock(layout)});
    // Cut inside the data: header, descriptor, code size, length byte and the
    // first bytes of codes (a clear and a few 9-bit literals).
    const QByteArray cut = whole.left(gifHeader(8).size() + 10 + 1 + 1 + 7);
    PixelGraphic graphic;
    // Running out of codes after some pixels is not an error. The length byte still promises all
    // 16 bytes of codes, though only 7 follow.
    ASSERT_EQ(readInto(gifReader(), cut, graphic), std::nullopt);
    const std::vector<std::uint32_t> values = rawValues(graphic);
    const std::vector<unsigned> wanted = sequence(12, 200);
    const std::size_t decoded = 5; // (7 × 8 − 9) div 9 literals after the clear
    // Five pixels are one row of four and the first pixel of the next, so a partly decoded row is
    // kept as well. The rest stay 0.
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i], i < decoded ? wanted[i] : 0u) << i;
}

TEST(GifReader, ImageWhoseCodesCannotFillItIsRefusedBeforeAllocating)
{
    // Under this limit a reader that allocated first would fail with the size error instead.
    const ScopedPixelAllocationLimit limit(100000);
    ImageLayout huge = literalImage(4, 3, 8, 200);
    // Only the size fields change; the codes still describe 12 pixels.
    huge.width = 65535;
    huge.height = 65535;
    PixelGraphic graphic;
    EXPECT_EQ(readInto(gifReader(), gifFile({imageBlock(huge)}), graphic), "Unexpected end of file");

    // A code of 12 bits gives at most 4096 pixels: 1000 × 1000 pixels need 367
    // bytes of codes, of which an eighth lets the reader go on to the gate.
    ImageLayout few = literalImage(8, 4, 8, 200);
    ImageLayout enough = literalImage(8, 8, 8, 200);
    for (ImageLayout* layout : {&few, &enough}) {
        layout->width = 1000;
        layout->height = 1000;
    }
    // Both files hold 9-bit codes: 34 of them take 39 bytes, 66 take 75. The bound between them is
    // an eighth of 367, rounded up to 46.
    ASSERT_LT(few.codes.size(), 46);
    ASSERT_GE(enough.codes.size(), 46);
    EXPECT_EQ(readInto(gifReader(), gifFile({imageBlock(few)}), graphic), "Unexpected end of file");
    // This one passes the gate and fails at the allocation instead, which shows where the gate
    // lies.
    EXPECT_EQ(readInto(gifReader(), gifFile({imageBlock(enough)}), graphic), "CreateDIBSection failed");
}

TEST(GifReader, CodesSplitIntoTinySubBlocksDecodeTheSame)
{
    ImageLayout layout = literalImage(9, 7, 3, 8);
    // Every byte of codes gets its own length byte, so a code that crosses a byte boundary also
    // crosses a sub-block.
    layout.blockSize = 1;
    PixelGraphic graphic;
    ASSERT_EQ(readInto(gifReader(), gifFile({imageBlock(layout)}, 3), graphic), std::nullopt);
    EXPECT_EQ(rawValues(graphic), asValues(sequence(63, 8)));
}

TEST(GifReader, AFullTableGoesOnWithoutAClear)
{
    // 5000 literals with no clear: the table fills at 4096 entries and the codes
    // stay 12 bits wide; then a clear brings them back to 9 bits.
    std::vector<unsigned> pixels = sequence(5000, 256);
    CodeStream codes(8);
    codes.clear();
    // literals() would put in clear codes before the table could fill, so the codes are added one
    // by one.
    for (const unsigned pixel : pixels)
        codes.code(pixel);
    ASSERT_EQ(codes.width(), 12);
    // The clear is written with 12 bits and 77 with 9 again; a decoder that kept the old width
    // would misread both pixels.
    codes.clear().code(77).code(78).end();
    pixels.push_back(77);
    pixels.push_back(78);
    ImageLayout layout;
    layout.width = 94;
    layout.height = 54; // 5076 pixels, the last 74 never reached
    layout.codes = codes.bytes();
    PixelGraphic graphic;
    ASSERT_EQ(readInto(gifReader(), gifFile({imageBlock(layout)}), graphic), std::nullopt);
    // 5002 pixels were coded, so 74 zeros fill up the 5076 expected.
    pixels.resize(94 * 54, 0);
    EXPECT_EQ(rawValues(graphic), asValues(pixels));
}

TEST(GifReader, CodeBeyondTheNextFreeEntryEndsDecoding)
{
    ImageLayout layout;
    layout.width = 4;
    layout.height = 1;
    // After 9 and 10 the next free entry is 259, so 300 cannot be explained. The two pixels before
    // it are kept, and the valid code 11 after it is no longer read.
    layout.codes = CodeStream(8).clear().code(9).code(10).code(300).code(11).end().bytes();
    PixelGraphic graphic;
    ASSERT_EQ(readInto(gifReader(), gifFile({imageBlock(layout)}), graphic), std::nullopt);
    EXPECT_EQ(rawValues(graphic), (std::vector<std::uint32_t>{9, 10, 0, 0}));
}

// The mask follows the 2 bits of the colour table, not the 4 bits a pixel is stored in: 10 would
// fit into 4 bits but has to come out as 10 & 3 = 2.
TEST(GifReader, PixelValuesAreMaskedToTheImageDepth)
{
    ImageLayout layout = literalImage(6, 2, 8, 256);
    layout.localBits = 2;
    PixelGraphic graphic;
    ASSERT_EQ(readInto(gifReader(), gifFile({imageBlock(layout)}), graphic), std::nullopt);
    std::vector<std::uint32_t> wanted;
    for (const unsigned v : sequence(12, 256))
        wanted.push_back(v & 3);
    EXPECT_EQ(rawValues(graphic), wanted);
}

TEST(GifReader, LaterImagesUseTheLargestBitsSeen)
{
    // A 4-colour global table, an image with a 256-colour local table, then an
    // image on the global table: that one gets 256 entries, black past the 4th.
    ImageLayout first = literalImage(2, 2, 8, 256);
    first.localBits = 8;
    const ImageLayout second = literalImage(3, 2, 8, 4);
    PixelGraphic graphic;
    // Asks for index 1, the second image; the first matters only for the table size it leaves
    // behind.
    ASSERT_EQ(readInto(gifReader(), gifFile({imageBlock(first), imageBlock(second)}, 2), graphic, false, 1),
              std::nullopt);
    EXPECT_EQ(graphic.GetBitCount(), 8);
    ASSERT_EQ(graphic.GetPaletteCount(), 256);
    EXPECT_EQ(graphic.GetPaletteColor(3), globalColor(3));
    EXPECT_EQ(graphic.GetPaletteColor(4), clBlack);
    EXPECT_EQ(graphic.GetPaletteColor(255), clBlack);
}

TEST(GifReader, ExtensionsAreSkippedAndAnUnknownLabelEndsTheWalk)
{
    const ImageLayout layout = literalImage(3, 2, 8, 100);
    // These stand between the first and the second image, so index 1 is found only if each
    // extension is stepped over by its exact length.
    ByteWriter extensions;
    extensions.bytes({0x21, 0xF9, 4, 0, 10, 0, 0, 0});                  // graphic control
    extensions.bytes({0x21, 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0});   // comment
    extensions.bytes({0x21, 0xFF, 11}).text("NETSCAPE2.0").bytes({3, 1, 0, 0, 0});
    extensions.bytes({0x21, 0xFF, 11}).text("XMP DataXMP").bytes({2, 'x', 'y', 0});
    extensions.bytes({0x21, 0x01, 12}).zeros(12).bytes({1, 'T', 0});    // plain text
    const QByteArray unknown = QByteArray::fromHex("21770100");
    const QByteArray file =
        gifFile({imageBlock(layout), extensions.data(), imageBlock(layout), unknown, imageBlock(layout)});
    ImageInfo info;
    ASSERT_EQ(infoOf(gifReader(), file, info), std::nullopt);
    // The image after the unknown label is neither counted nor readable, but the two before it
    // stay usable.
    EXPECT_EQ(info.ImageCount, 2);
    PixelGraphic graphic;
    EXPECT_EQ(readInto(gifReader(), file, graphic, false, 1), std::nullopt);
    EXPECT_EQ(rawValues(graphic), asValues(sequence(6, 100)));
    EXPECT_EQ(readInto(gifReader(), file, graphic, false, 2), "Index out of bounds");
}

TEST(GifReader, VersionTextFollowsTheFifthByte)
{
    const ImageLayout layout = literalImage(2, 2, 8, 10);
    // A 7 in fifth place gives 87a. The x is not refused and gives 89a.
    for (const auto& [version, subFormat] : {std::pair{"89a", "89a"}, std::pair{"87a", "87a"}, std::pair{"8xa", "89a"}}) {
        ImageInfo info;
        ASSERT_EQ(infoOf(gifReader(), gifHeader(8, version) + imageBlock(layout) + ";", info), std::nullopt);
        EXPECT_EQ(info.SubFormat, subFormat);
    }
}

TEST(GifReader, RefusesFilesAndImagesWithNothingToShow)
{
    const QByteArray header = gifHeader(8);
    ImageLayout noPixels = literalImage(0, 3, 8, 10);
    ImageLayout codeSizeZero = literalImage(2, 2, 8, 10);
    codeSizeZero.minimumCodeSize = 0;
    // Copied from the layout above, so the two differ in the code size alone.
    ImageLayout codeSizeTwelve = codeSizeZero;
    codeSizeTwelve.minimumCodeSize = 12;
    ImageLayout noCodes = literalImage(2, 2, 8, 10);
    noCodes.codes.clear();
    struct Case {
        const char* what;
        QByteArray file;
        const char* message;
    };
    // Where the file stops decides the message. An incomplete descriptor does not count as an
    // image, so index 0 is out of bounds; a complete one does, and what is missing after it is an
    // unexpected end.
    const Case cases[] = {
        {"empty stream", QByteArray(), "Not a proper GIF file"},
        {"another format", QByteArray("BM\x10\0\0\0", 6), "Not a proper GIF file"},
        {"no image", header + ";", "Index out of bounds"},
        {"descriptor cut short", header + imageBlock(noCodes).left(6), "Index out of bounds"},
        {"file ends before the code size", header + imageBlock(noCodes).left(10), "Unexpected end of file"},
        {"no data sub-blocks", header + imageBlock(noCodes), "Unexpected end of file"},
        {"zero width", header + imageBlock(noPixels), "Width = 0 or Height = 0"},
        {"code size 0", header + imageBlock(codeSizeZero), "Not a proper GIF file"},
        {"code size 12", header + imageBlock(codeSizeTwelve), "Not a proper GIF file"},
        {"first code not a literal",
         header + imageBlock({2, 2, 0, false, 8, CodeStream(8).clear().code(400).bytes()}), "Not a proper GIF file"},
    };
    for (const Case& c : cases) {
        PixelGraphic graphic;
        EXPECT_EQ(readInto(gifReader(), c.file, graphic), c.message) << c.what;
    }
    ImageInfo info;
    EXPECT_EQ(infoOf(gifReader(), "GIX89a", info), "Not a proper GIF file");
    EXPECT_EQ(infoOf(gifReader(), header + ";", info), "Index out of bounds");
}

TEST(GifReader, ReportsProgressPerRowAndStopsWhenAsked)
{
    // Six rows give a maximum of 5, the index of the last row. The first event comes with step 1,
    // so row 0 is not reported.
    const QByteArray file = gifFile({imageBlock(literalImage(3, 6, 8, 50))});
    PixelGraphic graphic;
    int starts = 0, ends = 0;
    std::vector<std::pair<int, int>> steps;
    graphic.SetOnProgressStart([&](const void* sender) {
        ++starts;
        EXPECT_EQ(sender, static_cast<const void*>(&gifReader()));
    });
    graphic.SetOnProgressEnd([&](const void*) { ++ends; });
    graphic.SetOnProgress([&](const void*, int step, int max, bool& abort) {
        steps.emplace_back(step, max);
        abort = step == 2;
    });
    // An abort asked for by the handler is not an error: the read succeeds with the rows decoded
    // so far.
    ASSERT_EQ(readInto(gifReader(), file, graphic), std::nullopt);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}}));
    // Rows are 3 pixels wide, so row 1 starts at the fourth value, 3 * 7 + 3 = 24.
    EXPECT_EQ(graphic.GetPixelValue(0, 1), sequence(18, 50)[3]);
    EXPECT_EQ(graphic.GetPixelValue(0, 2), 0u) << "rows after the abort are not decoded";

    // The same graphic is used again because its handlers are still set. The file has the
    // signature but no image, so the read fails.
    EXPECT_EQ(readInto(gifReader(), QByteArray("GIF89a"), graphic), "Index out of bounds");
    EXPECT_EQ(ends, 2) << "OnProgressEnd also after a failure";
}

TEST(GifReader, IsRegisteredWithItsSignature)
{
    const FileFormatReader& reader = gifReader();
    EXPECT_EQ(reader.Description(), "GIF");
    EXPECT_TRUE(reader.HasSignature());
    EXPECT_TRUE(reader.Listed());
    FileFormatReader::Header header{};
    std::copy_n("GIF89a", 6, header.begin());
    EXPECT_TRUE(reader.CheckSignature(header));
    // A single wrong letter, here GIX89a, must be enough to refuse the header.
    header[2] = 'X';
    EXPECT_FALSE(reader.CheckSignature(header));
}

} // namespace
} // namespace quiv
