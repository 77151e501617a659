// Filter strings, preview sizes, information lines and type-following names of the preview file dialogs.
#include "imaging/ImageLibrary.h"
#include "imaging/filedialogs/PreviewFilters.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Filter numbers count from 1 in the order of the text. With eight writers, number 9 is past the
// end and gives an empty extension, while an unknown extension gives number 0. The search for
// "PNG" also shows that letter case is ignored.
TEST(PreviewFilters, SaveFilterListsTheLibraryWritersByteForByte)
{
    InitializeImageLibrary();
    EXPECT_EQ(BuildSaveFilter(FileFormatWriters()),
              QStringLiteral("BMP - Bitmap|*.bmp|JPG - JPEG (JFIF compliant)|*.jpg|PBM - Portable Bitmap|*.pbm|"
                             "PGM - Portable Graymap|*.pgm|PNG - Portable Network Graphics|*.png|PPM - Portable "
                             "Pixelmap|*.ppm|TGA - Truevision Targa|*.tga|TIF - Tagged Image File Format|*.tif|"));
    EXPECT_EQ(SaveFilterExtension(FileFormatWriters(), 1), QStringLiteral("bmp"));
    EXPECT_EQ(SaveFilterExtension(FileFormatWriters(), 5), QStringLiteral("png"));
    EXPECT_EQ(SaveFilterExtension(FileFormatWriters(), 9), QString());
    EXPECT_EQ(SaveFilterIndexOf(FileFormatWriters(), QStringLiteral("PNG")), 5);
    EXPECT_EQ(SaveFilterIndexOf(FileFormatWriters(), QStringLiteral("gif")), 0);
}

TEST(PreviewFilters, OpenFilterHasAllImagesEachReaderAndAllFiles)
{
    InitializeImageLibrary();
    const QString filter = BuildOpenFilter(FileFormatReaders());
    const QString patterns = QStringLiteral("*.bmp; *.dib; *.emf; *.gif; *.ico; *.jif; *.jpeg; *.jpg; *.pbm; *.pcx; "
                                            "*.pgm; *.png; *.ppm; *.rle; *.tga; *.tif; *.tiff; *.wmf");
    EXPECT_TRUE(filter.startsWith(QStringLiteral("Image files|") + patterns + QStringLiteral("|BMP - ")));
    EXPECT_TRUE(filter.endsWith(QStringLiteral("|WMF - Windows Metafile|*.wmf|All files|*.*"))) << filter.toStdString();
    // Eighteen readers plus the entry for all images in front and the one for all files at the
    // end.
    EXPECT_EQ(NameFiltersOf(filter).size(), 20);
    // The first and last entries stand for no single format and give an empty extension. The
    // readers lie between them, so the first reader is number 2 and the eighteenth is number 19.
    EXPECT_EQ(OpenFilterExtension(FileFormatReaders(), 1), QString());
    EXPECT_EQ(OpenFilterExtension(FileFormatReaders(), 2), QStringLiteral("bmp"));
    EXPECT_EQ(OpenFilterExtension(FileFormatReaders(), 19), QStringLiteral("wmf"));
    EXPECT_EQ(OpenFilterExtension(FileFormatReaders(), 20), QString());
}

TEST(PreviewFilters, WithoutCodecsOnlyAllFilesRemains)
{
    // With no readers the entry for all images is dropped too, rather than left with an empty
    // pattern list.
    EXPECT_EQ(BuildOpenFilter({}), QStringLiteral("All files|*.*"));
    EXPECT_EQ(BuildSaveFilter({}), QString());
}

TEST(PreviewFilters, NameFiltersReadPairs)
{
    // Texts and patterns alternate between the bars, and the semicolons between patterns become
    // the spaces that Qt name filters use.
    EXPECT_EQ(NameFiltersOf(QStringLiteral("Image files|*.bmp; *.png|All files|*.*")),
              QStringList({QStringLiteral("Image files (*.bmp *.png)"), QStringLiteral("All files (*.*)")}));
}

TEST(PreviewSizes, ReductionAndFitKeepTheAspectRatio)
{
    struct Case {
        QSize picture, box, reduced, fitted;
    };
    // The smaller of the two ratios decides, and fractions are cut: 4000 by 1000 into 150 by 120
    // scales by 0.0375, so 37.5 becomes 37. Pictures that already fit are not enlarged. For 10000
    // by 1 the height comes to 0.015: the reduced size keeps at least one pixel, while the fitted
    // size may be 0.
    const Case cases[] = {
        {{4000, 1000}, {150, 120}, {150, 37}, {150, 37}},
        {{1000, 4000}, {150, 120}, {30, 120}, {30, 120}},
        {{100, 80}, {150, 120}, {100, 80}, {100, 80}},
        {{10000, 1}, {150, 120}, {150, 1}, {150, 0}},
        {{300, 240}, {150, 120}, {150, 120}, {150, 120}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewReducedSize(c.picture, c.box), c.reduced) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(PreviewFitSize(c.picture, c.box), c.fitted) << c.picture.width() << "x" << c.picture.height();
    }
}

TEST(PreviewInfo, LinesSkipEmptyTextsAndCountOnlySeveralImages)
{
    ImageInfo info;
    info.FormatName = QStringLiteral("PNG");
    info.Details = QStringLiteral("interlaced");
    info.Width = 640;
    info.Height = 480;
    info.Colors = QStringLiteral("16M");
    info.BitCount = 24;
    info.ImageCount = 1;
    EXPECT_EQ(PreviewInfoLines(info),
              QStringList({QStringLiteral("PNG"), QStringLiteral("interlaced"), QStringLiteral("640x480x16M 24 bit")}));
    // A count of 1 adds nothing to the size line; from several images on, the number follows a
    // comma.
    info.ImageCount = 3;
    EXPECT_EQ(PreviewInfoLines(info).last(), QStringLiteral("640x480x16M 24 bit, 3"));
}

TEST(PreviewNames, NameFollowsTheChosenType)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    // The folder carries a picture's extension on purpose: a path that names an existing directory
    // must come back whole, not turned into sub.png.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub.bmp")));
    struct Case {
        QString path, expected;
    };
    // Only the last suffix is replaced, so my.holiday.jpg keeps its inner dot. A file in the
    // current folder loses its path, whereas one from elsewhere keeps it.
    const Case cases[] = {
        {folder + QStringLiteral("/photo.bmp"), QStringLiteral("photo.png")},
        {folder + QStringLiteral("/photo"), QStringLiteral("photo.png")},
        {folder + QStringLiteral("/my.holiday.jpg"), QStringLiteral("my.holiday.png")},
        {QStringLiteral("/elsewhere/photo.bmp"), QStringLiteral("/elsewhere/photo.png")},
        {folder + QStringLiteral("/sub.bmp"), folder + QStringLiteral("/sub.bmp")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameForFileType(c.path, folder, QStringLiteral("png")), c.expected) << c.path.toStdString();
}

} // namespace
} // namespace quiv
