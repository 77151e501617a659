#include "browser/thumbnails/ThumbnailRules.h"

#include <gtest/gtest.h>

namespace quiv::thumbnails {
namespace {

struct FitCase {
    int sw, sh, bw, bh, x0, y0;
    QRect expected;
};

TEST(ThumbnailRules, FitRectKeepsAspectAndCentresTheShortSide)
{
    const FitCase cases[] = {
        // 1/8 of a 1600 x 1200 photo in the default box: 7 pixels down.
        {200, 150, 100, 90, 0, 0, {0, 7, 100, 75}},
        // Height limits; centred across.
        {300, 400, 100, 90, 10, 20, {10 + 16, 20, 67, 90}},
        // Smaller than the box: enlarged to fill it.
        {10, 5, 100, 90, 0, 0, {0, 20, 100, 50}},
        // Within one pixel of the box: not centred.
        {100, 89, 100, 90, 3, 3, {3, 3, 100, 89}},
        // Empty source or box: the empty rectangle at the origin.
        {0, 50, 100, 90, 4, 5, {4, 5, 0, 0}},
        {50, 0, 100, 90, 4, 5, {4, 5, 0, 0}},
        {50, 50, 0, 90, 4, 5, {4, 5, 0, 0}},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(FitRect(c.sw, c.sh, c.bw, c.bh, c.x0, c.y0), c.expected) << c.sw << "x" << c.sh;
}

TEST(ThumbnailRules, JpegScaleTakesTheSmallerReductionOfBothSides)
{
    struct Case {
        int iw, ih, bw, bh, expected;
    };
    const Case cases[] = {
        {1600, 1200, 100, 90, 8}, {400, 300, 100, 90, 2}, {150, 100, 100, 90, 1},
        {200, 180, 100, 90, 2},   {201, 181, 100, 90, 2}, {800, 720, 100, 90, 8},
        {4000, 3000, 100, 90, 8}, {799, 719, 100, 90, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JPEGScaleFor(c.iw, c.ih, c.bw, c.bh), c.expected) << c.iw << "x" << c.ih;
}

TEST(ThumbnailRules, SupportedFormatsCompareWholeEntries)
{
    const QString list = QStringLiteral("*.JPE;*.JPEG;*.JPG;*.GIF; *.png;");
    struct Case {
        const char* file;
        bool expected;
    };
    const Case cases[] = {
        {"/p/a.jpg", true}, {"/p/a.JPEG", true}, {"/p/a.Png", true}, {"/p/a.gif", true},
        {"/p/a.p", false},  {"/p/a.jp", false},  {"/p/a.pe", false}, {"/p/a", false},
        {"/p/a.jpg.txt", false}, {"/p.jpg/a", false}, {"/p/a.jpeg2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSupportedFormat(QString::fromLatin1(c.file), list), c.expected) << c.file;
    for (const char* all : {"", "*.*", "*.*;"})
        EXPECT_TRUE(IsSupportedFormat(QStringLiteral("/p/a.xyz"), QString::fromLatin1(all))) << all;
}

TEST(ThumbnailRules, JpegRoadIsChosenByExtension)
{
    EXPECT_TRUE(isJpegExtension(QStringLiteral("/a/b.JPG")));
    EXPECT_TRUE(isJpegExtension(QStringLiteral("/a/b.jpe")));
    EXPECT_TRUE(isJpegExtension(QStringLiteral("/a/b.Jpeg")));
    EXPECT_FALSE(isJpegExtension(QStringLiteral("/a/b.jif")));
    EXPECT_FALSE(isJpegExtension(QStringLiteral("/a/jpg")));
}

TEST(ThumbnailRules, TargetsOfTheDisplayTypes)
{
    const QRect inner(5, 5, 109, 113); // a large cell of the default box, padding 5
    const QSize thumbnail(100, 75);
    EXPECT_EQ(thumbnailTarget(tdtLargeIcon, inner, thumbnail, 100, 90, 1), QRect(8, 8 + 7, 100, 75));
    EXPECT_EQ(thumbnailTarget(tdtLargeIcon, inner, thumbnail, 100, 90, 2), QRect(8, 8 + 15, 200, 150));
    // Small types: the half box 4 pixels in, centred in the cell's height.
    const QRect small(2, 2, 61, 56);
    EXPECT_EQ(thumbnailTarget(tdtSmallIcon, small, thumbnail, 100, 90, 1),
              QRect(6, 2 + (56 - 45) / 2 + 4, 50, 37));
    EXPECT_EQ(thumbnailSize(1600, 1200, 100, 90), QSize(100, 75));
    EXPECT_EQ(thumbnailSize(0, 1200, 100, 90), QSize(0, 0));
}

} // namespace
} // namespace quiv::thumbnails
