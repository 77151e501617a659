// The view control's selection: coordinate mapping, grips, drag rules, cursor choice.
#include "imaging/view/SelectionGeometry.h"

#include <algorithm>

namespace quiv {

namespace {

// Turns mouse positions into selection changes through functions that keep no state. pressState
// classifies a press in box pixels; grabOffsets gives, in image pixels, where the selection was
// held, and createdSelection, resizedSelection or movedSelection works out the new rectangle from
// a later mouse point. TBoxMapping converts between the two coordinate systems with scaled, which
// multiplies in 64 bits and truncates toward zero. The other functions serve the frame's
// repainting and stripes, auto-scrolling and the choice of cursor.
int scaled(int value, int to, int from) noexcept
{
    if (from <= 0 || to <= 0)
        return 0;
    return static_cast<int>(std::int64_t(value) * to / from);
}

bool leftGrip(TMouseState s) noexcept
{
    return s == TMouseState::GripTopLeft || s == TMouseState::GripLeft || s == TMouseState::GripBottomLeft;
}
bool rightGrip(TMouseState s) noexcept
{
    return s == TMouseState::GripTopRight || s == TMouseState::GripRight || s == TMouseState::GripBottomRight;
}
bool topGrip(TMouseState s) noexcept
{
    return s == TMouseState::GripTopLeft || s == TMouseState::GripTop || s == TMouseState::GripTopRight;
}
bool bottomGrip(TMouseState s) noexcept
{
    return s == TMouseState::GripBottomLeft || s == TMouseState::GripBottom || s == TMouseState::GripBottomRight;
}

bool movesSelection(TActionMode mode) noexcept
{
    return mode == amMoveResizeCreateSelection || mode == amMoveSelection || mode == amMoveSelectionMoveImage;
}
bool movesPicture(TActionMode mode) noexcept
{
    return mode == amMoveImage || mode == amMoveSelectionMoveImage;
}

} // namespace

bool isGrip(TMouseState state) noexcept
{
    // Relies on the grips standing last in TMouseState.
    return state >= TMouseState::GripTopLeft;
}

bool isSelectionDrag(TMouseState state) noexcept
{
    return state != TMouseState::None && state != TMouseState::MovingPicture;
}

TPointL TBoxMapping::imageToBox(TPointL p) const noexcept
{
    if (imageWidth <= 0 || imageHeight <= 0)
        return {0, 0};
    return {scaled(p.x, boxWidth, imageWidth), scaled(p.y, boxHeight, imageHeight)};
}

TPointL TBoxMapping::boxToImage(TPointL p) const noexcept
{
    if (boxWidth <= 0 || boxHeight <= 0)
        return {0, 0};
    // Truncation can lose a pixel on a round trip: with an image 100 wide in a box 250 wide, image
    // x 3 becomes box x 7, which maps back to 2.
    return {scaled(p.x, imageWidth, boxWidth), scaled(p.y, imageHeight, boxHeight)};
}

TRectL TBoxMapping::selectionInBox(const TSelectionRect& s) const noexcept
{
    const TPointL topLeft = imageToBox({s.left, s.top});
    // The exclusive corner is mapped, not the last pixel, so selections that touch in the image
    // also touch in the box. A small one can become empty: at half size, left 10 and width 1 give
    // 5 to 5.
    const TPointL bottomRight = imageToBox({s.left + s.width, s.top + s.height});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

TRectL gripRect(TMouseState grip, const TRectL& s) noexcept
{
    const int mx = (s.left + s.right) / 2;
    const int my = (s.top + s.bottom) / 2;
    // Grips stand outside the frame with a gap of 3 pixels. For a frame from 100 to 200 the
    // columns are 92 to 97, 148 to 153 and 203 to 208, right ends exclusive.
    const int x = leftGrip(grip) ? s.left - 8 : rightGrip(grip) ? s.right + 3 : mx - 2;
    const int y = topGrip(grip) ? s.top - 8 : bottomGrip(grip) ? s.bottom + 3 : my - 2;
    return {x, y, x + 5, y + 5};
}

TMouseState gripAt(TPointL p, const TRectL& s) noexcept
{
    for (TMouseState grip : GripsInTestOrder)
        if (gripRect(grip, s).contains(p))
            return grip;
    return TMouseState::None;
}

TMouseState pressState(const TPressContext& c, TPointL p) noexcept
{
    // The inside of the selection comes before the picture, so in amMoveSelectionMoveImage only a
    // press outside it scrolls. Grips lie outside the frame, so this test cannot hide them.
    if (movesSelection(c.mode) && c.selection && c.selectionBox.contains(p))
        return TMouseState::MovingSelection;
    if (movesPicture(c.mode) && c.canScroll)
        return TMouseState::MovingPicture;
    if (c.mode == amMoveResizeCreateSelection && c.selection) {
        const TMouseState grip = gripAt(p, c.selectionBox);
        if (grip != TMouseState::None)
            return grip;
    }
    if (c.mode == amMoveResizeCreateSelection || c.mode == amCreateSelection)
        return TMouseState::Creating;
    return TMouseState::None;
}

TPointL grabOffsets(TMouseState state, TPointL q, const TSelectionRect& s) noexcept
{
    if (state == TMouseState::MovingSelection)
        return {q.x - s.left, q.y - s.top};
    // For a right or bottom grip the offset is taken from the size, not the edge: with width 20
    // pressed at x 32 it is 12, and moving to 37 gives width 25.
    const int gx = leftGrip(state) ? q.x - s.left : rightGrip(state) ? q.x - s.width : 0;
    const int gy = topGrip(state) ? q.y - s.top : bottomGrip(state) ? q.y - s.height : 0;
    return {gx, gy};
}

TSelectionRect createdSelection(TPointL anchor, TPointL q) noexcept
{
    // Both end pixels belong to the selection, hence the + 1: anchor 5 and mouse 3 give left 3 and
    // width 3, and a press without movement gives one pixel.
    const int left = std::min(q.x, anchor.x);
    const int top = std::min(q.y, anchor.y);
    return {left, top, std::max(q.x, anchor.x) - left + 1, std::max(q.y, anchor.y) - top + 1};
}

TSelectionRect resizedSelection(TMouseState grip, const TSelectionRect& s, TPointL q, TPointL grab) noexcept
{
    TSelectionRect r = s;
    if (leftGrip(grip)) {
        const int right = s.left + s.width;
        // The right edge stays put and at least one pixel remains: with left 10 and width 20, a
        // target of 40 stops at left 29, width 1. Only that fixed edge is read from s, so
        // successive moves add up no error.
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

TSelectionRect movedSelection(const TSelectionRect& s, TPointL q, TPointL grab, int imageWidth,
                              int imageHeight) noexcept
{
    TSelectionRect r = s;
    // At least one column stays inside the image: a selection 20 wide in an image 100 wide can
    // have left from -19 to 99.
    r.left = std::min(std::max(q.x - grab.x, 1 - s.width), imageWidth - 1);
    r.top = std::min(std::max(q.y - grab.y, 1 - s.height), imageHeight - 1);
    return r;
}

std::array<TRectL, 4> frameBand(const TRectL& s, int e) noexcept
{
    return {{
        {s.left - e, s.top - e, s.left, s.bottom + e},
        {s.left - e, s.top - e, s.right + e, s.top},
        {s.right, s.top - e, s.right + e, s.bottom + e},
        {s.left - e, s.bottom, s.right + e, s.bottom + e},
    }};
}

bool stripeIsFirstColor(int x, int y, int pattern) noexcept
{
    // Gives diagonal stripes four pixels wide that shift by one pixel per pattern. The 8 keeps the
    // sum from going negative for coordinates from 0 and patterns 0 to 7.
    return (x + y + 8 - pattern) % 8 < 4;
}

int frameBrushIndex(int phase, const TRectL& s) noexcept
{
    // Adding the corner ties the stripes to the frame, so they travel with it. The remainder takes
    // the sign of the sum, so -3 must become 5 to be a valid index.
    const int index = static_cast<int>((std::int64_t(phase) + s.left + s.top) % FramePhases);
    return index < 0 ? index + FramePhases : index;
}

int autoScrollDelta(int cursor, int clientExtent, int position, int maximum) noexcept
{
    if (cursor < 0 && position > 0)
        return -AutoScrollStep;
    if (cursor >= clientExtent && position < maximum)
        return AutoScrollStep;
    return 0;
}

TViewCursor pictureCursor(const TPressContext& c, bool movingPicture, TPointL p) noexcept
{
    // Later tests override earlier ones, and a grip hit returns at once.
    TViewCursor cursor = TViewCursor::Candidate;
    if (movesPicture(c.mode) && c.canScroll)
        cursor = movingPicture ? TViewCursor::GrabbingHand : TViewCursor::OpenHand;
    if (c.mode == amMoveResizeCreateSelection || c.mode == amCreateSelection)
        cursor = TViewCursor::CrossHair;
    if (movesSelection(c.mode) && c.selection && c.selectionBox.contains(p))
        cursor = TViewCursor::Move;
    if (c.mode == amMoveResizeCreateSelection && c.selection) {
        switch (gripAt(p, c.selectionBox)) {
        case TMouseState::GripTop:
        case TMouseState::GripBottom:
            return TViewCursor::SizeNorthSouth;
        case TMouseState::GripLeft:
        case TMouseState::GripRight:
            return TViewCursor::SizeWestEast;
        case TMouseState::GripTopLeft:
        case TMouseState::GripBottomRight:
            return TViewCursor::SizeNorthWestSouthEast;
        case TMouseState::GripTopRight:
        case TMouseState::GripBottomLeft:
            return TViewCursor::SizeNorthEastSouthWest;
        default:
            break;
        }
    }
    return cursor;
}

} // namespace quiv
