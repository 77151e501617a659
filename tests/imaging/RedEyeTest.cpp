// Red-eye removal: the routine over a packed DIB, the halves it runs on, and
// FixRedEye with the built-in routine and with a library that cannot be loaded.
#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"
#include "imaging/RedEye.h"

#include "ImageTestSupport.h"
#include "common/AskedTexts.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Equal channels, so turning this colour grey by brightness would leave it as it is.
constexpr Color kGrey = 0x808080;
const Color kRed = makeColor(200, 30, 40);

// A grey 40 × 20 picture with a red disc of radius 5 round (10, 10) and one round (30, 10).
void makeTwoDiscs(PixelGraphic& image)
{
    test::fillTrueColor(image, 40, 20, [](int x, int y) {
        // Compares squared distances, 25 being 5 squared, so whole numbers suffice. The discs
        // cover columns 5 to 15 and 25 to 35, both in rows 5 to 15.
        const auto inDisc = [x, y](int cx) { return (x - cx) * (x - cx) + (y - 10) * (y - 10) <= 25; };
        return inDisc(10) || inDisc(30) ? kRed : kGrey;
    });
}

// Returns a complete BMP file; callers that need the packed DIB skip its first 14 bytes, the file
// header.
QByteArray bmpFile(PixelGraphic& image)
{
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    image.SaveToStream(stream);
    return stream.data();
}

void loadBmp(const QByteArray& file, PixelGraphic& image)
{
    // QBuffer wants a pointer to a modifiable array, which the const parameter can't give.
    QByteArray copy = file;
    QBuffer stream(&copy);
    stream.open(QIODevice::ReadOnly);
    image.LoadFromStream(stream);
}

// The library is initialised once before the first test of the suite, whereas each test gets its
// own scripted prompts and its own empty program folder, so a library file planted by one test
// can't reach another.
class RedEye : public testing::Test {
protected:
    static void SetUpTestSuite() { InitializeImageLibrary(); }
    ScopedScriptedPrompts prompts;
    QTemporaryDir programFolder;
};

TEST_F(RedEye, OnlyTheRedPixelsInsideTheRectangleTurnGreyKeepingTheirBrightness)
{
    PixelGraphic image;
    makeTwoDiscs(image);
    QByteArray file = bmpFile(image);
    auto* dib = reinterpret_cast<std::uint8_t*>(file.data()) + 14;
    // The rectangle spans 4 to 17 both ways, which takes in the left disc completely and stays
    // clear of the right one, starting at column 25.
    ASSERT_EQ(RemoveRedEyeInDIB(dib, file.size() - 14, 4, 4, 17, 17, 2, 2), kRedEyeDone);

    PixelGraphic fixed;
    loadBmp(file, fixed);
    // Weighted sum in thousandths, with 500 added to round: 59800 + 17610 + 4560 + 500 = 82470,
    // which gives 82.
    const int brightness = (200 * 299 + 30 * 587 + 40 * 114 + 500) / 1000;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            const Color before = image.GetPixelColor(x, y);
            const Color after = fixed.GetPixelColor(x, y);
            // Column 20 parts the two discs: red pixels left of it must have turned grey, and
            // those to the right must still be red.
            if (before == kRed && x < 20)
                EXPECT_EQ(after, makeColor(brightness, brightness, brightness)) << x << ',' << y;
            else
                EXPECT_EQ(after, before) << x << ',' << y;
        }
    }
}

TEST_F(RedEye, RefusesWhatItCannotWorkOn)
{
    PixelGraphic image;
    makeTwoDiscs(image);
    const QByteArray good = bmpFile(image);
    struct Case {
        const char* name;
        // The byte count passed to the routine, not the real length of the buffer, which stays
        // whole. The picture is 40 wide, so a right edge of 40 would be the last one allowed and
        // 41 is refused.
        std::size_t size;
        int left, top, right, bottom;
        std::int32_t result;
    } cases[] = {
        {"short header", 20, 0, 0, 10, 10, kRedEyeBadHeader},
        {"pixels cut off", static_cast<std::size_t>(good.size()) - 100, 0, 0, 10, 10, kRedEyeBadHeader},
        {"empty rectangle", static_cast<std::size_t>(good.size()) - 14, 5, 5, 5, 9, kRedEyeBadRectangle},
        {"beyond the right edge", static_cast<std::size_t>(good.size()) - 14, 30, 0, 41, 10, kRedEyeBadRectangle},
        {"above the top", static_cast<std::size_t>(good.size()) - 14, 0, -1, 10, 10, kRedEyeBadRectangle},
    };
    for (const Case& c : cases) {
        QByteArray file = good;
        // The non-const data() detaches this copy from good, so a stray write would show in the
        // comparison below instead of altering both arrays.
        auto* dib = reinterpret_cast<std::uint8_t*>(file.data()) + 14;
        EXPECT_EQ(RemoveRedEyeInDIB(dib, c.size, c.left, c.top, c.right, c.bottom, 2, 2), c.result) << c.name;
        EXPECT_EQ(file, good) << c.name;
    }

    // The routine itself turns down 8-bit pixels; FixRedEye, tested further down, accepts them.
    PixelGraphic paletted;
    test::makePaletted(paletted, 8, 8, ColorResolution::Bits8, {kRed, kGrey});
    QByteArray file = bmpFile(paletted);
    EXPECT_EQ(RemoveRedEyeInDIB(reinterpret_cast<std::uint8_t*>(file.data()) + 14, file.size() - 14, 0, 0, 8, 8, 2, 2),
              kRedEyeBadHeader);
}

TEST_F(RedEye, TheRectangleIsSplitAcrossItsLongerSide)
{
    struct Case {
        RedEyeRect rect;
        RedEyeRect first;
        RedEyeRect second;
    } cases[] = {
        {{10, 20, 31, 30}, {10, 20, 20, 30}, {20, 20, 31, 30}}, // wider: left and right halves
        {{10, 20, 20, 41}, {10, 20, 20, 30}, {10, 30, 20, 41}}, // higher: top and bottom halves
        {{0, 0, 8, 8}, {0, 0, 8, 4}, {0, 4, 8, 8}},             // square: top and bottom
    };
    for (const Case& c : cases) {
        const RedEyeHalves halves = SplitRedEyeRect(c.rect);
        EXPECT_EQ(halves.first, c.first);
        EXPECT_EQ(halves.second, c.second);
    }
}

TEST_F(RedEye, FixRedEyeWithoutALibraryUsesTheBuiltInRoutineOnAnyDepth)
{
    PixelGraphic image;
    test::makePaletted(image, 40, 20, ColorResolution::Bits8, {kGrey, kRed});
    // Palette entry 1 is red, so this paints a red 8 × 8 block. Its rows 6 to 13 lie on both sides
    // of row 10, where SplitRedEyeRect cuts a 20 × 20 rectangle.
    for (int y = 6; y < 14; ++y)
        for (int x = 26; x < 34; ++x)
            image.SetPixelValue(x, y, 1);
    PixelGraphic fixed;
    ASSERT_TRUE(FixRedEye(image, {20, 0, 40, 20}, fixed, programFolder.path()));
    // An absent library is a normal case and raises no prompt, unlike a file that is there but
    // can't be loaded.
    EXPECT_TRUE(prompts.script().asked().empty());
    ASSERT_EQ(fixed.GetWidth(), 40);
    ASSERT_EQ(fixed.GetHeight(), 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const Color colour = fixed.GetPixelColor(x, y);
            if (image.GetPixelValue(x, y) == 1)
                EXPECT_EQ(colorRed(colour), colorGreen(colour)) << x << ',' << y;
            else
                EXPECT_EQ(colour, kGrey) << x << ',' << y;
        }
}

TEST_F(RedEye, ALibraryThatCannotBeLoadedIsReportedAndChangesNothing)
{
    QFile bogus(programFolder.filePath(QLatin1String(kRedEyeLibraryName)));
    // Has to succeed, because without the file the built-in routine would run and the test would
    // check the wrong path.
    ASSERT_TRUE(bogus.open(QIODevice::WriteOnly));
    bogus.write("not a library");
    // Closing flushes the text to disk before FixRedEye tries to load it.
    bogus.close();
    PixelGraphic image;
    makeTwoDiscs(image);
    PixelGraphic dest;
    // Given a size and colour of its own, so that the checks at the end can tell an untouched
    // target from a cleared or overwritten one.
    test::fillTrueColor(dest, 2, 2, [](int, int) { return kGrey; });
    EXPECT_FALSE(FixRedEye(image, {0, 0, 40, 20}, dest, programFolder.path()));
    EXPECT_EQ(test::askedTexts(prompts),
              QStringList{QStringLiteral("The Red Eye library, PICFIX2.DLL, cannot be located in your program folder.")});
    EXPECT_EQ(dest.GetWidth(), 2);
    EXPECT_EQ(dest.GetPixelColor(1, 1), kGrey);
}

} // namespace
} // namespace quiv
