/*
 * Checks that starting the image library twice is harmless and leaves a sealed, sorted registry,
 * and that the global options have their expected start values. The options are shared by the
 * whole process, so both tests reset them at the end.
 */
#include "imaging/FormatRegistry.h"
#include "imaging/ImageLibrary.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quiv {
namespace {

TEST(ImageLibrary, StartUpSetsOptionsAndSealsASortedRegistry)
{
    InitializeImageLibrary();
    // A value no default has, so a second start-up that reset the options would be noticed.
    PGJPEGQuality = 12;
    InitializeImageLibrary(); // a second start-up changes nothing
    EXPECT_EQ(PGJPEGQuality, 12);
    resetCodecOptions();

    EXPECT_TRUE(imageLibraryInitialized());
    EXPECT_TRUE(fileFormatRegistry().sealed());
    const auto& readers = FileFormatReaders();
    // Strictly less rules out two readers with the same extension as well as a wrong order.
    for (std::size_t i = 1; i < readers.size(); ++i)
        EXPECT_LT(CompareFileFormatExtensions(*readers[i - 1], *readers[i]), 0);
    const auto& writers = FileFormatWriters();
    for (std::size_t i = 1; i < writers.size(); ++i)
        EXPECT_LT(CompareFileFormatExtensions(*writers[i - 1], *writers[i]), 0);
    EXPECT_THROW(fileFormatRegistry().addReader(std::make_unique<FileFormatReader>("T", "x", "x", false)),
                 std::logic_error);
}

TEST(ImageLibrary, OptionStartValues)
{
    // Resetting first makes the result independent of tests that ran earlier.
    resetCodecOptions();
    resetImagingSettings();
    // The L suffix matters: where long double is wider than double, 2.2 and 2.2L are different
    // values.
    EXPECT_EQ(PGDisplayGamma, 2.2L);
    EXPECT_TRUE(PGCorrectGamma);
    EXPECT_TRUE(PGExpand16BitChannels);
    EXPECT_EQ(PGJPEGReadDCTMethod, 0);
    EXPECT_EQ(PGJPEGWriteDCTMethod, 2);
    EXPECT_EQ(PGJPEGQuality, 80);
    EXPECT_FALSE(PGJPEGProgressive);
    EXPECT_TRUE(PGPNGUseBackground);
    EXPECT_TRUE(PGPNGWriteGamma);
    EXPECT_FALSE(PGPxMWriteBinary);
    EXPECT_FALSE(PGTIFFReadAllIFDs);
    EXPECT_EQ(PGTIFFMaxIFDs, 1000);
    EXPECT_EQ(PGTIFFCompression, 1);
    EXPECT_FALSE(PGTIFFWriteCMYK);
    EXPECT_FALSE(PGTIFFMinIsWhite);
    EXPECT_FALSE(PGTIFFBigEndian);
    EXPECT_EQ(PGTIFFResolutionUnit, 1);
    EXPECT_EQ(PGTIFFXResolution.Numerator, 300);
    EXPECT_EQ(PGTIFFYResolution.Denominator, 1);
    EXPECT_EQ(PGSettings.PGLanguage, 0);
    EXPECT_FALSE(PGSettings.FilterDialogFont.has_value());
    EXPECT_EQ(PGSettings.InfoPanelFont.Face, "MS Sans Serif");
    EXPECT_EQ(PGSettings.InfoPanelFont.Height, 8);

    // Set before the image is constructed, as that is when the gamma is picked up.
    PGDisplayGamma = 1.8L;
    PixelGraphic image;
    EXPECT_EQ(image.GetGamma(), 1.8L); // new images carry the display gamma
    resetCodecOptions();
}

} // namespace
} // namespace quiv
