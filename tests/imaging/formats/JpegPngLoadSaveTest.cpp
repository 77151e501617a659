/*
 * Sends small images and fixture files through PixelGraphic's load and save methods and checks
 * pixels, gamma, palette and bit depth against values worked out in the test or a separate libjpeg
 * decode. The gamma tests load the same bytes under different values of the globals PGDisplayGamma
 * and PGCorrectGamma, so a setting has to be assigned before the load it is meant for. Files that
 * a test writes go to a temporary folder, which is removed together with the fixture object.
 */
#include "JpegTestFiles.h"

#include "common/TestSupport.h"

#include "imaging/FormatRegistry.h"
#include "imaging/ImageLibrary.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"

#include "foundation/core/Numbers.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace quiv {
namespace {

// JPEG and PNG files through the registry and the load and save roads.
class JpegPngLoadSave : public testing::Test {
protected:
    void SetUp() override
    {
        InitializeImageLibrary();
        resetCodecOptions();
    }
    // Tests leave the global gamma settings changed when they end, so this call and the one in
    // SetUp keep them from reaching the next test.
    void TearDown() override { resetCodecOptions(); }

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
};

// A 24-bit image of one level, saved as PNG with the writer's gAMA of 1 / 2.2.
QByteArray ordinaryPng(int level)
{
    PixelGraphic image;
    image.SetSize(4, 2, ColorResolution::Bits24);
    for (int x = 0; x < 4; ++x) {
        image.SetPixelColor(x, 0, makeColor(level, level, level));
        image.SetPixelColor(x, 1, makeColor(level, level, level));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.SaveToStreamExt(buffer, QStringLiteral("png"));
    // QByteArray shares its data by reference count, so the returned bytes stay valid after the
    // local buffer is destroyed.
    return buffer.data();
}

TEST_F(JpegPngLoadSave, AnOrdinaryPngIsShownAsItIsOnAnSrgbDisplay)
{
    const QByteArray file = ordinaryPng(128);
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    PixelGraphic loaded;
    loaded.LoadFromStream(buffer);
    EXPECT_EQ(loaded.GetPixelColor(0, 0), makeColor(128, 128, 128));
    EXPECT_NEAR(static_cast<double>(loaded.GetGamma()), 2.2, 1e-4); // 1 / 0.45455, close enough to stay

    PGDisplayGamma = 1.8L;
    // The first load moved the read position, so the second has to start again from the first
    // byte.
    buffer.seek(0);
    loaded.LoadFromStream(buffer);
    // The level is raised to file gamma over display gamma: 255 * (128 / 255) ^ (2.2 / 1.8) is
    // 109.8, rounded to 110.
    EXPECT_EQ(loaded.GetPixelColor(0, 0), makeColor(110, 110, 110));
    EXPECT_EQ(loaded.GetGamma(), 1.8L);
}

TEST_F(JpegPngLoadSave, AFileOfAnotherGammaIsCorrected)
{
    const QString file = test::fixturePath(QStringLiteral("pngsuite/png/g25n2c08.png")); // gAMA 2.5
    // Without correction the load gives the stored levels and the file's own gamma, 1 / 2.5 = 0.4;
    // the corrected level is worked out from these below.
    PGCorrectGamma = false;
    PixelGraphic raw;
    raw.LoadFromFile(file);
    EXPECT_NEAR(static_cast<double>(raw.GetGamma()), 0.4, 1e-6);
    PGCorrectGamma = true;
    PixelGraphic corrected;
    corrected.LoadFromFile(file);
    EXPECT_EQ(corrected.GetGamma(), PGDisplayGamma);
    const int level = colorRed(raw.GetPixelColor(5, 5));
    const int expected = roundToInt(255 * std::pow(level / 255.0L, 0.4L / PGDisplayGamma));
    EXPECT_EQ(colorRed(corrected.GetPixelColor(5, 5)), expected);
}

TEST_F(JpegPngLoadSave, JpegFilesLoadByTheirSignature)
{
    const QByteArray grey = test::encodeJpeg(test::testPattern(20, 10, 1), {.inputSpace = JCS_GRAYSCALE});
    // The .bin ending says nothing of JPEG, which leaves the contents to identify the format.
    test::writeFile(path("grey.bin"), grey);
    PixelGraphic image;
    image.LoadFromFile(path("grey.bin"));
    EXPECT_EQ(image.GetBitCount(), 8);
    EXPECT_EQ(image.GetPaletteIdent(), pGray256);
    EXPECT_TRUE(test::sameImage(test::samplesOf(image), test::decodeJpeg(grey)));

    test::writeFile(path("cmyk.jpg"), test::encodeJpeg(test::testPattern(8, 8, 4), {.inputSpace = JCS_CMYK}));
    try {
        image.LoadFromFile(path("cmyk.jpg"));
        ADD_FAILURE() << "a CMYK file loaded";
    } catch (const JpegCodecError& error) {
        EXPECT_EQ(error.message(), "JPG: Not supported subformat");
    }
}

TEST_F(JpegPngLoadSave, SavingPicksTheWriterAndTheResolution)
{
    PixelGraphic sixteenGreys;
    sixteenGreys.SetSize(9, 5, ColorResolution::Bits4);
    sixteenGreys.SetPaletteIdent(pGray16);
    // JPEG has no 4-bit samples, so the two JPEG saves turn 4 bits into 8, while PNG keeps the 4.
    sixteenGreys.SetSaveColorResWarningAction(pgwaIgnore);
    for (int x = 0; x < 9; ++x)
        sixteenGreys.SetPixelValue(x, 2, static_cast<std::uint32_t>(x));

    struct Case {
        const char* name;
        const char* formatName;
        int bitCount;
    };
    for (const Case c : {Case{"greys.jpg", "JPEG (JFIF compliant)", 8}, Case{"greys.jpeg", "JPEG (JFIF compliant)", 8},
                         Case{"greys.png", "Portable Network Graphics", 4}}) {
        sixteenGreys.SaveToFile(path(c.name));
        ImageInfo info;
        ASSERT_TRUE(GetImageFileInfo(path(c.name), 0, info)) << c.name;
        EXPECT_EQ(info.FormatName, c.formatName);
        EXPECT_EQ(info.BitCount, c.bitCount) << c.name;
        EXPECT_EQ(info.Width, 9);
        PixelGraphic loaded;
        loaded.LoadFromFile(path(c.name));
        EXPECT_EQ(loaded.GetWidth(), 9);
    }
}

} // namespace
} // namespace quiv
