// Which reader of the library's registry reads a file: by content, then by name when that reader refuses it.
#include "imaging/FormatRegistry.h"
#include "imaging/ImageLibrary.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingSettings.h"

#include "ImageBytes.h"
#include "RasterFixtures.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

using namespace quiv::test;

class ReaderChoice : public ::testing::Test {
protected:
    void SetUp() override { InitializeImageLibrary(); }
    void TearDown() override { resetCodecOptions(); }
};

// A 2 × 1 grey Targa file whose first three bytes also pass for a PCX header
// (manufacturer 0x0A, version 0, encoding 1): an identification field of ten
// bytes, no colour map, image type 1, 8-bit pixels 17 and 34.
QByteArray targaLookingLikePcx()
{
    QByteArray file = bytes({10, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    file += le16(2);
    file += le16(1);
    file += bytes({8, 0x20});
    file += "0123456789";
    file += bytes({17, 34});
    return file;
}

TEST_F(ReaderChoice, TargaFileWithATenByteIdentificationFieldIsReadByName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("named.tga"));
    writeFile(path, fixture("tga/rgb24-id10.tga"));
    PixelGraphic image;
    ASSERT_NO_THROW(image.LoadFromFile(path));
    EXPECT_TRUE(hasFixturePattern(image, trueColorPattern));
    ImageInfo info;
    ASSERT_TRUE(GetImageFileInfo(path, 0, info));
    EXPECT_EQ(info.FormatName, QStringLiteral("Truevision Targa"));
}

TEST_F(ReaderChoice, FileRefusedByTheReaderOfItsContentGoesToTheReaderOfItsName)
{
    const QByteArray file = targaLookingLikePcx();
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    ASSERT_EQ(FindFileFormatReader(buffer, QStringLiteral("tga"))->Extension(), QStringLiteral("pcx"));

    PixelGraphic image;
    ASSERT_NO_THROW(image.LoadFromStreamExt(buffer, QStringLiteral("tga")));
    ASSERT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetPixelValue(0, 0), 17u);
    EXPECT_EQ(image.GetPixelValue(1, 0), 34u);
    buffer.seek(0);
    ImageInfo info;
    ASSERT_TRUE(GetImageStreamInfo(buffer, QStringLiteral("TGA"), 0, info));
    EXPECT_EQ(info.FormatName, QStringLiteral("Truevision Targa"));
    EXPECT_EQ(info.Width, 2);

    // Without a name, or named as what it seems, the content's refusal stands.
    for (const char* ext : {"", "pcx", "bmp"}) {
        SCOPED_TRACE(ext);
        buffer.seek(0);
        PixelGraphic refused;
        try {
            refused.LoadFromStreamExt(buffer, QString::fromLatin1(ext));
            ADD_FAILURE() << "read";
        } catch (const PixelGraphicError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("PCX: "))) << error.message().toStdString();
        }
        buffer.seek(0);
        EXPECT_FALSE(GetImageStreamInfo(buffer, QString::fromLatin1(ext), 0, info));
    }
}

} // namespace
} // namespace quiv
