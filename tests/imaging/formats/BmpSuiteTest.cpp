// The public BMP suite: valid files against their reference renderings,
// invalid files refused or read within bounds, questionable ones never crash.

#include "imaging/ImageAllocation.h"
#include "imaging/ImageLibrary.h"
#include "imaging/ImagingErrors.h"
#include "imaging/PixelGraphic.h"

#include "imaging/ImageTestSupport.h"
#include "RasterFixtures.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

namespace quiv {
namespace {

QString suitePath(const QString& relative)
{
    return test::fixturePath(QStringLiteral("bmpsuite/") + relative);
}

QStringList suiteFiles(const QString& folder)
{
    return QDir(suitePath(folder)).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
}

std::optional<QString> loadFile(PixelGraphic& image, const QString& path)
{
    try {
        image.LoadFromFile(path);
    } catch (const PixelGraphicError& error) {
        return error.message();
    }
    return std::nullopt;
}

// Which pixels of a rendering are compared. The reader drops alpha channels, so
// for files with one only the pixels the rendering does not make fully
// transparent can match.
enum class Compared { AllPixels, VisiblePixels };

// Every compared pixel's colour within tolerance of the reference rendering.
testing::AssertionResult matchesReference(const PixelGraphic& image, const QString& referencePath, int tolerance,
                                          Compared compared)
{
    const QImage reference(referencePath);
    if (reference.isNull())
        return testing::AssertionFailure() << "no reference " << referencePath.toStdString();
    if (image.GetWidth() != reference.width() || image.GetHeight() != reference.height())
        return testing::AssertionFailure() << "size " << image.GetWidth() << "x" << image.GetHeight()
                                           << ", reference " << reference.width() << "x" << reference.height();
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const Color got = image.GetPixelColor(x, y);
            const QRgb want = reference.pixel(x, y);
            if (compared == Compared::VisiblePixels && qAlpha(want) == 0)
                continue;
            const int difference = std::max({std::abs(colorRed(got) - qRed(want)),
                                             std::abs(colorGreen(got) - qGreen(want)),
                                             std::abs(colorBlue(got) - qBlue(want))});
            if (difference > tolerance)
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << QString::number(got, 16).toStdString()
                       << " (0xBBGGRR), reference " << QString::number(want & 0xFFFFFF, 16).toStdString()
                       << " (0xRRGGBB)";
        }
    }
    return testing::AssertionSuccess();
}

// Each compared file beside its acceptable renderings, one file a line.
const std::map<QString, QStringList>& referenceRenderings()
{
    static const std::map<QString, QStringList> renderings = [] {
        std::map<QString, QStringList> found;
        const QString table = QString::fromUtf8(test::readFile(suitePath(QStringLiteral("renderings.txt"))));
        for (const QString& line : table.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QStringList names = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QString file = names.takeFirst();
            found[file] = names;
        }
        return found;
    }();
    return renderings;
}

testing::AssertionResult matchesARendering(const PixelGraphic& image, const QString& file, int tolerance,
                                           Compared compared = Compared::AllPixels)
{
    const auto it = referenceRenderings().find(file);
    if (it == referenceRenderings().end() || it->second.isEmpty())
        return testing::AssertionFailure() << "no rendering of " << file.toStdString();
    testing::AssertionResult result = testing::AssertionFailure();
    for (const QString& rendering : it->second) {
        const testing::AssertionResult match =
            matchesReference(image, suitePath(QStringLiteral("renderings/") + rendering), tolerance, compared);
        if (match)
            return match;
        result << rendering.toStdString() << ": " << match.message() << "; ";
    }
    return result;
}

// 5- and 6-bit channels widen by the library's step, not by exact scaling.
int toleranceFor(const QString& name)
{
    return name.startsWith(QLatin1String("rgb16")) ? 8 : 0;
}

class BmpSuite : public testing::Test {
protected:
    void SetUp() override { InitializeImageLibrary(); }
};

TEST_F(BmpSuite, ValidFilesMatchTheirReferenceRenderings)
{
    const QStringList files = suiteFiles(QStringLiteral("g"));
    ASSERT_GE(files.size(), 27);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        PixelGraphic image;
        const std::optional<QString> error = loadFile(image, suitePath(QStringLiteral("g/") + name));
        ASSERT_FALSE(error) << error->toStdString();
        EXPECT_TRUE(matchesARendering(image, QStringLiteral("g/") + name, toleranceFor(name)));
    }
}

TEST_F(BmpSuite, ValidFilesReadTheSameFromASequentialStream)
{
    for (const QString& name : suiteFiles(QStringLiteral("g"))) {
        SCOPED_TRACE(name.toStdString());
        PixelGraphic fromFile;
        if (loadFile(fromFile, suitePath(QStringLiteral("g/") + name)))
            continue;
        test::SequentialStream pipe(test::readFile(suitePath(QStringLiteral("g/") + name)));
        PixelGraphic fromPipe;
        fromPipe.LoadFromStreamExt(pipe, QStringLiteral("bmp"));
        EXPECT_EQ(test::rawValues(fromPipe), test::rawValues(fromFile));
        EXPECT_TRUE(std::ranges::equal(fromPipe.GetPaletteEntries(), fromFile.GetPaletteEntries()));
    }
}

TEST_F(BmpSuite, InvalidFilesAreRefusedOrReadWithinTheirDeclaredSize)
{
    // The refusals, and the files whose faults lie in fields the reader does
    // not use or in run-length codes that point outside the image, which are
    // passed over: those load with the size their header declares.
    const std::map<QString, std::optional<QString>> expected = {
        {QStringLiteral("badbitcount.bmp"), QStringLiteral("BMP: BitmapInfoHeader.biBitCount invalid")},
        {QStringLiteral("badbitssize.bmp"), std::nullopt},
        {QStringLiteral("baddens1.bmp"), std::nullopt},
        {QStringLiteral("baddens2.bmp"), std::nullopt},
        {QStringLiteral("badfilesize.bmp"), std::nullopt},
        {QStringLiteral("badheadersize.bmp"), QStringLiteral("BMP: Invalid size of BitmapInfoHeader/BitmapCoreHeader")},
        {QStringLiteral("badpalettesize.bmp"), QStringLiteral("BMP: Unexpected end of file")},
        {QStringLiteral("badplanes.bmp"), QStringLiteral("BMP: BitmapInfoHeader.biPlanes invalid")},
        {QStringLiteral("badrle.bmp"), std::nullopt},
        {QStringLiteral("badrle4.bmp"), std::nullopt},
        {QStringLiteral("badrle4bis.bmp"), std::nullopt},
        {QStringLiteral("badrle4ter.bmp"), std::nullopt},
        {QStringLiteral("badrlebis.bmp"), std::nullopt},
        {QStringLiteral("badrleter.bmp"), std::nullopt},
        {QStringLiteral("badwidth.bmp"), QStringLiteral("Negative width")},
        {QStringLiteral("pal8badindex.bmp"), std::nullopt},
        {QStringLiteral("reallybig.bmp"), QStringLiteral("BMP: Unexpected end of file")},
        {QStringLiteral("rgb16-880.bmp"), QStringLiteral("BMP: BlueMask invalid")},
        {QStringLiteral("rletopdown.bmp"), QStringLiteral("BMP: BitmapInfoHeader.biCompression invalid")},
        {QStringLiteral("shortfile.bmp"), QStringLiteral("BMP: Unexpected end of file")},
    };
    const QStringList files = suiteFiles(QStringLiteral("b"));
    ASSERT_EQ(files.size(), static_cast<qsizetype>(expected.size()));
    // No file of the suite may need more than its declared 127 × 64 pixels.
    const ScopedPixelAllocationLimit limit(127 * 64 * 4);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(expected.contains(name));
        PixelGraphic image;
        EXPECT_EQ(loadFile(image, suitePath(QStringLiteral("b/") + name)), expected.at(name));
        if (!expected.at(name)) {
            EXPECT_EQ(image.GetWidth(), 127);
            EXPECT_EQ(image.GetHeight(), 64);
        }
    }
}

TEST_F(BmpSuite, QuestionableFilesAreReadOrRefusedCleanly)
{
    const QStringList files = suiteFiles(QStringLiteral("q"));
    ASSERT_FALSE(files.isEmpty());
    const ScopedPixelAllocationLimit limit(1 << 20);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        PixelGraphic image;
        EXPECT_NO_THROW(loadFile(image, suitePath(QStringLiteral("q/") + name)));
    }
}

TEST_F(BmpSuite, QuestionableVariantsThatTheReaderSupportsMatchTheirRenderings)
{
    // A gap before the pixels, colour tables longer than the bit count
    // addresses, and 11-11-10 channel masks, whose wide channels are scaled
    // down by a shift (which truncates). Then V5 files: colour profiles (not
    // applied, and not needed here), channels in the high bits, and masks with
    // an alpha channel. Narrow channels are off by the widening step (16 bits)
    // or by the truncation of the shift (32 bits): up to 43 for a 2-bit field.
    struct Case {
        const char* name;
        int tolerance;
        Compared compared = Compared::AllPixels;
    };
    constexpr Compared visible = Compared::VisiblePixels;
    const Case cases[] = {{"pal8offs.bmp", 0},
                          {"pal8oversizepal.bmp", 0},
                          {"rgb24largepal.bmp", 0},
                          {"rgb16faketrns.bmp", 8},
                          {"rgb32-111110.bmp", 1},
                          {"rgb24lprof.bmp", 0},
                          {"rgb24prof.bmp", 0},
                          {"rgb32-xbgr.bmp", 0},
                          {"rgba16-1924.bmp", 43, visible},
                          {"rgba16-4444.bmp", 15, visible},
                          {"rgba16-5551.bmp", 8, visible},
                          {"rgba32-1.bmp", 0, visible},
                          {"rgba32-2.bmp", 0, visible},
                          {"rgba32-1010102.bmp", 1, visible},
                          {"rgba32-61754.bmp", 7, visible},
                          {"rgba32-81284.bmp", 1, visible}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelGraphic image;
        const QString name = QString::fromLatin1(c.name);
        const std::optional<QString> error = loadFile(image, suitePath(QStringLiteral("q/") + name));
        ASSERT_FALSE(error) << error->toStdString();
        EXPECT_TRUE(matchesARendering(image, QStringLiteral("q/") + name, c.tolerance, c.compared));
    }
}

TEST_F(BmpSuite, OnlyTheV4AndV5HeaderVersionsAreAddedToTheReadableOnes)
{
    // The 16-, 52-, 56- and 64-byte headers stay refused, as do the JPEG and
    // PNG data a V5 header can announce (with a bit count of 0). A profile that would swap the red and
    // green channels back is not applied: the file reads as stored.
    const QString headerSize = QStringLiteral("BMP: Invalid size of BitmapInfoHeader/BitmapCoreHeader");
    const QString bitCount = QStringLiteral("BMP: BitmapInfoHeader.biBitCount invalid");
    const std::map<QString, std::optional<QString>> expected = {
        {QStringLiteral("pal1huffmsb.bmp"), headerSize},  {QStringLiteral("pal8os2v2-16.bmp"), headerSize},
        {QStringLiteral("pal8os2v2-sz.bmp"), headerSize}, {QStringLiteral("pal8os2v2.bmp"), headerSize},
        {QStringLiteral("rgb24rle24.bmp"), headerSize},   {QStringLiteral("rgb32h52.bmp"), headerSize},
        {QStringLiteral("rgba32h56.bmp"), headerSize},    {QStringLiteral("rgb24jpeg.bmp"), bitCount},
        {QStringLiteral("rgb24png.bmp"), bitCount},    {QStringLiteral("rgb24prof2.bmp"), std::nullopt},
    };
    for (const auto& [name, message] : expected) {
        SCOPED_TRACE(name.toStdString());
        PixelGraphic image;
        EXPECT_EQ(loadFile(image, suitePath(QStringLiteral("q/") + name)), message);
    }
    PixelGraphic asStored;
    ASSERT_FALSE(loadFile(asStored, suitePath(QStringLiteral("q/rgb24prof2.bmp"))));
    PixelGraphic rendering;
    ASSERT_FALSE(loadFile(rendering, suitePath(QStringLiteral("g/rgb24.bmp"))));
    const Color red = rendering.GetPixelColor(0, 0);
    EXPECT_EQ(asStored.GetPixelColor(0, 0), makeColor(colorGreen(red), colorRed(red), colorBlue(red)));
}

} // namespace
} // namespace quiv
