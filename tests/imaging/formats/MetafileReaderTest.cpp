// The Windows and enhanced metafile readers over metafiles built in the test.

#include "imaging/ImageAllocation.h"
#include "imaging/ImagingErrors.h"
#include "imaging/formats/Formats.h"
#include "imaging/formats/Metafile.h"
#include "imaging/formats/MetafileCodec.h"

#include "foundation/core/CommonRoutines.h"

#include "CodecFixture.h"
#include "MetafileBytes.h"
#include "RasterFixtures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <optional>

namespace quiv {
namespace {

using namespace quiv::test;

// The codec set is built on the first call and lives until the program ends. Test tables can
// therefore hold references to the readers, and a reader's address can be compared with the sender
// of a progress report.
const FileFormatReader& metafileReader(const char* ext)
{
    static const CodecSet codecs(registerMetafileFormats);
    return codecs.reader(QString::fromLatin1(ext));
}

const FileFormatReader& wmf()
{
    return metafileReader("wmf");
}

const FileFormatReader& emf()
{
    return metafileReader("emf");
}

// Gives CheckSignature the fixed-size block it takes. A file shorter than SignatureSize leaves the
// remaining bytes zero.
FileFormatReader::Header headerOf(const QByteArray& bytes)
{
    FileFormatReader::Header header{};
    for (int i = 0; i < FileFormatReader::SignatureSize && i < bytes.size(); ++i)
        header[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
    return header;
}

constexpr Color red = makeColor(255, 0, 0);
constexpr Color blue = makeColor(0, 0, 255);
constexpr Color green = makeColor(0, 255, 0);

// Fixes what the size of a picture depends on besides the file. At 96 pixels an inch, a placeable
// box with the builder's default of 96 units an inch gives one pixel per unit, so record
// coordinates can be read as pixel coordinates.
class MetafileReader : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The scale is a global that SizeFollowsScaleAndFastLoad changes, so it is put back here
        // even when a test stops early.
        PGMetafileScale = 1.0L;
        PGMetafileBackground = clWhite;
    }

    ScopedPixelsPerInch screen{96};
};

struct PixelCase {
    int x;
    int y;
    Color color;
};

// Uses EXPECT rather than ASSERT, so one run reports every wrong pixel with its position.
void expectPixels(const PixelGraphic& image, std::initializer_list<PixelCase> pixels)
{
    for (const PixelCase& p : pixels)
        EXPECT_EQ(image.GetPixelColor(p.x, p.y), p.color) << "pixel (" << p.x << ", " << p.y << ")";
}

// Pins the exact edges of a fill: left and top are included, right and bottom are not. The
// rectangle (20, 10)-(60, 40) therefore ends at pixel (59, 39), and x = 60 and y = 40 are still
// white.
TEST_F(MetafileReader, PlaceableFileFillsItsRectangleOnWhite)
{
    const QByteArray file = WmfBuilder().solidFill(metafileRed).rectangle(20, 10, 60, 40).placeable(0, 0, 100, 50);
    EXPECT_TRUE(wmf().CheckSignature(headerOf(file)));
    PixelGraphic image;
    // readInto gives no value on success and the error text on failure, so comparing with nullopt
    // also prints the text when it fails.
    ASSERT_EQ(readInto(wmf(), file, image), std::nullopt);
    ASSERT_EQ(image.GetWidth(), 100);
    ASSERT_EQ(image.GetHeight(), 50);
    EXPECT_EQ(image.GetBitCount(), 24);
    expectPixels(image, {{20, 10, red}, {59, 39, red}, {40, 25, red}, {19, 25, clWhite}, {60, 25, clWhite},
                         {40, 9, clWhite}, {40, 40, clWhite}, {0, 0, clWhite}, {99, 49, clWhite}});

    // The information is read from the same bytes on its own and has to agree with the picture
    // that was loaded.
    ImageInfo info;
    ASSERT_EQ(infoOf(wmf(), file, info), std::nullopt);
    EXPECT_EQ(info.SubFormat, QStringLiteral("Placeable, Aldus header"));
    EXPECT_EQ(info.Width, 100);
    EXPECT_EQ(info.Height, 50);
    EXPECT_EQ(info.Colors, QStringLiteral("16.7M"));
    EXPECT_EQ(info.BitCount, 24);
    EXPECT_EQ(info.ImageCount, 1);
}

// Window and viewport records give the vertical value before the horizontal one. All cases end in
// the same picture, so one set of probes serves them; the probes stay two or three pixels off the
// edges to leave room for rounding.
TEST_F(MetafileReader, MappingRecordsPlaceTheDrawingInTheBox)
{
    struct Case {
        const char* what;
        std::function<void(WmfBuilder&)> mapping;
    };
    // Each case draws the rectangle (20, 10)-(60, 40) of the 100 × 50 box in its own units.
    const Case cases[] = {
        {"window in tenths", [](WmfBuilder& b) {
             // A window 1000 wide and 500 high fills the 100 × 50 box, so x = 200 lands on 20 and
             // y = 400 on 40.
             b.record(0x020B, {0, 0}).record(0x020C, {500, 1000}).solidFill(metafileRed).rectangle(200, 100, 600, 400);
         }},
        {"window origin moved", [](WmfBuilder& b) {
             // The origin is (-20, -10), which moves the drawing's (0, 0) to pixel (20, 10) and
             // (40, 30) to (60, 40).
             b.record(0x020B, {-10, -20}).solidFill(metafileRed).rectangle(0, 0, 40, 30);
         }},
        {"upside-down window", [](WmfBuilder& b) {
             // The height is negative and counted from 50, so y = 40 lands on (40 - 50) / -50 * 50
             // = 10, and y = 10 on 40.
             b.record(0x020B, {50, 0}).record(0x020C, {-50, 100}).solidFill(metafileRed).rectangle(20, 40, 60, 10);
         }},
        {"isotropic keeps the smaller scale", [](WmfBuilder& b) {
             // A 25 × 25 window on a 100 × 50 viewport would scale by 4 across and 2 down.
             // Isotropic mode uses 2 for both, so (10, 5) becomes (20, 10) and (30, 20) becomes
             // (60, 40).
             b.record(0x0103, {7}).record(0x020B, {0, 0}).record(0x020C, {25, 25}).record(0x020E, {50, 100});
             b.solidFill(metafileRed).rectangle(10, 5, 30, 20);
         }},
        {"saved mapping comes back", [](WmfBuilder& b) {
             // The 10 × 5 window set between save and restore would enlarge the drawing ten times
             // and push the rectangle out of the box if it stayed in force.
             b.record(0x001E, {}).record(0x020C, {5, 10}).record(0x0127, {-1});
             b.solidFill(metafileRed).rectangle(20, 10, 60, 40);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WmfBuilder builder;
        c.mapping(builder);
        PixelGraphic image;
        ASSERT_EQ(readInto(wmf(), builder.placeable(0, 0, 100, 50), image), std::nullopt);
        expectPixels(image, {{22, 12, red}, {57, 37, red}, {17, 25, clWhite}, {63, 25, clWhite}, {40, 7, clWhite},
                             {40, 43, clWhite}});
    }
}

TEST_F(MetafileReader, FileWithoutHeaderGetsTheDefaultBox)
{
    // The drawing's own window is 200 × 100; it is fitted into the made box.
    const QByteArray file = WmfBuilder()
                                .record(0x020C, {100, 200})
                                .solidFill(metafileRed)
                                .rectangle(0, 0, 100, 100)
                                .standard();
    EXPECT_TRUE(wmf().CheckSignature(headerOf(file)));
    ImageInfo info;
    ASSERT_EQ(infoOf(wmf(), file, info), std::nullopt);
    EXPECT_EQ(info.SubFormat, QStringLiteral("No header"));
    // The made box runs from 0 to 99 and from 0 to 49, as MakePlaceableHeader gives for 100 by 50
    // in SizeHelpers, and its width is the difference of its sides.
    EXPECT_EQ(info.Width, 99);
    EXPECT_EQ(info.Height, 49);
    PixelGraphic image;
    ASSERT_EQ(readInto(wmf(), file, image), std::nullopt);
    ASSERT_EQ(image.GetWidth(), 99);
    ASSERT_EQ(image.GetHeight(), 49);
    // The rectangle covers the left 100 of 200 units, half of 99 pixels, so red ends near x = 49.
    expectPixels(image, {{10, 10, red}, {45, 40, red}, {55, 10, clWhite}, {90, 40, clWhite}});
}

TEST_F(MetafileReader, WrongChecksumLoadsAgainInTheDefaultBox)
{
    // The last argument is combined into the stored checksum by exclusive or, so it no longer
    // matches the header. The 400 × 400 box is then not used for the size, although the file is
    // still described as placeable.
    const QByteArray file =
        WmfBuilder().solidFill(metafileRed).rectangle(0, 0, 400, 400).placeable(0, 0, 400, 400, 96, 4, 0x0101);
    ImageInfo info;
    ASSERT_EQ(infoOf(wmf(), file, info), std::nullopt);
    EXPECT_EQ(info.SubFormat, QStringLiteral("Placeable, Aldus header"));
    EXPECT_EQ(info.Width, 99);
    EXPECT_EQ(info.Height, 49);
    PixelGraphic image;
    ASSERT_EQ(readInto(wmf(), file, image), std::nullopt);
    EXPECT_EQ(image.GetWidth(), 99);
    // The rectangle is larger than the made box and covers it, so its centre must be red.
    EXPECT_EQ(image.GetPixelColor(50, 25), red);
}

TEST_F(MetafileReader, EnhancedFileOfEveryHeaderSize)
{
    struct Case {
        int headerSize;
        bool recognised;
    };
    // LibreOffice writes a header of 108 bytes, Inkscape one of 228.
    for (const Case c : {Case{88, true}, Case{100, true}, Case{108, true}, Case{228, true}}) {
        SCOPED_TRACE(c.headerSize);
        const QByteArray file = EmfBuilder().solidFill(metafileRed).rectangle(20, 10, 60, 40).build(c.headerSize);
        EXPECT_EQ(emf().CheckSignature(headerOf(file)), c.recognised);
        // The two signatures must exclude each other, or the reader picked for a file would depend
        // on the order in which readers are asked.
        EXPECT_FALSE(wmf().CheckSignature(headerOf(file)));
        ImageInfo info;
        ASSERT_EQ(infoOf(emf(), file, info), std::nullopt);
        EXPECT_EQ(info.SubFormat, QString());
        EXPECT_EQ(info.Width, 100);
        EXPECT_EQ(info.Height, 50);
        PixelGraphic image;
        ASSERT_EQ(readInto(emf(), file, image), std::nullopt);
        ASSERT_EQ(image.GetWidth(), 100);
        expectPixels(image, {{21, 11, red}, {58, 38, red}, {18, 25, clWhite}, {62, 25, clWhite}});
    }
    // Shorter than every header, or not a whole number of 32-bit words.
    for (const int headerSize : {84, 110}) {
        SCOPED_TRACE(headerSize);
        QByteArray file = EmfBuilder().build();
        // Offset 4 is the low byte of the header size, which follows the 32-bit record type. The
        // upper bytes are zero already, so this one byte sets the whole value.
        file[4] = static_cast<char>(headerSize);
        EXPECT_FALSE(emf().CheckSignature(headerOf(file)));
    }
}

TEST_F(MetafileReader, EnhancedStateRecordsShapeTheDrawing)
{
    struct Case {
        const char* what;
        std::function<void(EmfBuilder&)> records;
        std::vector<PixelCase> pixels;
    };
    // Transform records hold 32-bit floating point numbers; the bits are passed on unchanged,
    // where a plain conversion would store 2.0 as the integer 2.
    const auto floats = [](std::initializer_list<float> values) {
        ByteWriter out;
        for (const float v : values)
            out.u32(std::bit_cast<std::uint32_t>(v));
        return out.data();
    };
    const Case cases[] = {
        {"world transform doubles", [&](EmfBuilder& b) {
             // The matrix doubles both axes without moving them: (10, 5) becomes (20, 10) and (30,
             // 20) becomes (60, 40).
             b.record(35, floats({2, 0, 0, 2, 0, 0})).solidFill(metafileRed).rectangle(10, 5, 30, 20);
         }, {{22, 12, red}, {57, 37, red}, {18, 25, clWhite}, {62, 25, clWhite}}},
        {"anisotropic window", [](EmfBuilder& b) {
             // Ten units span 100 pixels across but 50 down, so the scales are 10 and 5: (2, 2)
             // becomes (20, 10) and (6, 8) becomes (60, 40).
             b.record(17, {8}).record(9, {10, 10}).record(11, {100, 50}).solidFill(metafileRed).rectangle(2, 2, 6, 8);
         }, {{22, 12, red}, {57, 37, red}, {18, 25, clWhite}, {62, 25, clWhite}}},
        {"clip rectangle", [](EmfBuilder& b) {
             // The clip ends before x = 50, so the red stops there although the rectangle runs on
             // to 60.
             b.record(30, {0, 0, 50, 50}).solidFill(metafileRed).rectangle(20, 10, 60, 40);
         }, {{22, 12, red}, {48, 37, red}, {52, 25, clWhite}}},
        {"excluded rectangle", [](EmfBuilder& b) {
             // Taking out x from 30 to 40 leaves a white gap at 35 with red on both sides.
             b.record(29, {30, 0, 40, 50}).solidFill(metafileRed).rectangle(20, 10, 60, 40);
         }, {{22, 12, red}, {35, 25, clWhite}, {45, 25, red}}},
        {"clip undone by restore", [](EmfBuilder& b) {
             // The clip is set after the save and dropped by the restore, so the rectangle shows
             // past x = 30.
             b.record(33, {}).record(30, {0, 0, 30, 50}).record(34, {-1});
             b.solidFill(metafileRed).rectangle(20, 10, 60, 40);
         }, {{22, 12, red}, {57, 37, red}}},
        {"clip holds until restored", [](EmfBuilder& b) {
             // The red rectangle is drawn while the clip holds and stops at x = 30; the blue one
             // follows the restore and reaches its full width.
             b.record(33, {}).record(30, {0, 0, 30, 50}).solidFill(metafileRed).rectangle(20, 10, 60, 25);
             b.record(34, {-1}).solidFill(metafileBlue).rectangle(20, 25, 60, 40);
         }, {{22, 12, red}, {40, 12, clWhite}, {22, 30, blue}, {57, 37, blue}}},
        {"filled path", [](EmfBuilder& b) {
             // The lines between the begin and end records only collect the outline; the last
             // record fills it.
             b.solidFill(metafileBlue).record(59, {}).record(27, {20, 10}).record(54, {60, 10});
             b.record(54, {60, 40}).record(54, {20, 40}).record(61, {}).record(60, {}).record(62, {0, 0, 100, 50});
         }, {{22, 12, blue}, {57, 37, blue}, {18, 25, clWhite}}},
        {"xor pen mode inverts twice", [](EmfBuilder& b) {
             // Exclusive or of red with white gives (0, 255, 255). The second rectangle covers x
             // from 40 to 60 again and turns that part back to white.
             b.record(20, {7}).solidFill(metafileRed).rectangle(20, 10, 60, 40).rectangle(40, 10, 60, 40);
         }, {{22, 12, makeColor(0, 255, 255)}, {50, 25, clWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmfBuilder builder;
        c.records(builder);
        PixelGraphic image;
        ASSERT_EQ(readInto(emf(), builder.build(), image), std::nullopt);
        // The probes are in a vector, which can't be passed as the initializer list that
        // expectPixels takes.
        for (const PixelCase& p : c.pixels)
            EXPECT_EQ(image.GetPixelColor(p.x, p.y), p.color) << "pixel (" << p.x << ", " << p.y << ")";
    }
}

TEST_F(MetafileReader, BitmapsAreStretchedUpright)
{
    // The 2 × 2 bitmap stretched over (20, 10)-(60, 40): red and blue on top.
    ByteWriter wmfParams;
    // After the raster operation and colour usage come source height, width, y and x, then
    // destination height 30, width 40, y 10 and x 20: each pair runs backwards compared with the
    // enhanced record.
    wmfParams.u32(0x00CC0020).u16(0).u16(2).u16(2).u16(0).u16(0).u16(30).u16(40).u16(10).u16(20).bytes(quadrantDib());
    const QByteArray wmfFile = WmfBuilder().record(0x0F43, wmfParams.data()).placeable(0, 0, 100, 50);

    const QByteArray dib = quadrantDib();
    ByteWriter emfParams;
    emfParams.zeros(16).u32(20).u32(10).u32(0).u32(0).u32(2).u32(2);
    // Offsets count from the start of the record: 8 bytes of type and size plus 72 of fixed fields
    // put the bitmap header at 80, and its 40 bytes put the pixels at 120. These sums change with
    // any field added before the bitmap.
    emfParams.u32(8 + 72).u32(40).u32(8 + 72 + 40).u32(static_cast<std::uint32_t>(dib.size() - 40));
    emfParams.u32(0).u32(0x00CC0020).u32(40).u32(30).bytes(dib);
    const QByteArray emfFile = EmfBuilder().record(81, emfParams.data()).build();

    for (const auto& [reader, file] : {std::pair{&wmf(), wmfFile}, std::pair{&emf(), emfFile}}) {
        SCOPED_TRACE(reader->Extension().toStdString());
        PixelGraphic image;
        ASSERT_EQ(readInto(*reader, file, image), std::nullopt);
        // Each source pixel covers 20 × 15 pixels. The bitmap stores its bottom row first, so red
        // at (25, 15) and green at (25, 35) show that it wasn't drawn upside down.
        expectPixels(image, {{25, 15, red}, {55, 15, blue}, {25, 35, green}, {55, 35, clWhite}, {10, 5, clWhite}});
    }
}

TEST_F(MetafileReader, AlphaBlendsAndGradientsPaintOverTheBackground)
{
    // A 2 × 1 premultiplied bitmap: opaque red, then fully transparent.
    ByteWriter blend;
    // The blend value sets the constant alpha to 255 and asks for alpha per pixel, so only the
    // bitmap's own alpha decides what shows.
    blend.zeros(16).u32(20).u32(10).u32(40).u32(30).u32(0x01FF0000).u32(0).u32(0).zeros(24).u32(0).u32(0);
    // The fixed fields take 100 bytes after the 8-byte record start, so the bitmap header is at
    // 108 and the pixels at 148.
    blend.u32(108).u32(40).u32(148).u32(8).u32(2).u32(1);
    blend.u32(40).u32(2).u32(1).u16(1).u16(32).u32(0).u32(8).zeros(16);
    // Pixels are stored blue, green, red, alpha. The second has alpha 0 and must leave the white
    // background at (55, 25).
    blend.bytes({0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00});
    PixelGraphic blended;
    ASSERT_EQ(readInto(emf(), EmfBuilder().record(114, blend.data()).build(), blended), std::nullopt);
    expectPixels(blended, {{25, 25, red}, {55, 25, clWhite}, {10, 25, clWhite}});

    // Red at (20, 10) shading to blue at (60, 40), left to right.
    ByteWriter gradient;
    gradient.zeros(16).u32(2).u32(1).u32(0);
    // Each corner is a position followed by 16-bit red, green, blue and alpha, so full red is
    // 0xFF00 and not 0xFF.
    gradient.u32(20).u32(10).u16(0xFF00).u16(0).u16(0).u16(0);
    gradient.u32(60).u32(40).u16(0).u16(0).u16(0xFF00).u16(0);
    // The rectangle names its corners by their index in the list above.
    gradient.u32(0).u32(1);
    PixelGraphic shaded;
    ASSERT_EQ(readInto(emf(), EmfBuilder().record(118, gradient.data()).build(), shaded), std::nullopt);
    const Color left = shaded.GetPixelColor(21, 25);
    const Color middle = shaded.GetPixelColor(40, 25);
    const Color right = shaded.GetPixelColor(58, 25);
    EXPECT_GT(colorRed(left), 230);
    EXPECT_LT(colorBlue(left), 25);
    EXPECT_GT(colorBlue(right), 230);
    EXPECT_LT(colorRed(right), 25);
    // x = 40 lies halfway between 20 and 60, where both channels should be near 128; the margin
    // leaves room for different rounding and steps.
    EXPECT_NEAR(colorRed(middle), 128, 16);
    EXPECT_NEAR(colorBlue(middle), 128, 16);
    EXPECT_EQ(shaded.GetPixelColor(10, 25), clWhite);
}

// "WWWW" at (10, 10) in a 20-pixel bold font of the given character width
// (0: the font's own), with its top at the reference point.
QByteArray textFile(int characterWidth)
{
    ByteWriter font;
    // The first value is the object's slot, which the select record in the return statement uses.
    // The negative height asks for the size of the characters, not of the whole line cell.
    font.u32(1).u32(static_cast<std::uint32_t>(-20)).u32(static_cast<std::uint32_t>(characterWidth)).u32(0).u32(0);
    font.u32(700).bytes({0, 0, 0, 0, 0, 0, 0, 0});
    for (const char c : QByteArrayLiteral("DejaVu Sans"))
        font.u16(static_cast<unsigned char>(c));
    // The face name field takes 64 bytes. Eleven characters of two bytes fill 22, and the zeros
    // both pad the rest and end the name.
    font.zeros(64 - 2 * 11);
    ByteWriter text;
    text.zeros(16).u32(1).u32(0).u32(0);
    // The string starts 76 bytes into the record, 8 for type and size and 68 for the fields
    // written here. No character spacing is given, so the widths come from the font.
    text.u32(10).u32(10).u32(4).u32(76).u32(0).zeros(16).u32(0);
    text.u16('W').u16('W').u16('W').u16('W');
    return EmfBuilder().record(82, font.data()).record(37, {1}).record(18, {1}).record(84, text.data()).build();
}

// Counts dark pixels on either side of a box and keeps the rightmost one's x, which stays -1 when
// no pixel is dark.
struct DarkPixels {
    int inside = 0;
    int outside = 0;
    int right = -1;
};

DarkPixels darkPixels(const PixelGraphic& image, const QRect& box)
{
    DarkPixels dark;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (colorRed(image.GetPixelColor(x, y)) < 128) {
                // The condition selects which of the two counters is incremented.
                ++(box.contains(x, y) ? dark.inside : dark.outside);
                dark.right = std::max(dark.right, x);
            }
    return dark;
}

TEST_F(MetafileReader, TextIsDrawnAtItsReferenceInItsFontsWidth)
{
    PixelGraphic image;
    ASSERT_EQ(readInto(emf(), textFile(0), image), std::nullopt);
    // Built from two points, the rectangle includes both corners, so x = 99 and y = 36 still count
    // as inside.
    const DarkPixels own = darkPixels(image, QRect(QPoint(8, 8), QPoint(99, 36)));
    EXPECT_GT(own.inside, 40);
    EXPECT_EQ(own.outside, 0);

    PixelGraphic narrow;
    ASSERT_EQ(readInto(emf(), textFile(5), narrow), std::nullopt);
    PixelGraphic wide;
    ASSERT_EQ(readInto(emf(), textFile(15), wide), std::nullopt);
    // An empty QRect contains no point; only the rightmost dark pixel matters here, and 10 is
    // where the text starts.
    const int narrowWidth = darkPixels(narrow, QRect()).right - 10;
    const int wideWidth = darkPixels(wide, QRect()).right - 10;
    EXPECT_GT(narrowWidth, 10);
    // Four characters at widths of 15 and 5 take about 60 and 20 pixels. Asking for more than
    // twice the width leaves room for the side bearings of the glyphs.
    EXPECT_GT(wideWidth, narrowWidth * 2);
}

TEST_F(MetafileReader, WindowsTextFillsItsOpaqueRectangle)
{
    ByteWriter text;
    // The fields are y, x, the character count, the opaque option, the rectangle (5, 5)-(95, 45),
    // the two characters and an advance of 20 for each.
    text.u16(10).u16(10).u16(2).u16(0x0002).u16(5).u16(5).u16(95).u16(45).text("Hi").u16(20).u16(20);
    const QByteArray file = WmfBuilder()
                                .record(0x0201, {0x0000, 0x00FF})
                                .record(0x0209, {0xFFFF, 0x00FF})
                                .record(0x0A32, text.data())
                                .placeable(0, 0, 100, 50);
    PixelGraphic image;
    ASSERT_EQ(readInto(wmf(), file, image, true), std::nullopt);
    expectPixels(image, {{90, 40, blue}, {6, 6, blue}, {2, 2, clWhite}, {97, 47, clWhite}});
    // Blue has no green part and white has it in full, so the green channel tells text from
    // background. The area scanned lies inside the opaque rectangle, which keeps the white page
    // out of the count.
    int textPixels = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 50; ++x)
            textPixels += colorGreen(image.GetPixelColor(x, y)) > 128 ? 1 : 0;
    EXPECT_GT(textPixels, 10);
}

TEST_F(MetafileReader, PaletteFileBecomesAPalettedImageClearedToWhite)
{
    ByteWriter palette;
    palette.u16(0x300).u16(16);
    for (int i = 0; i < 16; ++i) {
        // White at index 0 and red at index 1 are what the checks look for; the others are darker,
        // such as (50, 25, 5) for index 5.
        const Color c = i == 0 ? clWhite : i == 1 ? red : makeColor(i * 10, i * 5, i);
        palette.u8(colorRed(c)).u8(colorGreen(c)).u8(colorBlue(c)).u8(0);
    }
    // The rectangle is filled with palette entry 1 through a palette-index colour.
    const QByteArray file = WmfBuilder()
                                .record(0x00F7, palette.data())
                                .record(0x0234, {0})
                                .record(0x02FC, {0, 1, 0x0100, 0})
                                .record(0x012D, {1})
                                .record(0x02FA, {5, 0, 0, 0, 0})
                                .record(0x012D, {2})
                                .rectangle(20, 10, 60, 40)
                                .placeable(0, 0, 100, 50);
    PixelGraphic image;
    ASSERT_EQ(readInto(wmf(), file, image), std::nullopt);
    EXPECT_EQ(image.GetBitCount(), 4);
    EXPECT_EQ(image.GetPaletteCount(), 16);
    // Indexes are compared rather than colours, so a match to some other entry would not pass. The
    // palette takes object slot 0, which is why the brush is selected as 1 and the pen as 2.
    EXPECT_EQ(image.GetPixelValue(0, 0), 0u);
    EXPECT_EQ(image.GetPixelValue(99, 49), 0u);
    EXPECT_EQ(image.GetPixelValue(30, 20), 1u);
    ImageInfo info;
    ASSERT_EQ(infoOf(wmf(), file, info), std::nullopt);
    EXPECT_EQ(info.Colors, QStringLiteral("16"));
    EXPECT_EQ(info.BitCount, 4);

    // Two palette entries are enough for one bit per pixel. With no drawing records, every pixel
    // keeps the white the image was cleared to.
    const QByteArray enhanced = EmfBuilder().build(88, 100, 50, {0xFFFFFF, 0x000000});
    PixelGraphic mono;
    ASSERT_EQ(readInto(emf(), enhanced, mono), std::nullopt);
    EXPECT_EQ(mono.GetBitCount(), 1);
    EXPECT_EQ(mono.GetPixelColor(50, 25), clWhite);
}

TEST_F(MetafileReader, SizeFollowsScaleAndFastLoad)
{
    const QByteArray file = WmfBuilder().solidFill(metafileRed).rectangle(0, 0, 500, 500).placeable(0, 0, 1000, 500);
    PixelGraphic fast;
    fast.SetFastLoad(true);
    ASSERT_EQ(readInto(wmf(), file, fast), std::nullopt);
    // The longer side is brought down to 130 and the other follows: 500 * 130 / 1000 = 65. The
    // rectangle covers the left half, so red ends at x = 65.
    EXPECT_EQ(fast.GetWidth(), 130);
    EXPECT_EQ(fast.GetHeight(), 65);
    EXPECT_EQ(fast.GetPixelColor(30, 30), red);
    EXPECT_EQ(fast.GetPixelColor(100, 30), clWhite);

    PGMetafileScale = 0.5L;
    PixelGraphic half;
    ASSERT_EQ(readInto(wmf(), file, half), std::nullopt);
    EXPECT_EQ(half.GetWidth(), 500);
    EXPECT_EQ(half.GetHeight(), 250);
}

TEST_F(MetafileReader, SizeHelpers)
{
    struct Case {
        int width, height, limit;
        int fitWidth, fitHeight;
    };
    // A picture inside the limit isn't enlarged, a width of 0 is left as it is, and a limit of 0
    // means no limit.
    for (const Case c : {Case{1000, 500, 130, 130, 65}, Case{500, 1000, 130, 65, 130}, Case{100, 50, 130, 100, 50},
                         Case{0, 50, 130, 0, 50}, Case{300, 200, 0, 300, 200}}) {
        int w = c.width, h = c.height;
        FitMetafileSize(w, h, c.limit);
        EXPECT_EQ(w, c.fitWidth);
        EXPECT_EQ(h, c.fitHeight);
    }
    int w = 101, h = 51;
    ScaleMetafileSize(w, h, 1.5L);
    EXPECT_EQ(w, 152); // 151.5 goes to the even neighbour
    EXPECT_EQ(h, 76);  // 76.5 likewise
    // A negative scale leaves the sizes unchanged.
    ScaleMetafileSize(w, h, -2);
    EXPECT_EQ(w, 152);

    PlaceableMetafileHeader header;
    header.Key = PlaceableMetafileKey;
    // Sides of a placeable header are signed 16-bit numbers, so a height of 40000 is held at
    // 32766, while the checksum is made to match the new fields.
    MakePlaceableHeader(header, 2, 40000);
    EXPECT_EQ(header.Right, 2);
    EXPECT_EQ(header.Bottom, 32766);
    EXPECT_EQ(header.Inch, 96);
    EXPECT_EQ(header.Checksum, placeableChecksum(header));
    header.Left = 95;
    // Left 95 with right 90 is an empty box, which makes the call replace all four sides but keep
    // the 1440 units an inch.
    header.Right = 90;
    header.Inch = 1440;
    MakePlaceableHeader(header, 100, 50);
    EXPECT_EQ(header.Left, 0) << "a box with left >= right is made again";
    EXPECT_EQ(header.Right, 99);
    EXPECT_EQ(header.Bottom, 49);
    EXPECT_EQ(header.Inch, 1440);
}

TEST_F(MetafileReader, UnknownRecordsAreSkippedAndCounted)
{
    // Uses Metafile directly, without a reader, because the number of skipped records is what play
    // returns.
    Metafile windows;
    ASSERT_TRUE(windows.loadWindows(
        WmfBuilder().record(0x0999, {1, 2, 3}).solidFill(metafileRed).rectangle(0, 0, 50, 50).record(0x0548, {0, 0, 0, 0, 0}).placeable(0, 0, 100, 50)));
    Metafile enhanced;
    ASSERT_TRUE(enhanced.loadEnhanced(EmfBuilder().record(200, {1}).solidFill(metafileRed).rectangle(0, 0, 50, 50).build()));
    for (const Metafile* metafile : {&windows, &enhanced}) {
        QImage surface(100, 50, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it must be filled before anything is drawn.
        surface.fill(Qt::white);
        QPainter painter(&surface);
        const int skipped = metafile->play(painter, 100, 50);
        // The painter has to finish with the surface before its pixels are read.
        painter.end();
        // The Windows file holds two records that aren't played, 0x0999 and 0x0548, and the
        // enhanced file one, type 200. The rectangle is still drawn, so playing goes on past them.
        EXPECT_EQ(skipped, metafile == &windows ? 2 : 1);
        EXPECT_EQ(surface.pixel(25, 25), qRgb(255, 0, 0));
    }
}

TEST_F(MetafileReader, ObjectsTakeTheLowestFreeSlot)
{
    // Writes a solid brush as style, 32-bit colour and hatch; unlike solidFill it selects nothing,
    // so the test decides when each slot is used.
    const auto brush = [](std::uint32_t color) { return ByteWriter().u16(0).u32(color).u16(0).data(); };
    // Two slots: red in 0, blue in 1; a third brush finds no slot; after 0 is
    // deleted, green takes it.
    const QByteArray file = WmfBuilder()
                                .record(0x02FC, brush(metafileRed))
                                .record(0x02FC, brush(metafileBlue))
                                .record(0x02FC, brush(0x00FFFF))
                                .record(0x012D, {1})
                                .rectangle(0, 0, 50, 50)
                                .record(0x01F0, {0})
                                .record(0x02FC, brush(0x00FF00))
                                .record(0x012D, {0})
                                .rectangle(50, 0, 100, 50)
                                .placeable(0, 0, 100, 50, 96, 2);
    Metafile metafile;
    ASSERT_TRUE(metafile.loadWindows(file));
    QImage surface(100, 50, QImage::Format_RGB32);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    // The brush that finds no free slot is the one record counted as skipped, and it must not
    // replace a brush already held.
    EXPECT_EQ(metafile.play(painter, 100, 50), 1);
    painter.end();
    // No pen is selected here, so the checks look at the middle of each rectangle, away from its
    // outline.
    EXPECT_EQ(surface.pixel(25, 25), qRgb(0, 0, 255));
    EXPECT_EQ(surface.pixel(75, 25), qRgb(0, 255, 0));
}

TEST_F(MetafileReader, ProgressStepsFromTwoByFifteen)
{
    const QByteArray file = WmfBuilder().solidFill(metafileRed).rectangle(0, 0, 10, 10).placeable(0, 0, 100, 50);
    PixelGraphic image;
    ProgressLog log;
    log.attach(image, 1);
    ASSERT_EQ(readInto(wmf(), file, image), std::nullopt);
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.ends, 1);
    // Compares addresses, which works because wmf() returns the same reader on each call.
    EXPECT_EQ(log.sender, &wmf());
    // The file has five records before its end record, four from solidFill and the rectangle, and
    // five steps are expected, from 2 upwards by 15.
    EXPECT_EQ(log.steps, (std::vector<std::pair<int, int>>{{2, 100}, {17, 100}, {32, 100}, {47, 100}, {62, 100}}));
}

QByteArray emfWithBadRecord()
{
    QByteArray file = EmfBuilder().rectangle(0, 0, 10, 10).build();
    // The first record follows the 88-byte header, and its size comes after the 4-byte type. That
    // size is 24, so changing the low byte alone makes it 10.
    file[88 + 4] = 10; // the rectangle's size is no multiple of 4
    return file;
}

TEST_F(MetafileReader, FilesThatCannotBePlayedAreRefused)
{
    QByteArray longRecord = WmfBuilder().rectangle(0, 0, 10, 10).placeable(0, 0, 100, 50);
    // The placeable header takes 22 bytes and the standard one 18, so this is the low byte of the
    // first record's size, which is 7 words as built.
    longRecord[22 + 18] = 100; // the rectangle claims 100 words
    QByteArray tinyRecord = WmfBuilder().rectangle(0, 0, 10, 10).placeable(0, 0, 100, 50);
    // Size and function number alone take three words, so a record of two can't exist. A player
    // that stepped by such sizes could also stop moving forward.
    tinyRecord[22 + 18] = 2;
    QByteArray badHeader = WmfBuilder().rectangle(0, 0, 10, 10).placeable(0, 0, 100, 50);
    // Byte 2 of the standard header is its own length in words, 9 in a file that can be played.
    badHeader[22 + 2] = 7;
    ByteWriter polygon;
    // Promises 1000 points and holds one, so the count has to be checked against the record before
    // points are read.
    polygon.u16(1000).u16(1).u16(1);
    QByteArray badSignature = EmfBuilder().build();
    // The four signature bytes start at 40, after type and size (8 bytes) and two rectangles of 16
    // bytes each.
    badSignature[40] = 'X';
    ByteWriter polyPolygon;
    // The total says 3 points while the two polygons claim 1 each. Three points are present, so
    // only the disagreement can cause the refusal.
    polyPolygon.zeros(16).u32(2).u32(3).u32(1).u32(1).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    struct Case {
        const char* what;
        const FileFormatReader& reader;
        QByteArray file;
    };
    const Case cases[] = {
        {"record beyond the file", wmf(), longRecord},
        {"record shorter than its header", wmf(), tinyRecord},
        {"standard header of the wrong size", wmf(), badHeader},
        {"empty box and no records", wmf(), QByteArray(30, '\0')},
        {"polygon count beyond its record", wmf(), WmfBuilder().record(0x0324, polygon.data()).placeable(0, 0, 100, 50)},
        {"enhanced signature missing", emf(), badSignature},
        {"enhanced record size", emf(), emfWithBadRecord()},
        {"poly-polygon counts disagree", emf(), EmfBuilder().record(91, polyPolygon.data()).build()},
        {"enhanced file without frame", emf(), EmfBuilder().build(88, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PixelGraphic image;
        EXPECT_EQ(readInto(c.reader, c.file, image), QStringLiteral("Invalid Metafile"));
        ImageInfo info;
        const std::optional<QString> infoError = infoOf(c.reader, c.file, info);
        // Information may still be given for a file that can't be played; if it is refused, the
        // text must be the same.
        if (infoError) {
            EXPECT_EQ(*infoError, QStringLiteral("Invalid Metafile"));
        }
    }
}

TEST_F(MetafileReader, HugePictureIsDrawnSmallerKeepingItsShape)
{
    struct Case {
        const char* what;
        QByteArray file;
        int width, height;
    };
    // The deduced return type is a copy of the builder. Returning the reference that the chain
    // yields would leave it pointing to a temporary destroyed at the end of the statement.
    const auto drawing = [] { return WmfBuilder().solidFill(metafileRed).rectangle(0, 0, 32000, 32000); };
    const Case cases[] = {
        {"3,072,000 pixels square", drawing().placeable(0, 0, 32000, 32000, 1), 4096, 4096},
        {"16,000 by 8,000", drawing().placeable(0, 0, 2000, 1000, 12), 5793, 2896},
        {"a banner 30,000 long", drawing().placeable(0, 0, 30000, 100), 16384, 55},
        {"its own size", drawing().placeable(0, 0, 4000, 3000), 4000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PixelGraphic image;
        ASSERT_EQ(readInto(wmf(), c.file, image), std::nullopt);
        // The expected sizes keep to 4096 * 4096 = 16,777,216 pixels and 16,384 along a side. For
        // 16,000 by 8,000 the factor is the square root of 16,777,216 / 128,000,000, about 0.362,
        // giving 5793 by 2896; the banner is cut by its length, 100 * 16,384 / 30,000 = 54.6, so
        // 55.
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        EXPECT_EQ(image.GetPixelColor(c.width - 1, c.height - 1), red);
    }
    // A 100 × 50 picture of 24 bits needs 300 * 50 = 15,000 bytes. The file itself is sound, so
    // the refusal carries the allocation's text and not the one for invalid files.
    const ScopedPixelAllocationLimit limit(4096);
    PixelGraphic small;
    EXPECT_EQ(readInto(wmf(), WmfBuilder().placeable(0, 0, 100, 50), small), QStringLiteral("CreateDIBSection failed"));
}

// A pen record of each kind drawing the line (0, 25)-(100, 25).
QByteArray windowsLine(int style, int width)
{
    // The pen is the file's first object and so takes slot 0. Move and line records give y before
    // x.
    return WmfBuilder()
        .record(0x02FA, {style, width, 0, static_cast<int>(metafileRed & 0xFFFF), static_cast<int>(metafileRed >> 16)})
        .record(0x012D, {0})
        .record(0x0214, {25, 0})
        .record(0x0213, {25, 100})
        .placeable(0, 0, 100, 50);
}

QByteArray enhancedLine(std::uint32_t penType, std::initializer_list<std::int64_t> pen)
{
    // Both pen records start with the slot number, so callers must pass 1 first for the select
    // record to find the pen.
    return EmfBuilder().record(penType, pen).record(37, {1}).record(27, {0, 25}).record(54, {100, 25}).build();
}

TEST_F(MetafileReader, PensDrawTheDashesTheDrawingLayerDraws)
{
    // ExtCreatePen: geometric, user style, flat ends, 4 wide; then brush style,
    // colour, hatch and the lengths of dash and gap, 8 and 8.
    constexpr std::int64_t userStyle = 0x10000 | 0x200 | 7;
    const QByteArray dashed8 = enhancedLine(95, {1, 0, 0, 0, 0, userStyle, 4, 0, metafileRed, 0, 2, 8, 8});
    // Lengths 6, 2, 2: an odd count runs twice, dashes and gaps taking turns.
    const QByteArray odd = enhancedLine(95, {1, 0, 0, 0, 0, userStyle, 4, 0, metafileRed, 0, 3, 6, 2, 2});
    struct Case {
        const char* what;
        const FileFormatReader& reader;
        QByteArray file;
        std::vector<int> red, white; // x along the line
    };
    // Dashes of 8 and gaps of 8 repeat every 16: red from 0 to 8, white to 16, red again from 16.
    // Lengths 6, 2, 2 run as 6 on, 2 off, 2 on, 6 off, 2 on, 2 off and repeat every 20. The
    // neighbouring positions in the last two cases show that a wider CreatePen line is solid.
    const Case cases[] = {
        {"user style", emf(), dashed8, {1, 7, 17, 23, 33, 81}, {9, 15, 25, 31, 41, 95}},
        {"user style of three lengths", emf(), odd, {1, 5, 9, 17, 21, 25, 29}, {7, 11, 15, 19, 27, 33}},
        {"CreatePen dashes three units wide", wmf(), windowsLine(1, 3), {5, 13, 14, 15, 16, 17, 50, 95}, {}},
        {"CreatePen dots two units wide", emf(), enhancedLine(38, {1, 2, 2, 0, metafileRed}), {5, 6, 7, 8, 9, 10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PixelGraphic image;
        ASSERT_EQ(readInto(c.reader, c.file, image), std::nullopt);
        // c.red holds positions along the line, while the plain red in the check is the colour.
        for (const int x : c.red)
            EXPECT_EQ(image.GetPixelColor(x, 25), red) << "x " << x;
        for (const int x : c.white)
            EXPECT_EQ(image.GetPixelColor(x, 25), clWhite) << "x " << x;
    }
    // One unit wide, a CreatePen dash style stays dashed.
    PixelGraphic thin;
    ASSERT_EQ(readInto(wmf(), windowsLine(1, 1), thin), std::nullopt);
    int gaps = 0;
    for (int x = 0; x < 30; ++x)
        gaps += thin.GetPixelColor(x, 25) == clWhite;
    EXPECT_GT(gaps, 0);
}

TEST_F(MetafileReader, ThousandsOfClipRecordsCombine)
{
    // 10,000 excluded squares of one unit: every other pixel of the even rows
    // four times over; the rectangle then shows through the rest.
    WmfBuilder builder;
    // Later passes exclude squares that are already gone, which must leave the clip as it was.
    for (int pass = 0; pass < 4; ++pass)
        for (int y = 0; y < 50; y += 2)
            for (int x = 0; x < 100; x += 2)
                builder.record(0x0415, {y + 1, x + 1, y, x});
    const QByteArray file = builder.solidFill(metafileRed).rectangle(0, 0, 100, 50).placeable(0, 0, 100, 50);
    PixelGraphic image;
    ASSERT_EQ(readInto(wmf(), file, image), std::nullopt);
    // Only pixels with even x and even y are excluded, so (0, 0) is white while its neighbours (1,
    // 0) and (0, 1) are red.
    expectPixels(image, {{0, 0, clWhite}, {1, 0, red}, {0, 1, red}, {48, 24, clWhite}, {49, 24, red},
                         {98, 48, clWhite}, {99, 49, red}});
}

TEST_F(MetafileReader, PlayingEndsWhenTheHandlerAsksToStop)
{
    // Background mode records, then a rectangle the stop comes before.
    WmfBuilder builder;
    for (int i = 0; i < 100; ++i)
        builder.record(0x0102, {2});
    const QByteArray file = builder.solidFill(metafileRed).rectangle(0, 0, 100, 50).placeable(0, 0, 100, 50);
    PixelGraphic played;
    ASSERT_EQ(readInto(wmf(), file, played), std::nullopt);
    // The full load comes first to show that the rectangle does get drawn, so the white pixel
    // further down can only come from the stop.
    EXPECT_EQ(played.GetPixelColor(50, 25), red);

    PixelGraphic stopped;
    stopped.SetOnProgress([](const void*, int, int, bool& abort) { abort = true; });
    // Stopping isn't an error: the load succeeds and leaves an image of full size with what had
    // been drawn so far.
    ASSERT_EQ(readInto(wmf(), file, stopped), std::nullopt);
    EXPECT_EQ(stopped.GetWidth(), 100);
    EXPECT_EQ(stopped.GetPixelColor(50, 25), clWhite);
}

// Every kind of record the players know, for the truncation sweep.
QByteArray richWindowsFile()
{
    ByteWriter text;
    // Five characters are followed by a zero byte, because the y and x after them must start on a
    // whole word.
    text.u16(5).text("Hello").u8(0).u16(20).u16(10);
    ByteWriter font;
    font.u16(static_cast<unsigned>(-12)).u16(0).u16(0).u16(0).u16(400).zeros(8).text("Arial").u8(0);
    ByteWriter stretch;
    stretch.u32(0x00CC0020).u16(0).u16(2).u16(2).u16(0).u16(0).u16(30).u16(40).u16(10).u16(20).bytes(quadrantDib());
    ByteWriter region;
    // Describes one band, rows 0 to 20 and x from 0 to 30; its coordinate count of 2 is given
    // before and again after it.
    region.zeros(10).u16(1).zeros(2 + 8).u16(2).u16(0).u16(20).u16(0).u16(30).u16(2);
    // Objects take slots in order of creation: brush 0, pen 1, font 2, region 3. That fills the
    // four slots placeable declares by default, so one more object needs a larger count and a new
    // order changes the numbers selected.
    return WmfBuilder()
        .record(0x0103, {8})
        .record(0x020C, {50, 100})
        .solidFill(metafileRed)
        .rectangle(1, 1, 30, 30)
        .record(0x0418, {40, 90, 10, 50})
        .record(0x061C, {5, 5, 45, 95, 5, 5})
        .record(0x0817, {10, 90, 40, 10, 45, 95, 5, 5})
        .record(0x081A, {10, 90, 40, 10, 45, 95, 5, 5})
        .record(0x0830, {10, 90, 40, 10, 45, 95, 5, 5})
        .record(0x0325, {3, 0, 0, 50, 25, 99, 0})
        .record(0x0538, {2, 3, 3, 0, 0, 10, 0, 0, 10, 50, 0, 60, 0, 50, 10})
        .record(0x02FB, font.data())
        .record(0x012D, {2})
        .record(0x0521, text.data())
        .record(0x0F43, stretch.data())
        .record(0x06FF, region.data())
        .record(0x012C, {3})
        .record(0x061D, {0x0021, 0x00F0, 20, 20, 5, 5})
        .record(0x0214, {10, 10})
        .record(0x0213, {40, 90})
        .placeable(0, 0, 100, 50);
}

QByteArray richEnhancedFile()
{
    const QByteArray dib = quadrantDib();
    ByteWriter stretch;
    stretch.zeros(16).u32(20).u32(10).u32(0).u32(0).u32(2).u32(2);
    stretch.u32(8 + 72).u32(40).u32(8 + 72 + 40).u32(static_cast<std::uint32_t>(dib.size() - 40));
    stretch.u32(0).u32(0x00CC0020).u32(40).u32(30).bytes(dib);
    ByteWriter polygon;
    polygon.zeros(16).u32(3).u16(0).u16(0).u16(50).u16(25).u16(99).u16(0);
    ByteWriter clip;
    // The region data is 48 bytes, a 32-byte header and one rectangle of 16, (0, 0)-(80, 40).
    clip.u32(48).u32(5).u32(32).u32(1).u32(1).u32(16).zeros(16).u32(0).u32(0).u32(80).u32(40);
    ByteWriter text;
    // Two characters of two bytes follow at offset 76, so the character advances start at 80.
    text.zeros(16).u32(1).u32(0).u32(0).u32(10).u32(10).u32(2).u32(76).u32(0).zeros(16).u32(80);
    text.u16('H').u16('i').u32(9).u32(9);
    ByteWriter blend;
    blend.zeros(16).u32(60).u32(0).u32(20).u32(20).u32(0x01800000).u32(0).u32(0).zeros(24).u32(0).u32(0);
    blend.u32(108).u32(40).u32(148).u32(8).u32(2).u32(1);
    blend.u32(40).u32(2).u32(1).u16(1).u16(32).u32(0).u32(8).zeros(16);
    // Colours are premultiplied, so no channel exceeds its pixel's alpha: the second pixel has
    // green 0x40 with alpha 0x40.
    blend.bytes({0x00, 0x00, 0xFF, 0xFF, 0x00, 0x40, 0x00, 0x40});
    ByteWriter gradient;
    gradient.zeros(16).u32(2).u32(1).u32(1).u32(0).u32(0).u16(0xFF00).zeros(6).u32(99).u32(49).zeros(6).u16(0xFF00);
    gradient.u32(0).u32(1);
    // The brush from solidFill sits in slot 1, so the pen created later uses slot 2.
    return EmfBuilder()
        .record(118, gradient.data())
        .record(75, clip.data())
        .record(114, blend.data())
        .solidFill(metafileRed)
        .rectangle(1, 1, 30, 30)
        .record(42, {50, 10, 90, 40})
        .record(44, {5, 5, 95, 45, 5, 5})
        .record(47, {5, 5, 95, 45, 10, 40, 90, 10})
        .record(86, polygon.data())
        .record(81, stretch.data())
        .record(84, text.data())
        .record(38, {2, 0, 3, 0, 0xFF})
        .record(37, {2})
        .record(27, {0, 0})
        .record(54, {99, 49})
        .build();
}

TEST_F(MetafileReader, EveryTruncationEndsCleanly)
{
    for (const auto& [reader, file] : {std::pair{&wmf(), richWindowsFile()}, std::pair{&emf(), richEnhancedFile()}}) {
        PixelGraphic whole;
        // The whole file must load first; otherwise every shorter one could fail for the same
        // unrelated reason and the sweep would show nothing.
        ASSERT_EQ(readInto(*reader, file, whole), std::nullopt) << reader->Extension().toStdString();
        // Cuts after every byte from none to all but the last, so each field of each record is
        // split at some point.
        for (qsizetype length = 0; length < file.size(); ++length) {
            PixelGraphic image;
            const std::optional<QString> error = readInto(*reader, file.left(length), image);
            // A shortened file may still load; what isn't accepted is any error text other than
            // the one for invalid files.
            if (error) {
                EXPECT_EQ(*error, QStringLiteral("Invalid Metafile")) << length;
            }
        }
    }
}

TEST_F(MetafileReader, RegistryFindsMetafilesBySignature)
{
    const CodecSet codecs(registerMetafileFormats);
    QBuffer windows;
    windows.setData(WmfBuilder().placeable(0, 0, 100, 50));
    windows.open(QIODevice::ReadOnly);
    // The empty second argument gives no file extension to go by, so the choice rests on the bytes
    // in the buffer.
    const FileFormatReader* found = codecs.registry().findReader(windows, QString());
    // ASSERT ends the test here, because the next lines go through the pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Extension(), QStringLiteral("wmf"));
    EXPECT_EQ(found->Description(), QStringLiteral("Windows Metafile"));
    QBuffer enhanced;
    enhanced.setData(EmfBuilder().build());
    enhanced.open(QIODevice::ReadOnly);
    found = codecs.registry().findReader(enhanced, QString());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Extension(), QStringLiteral("emf"));
    EXPECT_EQ(found->Description(), QStringLiteral("Enhanced Metafile"));
}

} // namespace
} // namespace quiv
