// The arithmetic of fitting, zoom steps, the zoom track and the fast-display
// scale, as tables.

#include "browser/display/FitZoom.h"

#include <gtest/gtest.h>

#include <vector>

namespace quiv::fitzoom {
namespace {

// The shrink option decides for a picture larger than the pane and the stretch option for any
// other. The side with the greater ratio binds: 2000 / 500 is 4 and 1000 / 500 is 2, so the width
// does.
TEST(FitZoomTest, FitChoiceFollowsTheBindingSideAndTheTwoOptions)
{
    struct Case {
        QSize picture;
        QSize pane;
        bool shrink;
        bool stretch;
        FitChoice expected;
    };
    const Case cases[] = {
        {{2000, 1000}, {500, 500}, true, false, FitChoice::FitToWidth},   // larger, the width binds
        {{2000, 1000}, {500, 500}, false, false, FitChoice::ActualSize},  // larger, shrink off
        {{1000, 2000}, {500, 500}, true, false, FitChoice::FitToHeight},
        {{200, 100}, {500, 500}, true, false, FitChoice::ActualSize},     // smaller, stretch off
        {{200, 100}, {500, 500}, false, true, FitChoice::FitToWidth},     // smaller, stretch on
        {{500, 500}, {500, 500}, true, true, FitChoice::FitToHeight},     // a tie: the height binds
        {{500, 500}, {500, 500}, true, false, FitChoice::ActualSize},     // not larger: the stretch option
        {{100, 100}, {0, 0}, true, false, FitChoice::FitToHeight},        // an empty pane divides nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseFit(c.picture, c.pane, c.shrink, c.stretch), c.expected)
            << c.picture.width() << "x" << c.picture.height() << " in " << c.pane.width() << "x" << c.pane.height();
}

TEST(FitZoomTest, FittedSizesAndZooms)
{
    // The width gives the divisor 2000 / 500 = 4, so the height becomes 1000 / 4 = 250 and the
    // zoom 100 / 4 = 25.
    EXPECT_EQ(fitToWidth({2000, 1000}, {500, 500}).control, QSize(500, 250));
    EXPECT_EQ(fitToWidth({2000, 1000}, {500, 500}).zoom, 25);
    // These functions enlarge as readily as they shrink; whether to fit at all is left to
    // chooseFit.
    EXPECT_EQ(fitToWidth({200, 100}, {500, 500}).control, QSize(500, 250));
    EXPECT_EQ(fitToWidth({200, 100}, {500, 500}).zoom, 250);
    EXPECT_EQ(fitToHeight({1000, 3000}, {800, 600}).control, QSize(200, 600));
    EXPECT_EQ(fitToHeight({1000, 3000}, {800, 600}).zoom, 20);
    // Exact quotients: 1200 / (1200 / 510) is 510, not 509.999...
    EXPECT_EQ(fitToWidth({1200, 900}, {510, 563}).control, QSize(510, 382));
    // The height works out as 900 × 510 / 1200 = 382.5 and is cut to 382, not rounded.
    EXPECT_EQ(fittedSize({1200, 900}, {510, 563}), QSize(510, 382));
    // Here the height binds, as 1200 / 563 is more than 900 / 510, and the width is 900 × 563 /
    // 1200 = 422.25, cut to 422.
    EXPECT_EQ(fittedSize({900, 1200}, {510, 563}), QSize(422, 563));
    // What cannot be computed leaves the picture at its own size.
    EXPECT_EQ(fitToHeight({300, 200}, {0, 0}).control, QSize(300, 200));
    EXPECT_EQ(fitToHeight({300, 200}, {0, 0}).zoom, 100);
    // The empty braces make a default QSize, whose sides are -1 and not 0, so a test for zero
    // alone would not catch it.
    EXPECT_EQ(fitToWidth({}, {500, 500}).zoom, 100);
}

TEST(FitZoomTest, FitZoomIsTheSmallerRatioAndHundredForAnEmptyPicture)
{
    EXPECT_DOUBLE_EQ(fitZoom({2000, 1000}, {500, 500}), 25.0);
    // The width would allow 250 percent and the height 500 / 400 = 125, so the smaller one is
    // taken.
    EXPECT_DOUBLE_EQ(fitZoom({200, 400}, {500, 500}), 125.0);
    EXPECT_DOUBLE_EQ(fitZoom({}, {500, 500}), 100.0);
}

// Feeds each step back in until there is no next one, and leaves the starting zoom out of the
// list. It ends only because zoomStep returns nothing at the last step; returning the same zoom
// again would loop for ever.
std::vector<int> steps(int from, bool zoomIn, int fit)
{
    std::vector<int> seen;
    for (std::optional<int> next = zoomStep(from, zoomIn, fit); next; next = zoomStep(*next, zoomIn, fit))
        seen.push_back(*next);
    return seen;
}

TEST(FitZoomTest, ZoomStepsInAndOutStopAtTheirEnds)
{
    const int farFit = 1000; // never between two steps
    EXPECT_EQ(steps(100, true, farFit),
              (std::vector<int>{125, 150, 175, 200, 225, 250, 275, 300, 400, 500}));
    // Going out, the steps are 25 wide down to 25 and 5 wide below it; going in, they widen to 100
    // above 300.
    EXPECT_EQ(steps(100, false, farFit), (std::vector<int>{75, 50, 25, 20, 15, 10, 5}));
    EXPECT_EQ(steps(20, true, farFit).front(), 25);
    // A zoom between two steps goes to the nearest step in the chosen direction, so 26 becomes 25
    // and does not skip to 20.
    EXPECT_EQ(steps(26, false, farFit).front(), 25);
    EXPECT_FALSE(zoomStep(500, true, farFit));
    EXPECT_FALSE(zoomStep(5, false, farFit));
}

TEST(FitZoomTest, AStepOverTheFitZoomStopsOnIt)
{
    // The plain step from 50 is 75, which would pass 63, so the fit comes first. Starting from 63
    // itself the step goes on to 75, otherwise the zoom would be stuck there.
    EXPECT_EQ(zoomStep(50, true, 63), 63);
    EXPECT_EQ(zoomStep(63, true, 63), 75);
    EXPECT_EQ(zoomStep(75, false, 63), 63);
    EXPECT_EQ(zoomStep(50, true, 75), 75) << "landing on the fit is no passing over it";
}

TEST(FitZoomTest, ZoomedSizesAreTruncated)
{
    // Half of 333 is 166.5 and half of 101 is 50.5; both lose their fraction.
    EXPECT_EQ(zoomedSize({333, 101}, 50), QSize(166, 50));
    EXPECT_EQ(zoomedSize({2000, 1000}, 25.5), QSize(510, 255));
}

TEST(FitZoomTest, TrackAndZoomMapBothWays)
{
    struct Case {
        int zoom;
        int track;
    };
    // Up to 100 the track equals the zoom; above that one unit stands for 5 percent, so 350 maps
    // to 100 + 250 / 5 = 150.
    for (const Case c : {Case{1, 1}, Case{50, 50}, Case{100, 100}, Case{105, 101}, Case{350, 150}, Case{600, 200}})
        EXPECT_EQ(zoomToTrack(c.zoom), c.track) << c.zoom;
    for (const Case c : {Case{1, 1}, Case{100, 100}, Case{105, 101}, Case{350, 150}, Case{600, 200}})
        EXPECT_EQ(trackToZoom(c.track), c.zoom) << c.track;
    // 252 / 5 is 50.4 and is cut to 50, so a zoom of 352 comes back from the track as 350.
    EXPECT_EQ(zoomToTrack(352), 150) << "the track shows the nearest lower step";
}

TEST(FitZoomTest, FastDisplayScale)
{
    struct Case {
        int mode;
        QSize picture;
        QSize panel;
        int scale;
        bool shrink;
    };
    // In mode 1 shrink tells whether the scaled picture still exceeds the panel: 1800 × 1300 at
    // scale 2 is 900 × 650, too large for 800 × 600, while 1600 × 1200 fits exactly. 4000 × 3000
    // gets 4 although 4000 / 800 is 5, which leaves 1000 × 750 to shrink. Modes 3 and 4 give 2 and
    // 4 even for a small picture.
    const Case cases[] = {
        {1, {4000, 3000}, {800, 600}, 4, true},
        {1, {1600, 1200}, {800, 600}, 2, false},
        {1, {1800, 1300}, {800, 600}, 2, true},
        {1, {800, 600}, {800, 600}, 1, false},
        {1, {1000, 700}, {800, 600}, 1, true},
        {2, {700, 500}, {800, 600}, 1, false},   // smaller than the panel by more than 10 pixels
        {2, {700, 595}, {800, 600}, 2, false},
        {2, {4000, 3000}, {800, 600}, 4, false},
        {3, {100, 100}, {800, 600}, 2, false},
        {4, {100, 100}, {800, 600}, 4, false},
    };
    for (const Case& c : cases) {
        const FastScale fast = computeFastScale(c.mode, c.picture.width(), c.picture.height(), c.panel.width(),
                                             c.panel.height());
        EXPECT_EQ(fast.scale, c.scale) << "mode " << c.mode << " " << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(fast.shrink, c.shrink) << "mode " << c.mode << " " << c.picture.width();
    }
}

TEST(FitZoomTest, CentringSmallAndLargeControls)
{
    // The free space of 300 is halved into an offset of 150. A control larger than the pane gets
    // offset 0 and scrolls by half the excess instead, (1500 - 500) / 2 = 500.
    EXPECT_EQ(centreSide(500, 200).offset, 150);
    EXPECT_EQ(centreSide(500, 200).scroll, 0);
    EXPECT_EQ(centreSide(500, 1500).offset, 0);
    EXPECT_EQ(centreSide(500, 1500).scroll, 500) << "the middle of the picture";
    EXPECT_EQ(centreSide(500, 501).offset, 0) << "an offset below 1 counts as no room";
    EXPECT_EQ(centreSide(500, 501).scroll, 0);
}

TEST(FitZoomTest, ProgressPercentNeverDividesByZero)
{
    EXPECT_EQ(progressPercent(3, 7), 42);
    // 300 / 7 is 42.86, cut to 42. A total of zero or less counts as finished, and results are
    // held between 0 and 100.
    EXPECT_EQ(progressPercent(0, 0), 100);
    EXPECT_EQ(progressPercent(5, -1), 100);
    EXPECT_EQ(progressPercent(9, 4), 100);
    EXPECT_EQ(progressPercent(-2, 4), 0);
    // Both values fit an int, but 2,000,000,000 × 100 does not, so the product needs a wider type.
    EXPECT_EQ(progressPercent(2'000'000'000, 2'100'000'000), 95) << "no overflow";
}

} // namespace
} // namespace quiv::fitzoom
