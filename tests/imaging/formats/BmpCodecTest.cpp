#include "imaging/FormatRegistry.h"
#include "imaging/PGExceptions.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/Formats.h"
#include "imaging/formats/pgbmp.h"

#include "RasterFixtures.h"
#include "imaging/DIBTestSupport.h"
#include "imaging/ImageTestSupport.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

using test::bytes;
using test::infoHeader;
using test::le32;
using test::quads;

QByteArray suiteFile(const QString& relative)
{
    return test::readFile(test::conformancePath(QStringLiteral("bmpsuite/") + relative));
}

class BmpCodec : public testing::Test {
protected:
    const TFileFormatReader& reader() const { return codecs.reader(QStringLiteral("bmp")); }
    const TFileFormatWriter& writer() const { return codecs.writer(QStringLiteral("bmp")); }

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
    EXPECT_EQ(readers, (QStringList{"bmp", "dib", "rle"}));
    QStringList writers;
    for (const auto& w : codecs.registry().writers()) {
        writers << w->Extension() + (w->Listed() ? "" : " (not listed)");
        EXPECT_EQ(w->CanWriteResolutions(), AllSaveColorResolutions);
        EXPECT_FALSE(w->MultiImage());
    }
    EXPECT_EQ(writers, (QStringList{"bmp", "dib (not listed)"}));
    ASSERT_NE(codecs.registry().defaultBMPWriter(), nullptr);
    EXPECT_EQ(codecs.registry().defaultBMPWriter()->ClassName(), QStringLiteral("TBMPFileFormatWriter"));
}

TEST_F(BmpCodec, SignatureIsTheTwoLettersBM)
{
    TFileFormatReader::Header header{};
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
    const Case cases[] = {
        {"g/pal1.bmp", "Windows, RGB", 127, 64, "2", 1},
        {"g/pal4rle.bmp", "Windows, RLE4", 127, 64, "16", 4},
        {"g/pal8rle.bmp", "Windows, RLE8", 127, 64, "256", 8},
        {"g/pal8topdown.bmp", "Windows, RGB, Top-Down", 127, -64, "256", 8},
        {"g/rgb16.bmp", "Windows, RGB", 127, 64, "64K", 16},
        {"g/rgb24.bmp", "Windows, RGB", 127, 64, "16.7M", 24},
        {"g/rgb32bf.bmp", "Windows", 127, 64, "16.7M", 32},
        {"g/pal8os2.bmp", "OS/2", 127, 64, "256", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TImageInfo info;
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

TEST_F(BmpCodec, ReadAndInfoRefuseTheSameHeaders)
{
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"g/pal8v4.bmp", "BMP: Invalid size of BitmapInfoHeader/BitmapCoreHeader"},
        {"g/pal8v5.bmp", "BMP: Invalid size of BitmapInfoHeader/BitmapCoreHeader"},
        {"b/rletopdown.bmp", "BMP: BitmapInfoHeader.biCompression invalid"},
        {"b/badplanes.bmp", "BMP: BitmapInfoHeader.biPlanes invalid"},
        {"b/badbitcount.bmp", "BMP: BitmapInfoHeader.biBitCount invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray file = suiteFile(QString::fromLatin1(c.file));
        TPixelGraphic image;
        EXPECT_EQ(test::readInto(reader(), file, image), QString::fromLatin1(c.message));
        TImageInfo info;
        EXPECT_EQ(test::infoOf(reader(), file, info), QString::fromLatin1(c.message));
    }
    const QByteArray valid = suiteFile(QStringLiteral("g/pal1.bmp"));
    TPixelGraphic image;
    EXPECT_EQ(test::readInto(reader(), valid, image, false, 1), QStringLiteral("BMP: Index invalid"));
    TImageInfo info;
    EXPECT_EQ(test::infoOf(reader(), valid, info, 1), QStringLiteral("BMP: Invalid value for Index"));
}

// A 2 × 1 8-bit file with two palette entries, eight bytes of gap before the
// pixels, and the given data offset.
QByteArray fileWithGap(std::uint32_t dataOffset)
{
    const QByteArray dib = infoHeader({.width = 2, .height = 1, .bitCount = 8, .colorsUsed = 2})
                           + quads({0xFF0000, 0x0000FF}) + QByteArray(8, '\x01') + bytes({1, 0, 0, 0});
    QByteArray file = test::bmpFile(dib, 48);
    file.replace(10, 4, le32(dataOffset));
    return file;
}

TEST_F(BmpCodec, PixelsStartAtTheDataOffsetWhenItIsUsable)
{
    struct Case {
        const char* what;
        std::uint32_t offset;
        TColor first;
        TColor second;
    };
    // Without the gap the reader meets the gap's bytes (index 1) first.
    const Case cases[] = {
        {"after the gap", 14 + 48 + 8, makeColor(0, 0, 255), makeColor(255, 0, 0)},
        {"inside the colour table", 14 + 40, makeColor(0, 0, 255), makeColor(0, 0, 255)},
        {"beyond the file", 10000, makeColor(0, 0, 255), makeColor(0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPixelGraphic image;
        ASSERT_FALSE(test::readInto(reader(), fileWithGap(c.offset), image));
        EXPECT_EQ(image.GetPixelColor(0, 0), c.first);
        EXPECT_EQ(image.GetPixelColor(1, 0), c.second);
    }
    // A stream of unknown length is taken at its word.
    TPixelGraphic fromPipe;
    ASSERT_FALSE(test::readInto(reader(), fileWithGap(14 + 48 + 8), fromPipe, true));
    EXPECT_EQ(fromPipe.GetPixelColor(1, 0), makeColor(255, 0, 0));
    EXPECT_EQ(test::readInto(reader(), fileWithGap(10000), fromPipe, true),
              QStringLiteral("BMP: Unexpected end of file"));
}

TEST_F(BmpCodec, WrittenFilesGiveTheirLengthAndDataOffset)
{
    struct Case {
        TColorResolution resolution;
        TPaletteIdent palette;
        std::uint32_t dataOffset;
    };
    const Case cases[] = {{TColorResolution::Bits1, pBlackWhite, 54 + 8},
                          {TColorResolution::Bits4, pGray16, 54 + 64},
                          {TColorResolution::Bits8, pGray256, 54 + 1024},
                          {TColorResolution::Bits24, pTrueColor, 54}};
    for (const Case& c : cases) {
        TPixelGraphic image;
        image.SetSize(13, 7, c.resolution);
        image.SetPaletteIdent(c.palette);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                image.SetPixelValue(x, y, std::uint32_t(x * 7 + y * 3) * 0x010305u);
        const QByteArray file = test::written(writer(), image);
        EXPECT_EQ(file.left(2), QByteArray("BM"));
        EXPECT_EQ(file.mid(2, 4), le32(static_cast<std::uint32_t>(file.size())));
        EXPECT_EQ(file.mid(6, 4), le32(0));
        EXPECT_EQ(file.mid(10, 4), le32(c.dataOffset));
        EXPECT_EQ(file.size(), qsizetype(c.dataOffset) + image.GetImageSize());

        TPixelGraphic copy;
        ASSERT_FALSE(test::readInto(reader(), file, copy));
        EXPECT_EQ(test::rawValues(copy), test::rawValues(image));
        EXPECT_EQ(copy.GetPaletteCount(), image.GetPaletteCount());
    }
}

TEST_F(BmpCodec, APalettedImageWithoutEntriesIsRefusedBeforeAnythingIsWritten)
{
    TPixelGraphic image;
    image.SetSize(3, 3, TColorResolution::Bits4);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_THROW(writer().Write(buffer, image), EPGNoPalette);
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
    const Case cases[] = {{"g/pal1.bmp", 2 * 1086}, {"g/pal8os2.bmp", 2 * 8986}, {"g/pal4rle.bmp", 2 * 102}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(test::readEveryPrefix(reader(), suiteFile(QString::fromLatin1(c.file))), c.refusedCuts);
    }
}

} // namespace
} // namespace quiv
