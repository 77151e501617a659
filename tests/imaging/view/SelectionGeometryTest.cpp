// The view control's selection rules: mapping, grips, drags and their clamps, frame and cursors.
#include "imaging/view/SelectionGeometry.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

TEST(SelectionMapping, FrameOfASelectionOnATwiceSizedBox)
{
    // The box is twice the image, so the selection's edges 10 and 10 + 5 become 20 and 30. Right
    // and bottom are exclusive.
    const TBoxMapping mapping{100, 80, 200, 160};
    const TRectL s = mapping.selectionInBox({10, 10, 5, 5});
    EXPECT_EQ(s, (TRectL{20, 20, 30, 30}));
    // The frame is drawn one pixel outside: (19, 19, 31, 31).
    EXPECT_EQ(mapping.boxToImage({31, 19}), (TPointL{15, 9}));
}

TEST(SelectionMapping, ZeroSizesMapToZero)
{
    // Each direction divides by a different size, the image's here and the box's below, so both
    // need their own answer for zero.
    EXPECT_EQ((TBoxMapping{0, 0, 200, 160}).imageToBox({5, 5}), (TPointL{0, 0}));
    EXPECT_EQ((TBoxMapping{100, 80, 0, 0}).boxToImage({5, 5}), (TPointL{0, 0}));
    // Truncating division, and 64-bit products for large pictures.
    EXPECT_EQ((TBoxMapping{3, 3, 10, 10}).imageToBox({2, 1}), (TPointL{6, 3}));
    // 1919 * 60000 / 1920 is 59968.75 and is cut to 59968, so the last box pixel does not reach
    // the last image column, 59999.
    EXPECT_EQ((TBoxMapping{60000, 40000, 1920, 1280}).boxToImage({1919, 1279}), (TPointL{59968, 39968}));
}

TEST(Grips, SquaresAroundTheFrameInTestOrder)
{
    // Grips are squares of 5 pixels lying 3 pixels off the selection: the left ones span 20 - 8 to
    // 20 - 3, the right ones 60 + 3 to 60 + 8. The middle ones start 2 pixels before the centre,
    // (20 + 60) / 2 - 2 = 38.
    const TRectL s{20, 30, 60, 50};
    const struct {
        TMouseState grip;
        TRectL rect;
    } expected[] = {
        {TMouseState::GripTopLeft, {12, 22, 17, 27}},   {TMouseState::GripTop, {38, 22, 43, 27}},
        {TMouseState::GripTopRight, {63, 22, 68, 27}},  {TMouseState::GripLeft, {12, 38, 17, 43}},
        {TMouseState::GripRight, {63, 38, 68, 43}},     {TMouseState::GripBottomLeft, {12, 53, 17, 58}},
        {TMouseState::GripBottom, {38, 53, 43, 58}},    {TMouseState::GripBottomRight, {63, 53, 68, 58}},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(gripRect(e.grip, s), e.rect);
        // The first and the last pixel of each square must hit the same grip, which pins both its
        // size and its exclusive right and bottom edges.
        EXPECT_EQ(gripAt({e.rect.left, e.rect.top}, s), e.grip);
        EXPECT_EQ(gripAt({e.rect.right - 1, e.rect.bottom - 1}, s), e.grip);
    }
    // Column 17 is the first one past the top left grip, in the gap before the next.
    EXPECT_EQ(gripAt({17, 22}, s), TMouseState::None);
    EXPECT_EQ(gripAt({40, 40}, s), TMouseState::None);
}

TEST(Press, StateByModeAndPlace)
{
    const TRectL s{20, 20, 60, 60};
    // The point (14, 14) lies in the top left grip, which covers 12 to 16 both ways for this
    // selection.
    const TPointL inside{30, 30}, onGrip{14, 14}, outside{100, 100};
    // Grips count only in amMoveResizeCreateSelection and only while there is a selection; without
    // one the same point starts a new selection. Moving the picture needs something to scroll, and
    // amMoveSelectionMoveImage turns to it only outside the selection.
    struct Case {
        TActionMode mode;
        bool selection;
        bool canScroll;
        TPointL at;
        TMouseState expected;
    } const cases[] = {
        {amMoveImage, true, true, inside, TMouseState::MovingPicture},
        {amMoveImage, false, false, outside, TMouseState::None},
        {amMoveResizeCreateSelection, true, true, inside, TMouseState::MovingSelection},
        {amMoveResizeCreateSelection, true, false, onGrip, TMouseState::GripTopLeft},
        {amMoveResizeCreateSelection, false, false, onGrip, TMouseState::Creating},
        {amMoveResizeCreateSelection, true, false, outside, TMouseState::Creating},
        {amMoveSelection, true, true, inside, TMouseState::MovingSelection},
        {amMoveSelection, true, true, outside, TMouseState::None},
        {amMoveSelection, true, false, onGrip, TMouseState::None},
        {amMoveSelectionMoveImage, true, true, inside, TMouseState::MovingSelection},
        {amMoveSelectionMoveImage, true, true, outside, TMouseState::MovingPicture},
        {amMoveSelectionMoveImage, true, false, outside, TMouseState::None},
        {amCreateSelection, true, true, inside, TMouseState::Creating},
        {amNone, true, true, inside, TMouseState::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " at " << c.at.x);
        EXPECT_EQ(pressState({c.mode, c.selection, c.canScroll, s}, c.at), c.expected);
    }
}

TEST(Drag, CreatingSpansAnchorAndPointWhateverTheirOrder)
{
    // Both end pixels belong to the selection, so a press without movement already selects one
    // pixel.
    EXPECT_EQ(createdSelection({7, 9}, {7, 9}), (TSelectionRect{7, 9, 1, 1}));
    // Columns 3 to 7 make a width of 5 and rows 9 to 20 a height of 12; the smaller coordinate
    // becomes the corner.
    EXPECT_EQ(createdSelection({7, 9}, {3, 20}), (TSelectionRect{3, 9, 5, 12}));
    // Not clipped to the image.
    EXPECT_EQ(createdSelection({2, 2}, {-4, -1}), (TSelectionRect{-4, -1, 7, 4}));
}

TEST(Drag, GripsKeepTheOppositeEdgeAndAWidthOfOne)
{
    const TSelectionRect s{10, 10, 5, 5};
    // Grabbed exactly on the edges.
    const TPointL leftGrab = grabOffsets(TMouseState::GripLeft, {10, 12}, s);
    const TPointL rightGrab = grabOffsets(TMouseState::GripBottomRight, {15, 15}, s);
    // The press was 2 rows below the top, yet the offset is 0: a left grip records nothing for the
    // axis it doesn't drag.
    EXPECT_EQ(leftGrab, (TPointL{0, 0}));
    // The offset is the point minus the size, 15 - 5 = 10, so that during the drag the point minus
    // the offset is the new size.
    EXPECT_EQ(rightGrab, (TPointL{10, 10})) << "a right or bottom grip grabs relative to the size";
    // The right edge stays at 15, so moving the left one to 8 gives a width of 7. The vertical
    // movement to 50 is ignored.
    EXPECT_EQ(resizedSelection(TMouseState::GripLeft, s, {8, 50}, leftGrab), (TSelectionRect{8, 10, 7, 5}));
    // The left edge stops at 14, one column before the fixed right edge, instead of crossing it.
    EXPECT_EQ(resizedSelection(TMouseState::GripLeft, s, {90, 12}, leftGrab), (TSelectionRect{14, 10, 1, 5}));
    EXPECT_EQ(resizedSelection(TMouseState::GripTop, s, {0, 40}, {0, 0}), (TSelectionRect{10, 14, 5, 1}));
    // The new size is 30 - 10 by 12 - 10; the top left corner stays.
    EXPECT_EQ(resizedSelection(TMouseState::GripBottomRight, s, {30, 12}, {10, 10}),
              (TSelectionRect{10, 10, 20, 2}));
    // The width would be -50 and is raised to 1, with the left edge unmoved.
    EXPECT_EQ(resizedSelection(TMouseState::GripRight, s, {-50, 99}, {0, 0}), (TSelectionRect{10, 10, 1, 5}));
    // Resizing may leave the image: the corner goes to negative coordinates and the size grows to
    // 15 + 3 by 15 + 2.
    EXPECT_EQ(resizedSelection(TMouseState::GripTopLeft, s, {-3, -2}, {0, 0}), (TSelectionRect{-3, -2, 18, 17}));
}

TEST(Drag, MovingKeepsOneColumnAndRowOnTheImage)
{
    const TSelectionRect s{10, 10, 5, 4};
    const TPointL grab = grabOffsets(TMouseState::MovingSelection, {12, 11}, s);
    // The grab is the distance from the selection's corner to the cursor. Subtracting it from each
    // later point keeps the selection from jumping to the cursor: 22 - 2 = 20 and 31 - 1 = 30.
    EXPECT_EQ(grab, (TPointL{2, 1}));
    EXPECT_EQ(movedSelection(s, {22, 31}, grab, 100, 80), (TSelectionRect{20, 30, 5, 4}));
    // The corner may go as far as the last column, 99, and the last row, 79, leaving one pixel of
    // the selection on the image.
    EXPECT_EQ(movedSelection(s, {500, 500}, grab, 100, 80), (TSelectionRect{99, 79, 5, 4}));
    // At the other end the size counts: from -4, a width of 5 just reaches column 0, and from -3,
    // a height of 4 reaches row 0.
    EXPECT_EQ(movedSelection(s, {-500, -500}, grab, 100, 80), (TSelectionRect{-4, -3, 5, 4}));
}

TEST(Frame, BandAroundTheFrame)
{
    // The order is left, top, right, bottom. Each band includes its corners, so neighbouring bands
    // overlap there by 8 by 8 pixels.
    const auto band = frameBand({20, 30, 60, 50}, 8);
    EXPECT_EQ(band[0], (TRectL{12, 22, 20, 58}));
    EXPECT_EQ(band[1], (TRectL{12, 22, 68, 30}));
    EXPECT_EQ(band[2], (TRectL{60, 22, 68, 58}));
    EXPECT_EQ(band[3], (TRectL{12, 50, 68, 58}));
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
    EXPECT_FALSE(stripeIsFirstColor(0, 0, 1));
    EXPECT_EQ(nextFramePhase(7), 0);
    // The index is the phase plus the rectangle's left and top, modulo 8: 3 + 20 + 7 = 30 gives 6.
    EXPECT_EQ(frameBrushIndex(3, {20, 7, 30, 30}), 6);
    // The sum is -9, for which C++'s % would give -1; the index must still land in 0 to 7.
    EXPECT_EQ(frameBrushIndex(0, {-3, -6, 0, 0}), 7);
}

TEST(AutoScroll, FiveStepsTowardsTheCursorWithinTheRange)
{
    // The arguments are cursor, visible length, scroll position and its maximum. Scrolling starts
    // only outside the visible length, where 100 is already outside, and gives 0 once the position
    // stands at the end it would move to.
    EXPECT_EQ(autoScrollDelta(-1, 100, 10, 50), -5);
    EXPECT_EQ(autoScrollDelta(-1, 100, 0, 50), 0);
    EXPECT_EQ(autoScrollDelta(100, 100, 10, 50), 5);
    EXPECT_EQ(autoScrollDelta(150, 100, 50, 50), 0);
    EXPECT_EQ(autoScrollDelta(50, 100, 10, 50), 0);
}

TEST(Cursors, LaterRulesOverrideEarlierOnes)
{
    // With this selection, (40, 14) hits the top grip, (64, 40) the right one, (64, 64) the bottom
    // right one and (14, 64) the bottom left one.
    const TRectL s{20, 20, 60, 60};
    // Inside the selection the move cursor replaces the open hand, and a grip's size cursor
    // replaces the cross hair, but only while there is a selection. Candidate is what remains when
    // no rule applies, as for amMoveImage with nothing to scroll.
    struct Case {
        TActionMode mode;
        bool selection;
        bool canScroll;
        bool moving;
        TPointL at;
        TViewCursor expected;
    } const cases[] = {
        {amMoveImage, false, true, false, {5, 5}, TViewCursor::OpenHand},
        {amMoveImage, false, true, true, {5, 5}, TViewCursor::GrabbingHand},
        {amMoveImage, false, false, false, {5, 5}, TViewCursor::Candidate},
        {amCreateSelection, true, false, false, {30, 30}, TViewCursor::CrossHair},
        {amMoveSelectionMoveImage, true, true, false, {30, 30}, TViewCursor::Move},
        {amMoveSelectionMoveImage, true, true, false, {5, 5}, TViewCursor::OpenHand},
        {amMoveResizeCreateSelection, true, false, false, {5, 5}, TViewCursor::CrossHair},
        {amMoveResizeCreateSelection, true, false, false, {40, 14}, TViewCursor::SizeNorthSouth},
        {amMoveResizeCreateSelection, true, false, false, {64, 40}, TViewCursor::SizeWestEast},
        {amMoveResizeCreateSelection, true, false, false, {64, 64}, TViewCursor::SizeNorthWestSouthEast},
        {amMoveResizeCreateSelection, true, false, false, {14, 64}, TViewCursor::SizeNorthEastSouthWest},
        {amMoveResizeCreateSelection, false, false, false, {14, 64}, TViewCursor::CrossHair},
        {amNone, true, true, false, {30, 30}, TViewCursor::Candidate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " at " << c.at.x << "," << c.at.y);
        EXPECT_EQ(pictureCursor({c.mode, c.selection, c.canScroll, s}, c.moving, c.at), c.expected);
    }
}

} // namespace
} // namespace quiv
