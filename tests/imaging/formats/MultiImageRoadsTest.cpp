/*
 * Saves and loads pictures by file name and index, so the format is chosen by the library and not
 * by the test. SetUp registers the codecs before each test, and TearDown resets the codec options,
 * because the PGTIFF settings changed here are globals that would reach into later tests.
 */
#include "imaging/FormatRegistry.h"
#include "imaging/ImageLibrary.h"
#include "imaging/ImagingSettings.h"

#include "RasterFixtures.h"
#include "imaging/ImageTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

using namespace quiv::test;

// The GIF, TIFF and icon codecs as the library registers them, through the load
// and save roads.
class MultiImageRoads : public ::testing::Test {
protected:
    void SetUp() override { InitializeImageLibrary(); }
    void TearDown() override { resetCodecOptions(); }
};

TEST_F(MultiImageRoads, PagesOfATiffFileSavedAndLoadedByName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PixelGraphic image;
    fillTrueColor(image, 33, 17, positionColor);
    for (const std::int32_t compression : {1, 32773}) {
        PGTIFFCompression = compression;
        // The names become page1.TIF and page32773.TIF; the capital extension must still lead
        // SaveToFile to the TIFF writer.
        const QString path = folder.filePath(QStringLiteral("page%1.TIF").arg(compression));
        image.SaveToFile(path);
        PixelGraphic back;
        back.LoadFromFile(path);
        EXPECT_EQ(rawValues(back), rawValues(image)) << compression;
        ImageInfo info;
        ASSERT_TRUE(GetImageFileInfo(path, 0, info));
        EXPECT_EQ(info.FormatName, "Tagged Image File Format");
    }
    PGTIFFReadAllIFDs = true;
    PixelGraphic third;
    // Indices count from zero, so 2 is the third page.
    third.LoadFromFileIndex(fixturePath("tiff/threepage.tif"), 2);
    EXPECT_EQ(third.GetWidth(), 37);
}

TEST_F(MultiImageRoads, FramesOfAGifAndIconsAreFoundByTheirSignatures)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The extension .dat names no picture format, so the answer GIF has to come from the file's
    // content.
    const QString gif = folder.filePath("frames.dat");
    writeFile(gif, fixture("gif/animated.gif"));
    ImageInfo info;
    ASSERT_TRUE(GetImageFileInfo(gif, 0, info));
    EXPECT_EQ(info.FormatName, "GIF");
    EXPECT_EQ(info.ImageCount, 10);
    PixelGraphic frame;
    frame.LoadFromFileIndex(gif, 4);
    EXPECT_EQ(frame.GetWidth(), 9);
    // With ten frames the last valid index is 9, so 10 has to throw.
    EXPECT_THROW(frame.LoadFromFileIndex(gif, 10), PixelGraphicError);

    const QString icon = folder.filePath("icons.bin");
    writeFile(icon, fixture("ico/multi.ico"));
    ASSERT_TRUE(GetImageFileInfo(icon, 0, info));
    EXPECT_EQ(info.FormatName, "Windows Icon");
    EXPECT_EQ(info.ImageCount, 2);
    PixelGraphic picture;
    picture.LoadFromFileIndex(icon, 1);
    EXPECT_EQ(picture.GetWidth(), 32);
}

} // namespace
} // namespace quiv
