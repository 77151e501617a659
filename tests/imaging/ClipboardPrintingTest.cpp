/*
 * These tests take an image out of the library by two routes, the clipboard and the printer. The
 * clipboard tests pass a bitmap block through memory and then read back what was placed on the
 * system clipboard, comparing pixels with the source. The printing tests check the placement
 * arithmetic by itself, then print to a PDF in a temporary folder and inspect the file. The
 * printer object is shared, so its settings outlive a single call and are set anew before each
 * printing test.
 */
#include "imaging/ImageLibrary.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/PixelGraphic.h"
#include "imaging/Printing.h"

#include "ImageTestSupport.h"
#include "common/TestSupport.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Diagonal stripes of the three palette colours: neighbours differ in both directions, so swapped
// or shifted rows and columns show up in a comparison.
void makeSample(PixelGraphic& image)
{
    test::makePaletted(image, 5, 3, ColorResolution::Bits4,
                       {makeColor(255, 0, 0), makeColor(0, 255, 0), makeColor(0, 0, 255)});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.SetPixelValue(x, y, static_cast<std::uint32_t>((x + y) % 3));
}

class Clipboard : public testing::Test {
protected:
    void SetUp() override { InitializeImageLibrary(); }
};

TEST_F(Clipboard, BitmapBlocksRoundTripUnderBothFormatCodes)
{
    PixelGraphic image;
    makeSample(image);
    unsigned format = 0;
    QByteArray block;
    image.SaveToClipboardFormat(format, block);
    EXPECT_EQ(format, 8u);
    // The block is a 40-byte header, the three palette entries in use at 4 bytes each, and the
    // pixels. The table is not filled up to the 16 entries that 4 bits allow.
    EXPECT_EQ(block.size(), 40 + 4 * 3 + image.GetImageSize());
    for (const unsigned code : {8u, 2u}) {
        PixelGraphic copy;
        // A gamma set beforehand shows that loading replaces it, as the copy must end with the
        // source's value.
        copy.SetGamma(1.0L);
        copy.LoadFromClipboardFormat(code, block);
        EXPECT_EQ(test::rawValues(copy), test::rawValues(image));
        EXPECT_EQ(copy.GetPixelColor(1, 0), makeColor(0, 255, 0));
        EXPECT_EQ(copy.GetGamma(), image.GetGamma());
    }
}

// Code 1 is refused for its number and code 8 for having no data, both with the same error.
// Another exception type would leave the loop and fail the test.
TEST_F(Clipboard, OtherFormatsAndEmptyBlocksAreRefused)
{
    PixelGraphic image;
    for (const auto& [format, data] : {std::pair<unsigned, QByteArray>{1u, QByteArray("text")},
                                       std::pair<unsigned, QByteArray>{8u, QByteArray()}}) {
        try {
            image.LoadFromClipboardFormat(format, data);
            ADD_FAILURE() << "format " << format << " accepted";
        } catch (const UnknownClipboardFormatError& error) {
            EXPECT_EQ(error.message(), lookUpMessage(ImagingMessage::UnknownClipboardFormat));
        }
    }
    // Twelve zero bytes pass the check for an empty block, so the refusal comes from the bitmap
    // reader with its own error type.
    EXPECT_THROW(image.LoadFromClipboardFormat(8u, QByteArray(12, '\0')), BmpReadError);
}

TEST_F(Clipboard, CopiesOfferABitmapFileAndAnImage)
{
    PixelGraphic image;
    makeSample(image);
    image.CopyToClipboard();
    // The clipboard owns this object, so it is not deleted here and is used before the clipboard
    // changes again.
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    ASSERT_TRUE(offered->hasFormat(QStringLiteral("image/bmp")));
    QByteArray bmp = offered->data(QStringLiteral("image/bmp"));
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::ReadOnly);
    PixelGraphic pasted;
    pasted.LoadFromStream(buffer);
    EXPECT_EQ(test::rawValues(pasted), test::rawValues(image));

    ASSERT_TRUE(offered->hasImage());
    const QImage picture = qvariant_cast<QImage>(offered->imageData());
    ASSERT_EQ(picture.size(), QSize(5, 3));
    // Colours are compared instead of raw values, because the offered picture need not keep the
    // palette indexes.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(rgbToColor(picture.pixel(x, y)), image.GetPixelColor(x, y));
}

// The first case fills the width of 1000; the height is 1000 * 100 / 300 = 333.3, given as 334,
// and centring leaves (1500 - 334) / 2 = 583 above. With pixels twice as wide as tall, the full
// height of 1000 needs 1000 * 300 / 200 / 2 = 750 across, with 125 on the left.
TEST(PrintFit, TheImageFillsOneDirectionAndNeverLeavesThePage)
{
    struct Case {
        const char* what;
        int width, height, pageWidth, pageHeight, aspectX, aspectY;
        QRect expected;
    };
    const Case cases[] = {
        {"wide image, portrait page", 300, 100, 1000, 1500, 1, 1, QRect(0, 583, 1000, 334)},
        {"tall image, landscape page", 100, 300, 1500, 1000, 1, 1, QRect(583, 0, 334, 1000)},
        {"same ratio", 200, 300, 1000, 1500, 1, 1, QRect(0, 0, 1000, 1500)},
        // Pixels twice as wide as tall: the page is physically 2000 × 1000,
        // wider than the picture, which therefore fills the height.
        {"wide pixels", 300, 200, 1000, 1000, 2, 1, QRect(125, 0, 750, 1000)},
        {"tall pixels", 300, 200, 1000, 1000, 1, 2, QRect(0, 333, 1000, 334)},
    };
    for (const Case& c : cases) {
        const QRect rect = printFitRect(c.width, c.height, c.pageWidth, c.pageHeight, c.aspectX, c.aspectY);
        EXPECT_EQ(rect, c.expected) << c.what;
        // Rounding a side up must not push the rectangle past the page edge.
        EXPECT_TRUE(QRect(0, 0, c.pageWidth, c.pageHeight).contains(rect)) << c.what;
    }
}

class Printing : public testing::Test {
protected:
    void SetUp() override
    {
        InitializeImageLibrary();
        // Writing to a PDF file lets the tests run without a real printer.
        currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        currentPrinter().setOutputFileName(pdf());
        // A known starting orientation, so that the landscape test can tell whether it was
        // restored.
        currentPrinter().setPageOrientation(QPageLayout::Portrait);
    }

    QString pdf() const { return folder.filePath(QStringLiteral("print.pdf")); }

    // A new folder for each test, so no PDF from an earlier one can satisfy or spoil a check for
    // the file.
    QTemporaryDir folder;
};

TEST_F(Printing, AWideImageIsPrintedLandscapeAndTheOrientationComesBack)
{
    PixelGraphic image;
    test::fillTrueColor(image, 300, 100, test::positionColor);
    image.Print(false, true, nullptr);
    const QByteArray document = test::readFile(pdf());
    ASSERT_TRUE(document.startsWith("%PDF"));
    // One landscape page: its media box is wider than tall.
    const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot break the
    // search.
    const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(document));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());
    EXPECT_EQ(currentPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    // The document name stays on the printer after the job: width, height and number of colours,
    // 16777216 being 2 to the power 24.
    EXPECT_EQ(currentPrinter().docName(),
              QGuiApplication::applicationDisplayName() + QStringLiteral(" Graphic 300x100x16777216"));
}

// No file at all may appear, so the empty image has to be noticed before the print job begins.
TEST_F(Printing, AnEmptyImagePrintsNothing)
{
    PixelGraphic image;
    image.Print(false, true, nullptr);
    EXPECT_FALSE(QFile::exists(pdf()));
}

} // namespace
} // namespace quiv
