// Files that have no thumbnail of their own show the program's replacement
// pictures: the error picture for a broken file of a supported format, the
// unsupported-format picture for a file of any other format.

#include "browser/support/MainWindowFixture.h"
#include "browser/support/ThumbnailTestImages.h"

#include "browser/listing/BrowseList.h"
#include "browser/thumbnails/ThumbnailProvider.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "common/TestSupport.h"

#include <QImage>

#include <cstdint>

namespace quiv {
namespace {

// A 1 x 1 grey TIFF whose one strip is LZW-compressed, which the reader
// does not decode.
QByteArray lzwTiff()
{
    QByteArray bytes("II*\0\x08\0\0\0", 8);
    const auto put16 = [&bytes](std::uint16_t value) { bytes.append(char(value & 0xFF)).append(char(value >> 8)); };
    const auto put32 = [&put16](std::uint32_t value) {
        put16(std::uint16_t(value & 0xFFFF));
        put16(std::uint16_t(value >> 16));
    };
    struct Entry {
        std::uint16_t tag;
        std::uint16_t type; // 3 SHORT, 4 LONG
        std::uint32_t value;
    };
    constexpr std::uint32_t kStripOffset = 8 + 2 + 8 * 12 + 4;
    const Entry entries[] = {{256, 3, 1},   {257, 3, 1},            {258, 3, 8}, {259, 3, 5 /* LZW */},
                             {262, 3, 1},   {273, 4, kStripOffset}, {278, 3, 1}, {279, 4, 4}};
    put16(8);
    for (const Entry& entry : entries) {
        put16(entry.tag);
        put16(entry.type);
        put32(1);
        put32(entry.value);
    }
    put32(0);
    bytes.append("\x80\x00\x20\x20", 4);
    return bytes;
}

bool near(QRgb pixel, QRgb wanted)
{
    return std::abs(qRed(pixel) - qRed(wanted)) < 6 && std::abs(qGreen(pixel) - qGreen(wanted)) < 6
           && std::abs(qBlue(pixel) - qBlue(wanted)) < 6;
}

// Whether a good part of the cell has the colour: more than a few pixels of
// an edge or a letter.
bool shows(const QImage& cell, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x)
            count += near(cell.pixel(x, y), colour) ? 1 : 0;
    }
    return count > 100;
}

// The error picture's red cross and the unsupported picture's grey mark.
constexpr QRgb kErrorCross = qRgb(0xC0, 0x39, 0x2B);
constexpr QRgb kUnsupportedMark = qRgb(0x6B, 0x6B, 0x6B);

class ReplacementPicturesTest : public test::MainWindowFixture {
protected:
    QImage cellImage(int index) const
    {
        ThumbnailGrid& grid = *window->ThumbGrid();
        return grid.viewport()->grab(grid.cellRect(index)).toImage();
    }
};

TEST_F(ReplacementPicturesTest, BrokenAndUnsupportedFilesShowTheirPicturesNotAnEmptyCell)
{
    test::writeFile(pic(QStringLiteral("garbage.jpg")), "this is no JPEG at all");
    test::writeFile(pic(QStringLiteral("lzw.tif")), lzwTiff());
    test::writeFile(pic(QStringLiteral("text.gif")), "GIF? no, plain text");
    test::writeFile(pic(QStringLiteral("notes.txt")), "a text file");
    test::writeGradientImage(pic(QStringLiteral("good.png")), 40, 30);
    window->settings().setText(Setting::CurrentFilter, QStringLiteral("*.*"));
    window->changeThumbnailMode(2);
    window->SetDirectory(pics(), true, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->ThumbGrid()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->thumbnails().idle(); }, 20000));

    struct Case {
        const char* name;
        bool errorPicture;
        bool unsupportedPicture;
    };
    const Case cases[] = {{"garbage.jpg", true, false},
                          {"lzw.tif", true, false},
                          {"text.gif", true, false},
                          {"notes.txt", false, true},
                          {"good.png", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = window->fileList()->indexOf(pic(QLatin1String(c.name)));
        ASSERT_GE(index, 0);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QImage cell = cellImage(index);
                return shows(cell, kErrorCross) == c.errorPicture && shows(cell, kUnsupportedMark) == c.unsupportedPicture;
            },
            5000));
    }
}

} // namespace
} // namespace quiv
