// Layout of the view control's picture box: size by stretch mode, placement, autosize.
#pragma once

#include "foundation/core/Numbers.h"

#include <cstdint>

namespace quiv {

// How the view fits its picture into the visible area. KAR keeps the aspect ratio.
enum FitMode : std::uint8_t {
    sNeverKAR,
    sAlways,
    sAlwaysKAR,
    sShrink,
    sShrinkKAR,
    sEnlarge,
    sEnlargeKAR,
    sAlwaysLongerEdgeKAR,
    sShrinkLongerEdgeKAR,
    sEnlargeShrinkLongerEdgeKAR,
    sEnlargeLongerEdgeKAR,
    sZoomKAR,
};

// The largest picture box side: Qt cannot size a widget beyond it.
inline constexpr int MaxPictureBoxExtent = 16777215;

// The zoom of a layout that does not keep the aspect ratio.
inline constexpr ExtendedFloat ZoomNotKeepingAspect = -1.0L;

struct PictureBoxLayoutInput {
    int imageWidth = 0;
    int imageHeight = 0;
    int areaWidth = 0;        // the view less its border, scroll bars not taken off
    int areaHeight = 0;
    int verticalBarWidth = 0; // the width a vertical scroll bar takes
    int horizontalBarHeight = 0;
    FitMode stretch = sNeverKAR;
    ExtendedFloat zoomFactor = 1.0L;
};

struct PictureBoxSize {
    int width = 0;
    int height = 0;
    ExtendedFloat zoom = 1.0L;
};

// The picture box size and the zoom it shows the picture at. A fitted side is
// never below 1 pixel.
PictureBoxSize layoutPictureBoxSize(const PictureBoxLayoutInput& input);

struct PictureBoxPlacement {
    int left = 0;
    int top = 0;
    bool horizontalBar = false;
    bool verticalBar = false;
    // The first scroll positions: the middle of the picture when centred.
    int horizontalPosition = 0;
    int verticalPosition = 0;
};

// Where the picture box stands in the area and which scroll bars it needs; with
// center the picture is centred in the area left beside the bars it needs.
PictureBoxPlacement placePictureBox(int areaWidth, int areaHeight, int boxWidth, int boxHeight, int verticalBarWidth,
                             int horizontalBarHeight, bool center);

struct AutoSizeLimits {
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 2147483647;
    int maxHeight = 2147483647;
};

struct ImageViewSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageViewSize&) const = default;
};

// The view size that shows an image whole within the limits, with room for the
// scroll bars a limit makes necessary; the minimum wins when limits cross.
ImageViewSize autoSizeFor(int imageWidth, int imageHeight, int border, int verticalBarWidth, int horizontalBarHeight,
                      const AutoSizeLimits& limits);

} // namespace quiv
