// The picture box layout of the view control: stretch modes, placement and autosize.
#include "imaging/view/ViewLayout.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

constexpr int Bar = 16;

// An expected zoom of -1 stands for a box whose sides were scaled independently, where no single
// factor describes the result.
struct LayoutCase {
    FitMode stretch;
    int imageWidth;
    int imageHeight;
    ExtendedFloat zoomFactor;
    int width;
    int height;
    ExtendedFloat zoom;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of LayoutCase. Without it, a failing parameter would be shown as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << "stretch " << int(c.stretch) << " image " << c.imageWidth << "x" << c.imageHeight;
}

class StretchModes : public testing::TestWithParam<LayoutCase> {};

// Every mode in an area of 200 × 200 with 16-pixel bars: an image larger than
// the area, one smaller, and one narrower but higher.
TEST_P(StretchModes, SizeAndZoom)
{
    const LayoutCase& c = GetParam();
    const PictureBoxSize size =
        layoutPictureBoxSize({c.imageWidth, c.imageHeight, 200, 200, Bar, Bar, c.stretch, c.zoomFactor});
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    // Factors such as 200 / 300 have no exact binary form, so the zoom is compared with a
    // tolerance while the sizes must match exactly.
    EXPECT_NEAR(double(size.zoom), double(c.zoom), 1e-9);
}

// The longer edge modes fit one side and let the other overflow, so the fitted side loses a bar:
// 200 - 16 = 184. For 400 x 300 the zoom is 184 / 300 and the width 400 * 184 / 300 = 245.3, cut
// to 245. Likewise sEnlarge gives 150 x 300 a width of 184, because its height needs the vertical
// bar. Sizes are truncated, 50 * 0.25 = 12.5 to 12, but never below 1, and a zoom factor of 0 or
// less counts as 1.
INSTANTIATE_TEST_SUITE_P(
    InAreaOf200, StretchModes,
    testing::Values(
        LayoutCase{sNeverKAR, 400, 300, 1, 400, 300, 1}, LayoutCase{sNeverKAR, 100, 50, 1, 100, 50, 1},
        LayoutCase{sAlways, 400, 300, 1, 200, 200, -1}, LayoutCase{sAlways, 100, 50, 1, 200, 200, -1},
        LayoutCase{sAlwaysKAR, 400, 300, 1, 200, 150, 0.5}, LayoutCase{sAlwaysKAR, 100, 50, 1, 200, 100, 2},
        LayoutCase{sAlwaysKAR, 150, 300, 1, 100, 200, 200.0L / 300},
        LayoutCase{sShrink, 400, 300, 1, 200, 200, -1}, LayoutCase{sShrink, 100, 50, 1, 100, 50, 1},
        LayoutCase{sShrink, 150, 300, 1, 150, 200, -1},
        LayoutCase{sShrinkKAR, 400, 300, 1, 200, 150, 0.5}, LayoutCase{sShrinkKAR, 100, 50, 1, 100, 50, 1},
        LayoutCase{sShrinkKAR, 150, 300, 1, 100, 200, 200.0L / 300},
        LayoutCase{sEnlarge, 400, 300, 1, 400, 300, 1}, LayoutCase{sEnlarge, 100, 50, 1, 200, 200, -1},
        LayoutCase{sEnlarge, 150, 300, 1, 184, 300, -1},
        LayoutCase{sEnlargeKAR, 400, 300, 1, 400, 300, 1}, LayoutCase{sEnlargeKAR, 100, 50, 1, 200, 100, 2},
        LayoutCase{sEnlargeKAR, 150, 300, 1, 150, 300, 1},
        LayoutCase{sAlwaysLongerEdgeKAR, 400, 300, 1, 245, 184, 184.0L / 300},
        LayoutCase{sAlwaysLongerEdgeKAR, 100, 50, 1, 368, 184, 3.68},
        LayoutCase{sAlwaysLongerEdgeKAR, 150, 300, 1, 184, 368, 184.0L / 150},
        LayoutCase{sShrinkLongerEdgeKAR, 400, 300, 1, 245, 184, 184.0L / 300},
        LayoutCase{sShrinkLongerEdgeKAR, 100, 50, 1, 100, 50, 1},
        LayoutCase{sShrinkLongerEdgeKAR, 150, 300, 1, 150, 300, 1},
        LayoutCase{sEnlargeShrinkLongerEdgeKAR, 400, 300, 1, 245, 184, 184.0L / 300},
        LayoutCase{sEnlargeShrinkLongerEdgeKAR, 100, 50, 1, 200, 100, 2},
        LayoutCase{sEnlargeShrinkLongerEdgeKAR, 150, 300, 1, 150, 300, 1},
        LayoutCase{sEnlargeLongerEdgeKAR, 400, 300, 1, 400, 300, 1},
        LayoutCase{sEnlargeLongerEdgeKAR, 100, 50, 1, 368, 184, 3.68},
        LayoutCase{sEnlargeLongerEdgeKAR, 150, 300, 1, 184, 368, 184.0L / 150},
        LayoutCase{sZoomKAR, 400, 300, 1.5, 600, 450, 1.5}, LayoutCase{sZoomKAR, 100, 50, 0.25, 25, 12, 0.25},
        LayoutCase{sZoomKAR, 150, 300, 0, 150, 300, 1}, LayoutCase{sZoomKAR, 150, 300, -2, 150, 300, 1},
        // A long strip never fits to a side of 0.
        LayoutCase{sAlwaysKAR, 5000, 1, 1, 200, 1, 0.04}, LayoutCase{sAlwaysKAR, 1, 5000, 1, 1, 200, 0.04},
        LayoutCase{sAlwaysLongerEdgeKAR, 5000, 1, 1, 920000, 184, 184}));

TEST(StretchModes, EmptyImageOrAreaKeepsNativeSize)
{
    for (FitMode stretch : {sAlways, sAlwaysKAR, sZoomKAR}) {
        // The factor 2 makes it visible that the requested zoom is dropped: without an image even
        // sZoomKAR reports 1.
        const PictureBoxSize noImage = layoutPictureBoxSize({0, 0, 200, 200, Bar, Bar, stretch, 2});
        EXPECT_EQ(noImage.width, 0);
        EXPECT_EQ(noImage.height, 0);
        EXPECT_EQ(noImage.zoom, 1);
        // One empty side of the area is enough to fall back to the native size.
        const PictureBoxSize noArea = layoutPictureBoxSize({400, 300, 0, 200, Bar, Bar, stretch, 2});
        EXPECT_EQ(noArea.width, 400);
        EXPECT_EQ(noArea.zoom, 1);
    }
}

struct PlacementCase {
    int boxWidth;
    int boxHeight;
    bool center;
    PictureBoxPlacement expected;
};

// Free space is halved on both sides of the box: (200 - 100) / 2 = 50. When the box is larger than
// the area, half of the excess becomes the scroll position instead.
TEST(PictureBoxPlacement, CentresBesideTheBarsItNeeds)
{
    // A bar on one side can force the other. For 300 x 190 the horizontal bar leaves a height of
    // 184, which is less than 190, so the vertical bar follows and the width shrinks to 184 too.
    // The positions are then (300 - 184) / 2 = 58 and (190 - 184) / 2 = 3. Without centring, box
    // and scroll positions stay at 0.
    const PlacementCase cases[] = {
        {100, 50, true, {50, 75, false, false, 0, 0}},
        {100, 50, false, {0, 0, false, false, 0, 0}},
        // Narrower but higher: centred beside the vertical bar, scrolled to the middle.
        {150, 300, true, {17, 0, false, true, 0, 50}},
        // Wider only: the horizontal bar takes height, then the box fits the height.
        {300, 190, true, {0, 0, true, true, 58, 3}},
        {300, 150, true, {0, 17, true, false, 50, 0}},
        {400, 300, true, {0, 0, true, true, 108, 58}},
        {400, 300, false, {0, 0, true, true, 0, 0}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boxWidth << "x" << c.boxHeight << " center " << c.center);
        const PictureBoxPlacement p = placePictureBox(200, 200, c.boxWidth, c.boxHeight, Bar, Bar, c.center);
        EXPECT_EQ(p.left, c.expected.left);
        EXPECT_EQ(p.top, c.expected.top);
        EXPECT_EQ(p.horizontalBar, c.expected.horizontalBar);
        EXPECT_EQ(p.verticalBar, c.expected.verticalBar);
        EXPECT_EQ(p.horizontalPosition, c.expected.horizontalPosition);
        EXPECT_EQ(p.verticalPosition, c.expected.verticalPosition);
    }
}

TEST(AutoSize, FitsWithinLimitsAndMakesRoomForBars)
{
    // The limits are minimum width and height, then maximum width and height. The border of 2
    // counts on both sides, so 400 x 300 needs 404 x 304. A width cut to 300 needs a horizontal
    // bar, which raises the height to 304 + 16 = 320, and that is cut again if the maximum is 310.
    // Where the minimum exceeds the maximum, the minimum wins. An empty image leaves just the
    // border.
    struct Case {
        int imageWidth, imageHeight;
        AutoSizeLimits limits;
        ImageViewSize expected;
    } const cases[] = {
        {400, 300, {}, {404, 304}},
        {400, 300, {0, 0, 300, 1000}, {300, 320}},
        {400, 300, {0, 0, 1000, 200}, {420, 200}},
        {400, 300, {0, 0, 300, 310}, {300, 310}},
        {10, 10, {50, 60, 1000, 1000}, {50, 60}},
        {400, 300, {500, 0, 300, 1000}, {500, 320}},
        {0, 0, {}, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.imageWidth << "x" << c.imageHeight << " max " << c.limits.maxWidth
                                        << "x" << c.limits.maxHeight);
        EXPECT_EQ(autoSizeFor(c.imageWidth, c.imageHeight, 2, Bar, Bar, c.limits), c.expected);
    }
}

} // namespace
} // namespace quiv
