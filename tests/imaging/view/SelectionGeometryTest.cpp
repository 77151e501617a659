// The view control's selection rules: mapping, grips, drags and their clamps, frame and cursors.
#include "imaging/view/SelectionGeometry.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Rectangles run from left and top up to, but not including, right and bottom. The selection is
// given as position and size, so its far edge is mapped as 10 + 5 = 15, doubled to 30. Mapping the
// last pixel 14 instead would end the frame one image pixel short.
TEST(SelectionMapping, FrameOfASelectionOnATwiceSizedBox)
{
    const BoxMapping mapping{100, 80, 200, 160};
    const PixelRect s = mapping.selectionInBox({10, 10, 5, 5});
    EXPECT_EQ(s, (PixelRect{20, 20, 30, 30}));
    // The frame is drawn one pixel outside: (19, 19, 31, 31).
    EXPECT_EQ(mapping.boxToImage({31, 19}), (PixelPoint{15, 9}));
}

TEST(SelectionMapping, ZeroSizesMapToZero)
{
    // The source size is the divisor in each direction, so an image or box without a size has to
    // answer (0, 0) before the division is reached.
    EXPECT_EQ((BoxMapping{0, 0, 200, 160}).imageToBox({5, 5}), (PixelPoint{0, 0}));
    EXPECT_EQ((BoxMapping{100, 80, 0, 0}).boxToImage({5, 5}), (PixelPoint{0, 0}));
    // Truncating division, and 64-bit products for large pictures.
    EXPECT_EQ((BoxMapping{3, 3, 10, 10}).imageToBox({2, 1}), (PixelPoint{6, 3}));
    // 1919 * 60000 / 1920 is 59968.75 and is cut to 59968. The last box pixel of a shrunken
    // picture thus stays below the image width without a clamp.
    EXPECT_EQ((BoxMapping{60000, 40000, 1920, 1280}).boxToImage({1919, 1279}), (PixelPoint{59968, 39968}));
}

// Each grip is a 5-pixel square that starts 3 pixels outside the frame and so ends 8 pixels away
// from it. For the left side at 20 that is 12 to 17, for the right side at 60 it is 63 to 68.
// Middle grips start 2 pixels before the centre: (20 + 60) / 2 - 2 = 38.
TEST(Grips, SquaresAroundTheFrameInTestOrder)
{
    const PixelRect s{20, 30, 60, 50};
    const struct {
        DragState grip;
        PixelRect rect;
    } expected[] = {
        {DragState::GripTopLeft, {12, 22, 17, 27}},   {DragState::GripTop, {38, 22, 43, 27}},
        {DragState::GripTopRight, {63, 22, 68, 27}},  {DragState::GripLeft, {12, 38, 17, 43}},
        {DragState::GripRight, {63, 38, 68, 43}},     {DragState::GripBottomLeft, {12, 53, 17, 58}},
        {DragState::GripBottom, {38, 53, 43, 58}},    {DragState::GripBottomRight, {63, 53, 68, 58}},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(gripRect(e.grip, s), e.rect);
        EXPECT_EQ(gripAt({e.rect.left, e.rect.top}, s), e.grip);
        // The last pixel inside the square is right - 1, bottom - 1. Together with the top left
        // corner this pins both ends of the hit area to the drawn square.
        EXPECT_EQ(gripAt({e.rect.right - 1, e.rect.bottom - 1}, s), e.grip);
    }
    // Column 17 is the exclusive right edge of the top left grip, so it already misses. The point
    // (40, 40) lies inside the selection, where no grip reaches.
    EXPECT_EQ(gripAt({17, 22}, s), DragState::None);
    EXPECT_EQ(gripAt({40, 40}, s), DragState::None);
}

TEST(Press, StateByModeAndPlace)
{
    const PixelRect s{20, 20, 60, 60};
    // With the selection at 20, the top left grip covers 12 to 17, so (14, 14) is on that grip and
    // outside the selection at the same time.
    const PixelPoint inside{30, 30}, onGrip{14, 14}, outside{100, 100};
    // The rows pair modes with the conditions that change their answer. Grips count only in the
    // resizing mode and only while a selection exists; without one the same point starts a new
    // selection. Moving the picture needs something to scroll, otherwise the press does nothing.
    // The creating mode starts anew even inside the present selection.
    struct Case {
        DragMode mode;
        bool selection;
        bool canScroll;
        PixelPoint at;
        DragState expected;
    } const cases[] = {
        {amMoveImage, true, true, inside, DragState::MovingPicture},
        {amMoveImage, false, false, outside, DragState::None},
        {amMoveResizeCreateSelection, true, true, inside, DragState::MovingSelection},
        {amMoveResizeCreateSelection, true, false, onGrip, DragState::GripTopLeft},
        {amMoveResizeCreateSelection, false, false, onGrip, DragState::Creating},
        {amMoveResizeCreateSelection, true, false, outside, DragState::Creating},
        {amMoveSelection, true, true, inside, DragState::MovingSelection},
        {amMoveSelection, true, true, outside, DragState::None},
        {amMoveSelection, true, false, onGrip, DragState::None},
        {amMoveSelectionMoveImage, true, true, inside, DragState::MovingSelection},
        {amMoveSelectionMoveImage, true, true, outside, DragState::MovingPicture},
        {amMoveSelectionMoveImage, true, false, outside, DragState::None},
        {amCreateSelection, true, true, inside, DragState::Creating},
        {amNone, true, true, inside, DragState::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " at " << c.at.x);
        EXPECT_EQ(pressState({c.mode, c.selection, c.canScroll, s}, c.at), c.expected);
    }
}

TEST(Drag, CreatingSpansAnchorAndPointWhateverTheirOrder)
{
    // Both end pixels belong to the selection, so each size is the distance plus one. A press
    // without movement selects one pixel, and 7 back to 3 gives a width of 7 - 3 + 1 = 5.
    EXPECT_EQ(createdSelection({7, 9}, {7, 9}), (SelectionRect{7, 9, 1, 1}));
    EXPECT_EQ(createdSelection({7, 9}, {3, 20}), (SelectionRect{3, 9, 5, 12}));
    // Not clipped to the image.
    EXPECT_EQ(createdSelection({2, 2}, {-4, -1}), (SelectionRect{-4, -1, 7, 4}));
}

TEST(Drag, GripsKeepTheOppositeEdgeAndAWidthOfOne)
{
    // The selection covers 10 to 15, the far edge excluded. The edge opposite the grip has to stay
    // put in every resize below.
    const SelectionRect s{10, 10, 5, 5};
    // Grabbed exactly on the edges.
    const PixelPoint leftGrab = grabOffsets(DragState::GripLeft, {10, 12}, s);
    // For right and bottom grips the offset is the point minus the size, 15 - 5 = 10. A later
    // point minus this offset is then directly the new size.
    const PixelPoint rightGrab = grabOffsets(DragState::GripBottomRight, {15, 15}, s);
    EXPECT_EQ(leftGrab, (PixelPoint{0, 0}));
    EXPECT_EQ(rightGrab, (PixelPoint{10, 10})) << "a right or bottom grip grabs relative to the size";
    // The left edge follows to 8 while the right edge stays at 15, which gives a width of 7. The
    // point's row 50 is ignored because this grip changes the horizontal side only.
    EXPECT_EQ(resizedSelection(DragState::GripLeft, s, {8, 50}, leftGrab), (SelectionRect{8, 10, 7, 5}));
    // Dragged past the right edge, the left edge stops at 15 - 1 = 14, so the selection never
    // turns inside out or becomes empty.
    EXPECT_EQ(resizedSelection(DragState::GripLeft, s, {90, 12}, leftGrab), (SelectionRect{14, 10, 1, 5}));
    EXPECT_EQ(resizedSelection(DragState::GripTop, s, {0, 40}, {0, 0}), (SelectionRect{10, 14, 5, 1}));
    // The new size is 30 - 10 = 20 by 12 - 10 = 2, with the top left corner unchanged.
    EXPECT_EQ(resizedSelection(DragState::GripBottomRight, s, {30, 12}, {10, 10}),
              (SelectionRect{10, 10, 20, 2}));
    EXPECT_EQ(resizedSelection(DragState::GripRight, s, {-50, 99}, {0, 0}), (SelectionRect{10, 10, 1, 5}));
    // Resizing doesn't clip to the image either: the left edge goes to -3 and the width grows to
    // 15 + 3 = 18.
    EXPECT_EQ(resizedSelection(DragState::GripTopLeft, s, {-3, -2}, {0, 0}), (SelectionRect{-3, -2, 18, 17}));
}

TEST(Drag, MovingKeepsOneColumnAndRowOnTheImage)
{
    const SelectionRect s{10, 10, 5, 4};
    // When moving, the offset is taken from the top left corner, so the selection doesn't jump
    // under the cursor at the first movement.
    const PixelPoint grab = grabOffsets(DragState::MovingSelection, {12, 11}, s);
    EXPECT_EQ(grab, (PixelPoint{2, 1}));
    EXPECT_EQ(movedSelection(s, {22, 31}, grab, 100, 80), (SelectionRect{20, 30, 5, 4}));
    // The far limit is image size minus one, 99 and 79, and the near limit is one minus the
    // selection's size, -4 and -3. The size itself is never changed by a move.
    EXPECT_EQ(movedSelection(s, {500, 500}, grab, 100, 80), (SelectionRect{99, 79, 5, 4}));
    EXPECT_EQ(movedSelection(s, {-500, -500}, grab, 100, 80), (SelectionRect{-4, -3, 5, 4}));
}

TEST(Frame, BandAroundTheFrame)
{
    // The order is left, top, right, bottom. Each strip runs through the corners, so neighbouring
    // strips overlap there, and together they cover the 8 pixels outside the frame in which the
    // grips lie.
    const auto band = frameBand({20, 30, 60, 50}, 8);
    EXPECT_EQ(band[0], (PixelRect{12, 22, 20, 58}));
    EXPECT_EQ(band[1], (PixelRect{12, 22, 68, 30}));
    EXPECT_EQ(band[2], (PixelRect{60, 22, 68, 58}));
    EXPECT_EQ(band[3], (PixelRect{12, 50, 68, 58}));
}

TEST(Frame, StripesMarchOnePixelAPhase)
{
    // Diagonal stripes four pixels wide; the next pattern is the last one moved by one pixel.
    for (int pattern = 0; pattern < FramePhases; ++pattern)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(stripeIsFirstColor(x, y, (pattern + 1) % 8), stripeIsFirstColor((x + 7) % 8, y, pattern));
    EXPECT_TRUE(stripeIsFirstColor(0, 0, 0));
    EXPECT_TRUE(stripeIsFirstColor(3, 0, 0));
    EXPECT_FALSE(stripeIsFirstColor(4, 0, 0));
    // Phase 1 at column 0 shows what phase 0 has at column 7, which belongs to the second colour.
    EXPECT_FALSE(stripeIsFirstColor(0, 0, 1));
    EXPECT_EQ(nextFramePhase(7), 0);
    // The index is phase plus left plus top, modulo 8: 3 + 20 + 7 = 30 gives 6. This ties the
    // pattern to the frame's position.
    EXPECT_EQ(frameBrushIndex(3, {20, 7, 30, 30}), 6);
    // A frame left of or above the origin gives a negative sum, here -9. The remainder in C++
    // would be -1, so the index has to be brought back into 0 to 7, which gives 7.
    EXPECT_EQ(frameBrushIndex(0, {-3, -6, 0, 0}), 7);
}

TEST(AutoScroll, FiveStepsTowardsTheCursorWithinTheRange)
{
    // The arguments are cursor, visible length, scroll position and highest position. A cursor at
    // -1 is before the area, and 100 is the first pixel behind an area of 100.
    EXPECT_EQ(autoScrollDelta(-1, 100, 10, 50), -5);
    // At either end of the range the step becomes 0, even though the cursor is still outside.
    EXPECT_EQ(autoScrollDelta(-1, 100, 0, 50), 0);
    EXPECT_EQ(autoScrollDelta(100, 100, 10, 50), 5);
    EXPECT_EQ(autoScrollDelta(150, 100, 50, 50), 0);
    EXPECT_EQ(autoScrollDelta(50, 100, 10, 50), 0);
}

TEST(Cursors, LaterRulesOverrideEarlierOnes)
{
    const PixelRect s{20, 20, 60, 60};
    // The points are chosen against the grips of the frame 20 to 60: (40, 14) is on the top grip,
    // (64, 40) on the right one, and (64, 64) and (14, 64) on the lower corners. Candidate is the
    // answer when no rule applies, as for a picture that can't scroll.
    struct Case {
        DragMode mode;
        bool selection;
        bool canScroll;
        bool moving;
        PixelPoint at;
        PictureCursorShape expected;
    } const cases[] = {
        {amMoveImage, false, true, false, {5, 5}, PictureCursorShape::OpenHand},
        {amMoveImage, false, true, true, {5, 5}, PictureCursorShape::GrabbingHand},
        {amMoveImage, false, false, false, {5, 5}, PictureCursorShape::Candidate},
        {amCreateSelection, true, false, false, {30, 30}, PictureCursorShape::CrossHair},
        {amMoveSelectionMoveImage, true, true, false, {30, 30}, PictureCursorShape::Move},
        {amMoveSelectionMoveImage, true, true, false, {5, 5}, PictureCursorShape::OpenHand},
        {amMoveResizeCreateSelection, true, false, false, {5, 5}, PictureCursorShape::CrossHair},
        {amMoveResizeCreateSelection, true, false, false, {40, 14}, PictureCursorShape::SizeNorthSouth},
        {amMoveResizeCreateSelection, true, false, false, {64, 40}, PictureCursorShape::SizeWestEast},
        {amMoveResizeCreateSelection, true, false, false, {64, 64}, PictureCursorShape::SizeNorthWestSouthEast},
        {amMoveResizeCreateSelection, true, false, false, {14, 64}, PictureCursorShape::SizeNorthEastSouthWest},
        {amMoveResizeCreateSelection, false, false, false, {14, 64}, PictureCursorShape::CrossHair},
        {amNone, true, true, false, {30, 30}, PictureCursorShape::Candidate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " at " << c.at.x << "," << c.at.y);
        EXPECT_EQ(pictureCursor({c.mode, c.selection, c.canScroll, s}, c.moving, c.at), c.expected);
    }
}

} // namespace
} // namespace quiv
