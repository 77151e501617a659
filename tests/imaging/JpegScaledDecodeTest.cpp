/*
 * Checks the decoding of JPEG files at full, half, quarter or eighth size into a PixelGraphic. The
 * files are encoded in memory from a test pattern, and the table test compares the samples with
 * those of a separate reference decoder under the same settings. The other tests cover the
 * rounding of sides, the callback that chooses the reduction, the gamma and palette of the result,
 * stopping through progress, and the error texts. Failures arrive as JpegCodecError, which
 * decodeError turns into text.
 */
#include "imaging/formats/JpegTestFiles.h"

#include "imaging/JpegScaledDecode.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

using test::RawImage;

// A run without an error gives "(no error)", which none of the expected texts equals. Exceptions
// of other types pass through and fail the test.
QString decodeError(const QByteArray& file, PixelGraphic& graphic, const JpegScaledDecodeOptions& options = {})
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    try {
        decodeJpegScaled(buffer, graphic, options);
    } catch (const JpegCodecError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

// Lets exceptions escape, for files that are expected to decode.
JpegScaledDecodeResult decode(const QByteArray& file, PixelGraphic& graphic, const JpegScaledDecodeOptions& options)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    return decodeJpegScaled(buffer, graphic, options);
}

struct ScaledCase {
    const char* name;
    int components;
    test::JpegEncoding encoding;
};

class JpegScaledDecodeTable : public testing::TestWithParam<ScaledCase> {};

TEST_P(JpegScaledDecodeTable, EqualsTheLibrarysScaledOutput)
{
    const ScaledCase& c = GetParam();
    // 75 and 43 are not multiples of 8, so each reduction has to round up: half is 38 × 22, a
    // quarter 19 × 11 and an eighth 10 × 6.
    const QByteArray file = test::encodeJpeg(test::testPattern(75, 43, c.components), c.encoding);
    for (JpegReduction reduction : {JpegReduction::Full, JpegReduction::Half, JpegReduction::Quarter, JpegReduction::Eighth}) {
        for (bool bestSpeed : {false, true}) {
            PixelGraphic graphic;
            const JpegScaledDecodeResult result = decode(file, graphic, {.reduction = reduction, .bestSpeed = bestSpeed});
            EXPECT_EQ(result.fullWidth, 75);
            EXPECT_EQ(result.fullHeight, 43);
            EXPECT_EQ(result.reduction, reduction);
            EXPECT_EQ(graphic.GetWidth(), jpegScaledSide(75, reduction));
            EXPECT_EQ(graphic.GetHeight(), jpegScaledSide(43, reduction));
            // The numeric value of the reduction is passed as the denominator, so the enumerators
            // must be the denominators themselves. bestSpeed stands for two settings at once, the
            // fast DCT and plain upsampling; both must match for the samples to agree.
            const RawImage expected = test::decodeJpeg(file, {.scaleDenominator = static_cast<unsigned>(reduction),
                                                              .dctMethod = bestSpeed ? JDCT_IFAST : JDCT_ISLOW,
                                                              .fancyUpsampling = !bestSpeed});
            EXPECT_TRUE(test::sameImage(test::samplesOf(graphic), expected))
                << "1/" << static_cast<int>(reduction) << (bestSpeed ? ", best speed" : "");
        }
    }
}

// Google Test builds the test names from the names given here, so they must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, JpegScaledDecodeTable,
                         testing::Values(ScaledCase{"Baseline", 3, {}}, ScaledCase{"Progressive", 3, {.progressive = true}},
                                         ScaledCase{"Grey", 1, {.inputSpace = JCS_GRAYSCALE}}),
                         [](const testing::TestParamInfo<ScaledCase>& info) { return info.param.name; });

// A remainder adds one pixel: 1601 / 8 is 200.125 and gives 201, and a side of 1 stays 1 instead
// of vanishing.
TEST(JpegScaledDecode, ScaledSidesRoundUp)
{
    EXPECT_EQ(jpegScaledSide(1600, JpegReduction::Eighth), 200);
    EXPECT_EQ(jpegScaledSide(1601, JpegReduction::Eighth), 201);
    EXPECT_EQ(jpegScaledSide(1, JpegReduction::Eighth), 1);
    EXPECT_EQ(jpegScaledSide(75, JpegReduction::Quarter), 19);
    EXPECT_EQ(jpegScaledSide(75, JpegReduction::Full), 75);
}

// The callback sees the size before the reduction, and its answer wins over the reduction field:
// although Full is given, 64 × 32 comes out as 16 × 8.
TEST(JpegScaledDecode, TheChooserPicksTheReductionFromTheFullSize)
{
    const QByteArray file = test::encodeJpeg(test::testPattern(64, 32, 3), {});
    PixelGraphic graphic;
    int seenWidth = 0;
    int seenHeight = 0;
    const JpegScaledDecodeResult result =
        decode(file, graphic, {.reduction = JpegReduction::Full, .chooseReduction = [&](int width, int height) {
                                   seenWidth = width;
                                   seenHeight = height;
                                   return JpegReduction::Quarter;
                               }});
    EXPECT_EQ(seenWidth, 64);
    EXPECT_EQ(seenHeight, 32);
    EXPECT_EQ(result.reduction, JpegReduction::Quarter);
    EXPECT_EQ(graphic.GetWidth(), 16);
    EXPECT_EQ(graphic.GetHeight(), 8);
}

TEST(JpegScaledDecode, TheImageIsADisplayImage)
{
    resetCodecOptions();
    PGDisplayGamma = 2.0L;
    PixelGraphic grey;
    // Differs from the display gamma, so a decoder that left the image's gamma alone would be
    // noticed.
    grey.SetGamma(1.0L);
    decode(test::encodeJpeg(test::testPattern(16, 16, 1), {.inputSpace = JCS_GRAYSCALE}), grey, {});
    EXPECT_EQ(grey.GetGamma(), 2.0L);
    EXPECT_EQ(grey.GetBitCount(), 8);
    EXPECT_EQ(grey.GetPaletteIdent(), pGray256);
    // The display gamma is global; tests that run later would otherwise see 2.0.
    resetCodecOptions();
}

// Half of 64 rows gives the maximum 32, and the third report, step 3, asks for the stop. The text
// is libjpeg's own, raised when decompression is finished before the rows are all read.
TEST(JpegScaledDecode, ProgressReportsTheScaledRowsAndMayAbort)
{
    const QByteArray file = test::encodeJpeg(test::testPattern(64, 64, 3), {});
    PixelGraphic graphic;
    std::vector<std::pair<int, int>> steps;
    const void* sender = nullptr;
    graphic.SetOnProgress([&](const void* s, int step, int max, bool& abort) {
        sender = s;
        steps.emplace_back(step, max);
        abort = steps.size() == 3;
    });
    EXPECT_EQ(decodeError(file, graphic, {.reduction = JpegReduction::Half}),
              "JPG: Application transferred too few scanlines");
    EXPECT_EQ(sender, &graphic);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps.back(), std::make_pair(3, 32));
}

TEST(JpegScaledDecode, FailuresGiveTheCodecsTexts)
{
    PixelGraphic graphic;
    EXPECT_EQ(decodeError(QByteArray(), graphic), "JPG: Empty input file");
    const QByteArray file = test::encodeJpeg(test::testPattern(64, 64, 3), {});
    // libjpeg treats a file that ends early as a warning and would go on; with pgwaRaise the
    // warning becomes an error.
    graphic.SetReadWarningAction(pgwaRaise);
    EXPECT_EQ(decodeError(file.left(file.size() / 2), graphic, {.reduction = JpegReduction::Eighth}),
              "JPG: Premature end of JPEG file");
    const QByteArray cmyk = test::encodeJpeg(test::testPattern(16, 16, 4), {.inputSpace = JCS_CMYK});
    EXPECT_EQ(decodeError(cmyk, graphic, {.reduction = JpegReduction::Half}), "JPG: Not supported subformat");

    QTemporaryDir folder;
    try {
        decodeJpegFileScaled(folder.filePath("missing.jpg"), graphic, {});
        ADD_FAILURE() << "a missing file decoded";
    } catch (const JpegCodecError& error) {
        // Just the prefix is compared; the rest of the text is left open.
        EXPECT_TRUE(error.message().startsWith("JPG: "));
    }
}

} // namespace
} // namespace quiv
