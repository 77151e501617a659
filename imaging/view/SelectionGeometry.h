// The view control's selection: coordinate mapping, grips, drag rules, cursor choice.
#pragma once

#include <array>
#include <cstdint>

namespace quiv {

// What a left-button drag on the picture box does.
enum TActionMode : std::uint8_t {
    amMoveImage,
    amMoveResizeCreateSelection,
    amMoveSelection,
    amMoveSelectionMoveImage,
    amCreateSelection,
    amNone,
};

// The drag in progress; the grips in their test order.
enum class TMouseState : std::uint8_t {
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

inline constexpr std::array<TMouseState, 8> GripsInTestOrder{
    TMouseState::GripTopLeft,    TMouseState::GripTop,    TMouseState::GripTopRight, TMouseState::GripLeft,
    TMouseState::GripRight,      TMouseState::GripBottomLeft, TMouseState::GripBottom, TMouseState::GripBottomRight,
};

bool isGrip(TMouseState state) noexcept;
bool isSelectionDrag(TMouseState state) noexcept;

struct TPointL {
    int x = 0;
    int y = 0;
    bool operator==(const TPointL&) const = default;
};

// A rectangle with exclusive right and bottom edges.
struct TRectL {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(TPointL p) const noexcept { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    bool operator==(const TRectL&) const = default;
};

// The selection in image pixels.
struct TSelectionRect {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    bool operator==(const TSelectionRect&) const = default;
};

// Sizes of the image and of the picture box that shows it.
struct TBoxMapping {
    int imageWidth = 0;
    int imageHeight = 0;
    int boxWidth = 0;
    int boxHeight = 0;

    TPointL imageToBox(TPointL p) const noexcept;
    TPointL boxToImage(TPointL p) const noexcept;
    TRectL selectionInBox(const TSelectionRect& selection) const noexcept;
};

// The 5 × 5 square of a grip around the frame s.
TRectL gripRect(TMouseState grip, const TRectL& s) noexcept;
// The first grip containing p, or None.
TMouseState gripAt(TPointL p, const TRectL& s) noexcept;

// The drag a left-button press at p (box pixels) starts.
struct TPressContext {
    TActionMode mode = amMoveImage;
    bool selection = false;
    bool canScroll = false;
    TRectL selectionBox;
};
TMouseState pressState(const TPressContext& context, TPointL p) noexcept;

// Grab offsets of a drag started at image point q.
TPointL grabOffsets(TMouseState state, TPointL q, const TSelectionRect& selection) noexcept;

// The selection after the mouse moved to image point q during a drag.
TSelectionRect createdSelection(TPointL anchor, TPointL q) noexcept;
TSelectionRect resizedSelection(TMouseState grip, const TSelectionRect& selection, TPointL q, TPointL grab) noexcept;
TSelectionRect movedSelection(const TSelectionRect& selection, TPointL q, TPointL grab, int imageWidth,
                              int imageHeight) noexcept;

// The band of width e around the frame s that a change of the frame repaints.
std::array<TRectL, 4> frameBand(const TRectL& s, int e) noexcept;

// The marching frame: eight stripe patterns, brush chosen by phase and position.
inline constexpr int FramePhases = 8;
// Whether pixel (x, y) of stripe pattern number pattern takes the first colour.
bool stripeIsFirstColor(int x, int y, int pattern) noexcept;
int frameBrushIndex(int phase, const TRectL& s) noexcept;
inline int nextFramePhase(int phase) noexcept { return (phase + 1) % FramePhases; }

// The step of one auto-scroll tick on one axis for a cursor at position cursor.
inline constexpr int AutoScrollStep = 5;
int autoScrollDelta(int cursor, int clientExtent, int position, int maximum) noexcept;

// The cursor over the picture box.
enum class TViewCursor : std::uint8_t {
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
TViewCursor pictureCursor(const TPressContext& context, bool movingPicture, TPointL p) noexcept;

} // namespace quiv
