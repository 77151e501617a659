/*
 * Reads the PNG suite's pictures through the library and compares the outcome with reference
 * images, or, for files that start with "x", expects an error. Listing the folder yields the test
 * parameters, so a file added there becomes a test without a code change. A valid file goes
 * through PixelGraphic's own loading, while its raw chunks tell which sample depth and background
 * the expected colours are worked out with. A broken file goes straight to the codec's reader,
 * which has to throw the codec's own error type.
 */
#include "PngTestFiles.h"

#include "common/TestSupport.h"

#include "imaging/ImageLibrary.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/PngCodec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quiv {
namespace {

// The suite's files: "x" files are broken on purpose.
std::vector<std::string> suiteFiles(bool broken)
{
    std::vector<std::string> names;
    const QDir folder(test::fixturePath(QStringLiteral("pngsuite/png")));
    for (const QString& file : folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        // The comparison with broken lets one loop serve both lists: a file lands in exactly one
        // of them.
        if (file.startsWith(QLatin1Char('x')) == broken)
            names.push_back(file.chopped(4).toStdString());
    }
    return names;
}

QString suitePath(const std::string& name)
{
    return test::fixturePath(QStringLiteral("pngsuite/png/%1.png").arg(QString::fromStdString(name)));
}

QByteArray suiteFile(const std::string& name)
{
    return test::readFile(suitePath(name));
}

// Expected R, G, B, A values from the top row down, in the file's own sample
// depth (16-bit files too, so that the library's stripping can be followed exactly).
struct ExpectedPixels {
    std::vector<int> rgba;
    bool sixteenBit = false;
};

// Returns no pixels when the reference cannot be loaded (a null image has depth 0) or has another
// depth than asked for. The caller's size check then fails, rather than comparing values that lost
// their low bytes.
ExpectedPixels expectedPixels(const std::string& name, bool sixteenBit)
{
    ExpectedPixels result;
    result.sixteenBit = sixteenBit;
    const QImage stored(test::fixturePath(QStringLiteral("pngsuite/expected/%1.png").arg(QString::fromStdString(name))));
    if (stored.depth() != (sixteenBit ? 64 : 32))
        return result;
    // RGBA8888 fixes the byte order in memory as R, G, B, A on every platform, which is why the
    // 8-bit branch can copy four bytes as they lie.
    const QImage reference = stored.convertToFormat(sixteenBit ? QImage::Format_RGBA64 : QImage::Format_RGBA8888);
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            if (sixteenBit) {
                const QRgba64 pixel = reinterpret_cast<const QRgba64*>(reference.constScanLine(y))[x];
                result.rgba.insert(result.rgba.end(), {pixel.red(), pixel.green(), pixel.blue(), pixel.alpha()});
            } else {
                const uchar* pixel = reference.constScanLine(y) + 4 * x;
                result.rgba.insert(result.rgba.end(), pixel, pixel + 4);
            }
        }
    }
    return result;
}

// What the reader composes transparent pixels on: the file's bKGD colour, else
// the image's own background (black for a new image).
struct Composition {
    bool composes = false;
    int background[3] = {0, 0, 0};
};

Composition compositionOf(const QByteArray& file)
{
    const auto chunks = test::pngChunks(file);
    // IHDR must be present, as the result is not checked for null. Its data hold four bytes each
    // of width and height, then the bit depth at 8 and the colour type at 9.
    const QByteArray& header = test::findPngChunk(chunks, "IHDR")->data;
    const int depth = static_cast<unsigned char>(header[8]);
    const int colorType = static_cast<unsigned char>(header[9]);
    Composition result;
    result.composes = (colorType & 4) != 0 || test::findPngChunk(chunks, "tRNS");
    const test::PngChunk* background = test::findPngChunk(chunks, "bKGD");
    if (!background)
        return result;
    const auto byteAt = [&](const QByteArray& bytes, int i) { return static_cast<unsigned char>(bytes[i]); };
    // For palette images bKGD is a single index into PLTE, which has three bytes an entry: index 2
    // takes bytes 6 to 8.
    if (colorType == 3) {
        const QByteArray& palette = test::findPngChunk(chunks, "PLTE")->data;
        const int index = byteAt(background->data, 0);
        for (int c = 0; c < 3; ++c)
            result.background[c] = byteAt(palette, 3 * index + c);
        return result;
    }
    const int max = (1 << depth) - 1;
    for (int c = 0; c < 3; ++c) {
        // bKGD samples take two bytes, high byte first, even at low depths. Colour images have
        // three of them; a grey image's single sample serves all three channels.
        const int sample = (colorType & 2) ? byteAt(background->data, 2 * c) * 256 + byteAt(background->data, 2 * c + 1)
                                           : byteAt(background->data, 0) * 256 + byteAt(background->data, 1);
        // Scales to 0..255 with rounding: at depth 4 a sample of 7 gives (1785 + 7) / 15 = 119.
        result.background[c] = (sample * 255 + max / 2) / max;
    }
    return result;
}

// libpng's composition on a background, in 8 or in 16 bits.
int composite(int foreground, int alpha, int background)
{
    // Divides by 255 with rounding but without a division: 200 at alpha 128 on black gives t =
    // 25728, then (25728 + 100) >> 8 = 100. Alpha 255 returns the foreground unchanged.
    const int t = foreground * alpha + background * (255 - alpha) + 128;
    return (t + (t >> 8)) >> 8;
}

int composite16(int foreground, int alpha, int background)
{
    // 65535 * 65535 does not fit in 32 bits, hence the 64-bit sum.
    const std::int64_t t = std::int64_t(foreground) * alpha + std::int64_t(background) * (65535 - alpha) + 32768;
    return static_cast<int>((t + (t >> 16)) >> 16);
}

// The 8-bit value the reader should give for one channel of a pixel.
int expectedChannel(const ExpectedPixels& expected, const int* pixel, int channel, const Composition& composition)
{
    if (!composition.composes)
        return expected.sixteenBit ? pixel[channel] >> 8 : pixel[channel];
    if (!expected.sixteenBit)
        return composite(pixel[channel], pixel[3], composition.background[channel]);
    // Multiplying by 257 widens the background to 16 bits (0x12 becomes 0x1212). The low byte is
    // dropped only after composing; dropping it earlier could change the rounding.
    return composite16(pixel[channel], pixel[3], composition.background[channel] * 257) >> 8;
}

class PngSuiteFile : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override { resetCodecOptions(); }
    void TearDown() override { resetCodecOptions(); }

    PngFileReader reader;
};

// Two empty types, because each parameterised suite is instantiated with its own list of files.
class PngSuiteValidFile : public PngSuiteFile {};
class PngSuiteBrokenFile : public PngSuiteFile {};

// Through the load road, with its gamma correction off as the suite's pixels need.
TEST_P(PngSuiteValidFile, LoadsAsTheSuitesPixels)
{
    InitializeImageLibrary();
    PGCorrectGamma = false;
    const QByteArray file = suiteFile(GetParam());
    PixelGraphic graphic;
    graphic.SetReadWarningAction(pgwaRaise);
    graphic.LoadFromFile(suitePath(GetParam()));

    const bool sixteenBitFile = static_cast<unsigned char>(test::pngChunks(file)[0].data[8]) == 16;
    const ExpectedPixels expected = expectedPixels(GetParam(), sixteenBitFile);
    // Guards the indexing below, which relies on four values for each pixel of the loaded size.
    ASSERT_EQ(expected.rgba.size(), 4u * graphic.GetWidth() * graphic.GetHeight());
    const Composition composition = compositionOf(file);
    // Stops after five wrong pixels to keep the log readable; the break below counts a pixel once,
    // however many channels differ.
    int mismatches = 0;
    for (int y = 0; y < graphic.GetHeight() && mismatches < 5; ++y) {
        for (int x = 0; x < graphic.GetWidth() && mismatches < 5; ++x) {
            const int* pixel = expected.rgba.data() + 4 * (static_cast<std::size_t>(y) * graphic.GetWidth() + x);
            const Color color = graphic.GetPixelColor(x, y);
            const int actual[3] = {colorRed(color), colorGreen(color), colorBlue(color)};
            for (int c = 0; c < 3; ++c) {
                const int wanted = expectedChannel(expected, pixel, c, composition);
                if (actual[c] != wanted) {
                    ADD_FAILURE() << "(" << x << ", " << y << ") channel " << c << " is " << actual[c] << " instead of "
                                  << wanted;
                    ++mismatches;
                    break;
                }
            }
        }
    }
}

TEST_P(PngSuiteBrokenFile, IsRefusedWithAPngError)
{
    QBuffer stream;
    stream.setData(suiteFile(GetParam()));
    stream.open(QIODevice::ReadOnly);
    PixelGraphic graphic;
    graphic.SetReadWarningAction(pgwaIgnore);
    // Only PngCodecError is caught, so an exception of an unrelated type also fails the test.
    try {
        reader.Read(stream, graphic, 0);
        ADD_FAILURE() << "accepted";
    } catch (const PngCodecError& error) {
        EXPECT_TRUE(error.message().startsWith("PNG: ")) << error.message().toStdString();
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so the suite's file names have to keep to that.
std::string nameOf(const testing::TestParamInfo<std::string>& info)
{
    return info.param;
}

INSTANTIATE_TEST_SUITE_P(PngSuite, PngSuiteValidFile, testing::ValuesIn(suiteFiles(false)), nameOf);
INSTANTIATE_TEST_SUITE_P(PngSuite, PngSuiteBrokenFile, testing::ValuesIn(suiteFiles(true)), nameOf);

} // namespace
} // namespace quiv
