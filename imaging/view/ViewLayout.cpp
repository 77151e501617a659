// Layout of the view control's picture box: size by stretch mode, placement, autosize.
#include "imaging/view/ViewLayout.h"

#include <algorithm>

namespace quiv {

namespace {

// Computes the picture box size for a stretch mode, the box's placement with its scroll bars, and
// the view size for autosizing. layoutPictureBoxSize first stores the native size, then the two
// aspect ratios, and apply picks the rule for the mode; a mode whose condition fails leaves the
// native size and zoom 1. placePictureBox and autoSizeFor work on their own, and both take two
// passes because a scroll bar on one axis affects the room on the other.
int clampExtent(std::int64_t value) noexcept
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 1, MaxPictureBoxExtent));
}

// Refers to the caller's input, so it must not outlive it. The result must hold the native size
// before apply runs, since some modes change only one side or none.
struct LayoutContext {
    const PictureBoxLayoutInput& in;
    ExtendedFloat areaRatio;
    ExtendedFloat imageRatio;
    PictureBoxSize result;

    void native() { result = {in.imageWidth, in.imageHeight, 1.0L}; }

    void fit()
    {
        // A picture relatively narrower than the area is limited by the height, otherwise by the
        // width. A 50 × 50 image in a 200 × 100 area has ratio 1 against 2, so it becomes 100 ×
        // 100 at zoom 2. The zoom comes from the side that was set exactly, not from the truncated
        // one.
        if (imageRatio <= areaRatio) {
            result.height = in.areaHeight;
            result.width = clampExtent(truncToInt64(in.areaHeight * imageRatio));
            result.zoom = ExtendedFloat(result.height) / in.imageHeight;
        } else {
            result.width = in.areaWidth;
            result.height = clampExtent(truncToInt64(in.areaWidth / imageRatio));
            result.zoom = ExtendedFloat(result.width) / in.imageWidth;
        }
    }

    void longerEdge()
    {
        fit();
        const int widthBeside = in.areaWidth - in.verticalBarWidth;
        const int heightBeside = in.areaHeight - in.horizontalBarHeight;
        // The plain fit stays if the space it leaves free on each axis is no more than a scroll
        // bar takes. Otherwise one side fills the area beside a bar and the other runs past it.
        // With bars of 10, a 50 × 50 image in a 200 × 100 area first fits at 100 × 100; as 100 is
        // below 190, it becomes 190 × 190 at zoom 3.8.
        if (result.width >= widthBeside && result.height >= heightBeside)
            return;
        if (imageRatio < areaRatio) {
            result.width = clampExtent(widthBeside);
            result.height = clampExtent(truncToInt64(result.width / imageRatio));
            result.zoom = ExtendedFloat(result.width) / in.imageWidth;
        } else {
            result.height = clampExtent(heightBeside);
            result.width = clampExtent(truncToInt64(result.height * imageRatio));
            result.zoom = ExtendedFloat(result.height) / in.imageHeight;
        }
    }

    bool atMostOneBarNeeded() const
    {
        const int iw = in.imageWidth, ih = in.imageHeight, w = in.areaWidth, h = in.areaHeight;
        // Each half accepts an axis that fits by itself, or a bar for it that leaves the other
        // axis enough room. With bars of 10, a 120 × 95 image in a 100 × 100 area fails: the
        // horizontal bar leaves 90 rows for 95.
        return (w >= iw || h - in.horizontalBarHeight >= ih) && (w - in.verticalBarWidth >= iw || h >= ih);
    }

    bool fitsInside() const { return in.imageWidth < in.areaWidth && in.imageHeight < in.areaHeight; }

    void shrink()
    {
        // The sides are cut independently, so a side that fits keeps its native length.
        if (in.areaWidth < in.imageWidth) {
            result.width = in.areaWidth;
            result.zoom = ZoomNotKeepingAspect;
        }
        if (in.areaHeight < in.imageHeight) {
            result.height = in.areaHeight;
            result.zoom = ZoomNotKeepingAspect;
        }
    }

    void enlarge()
    {
        // A side that overflows brings a scroll bar, which shortens the room the other side may
        // grow into. With bars of 10, a 300 × 50 image in a 200 × 100 area keeps its width and
        // grows to height 90.
        const int height = in.areaWidth < in.imageWidth ? in.areaHeight - in.horizontalBarHeight : in.areaHeight;
        const int width = in.areaHeight < in.imageHeight ? in.areaWidth - in.verticalBarWidth : in.areaWidth;
        if (in.imageWidth < width) {
            result.width = width;
            result.zoom = ZoomNotKeepingAspect;
        }
        if (in.imageHeight < height) {
            result.height = height;
            result.zoom = ZoomNotKeepingAspect;
        }
    }

    void zoom()
    {
        // A factor of zero or below leaves the zoom of 1 set by native.
        if (in.zoomFactor > 0)
            result.zoom = in.zoomFactor;
        result.width = clampExtent(roundHalfEven(in.imageWidth * result.zoom));
        result.height = clampExtent(roundHalfEven(in.imageHeight * result.zoom));
    }

    void apply()
    {
        switch (in.stretch) {
        case sNeverKAR:
            break;
        case sAlways:
            result = {in.areaWidth, in.areaHeight, ZoomNotKeepingAspect};
            break;
        case sAlwaysKAR:
            fit();
            break;
        case sShrink:
            shrink();
            break;
        case sShrinkKAR:
            if (in.areaWidth < in.imageWidth || in.areaHeight < in.imageHeight)
                fit();
            break;
        case sEnlarge:
            enlarge();
            break;
        case sEnlargeKAR:
            if (fitsInside())
                fit();
            break;
        case sAlwaysLongerEdgeKAR:
            longerEdge();
            break;
        case sShrinkLongerEdgeKAR:
            if (!atMostOneBarNeeded())
                longerEdge();
            break;
        case sEnlargeShrinkLongerEdgeKAR:
            // A picture smaller on both axes grows to touch the area, one that would need both
            // bars goes by longerEdge, and the rest keep their native size.
            if (fitsInside())
                fit();
            else if (!atMostOneBarNeeded())
                longerEdge();
            break;
        case sEnlargeLongerEdgeKAR:
            if (in.imageWidth < in.areaWidth || in.imageHeight < in.areaHeight)
                longerEdge();
            break;
        case sZoomKAR:
            zoom();
            break;
        }
    }
};

} // namespace

PictureBoxSize layoutPictureBoxSize(const PictureBoxLayoutInput& input)
{
    LayoutContext context{input, 0, 0, {}};
    context.native();
    // The ratios and zooms divide by these sides, so an empty image or area returns before any
    // division.
    if (input.imageWidth <= 0 || input.imageHeight <= 0 || input.areaWidth <= 0 || input.areaHeight <= 0)
        return context.result;
    context.areaRatio = ExtendedFloat(input.areaWidth) / input.areaHeight;
    context.imageRatio = ExtendedFloat(input.imageWidth) / input.imageHeight;
    context.apply();
    return context.result;
}

PictureBoxPlacement placePictureBox(int areaWidth, int areaHeight, int boxWidth, int boxHeight, int verticalBarWidth,
                             int horizontalBarHeight, bool center)
{
    PictureBoxPlacement placement;
    int clientWidth = areaWidth;
    int clientHeight = areaHeight;
    // The second pass catches a horizontal bar that becomes necessary only through the vertical
    // one. With bars of 10, a 95 × 120 box in a 100 × 100 area first gets the vertical bar, which
    // leaves 90 columns for 95. The flags keep a bar from being taken off twice.
    for (int pass = 0; pass < 2; ++pass) {
        if (clientWidth < boxWidth && !placement.horizontalBar) {
            clientHeight -= horizontalBarHeight;
            placement.horizontalBar = true;
        }
        if (clientHeight < boxHeight && !placement.verticalBar) {
            clientWidth -= verticalBarWidth;
            placement.verticalBar = true;
        }
    }
    if (!center)
        return placement;
    if (boxHeight < clientHeight)
        placement.top = (clientHeight - boxHeight) / 2;
    if (boxWidth < clientWidth)
        placement.left = (clientWidth - boxWidth) / 2;
    // Half of the hidden part puts the middle in view: a box 300 wide in 200 columns starts at 50.
    if (placement.horizontalBar)
        placement.horizontalPosition = (boxWidth - clientWidth) / 2;
    if (placement.verticalBar)
        placement.verticalPosition = (boxHeight - clientHeight) / 2;
    return placement;
}

ImageViewSize autoSizeFor(int imageWidth, int imageHeight, int border, int verticalBarWidth, int horizontalBarHeight,
                      const AutoSizeLimits& limits)
{
    std::int64_t width = std::int64_t(imageWidth) + 2 * border;
    std::int64_t height = std::int64_t(imageHeight) + 2 * border;
    bool horizontalBar = false;
    bool verticalBar = false;
    // Here a bar adds to the wanted size: with a maximum width of 100 and bars of 10, a borderless
    // 120 × 80 image asks for height 90.
    for (int pass = 0; pass < 2; ++pass) {
        if (limits.maxWidth < width && !horizontalBar) {
            height += horizontalBarHeight;
            horizontalBar = true;
        }
        if (limits.maxHeight < height && !verticalBar) {
            width += verticalBarWidth;
            verticalBar = true;
        }
    }
    // The minimum is applied last so that it wins over a smaller maximum; minimum 50 with maximum
    // 40 gives 50. Both limits are ints, so the casts below lose nothing.
    width = std::max<std::int64_t>(std::min<std::int64_t>(width, limits.maxWidth), limits.minWidth);
    height = std::max<std::int64_t>(std::min<std::int64_t>(height, limits.maxHeight), limits.minHeight);
    return {static_cast<int>(width), static_cast<int>(height)};
}

} // namespace quiv
