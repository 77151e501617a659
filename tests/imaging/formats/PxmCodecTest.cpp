/*
 * Checks reading, describing and writing of the PBM, PGM and PPM formats, P1 to P6, against
 * fixture files and small files spelled out in the tests. The fixture class holds a registry with
 * just these codecs, and the tests pick a reader or writer from it by extension. Input runs from a
 * byte array through the shared helpers into a PixelGraphic, whose pixels are compared with a
 * pattern function; the writer tests go the other way and partly read their output back. The
 * choice between plain and binary output is a global setting, so tests that depend on it change it
 * through a scope guard.
 */
#include "imaging/formats/Formats.h"

#include "imaging/ImagingSettings.h"
#include "imaging/Palettes.h"

#include "RasterFixtures.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace quiv {
namespace {

using namespace quiv::test;

// Sets the global output form for one scope. The destructor puts the old value back even when a
// failed ASSERT leaves the test early, so later tests do not inherit it.
class ScopedWriteBinary {
public:
    // The old value is saved in the initialiser list, before the body overwrites the setting.
    explicit ScopedWriteBinary(bool binary) : previous_(PGPxMWriteBinary) { PGPxMWriteBinary = binary; }
    ~ScopedWriteBinary() { PGPxMWriteBinary = previous_; }

private:
    bool previous_;
};

// The same text is expected whether the file ends in the header or in the raster.
const QString eof = QStringLiteral("PBM, PGM, PPM: Unexpected end of file");

class PxmCodecTest : public ::testing::Test {
protected:
    // The default "ppm" reader is used for bitmaps and greymaps too: Read goes by the magic in the
    // file, not by the extension the reader is registered under. Only CheckSignature tells the
    // three readers apart.
    const FileFormatReader& reader(const char* ext = "ppm") const { return codecs_.reader(QLatin1String(ext)); }
    const FileFormatWriter& writer(const char* ext) const { return codecs_.writer(QLatin1String(ext)); }

    CodecSet codecs_{registerPxmFormat};
};

TEST_F(PxmCodecTest, ReadsFilesOfStandardTools)
{
    // The maxval 65535 file must give the same 8-bit greys as the ordinary one, which exercises
    // the scaling of samples.
    expectFixturesRead(reader(), QStringLiteral("pnm/"),
                       {
                           {"plain.pbm", blackWhitePattern, ColorResolution::Bits1},
                           {"plain.pgm", greyPattern, ColorResolution::Bits8},
                           {"plain.ppm", trueColorPattern, ColorResolution::Bits24},
                           {"binary.pbm", blackWhitePattern, ColorResolution::Bits1},
                           {"binary.pgm", greyPattern, ColorResolution::Bits8},
                           {"binary.ppm", trueColorPattern, ColorResolution::Bits24},
                           {"plain-maxval65535.pgm", greyPattern, ColorResolution::Bits8},
                       });
}

TEST_F(PxmCodecTest, PalettesAndGammaOfTheReadImage)
{
    PixelGraphic bitmap;
    // Set beforehand to show that reading replaces the gamma of the graphic rather than keeping
    // it.
    bitmap.SetGamma(1.0L);
    ASSERT_EQ(readInto(reader(), fixture("pnm/binary.pbm"), bitmap), std::nullopt);
    EXPECT_EQ(bitmap.GetPaletteIdent(), pBlackWhite);
    EXPECT_EQ(bitmap.GetGamma(), PGDisplayGamma);
    PixelGraphic graymap;
    ASSERT_EQ(readInto(reader(), fixture("pnm/plain.pgm"), graymap), std::nullopt);
    EXPECT_EQ(graymap.GetPaletteIdent(), pGray256);
}

TEST_F(PxmCodecTest, PlainBitmapPixelsAreSingleCharactersWithOrWithoutBlanks)
{
    // The same eight pixels in three layouts: blanks between all of them, none within a row, and
    // line breaks that ignore the rows. The digit 1 is black, so 1011 reads as black, white,
    // black, black.
    for (const char* file : {"P1\n4 2\n1 0 1 1\n0 0 0 1\n", "P1 4 2 1011 0001", "P1 4 2\n10\n110\n00 1"}) {
        SCOPED_TRACE(file);
        PixelGraphic graphic;
        ASSERT_EQ(readInto(reader(), QByteArray(file), graphic), std::nullopt);
        EXPECT_TRUE(hasPattern(graphic, 4, 2, [](int x, int y) {
            static constexpr bool black[2][4] = {{true, false, true, true}, {false, false, false, true}};
            return black[y][x] ? clBlack : clWhite;
        }));
    }
}

TEST_F(PxmCodecTest, BinaryBitmapRowsAreWholeBytesWithTheSpareBitsKept)
{
    // Width 10: two bytes a row, the last six bits of each row beyond the width.
    PixelGraphic graphic;
    ASSERT_EQ(readInto(reader(), QByteArray("P4\n10 2\n") + QByteArray::fromHex("ffc0003f"), graphic), std::nullopt);
    EXPECT_TRUE(hasPattern(graphic, 10, 2, [](int, int y) { return y == 0 ? clBlack : clWhite; }));
    // The file's 1 means black while pixel value 0 is black in the image, so whole bytes are
    // inverted, spare bits included: 0xC0 in the file becomes 0x3F here, and 0x3F becomes 0xC0 in
    // the next row.
    EXPECT_EQ(graphic.ScanLine(0)[1], 0x3F);
    EXPECT_EQ(graphic.ScanLine(1)[1], 0xC0);
}

TEST_F(PxmCodecTest, CommentsAreSkippedWhereverACharacterIsTaken)
{
    PixelGraphic plain;
    // Comments stand between the header numbers and also between two samples of the raster.
    ASSERT_EQ(readInto(reader(), "P2\n# made by hand\n2 # width\n# height next\n1\n255\n10 #x\n20\n", plain),
              std::nullopt);
    EXPECT_EQ(plain.GetPixelValue(0, 0), 10u);
    EXPECT_EQ(plain.GetPixelValue(1, 0), 20u);
    // A comment right after the last header number ends at its line feed;
    // the binary data start after it.
    PixelGraphic binary;
    // The first data byte, 0x23, is itself the character "#". It must arrive as a sample, so
    // comment skipping has to end with the header of a binary file.
    ASSERT_EQ(readInto(reader(), QByteArray("P5 2 1 255#x\n") + QByteArray::fromHex("2341"), binary), std::nullopt);
    EXPECT_EQ(binary.GetPixelValue(0, 0), 0x23u);
    EXPECT_EQ(binary.GetPixelValue(1, 0), 0x41u);
}

TEST_F(PxmCodecTest, SamplesAreScaledByMaxvalAndClampedToIt)
{
    // Scaling truncates: 50 of 100 gives 12750 / 100 = 127, and 7 of 15 gives 119. Samples above
    // maxval count as maxval, so 300 of 100 gives 255 and 99 of 15 does too. The binary rows hold
    // comparable samples in hex, 0x32 being 50 and 0xc8 being 200.
    const struct {
        const char* what;
        QByteArray file;
        std::vector<std::uint32_t> values;
    } cases[] = {
        {"plain grey", "P2 3 1 100 50 100 300", {127, 255, 255}},
        {"binary grey", QByteArray("P5 3 1 100\n") + QByteArray::fromHex("3264c8"), {127, 255, 255}},
        {"plain colour", "P3 1 1 15 15 7 99", {makeColor(255, 119, 255)}},
        {"binary colour", QByteArray("P6 1 1 15\n") + QByteArray::fromHex("0f0763"), {makeColor(255, 119, 255)}},
        {"maxval 65535", "P2 2 1 65535 65535 32768", {255, 127}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PixelGraphic graphic;
        ASSERT_EQ(readInto(reader(), c.file, graphic), std::nullopt);
        for (std::size_t x = 0; x < c.values.size(); ++x)
            EXPECT_EQ(graphic.GetPixelValue(static_cast<int>(x), 0), c.values[x]) << x;
    }
}

TEST_F(PxmCodecTest, RefusesWhatItCannotRead)
{
    const QString notSupported = QStringLiteral("PBM, PGM, PPM: Not supported subformat");
    // The two range cases guard against wrap-around: 4294967297 is 2^32 + 1 and would pass as
    // width 1 if cut to 32 bits. Binary files are limited to one byte a sample, so maxval 256 is
    // refused there although plain files may go up to 65535. An empty file counts as cut short,
    // not as a foreign format.
    const struct {
        const char* what;
        QByteArray file;
        int index;
        QString message;
    } cases[] = {
        {"index 1", "P2 1 1 255 0", 1, QStringLiteral("PxM: Index invalid")},
        {"no P", "Q6 1 1 255 000", 0, QStringLiteral("PBM, PGM, PPM: Not a PBM, PGM, PPM file")},
        {"P7", "P7 1 1 255 000", 0, QStringLiteral("PBM, PGM, PPM: Unknown subformat")},
        {"P0", "P0 1 1 255 000", 0, QStringLiteral("PBM, PGM, PPM: Unknown subformat")},
        {"width 0", "P2 0 1 255 0", 0, notSupported},
        {"height 0", "P3 1 0 255 0", 0, notSupported},
        {"binary with two-byte samples", fixture("pnm/binary-maxval65535.pgm"), 0, notSupported},
        {"binary maxval 256", "P6 1 1 256 abc", 0, notSupported},
        {"maxval 0", "P2 1 1 0 0", 0, QStringLiteral("PBM, PGM, PPM: Invalid value for maxval")},
        {"width beyond 32 bits", "P2 4294967297 1 255 0", 0, QStringLiteral("PBM, PGM, PPM: Number out of range")},
        {"sample beyond 32 bits", "P2 1 1 255 99999999999", 0, QStringLiteral("PBM, PGM, PPM: Number out of range")},
        {"empty", "", 0, eof},
        {"header cut short", "P3 12", 0, eof},
        {"raster cut short", "P5 3 3 255\nab", 0, eof},
        {"far more declared than held", "P6 60000 60000 255\nabcdef", 0, eof},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PixelGraphic graphic;
        // Calls Read directly instead of readInto, since the exact type PxmReadError matters here;
        // readInto would accept any PixelGraphicError.
        try {
            QBuffer buffer;
            buffer.setData(c.file);
            buffer.open(QIODevice::ReadOnly);
            reader().Read(buffer, graphic, c.index);
            ADD_FAILURE() << "read";
        } catch (const PxmReadError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

TEST_F(PxmCodecTest, HeaderDeclaringFarMoreThanTheFileHoldsIsRefusedBeforeAllocating)
{
    PixelGraphic graphic;
    // The header asks for 60000 * 30000 * 3 = 5.4 billion bytes and six follow. That the graphic
    // is still empty shows the refusal came before it was given a size.
    EXPECT_EQ(readInto(reader(), "P6 60000 30000 255\nabcdef", graphic), eof);
    EXPECT_TRUE(graphic.GetEmpty());
}

TEST_F(PxmCodecTest, TruncatedFileKeepsTheRowsDecodedSoFar)
{
    const QByteArray bytes = fixture("pnm/binary.ppm");
    // With 137 of the 273 raster bytes present, decoding does start, unlike with a header that is
    // wildly out of proportion. The error still comes, but the graphic keeps its size and the
    // finished rows.
    PixelGraphic graphic;
    // The 12-byte header, three whole rows and a piece of the fourth.
    ASSERT_EQ(readInto(reader(), bytes.left(12 + 3 * 39 + 20), graphic), eof);
    // The fourth row is left out, as only a part of its bytes was there.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < FixtureWidth; ++x)
            EXPECT_EQ(graphic.GetPixelColor(x, y), trueColorPattern(x, y));
}

TEST_F(PxmCodecTest, EveryPrefixOfAFileIsRefusedWithoutHarm)
{
    // The end of the file ends the last number of a plain file, so the blank
    // and line feed after it are spare.
    const struct {
        const char* file;
        int spareBytes;
    } cases[] = {{"binary.ppm", 0}, {"binary.pbm", 0}, {"plain.ppm", 2}, {"plain.pbm", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = fixture(QStringLiteral("pnm/") + c.file);
        // Each prefix is read twice, from a random-access and from a sequential stream, hence the
        // factor 2. For plain.ppm the prefixes lacking one or two bytes still hold the last number
        // whole and are read successfully, so they are subtracted.
        EXPECT_EQ(readEveryPrefix(reader(), bytes), 2 * (bytes.size() - c.spareBytes));
    }
}

TEST_F(PxmCodecTest, ProgressReportsEveryRowWithTheReaderAsSender)
{
    PixelGraphic graphic;
    std::vector<int> steps;
    int brackets = 0;
    // A wrong sender adds 100, so a total of 2 proves both that start and end were reported once
    // each and that the reader was the sender.
    graphic.SetOnProgressStart([&](const void* sender) { brackets += sender == &reader() ? 1 : 100; });
    graphic.SetOnProgressEnd([&](const void* sender) { brackets += sender == &reader() ? 1 : 100; });
    graphic.SetOnProgress([&](const void*, int step, int max, bool& abort) {
        EXPECT_EQ(max, FixtureHeight);
        steps.push_back(step);
        // Aborting is not an error: the read below returns without a message, and no step after 2
        // is reported.
        abort = step == 2;
    });
    ASSERT_EQ(readInto(reader(), fixture("pnm/plain.ppm"), graphic), std::nullopt);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(brackets, 2);
    // The picture has (33, 166, 91) at this point, so black can only mean that the row was not
    // filled.
    EXPECT_EQ(graphic.GetPixelColor(0, 3), clBlack) << "rows after the abort stay unread";
}

TEST_F(PxmCodecTest, ReadInfoNamesFormBitsAndSize)
{
    // The P6 case stops after the height and still succeeds, so the description does not depend on
    // maxval. The P5 case has a comment within the header.
    const struct {
        const char* file;
        const char* subFormat;
        int bitCount;
        const char* colors;
    } cases[] = {
        {"P1 640 480\n", "ASCII", 1, "2"},
        {"P2 640 480 255\n", "ASCII", 8, "256"},
        {"P3 640 480 255\n", "ASCII", 24, "16.7M"},
        {"P4 640 480\n", "Binary", 1, "2"},
        {"P5 640\n#c\n480 255\n", "Binary", 8, "256"},
        {"P6 640 480\n", "Binary", 24, "16.7M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ImageInfo info;
        ASSERT_EQ(infoOf(reader(), c.file, info), std::nullopt);
        EXPECT_EQ(info.SubFormat, QLatin1String(c.subFormat));
        EXPECT_EQ(info.BitCount, c.bitCount);
        EXPECT_EQ(info.Colors, QLatin1String(c.colors));
        EXPECT_EQ(info.Width, 640);
        EXPECT_EQ(info.Height, 480);
        EXPECT_TRUE(info.Details.isEmpty());
        EXPECT_EQ(info.ImageCount, 1);
    }
    ImageInfo info;
    // The wording for a bad index differs from the one Read gives.
    EXPECT_EQ(infoOf(reader(), "P6 1 1", info, 1), QStringLiteral("PBM, PGM, PPM: Invalid value for Index"));
    EXPECT_EQ(infoOf(reader(), "GIF89a", info), QStringLiteral("PBM, PGM, PPM: Not a PBM, PGM, PPM file"));
    EXPECT_EQ(infoOf(reader(), "P9 1 1", info), QStringLiteral("PBM, PGM, PPM: Unknown subformat"));
}

TEST_F(PxmCodecTest, EachReaderClaimsTheMagicOfItsOwnMember)
{
    // Only the first two bytes are filled and the rest stay zero, so the decision has to rest on
    // the magic alone.
    const auto header = [](char digit) {
        FileFormatReader::Header h{};
        h[0] = 'P';
        h[1] = static_cast<std::uint8_t>(digit);
        return h;
    };
    // accepted lists the digits a reader may claim, the plain form first and then the binary one.
    // All ten digits are tried, so claiming a sibling's magic fails as well.
    const struct {
        const char* ext;
        const char* accepted;
    } members[] = {{"pbm", "14"}, {"pgm", "25"}, {"ppm", "36"}};
    for (const auto& m : members) {
        for (char digit = '0'; digit <= '9'; ++digit)
            EXPECT_EQ(reader(m.ext).CheckSignature(header(digit)), std::strchr(m.accepted, digit) != nullptr)
                << m.ext << " P" << digit;
    }
}

// Fills the caller's image and returns the same object, so that a call can stand directly as the
// writer's argument. The palette is set before the pixels, because on an indexed image colours are
// stored as palette indexes.
PixelGraphic& patternImage(PixelGraphic& image, ColorResolution resolution, PaletteKind palette,
                            const PixelPattern& pattern)
{
    image.SetSize(FixtureWidth, FixtureHeight, resolution);
    image.SetPaletteIdent(palette);
    for (int y = 0; y < FixtureHeight; ++y)
        for (int x = 0; x < FixtureWidth; ++x)
            image.SetPixelColor(x, y, pattern(x, y));
    return image;
}

TEST_F(PxmCodecTest, EveryWriterRoundTripsPlainAndBinary)
{
    const struct {
        const char* ext;
        ColorResolution resolution;
        PaletteKind palette;
        PixelPattern pattern;
        const char* plainMagic;
        const char* binaryMagic;
    } cases[] = {
        {"pbm", ColorResolution::Bits1, pBlackWhite, blackWhitePattern, "P1\n13 7\n", "P4\n13 7\n"},
        {"pgm", ColorResolution::Bits8, pGray256, greyPattern, "P2\n13 7\n255\n", "P5\n13 7\n255\n"},
        {"ppm", ColorResolution::Bits24, pTrueColor, trueColorPattern, "P3\n13 7\n255\n", "P6\n13 7\n255\n"},
    };
    for (const auto& c : cases) {
        for (const bool binary : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.ext << (binary ? " binary" : " plain"));
            // Declared inside the loop, so the setting is restored before the next form is tried.
            ScopedWriteBinary form(binary);
            PixelGraphic image;
            const QByteArray file = written(writer(c.ext), patternImage(image, c.resolution, c.palette, c.pattern));
            EXPECT_TRUE(file.startsWith(binary ? c.binaryMagic : c.plainMagic));
            if (!binary) {
                // The header's line feeds plus one for each row: 2 + 7 = 9 for pbm, 3 + 7 = 10 for
                // the others.
                EXPECT_EQ(file.count('\n'), QByteArray(c.plainMagic).count('\n') + FixtureHeight);
            }
            PixelGraphic back;
            ASSERT_EQ(readInto(reader(c.ext), file, back), std::nullopt);
            EXPECT_EQ(back.GetColorResolution(), c.resolution);
            EXPECT_TRUE(hasFixturePattern(back, c.pattern));
        }
    }
}

TEST_F(PxmCodecTest, BinaryGreyAndColorFilesMatchTheFixturesByteForByte)
{
    // An exact match also pins down the header's layout, which a round trip through the library's
    // own reader would not prove.
    ScopedWriteBinary form(true);
    PixelGraphic grey;
    EXPECT_EQ(written(writer("pgm"), patternImage(grey, ColorResolution::Bits8, pGray256, greyPattern)),
              fixture("pnm/binary.pgm"));
    PixelGraphic color;
    EXPECT_EQ(written(writer("ppm"), patternImage(color, ColorResolution::Bits24, pTrueColor, trueColorPattern)),
              fixture("pnm/binary.ppm"));
}

TEST_F(PxmCodecTest, PlainFilesHaveOneLinePerRowWithBlanksBetweenPixels)
{
    ScopedWriteBinary form(false);
    PixelGraphic bitmap;
    bitmap.SetSize(3, 2, ColorResolution::Bits1);
    bitmap.SetPaletteIdent(pBlackWhite);
    // Value 1 is white and is written as 0; the pixels not set here stay at value 0 and come out
    // as 1, black. The first row therefore reads 1 0 1.
    bitmap.SetPixelValue(1, 0, 1);
    bitmap.SetPixelValue(0, 1, 1);
    bitmap.SetPixelValue(2, 1, 1);
    EXPECT_EQ(written(writer("pbm"), bitmap), QByteArray("P1\n3 2\n1 0 1\n0 1 0\n"));

    PixelGraphic color;
    color.SetSize(2, 1, ColorResolution::Bits24);
    color.SetPixelColor(0, 0, makeColor(1, 22, 255));
    color.SetPixelColor(1, 0, makeColor(0, 100, 7));
    // The expected text also shows that numbers are not padded and that no blank precedes the line
    // feed.
    EXPECT_EQ(written(writer("ppm"), color), QByteArray("P3\n2 1\n255\n1 22 255 0 100 7\n"));
}

TEST_F(PxmCodecTest, WritersRefuseOtherDepthsEmptyImagesAndFailedWrites)
{
    PixelGraphic color;
    color.SetSize(2, 2, ColorResolution::Bits24);
    PixelGraphic grey;
    grey.SetSize(2, 2, ColorResolution::Bits8);
    PixelGraphic empty;
    // A wrong depth is reported under the writer's own format name, an empty image under the name
    // shared by all three.
    const struct {
        const char* ext;
        const PixelGraphic* image;
        QString message;
    } cases[] = {
        {"pbm", &color, QStringLiteral("PBM: Invalid color resolution")},
        {"pgm", &color, QStringLiteral("PGM: Invalid color resolution")},
        {"ppm", &grey, QStringLiteral("PPM: Invalid color resolution")},
        {"ppm", &empty, QStringLiteral("PBM, PGM, PPM: Width = 0 or Height = 0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        try {
            writer(c.ext).Write(sink, *c.image);
            ADD_FAILURE() << "written";
        } catch (const PxmWriteError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        // The checks must come before the header is written, so that a refused image leaves
        // nothing in the target.
        EXPECT_TRUE(sink.data().isEmpty());
    }
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    // A buffer opened for reading rejects writes. The image itself is valid for ppm, so the failed
    // write is the only possible cause of the error.
    readOnly.open(QIODevice::ReadOnly);
    try {
        writer("ppm").Write(readOnly, color);
        ADD_FAILURE() << "written";
    } catch (const PxmWriteError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("PBM, PGM, PPM: Write failed"));
    }
}

TEST_F(PxmCodecTest, WriterReportsProgressWithTheImageAsSender)
{
    PixelGraphic image;
    patternImage(image, ColorResolution::Bits8, pGray256, greyPattern);
    std::vector<int> steps;
    int brackets = 0;
    // Counts as in the reader's progress test, but here the sender has to be the image being
    // written, not the codec.
    image.SetOnProgressStart([&](const void* sender) { brackets += sender == &image ? 1 : 100; });
    image.SetOnProgressEnd([&](const void* sender) { brackets += sender == &image ? 1 : 100; });
    image.SetOnProgress([&](const void* sender, int step, int max, bool& abort) {
        EXPECT_EQ(sender, &image);
        EXPECT_EQ(max, FixtureHeight);
        steps.push_back(step);
        abort = true; // not consulted by writers
    });
    written(writer("pgm"), image);
    // All seven rows are reported although abort was set at the first one.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(brackets, 2);
}

} // namespace
} // namespace quiv
