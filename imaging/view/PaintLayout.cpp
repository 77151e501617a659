// Where the view control paints: tiles with their flips, the bands beside the picture, progress clocks.
#include "imaging/view/PaintLayout.h"

#include "foundation/core/Numbers.h"

#include <cmath>
#include <numbers>

namespace quiv {

namespace {

// Computes the geometry for painting the view, without drawing or keeping state: which tiles cover
// the client area and how they are flipped, which bands beside the picture need background, and
// where the progress clocks and their hands go. Rectangles exclude their right and bottom edges,
// and the tile holding the picture box itself is row 0, column 0.
int ceilDiv(int a, int b) noexcept
{
    return a / b + (a % b != 0 ? 1 : 0);
}

// Shared edges count as touching, so a tile ending at 100 is kept for a clip starting at 100; at
// worst a tile is drawn that the clip cuts away.
bool touches(const PixelRect& a, const PixelRect& b) noexcept
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool odd(int n) noexcept
{
    // Compared with 0 rather than 1, because -1 % 2 is -1 and tiles left of or above the box have
    // negative indices.
    return n % 2 != 0;
}

PixelPoint handEnd(PixelPoint centre, ExtendedFloat angle, int length)
{
    // Angle 0 points up and grows clockwise; the cosine is subtracted because y runs downwards. A
    // quarter turn with length 6 ends 6 pixels to the right.
    return {centre.x + roundToInt(std::sin(angle) * length), centre.y - roundToInt(std::cos(angle) * length)};
}

ProgressClock clockAt(int x, int y, ExtendedFloat hour, ExtendedFloat minute)
{
    ProgressClock clock;
    clock.origin = {x, y};
    clock.hourHand = handEnd(clock.centre(), hour, 6);
    clock.minuteHand = handEnd(clock.centre(), minute, 7);
    return clock;
}

} // namespace

std::vector<PaintTile> layoutTiles(const PixelRect& box, int clientWidth, int clientHeight, TilingMode tiling,
                               bool flipHorizontal, bool flipVertical, const PixelRect& clip)
{
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    // An empty box also ends here, which keeps the divisions by w and h below from dividing by
    // zero.
    if (tiling == tNone || w < 1 || h < 1) {
        if (!touches(box, clip))
            return {};
        return {{box, flipHorizontal, flipVertical}};
    }
    // Rounded up so a partly visible row is included: with top 250 and height 100 the first row is
    // -3, starting at -50. A box already reaching the edge needs no extra rows there.
    const int firstRow = box.top > 0 ? -ceilDiv(box.top, h) : 0;
    const int lastRow = box.bottom < clientHeight ? ceilDiv(clientHeight - box.bottom, h) : 0;
    const int firstColumn = box.left > 0 ? -ceilDiv(box.left, w) : 0;
    const int lastColumn = box.right < clientWidth ? ceilDiv(clientWidth - box.right, w) : 0;
    const bool mirrorColumns = tiling == tMirrorHorizontal || tiling == tMirror;
    const bool mirrorRows = tiling == tMirrorVertical || tiling == tMirror;
    std::vector<PaintTile> tiles;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const PixelRect rect{box.left + column * w, box.top + row * h, box.right + column * w,
                              box.bottom + row * h};
            if (!touches(rect, clip))
                continue;
            // The inequality acts as an exclusive or: in a mirrored odd column, a picture that is
            // already flipped appears unflipped.
            tiles.push_back({rect, flipHorizontal != (odd(column) && mirrorColumns),
                             flipVertical != (odd(row) && mirrorRows)});
        }
    }
    return tiles;
}

std::vector<PixelRect> backgroundBands(const PixelRect& box, int clientWidth, int clientHeight)
{
    std::vector<PixelRect> bands;
    // Top and bottom bands span the full width and side bands the full height, so they overlap in
    // the corners; a box covering the client area yields none.
    if (box.top > 0)
        bands.push_back({0, 0, clientWidth, box.top});
    if (box.bottom < clientHeight)
        bands.push_back({0, box.bottom, clientWidth, clientHeight});
    if (box.left > 0)
        bands.push_back({0, 0, box.left, clientHeight});
    if (box.right < clientWidth)
        bands.push_back({box.right, 0, clientWidth, clientHeight});
    return bands;
}

std::vector<ProgressClock> progressClocks(const PixelRect& box, int stage, int percent, bool fiveClocks)
{
    const ExtendedFloat pi = std::numbers::pi_v<ExtendedFloat>;
    // 100 percent is one full turn, so 50 percent gives pi and the minute hand points down.
    const ExtendedFloat minute = percent * pi * 0.02L;
    // Each stage counts as an hour, and the minute angle moves the hour hand on between stages:
    // stage 4 at 0 percent gives 3 * 2 * pi / 12, three o'clock.
    const ExtendedFloat hour = ((stage - 1) * 2 * pi + minute) / 12;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    std::vector<ProgressClock> clocks;
    if (width > 20 && height > 20)
        clocks.push_back(clockAt(box.left + width / 2 - 7, box.top + height / 2 - 7, hour, minute));
    if (fiveClocks && width >= 101 && height >= 101) {
        clocks.push_back(clockAt(box.left + 5, box.top + 5, hour, minute));
        // 20 is the clock's size of 15 plus the same margin of 5 used on the left.
        clocks.push_back(clockAt(box.right - 20, box.top + 5, hour, minute));
        clocks.push_back(clockAt(box.left + 5, box.bottom - 20, hour, minute));
        clocks.push_back(clockAt(box.right - 20, box.bottom - 20, hour, minute));
    }
    return clocks;
}

} // namespace quiv
