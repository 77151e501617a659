// The view control's selection: coordinate mapping, grips, drag rules, cursor choice.
#pragma once

#include <array>
#include <cstdint>

namespace quiv {

// What a left-button drag on the picture box does.
enum DragMode : std::uint8_t {
    amMoveImage,
    amMoveResizeCreateSelection,
    amMoveSelection,
    amMoveSelectionMoveImage,
    amCreateSelection,
    amNone,
};

// The drag in progress; the grips in their test order.
enum class DragState : std::uint8_t {
    None,
    MovingPicture,
    MovingSelection,
    Creating,
    GripTopLeft,
    GripTop,
    GripTopRight,
    GripLeft,
    GripRight,
    GripBottomLeft,
    GripBottom,
    GripBottomRight,
};

inline constexpr std::array<DragState, 8> GripsInTestOrder{
    DragState::GripTopLeft,    DragState::GripTop,    DragState::GripTopRight, DragState::GripLeft,
    DragState::GripRight,      DragState::GripBottomLeft, DragState::GripBottom, DragState::GripBottomRight,
};

bool isGrip(DragState state) noexcept;
bool isSelectionDrag(DragState state) noexcept;

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// A rectangle with exclusive right and bottom edges.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(PixelPoint p) const noexcept { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    bool operator==(const PixelRect&) const = default;
};

// The selection in image pixels.
struct SelectionRect {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    bool operator==(const SelectionRect&) const = default;
};

// Sizes of the image and of the picture box that shows it.
struct BoxMapping {
    int imageWidth = 0;
    int imageHeight = 0;
    int boxWidth = 0;
    int boxHeight = 0;

    PixelPoint imageToBox(PixelPoint p) const noexcept;
    PixelPoint boxToImage(PixelPoint p) const noexcept;
    PixelRect selectionInBox(const SelectionRect& selection) const noexcept;
};

// The 5 × 5 square of a grip around the frame s.
PixelRect gripRect(DragState grip, const PixelRect& s) noexcept;
// The first grip containing p, or None.
DragState gripAt(PixelPoint p, const PixelRect& s) noexcept;

// The drag a left-button press at p (box pixels) starts.
struct PressContext {
    DragMode mode = amMoveImage;
    bool selection = false;
    bool canScroll = false;
    PixelRect selectionBox;
};
DragState pressState(const PressContext& context, PixelPoint p) noexcept;

// Grab offsets of a drag started at image point q.
PixelPoint grabOffsets(DragState state, PixelPoint q, const SelectionRect& selection) noexcept;

// The selection after the mouse moved to image point q during a drag.
SelectionRect createdSelection(PixelPoint anchor, PixelPoint q) noexcept;
SelectionRect resizedSelection(DragState grip, const SelectionRect& selection, PixelPoint q, PixelPoint grab) noexcept;
SelectionRect movedSelection(const SelectionRect& selection, PixelPoint q, PixelPoint grab, int imageWidth,
                              int imageHeight) noexcept;

// The band of width e around the frame s that a change of the frame repaints.
std::array<PixelRect, 4> frameBand(const PixelRect& s, int e) noexcept;

// The marching frame: eight stripe patterns, brush chosen by phase and position.
inline constexpr int FramePhases = 8;
// Whether pixel (x, y) of stripe pattern number pattern takes the first colour.
bool stripeIsFirstColor(int x, int y, int pattern) noexcept;
int frameBrushIndex(int phase, const PixelRect& s) noexcept;
inline int nextFramePhase(int phase) noexcept { return (phase + 1) % FramePhases; }

// The step of one auto-scroll tick on one axis for a cursor at position cursor.
inline constexpr int AutoScrollStep = 5;
int autoScrollDelta(int cursor, int clientExtent, int position, int maximum) noexcept;

// The cursor over the picture box.
enum class PictureCursorShape : std::uint8_t {
    Candidate, // the picture box's own cursor
    OpenHand,
    GrabbingHand,
    CrossHair,
    Move,
    SizeNorthSouth,
    SizeWestEast,
    SizeNorthWestSouthEast,
    SizeNorthEastSouthWest,
};
PictureCursorShape pictureCursor(const PressContext& context, bool movingPicture, PixelPoint p) noexcept;

} // namespace quiv
