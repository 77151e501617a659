// The view control's selection: coordinate mapping, grips, drag rules, cursor choice.
#include "imaging/view/SelectionGeometry.h"

#include <algorithm>

namespace quiv {

namespace {

// Does the selection arithmetic of the view in functions that keep no state: callers pass in the
// mode, the selection and the pointer. On a press, pressState picks the drag and grabOffsets
// records where the pointer took hold; createdSelection, resizedSelection or movedSelection then
// turns later pointer positions into a new selection. Selections are in image pixels while grips
// and cursor tests work in box pixels, and BoxMapping converts between the two.
int scaled(int value, int to, int from) noexcept
{
    if (from <= 0 || to <= 0)
        return 0;
    // The product is formed in 64 bits because two large ints can overflow 32. The division
    // truncates: 5 scaled from 10 to 3 is 15 / 10 = 1.
    return static_cast<int>(std::int64_t(value) * to / from);
}

bool leftGrip(DragState s) noexcept
{
    return s == DragState::GripTopLeft || s == DragState::GripLeft || s == DragState::GripBottomLeft;
}
bool rightGrip(DragState s) noexcept
{
    return s == DragState::GripTopRight || s == DragState::GripRight || s == DragState::GripBottomRight;
}
bool topGrip(DragState s) noexcept
{
    return s == DragState::GripTopLeft || s == DragState::GripTop || s == DragState::GripTopRight;
}
bool bottomGrip(DragState s) noexcept
{
    return s == DragState::GripBottomLeft || s == DragState::GripBottom || s == DragState::GripBottomRight;
}

bool movesSelection(DragMode mode) noexcept
{
    return mode == amMoveResizeCreateSelection || mode == amMoveSelection || mode == amMoveSelectionMoveImage;
}
bool movesPicture(DragMode mode) noexcept
{
    return mode == amMoveImage || mode == amMoveSelectionMoveImage;
}

} // namespace

bool isGrip(DragState state) noexcept
{
    // Relies on the grips standing last in DragState; another state added after them would count
    // as a grip.
    return state >= DragState::GripTopLeft;
}

bool isSelectionDrag(DragState state) noexcept
{
    return state != DragState::None && state != DragState::MovingPicture;
}

PixelPoint BoxMapping::imageToBox(PixelPoint p) const noexcept
{
    if (imageWidth <= 0 || imageHeight <= 0)
        return {0, 0};
    return {scaled(p.x, boxWidth, imageWidth), scaled(p.y, boxHeight, imageHeight)};
}

PixelPoint BoxMapping::boxToImage(PixelPoint p) const noexcept
{
    if (boxWidth <= 0 || boxHeight <= 0)
        return {0, 0};
    return {scaled(p.x, imageWidth, boxWidth), scaled(p.y, imageHeight, boxHeight)};
}

PixelRect BoxMapping::selectionInBox(const SelectionRect& s) const noexcept
{
    // Both edges are scaled rather than the width, so neighbouring selections still share an edge
    // after truncation. With an image 10 wide in a box 5 wide, left 3 and width 3 give edges 1 and
    // 3, while the width scaled alone would be 1.
    const PixelPoint topLeft = imageToBox({s.left, s.top});
    const PixelPoint bottomRight = imageToBox({s.left + s.width, s.top + s.height});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

PixelRect gripRect(DragState grip, const PixelRect& s) noexcept
{
    const int mx = (s.left + s.right) / 2;
    const int my = (s.top + s.bottom) / 2;
    // Grips stand outside the frame with a gap of 3 pixels. For a frame from 20 to 60, a left grip
    // covers 12 to 16, a right grip 63 to 67 and a middle one 38 to 42.
    const int x = leftGrip(grip) ? s.left - 8 : rightGrip(grip) ? s.right + 3 : mx - 2;
    const int y = topGrip(grip) ? s.top - 8 : bottomGrip(grip) ? s.bottom + 3 : my - 2;
    return {x, y, x + 5, y + 5};
}

DragState gripAt(PixelPoint p, const PixelRect& s) noexcept
{
    for (DragState grip : GripsInTestOrder)
        if (gripRect(grip, s).contains(p))
            return grip;
    return DragState::None;
}

DragState pressState(const PressContext& c, PixelPoint p) noexcept
{
    // Tested before the picture move, so that amMoveSelectionMoveImage drags the selection when
    // pressed inside it and the picture elsewhere.
    if (movesSelection(c.mode) && c.selection && c.selectionBox.contains(p))
        return DragState::MovingSelection;
    if (movesPicture(c.mode) && c.canScroll)
        return DragState::MovingPicture;
    // A press that misses the selection and its grips falls through to Creating in this mode.
    if (c.mode == amMoveResizeCreateSelection && c.selection) {
        const DragState grip = gripAt(p, c.selectionBox);
        if (grip != DragState::None)
            return grip;
    }
    if (c.mode == amMoveResizeCreateSelection || c.mode == amCreateSelection)
        return DragState::Creating;
    return DragState::None;
}

PixelPoint grabOffsets(DragState state, PixelPoint q, const SelectionRect& s) noexcept
{
    if (state == DragState::MovingSelection)
        return {q.x - s.left, q.y - s.top};
    // Right and bottom offsets are taken against the width and height, so that resizedSelection
    // gets the new size by one subtraction. With left 10 and width 20, a grab at 31 stores 11, and
    // moving to 36 gives width 25.
    const int gx = leftGrip(state) ? q.x - s.left : rightGrip(state) ? q.x - s.width : 0;
    const int gy = topGrip(state) ? q.y - s.top : bottomGrip(state) ? q.y - s.height : 0;
    return {gx, gy};
}

SelectionRect createdSelection(PixelPoint anchor, PixelPoint q) noexcept
{
    // The pixels at both ends belong to the selection, hence the + 1: a drag from 8 back to 5
    // gives left 5 and width 4, and a click without movement gives 1 × 1.
    const int left = std::min(q.x, anchor.x);
    const int top = std::min(q.y, anchor.y);
    return {left, top, std::max(q.x, anchor.x) - left + 1, std::max(q.y, anchor.y) - top + 1};
}

SelectionRect resizedSelection(DragState grip, const SelectionRect& s, PixelPoint q, PixelPoint grab) noexcept
{
    SelectionRect r = s;
    if (leftGrip(grip)) {
        const int right = s.left + s.width;
        // The right edge stays fixed and the left one stops a pixel before it, so the width never
        // drops below 1. With left 10 and width 20, a target of 40 is held at 29.
        r.left = std::min(q.x - grab.x, right - 1);
        r.width = right - r.left;
    } else if (rightGrip(grip)) {
        r.width = std::max(q.x - grab.x, 1);
    }
    if (topGrip(grip)) {
        const int bottom = s.top + s.height;
        r.top = std::min(q.y - grab.y, bottom - 1);
        r.height = bottom - r.top;
    } else if (bottomGrip(grip)) {
        r.height = std::max(q.y - grab.y, 1);
    }
    return r;
}

SelectionRect movedSelection(const SelectionRect& s, PixelPoint q, PixelPoint grab, int imageWidth,
                              int imageHeight) noexcept
{
    SelectionRect r = s;
    // Keeps at least one column of the selection on the image: with width 20 and image width 100,
    // left stays within -19 to 99.
    r.left = std::min(std::max(q.x - grab.x, 1 - s.width), imageWidth - 1);
    r.top = std::min(std::max(q.y - grab.y, 1 - s.height), imageHeight - 1);
    return r;
}

std::array<PixelRect, 4> frameBand(const PixelRect& s, int e) noexcept
{
    // The strips overlap at the corners. With e = 8 they also cover the grips, which reach 8
    // pixels beyond the frame.
    return {{
        {s.left - e, s.top - e, s.left, s.bottom + e},
        {s.left - e, s.top - e, s.right + e, s.top},
        {s.right, s.top - e, s.right + e, s.bottom + e},
        {s.left - e, s.bottom, s.right + e, s.bottom + e},
    }};
}

bool stripeIsFirstColor(int x, int y, int pattern) noexcept
{
    // Adding 8 keeps the dividend from going negative for patterns up to 8 at non-negative
    // coordinates. Each further pattern shifts the stripes by one pixel: (4, 0) gives 12 % 8 = 4
    // in pattern 0, but 11 % 8 = 3 and so the first colour in pattern 1.
    return (x + y + 8 - pattern) % 8 < 4;
}

int frameBrushIndex(int phase, const PixelRect& s) noexcept
{
    // The remainder takes the sign of the dividend, so a frame partly off the box can give a
    // negative one: -3 becomes 5.
    const int index = static_cast<int>((std::int64_t(phase) + s.left + s.top) % FramePhases);
    return index < 0 ? index + FramePhases : index;
}

int autoScrollDelta(int cursor, int clientExtent, int position, int maximum) noexcept
{
    // The step is not cut to the distance left: at position 3 it is still -5.
    if (cursor < 0 && position > 0)
        return -AutoScrollStep;
    if (cursor >= clientExtent && position < maximum)
        return AutoScrollStep;
    return 0;
}

PictureCursorShape pictureCursor(const PressContext& c, bool movingPicture, PixelPoint p) noexcept
{
    // Later tests override earlier ones, which gives the selection precedence over the picture as
    // in pressState.
    PictureCursorShape cursor = PictureCursorShape::Candidate;
    if (movesPicture(c.mode) && c.canScroll)
        cursor = movingPicture ? PictureCursorShape::GrabbingHand : PictureCursorShape::OpenHand;
    if (c.mode == amMoveResizeCreateSelection || c.mode == amCreateSelection)
        cursor = PictureCursorShape::CrossHair;
    if (movesSelection(c.mode) && c.selection && c.selectionBox.contains(p))
        cursor = PictureCursorShape::Move;
    if (c.mode == amMoveResizeCreateSelection && c.selection) {
        switch (gripAt(p, c.selectionBox)) {
        case DragState::GripTop:
        case DragState::GripBottom:
            return PictureCursorShape::SizeNorthSouth;
        case DragState::GripLeft:
        case DragState::GripRight:
            return PictureCursorShape::SizeWestEast;
        case DragState::GripTopLeft:
        case DragState::GripBottomRight:
            return PictureCursorShape::SizeNorthWestSouthEast;
        case DragState::GripTopRight:
        case DragState::GripBottomLeft:
            return PictureCursorShape::SizeNorthEastSouthWest;
        default:
            break;
        }
    }
    return cursor;
}

} // namespace quiv
