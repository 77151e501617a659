// Where the view control paints: tiles with their flips, the bands beside the picture, progress clocks.
#pragma once

#include "imaging/view/DisplayCopy.h"
#include "imaging/view/SelectionGeometry.h"

#include <vector>

namespace quiv {

struct PaintTile {
    PixelRect rect;
    bool flipHorizontal = false;
    bool flipVertical = false;
    bool operator==(const PaintTile&) const = default;
};

// The tiles that touch clip (edges included) for the picture box rectangle box
// in a client area of clientWidth × clientHeight; one tile without tiling or
// for a box under one pixel.
std::vector<PaintTile> layoutTiles(const PixelRect& box, int clientWidth, int clientHeight, TilingMode tiling,
                               bool flipHorizontal, bool flipVertical, const PixelRect& clip);

// The bands of the client area beside the picture box, filled with the view's colour.
std::vector<PixelRect> backgroundBands(const PixelRect& box, int clientWidth, int clientHeight);

// A progress clock: its face (x, y, x + 15, y + 15) and the ends of its hands.
struct ProgressClock {
    PixelPoint origin;
    PixelPoint hourHand;
    PixelPoint minuteHand;
    PixelPoint centre() const noexcept { return {origin.x + 7, origin.y + 7}; }
};

std::vector<ProgressClock> progressClocks(const PixelRect& box, int stage, int percent, bool fiveClocks);

} // namespace quiv
