// Where the view control paints: tiles with their flips, the bands beside the picture, progress clocks.
#pragma once

#include "imaging/view/DisplayCopy.h"
#include "imaging/view/SelectionGeometry.h"

#include <vector>

namespace quiv {

struct TTile {
    TRectL rect;
    bool flipHorizontal = false;
    bool flipVertical = false;
    bool operator==(const TTile&) const = default;
};

// The tiles that touch clip (edges included) for the picture box rectangle box
// in a client area of clientWidth × clientHeight; one tile without tiling or
// for a box under one pixel.
std::vector<TTile> layoutTiles(const TRectL& box, int clientWidth, int clientHeight, TTiling tiling,
                               bool flipHorizontal, bool flipVertical, const TRectL& clip);

// The bands of the client area beside the picture box, filled with the view's colour.
std::vector<TRectL> backgroundBands(const TRectL& box, int clientWidth, int clientHeight);

// A progress clock: its face (x, y, x + 15, y + 15) and the ends of its hands.
struct TProgressClock {
    TPointL origin;
    TPointL hourHand;
    TPointL minuteHand;
    TPointL centre() const noexcept { return {origin.x + 7, origin.y + 7}; }
};

std::vector<TProgressClock> progressClocks(const TRectL& box, int stage, int percent, bool fiveClocks);

} // namespace quiv
