// The display copy: the decision on the screen depth, the plan of a build, the progress throttle, a build.
#include "imaging/view/DisplayCopy.h"

#include "imaging/ImageTestSupport.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Exercises the chain that turns an image into the picture painted on screen: settings and a
// situation go into decideDisplayCopy, the recipe from planDisplayCopy goes to
// prepareDisplayCopyJob, and runDisplayCopyJob builds the copy. The decision, plan and throttle
// tests work on plain values, and the throttle takes its clock as a function, so they need neither
// a screen nor real time. The build tests have to check that a job exists before they dereference
// it.
DisplaySituation imageOnScreen(int depth, int bitCount, PaletteKind palette, int box = 100)
{
    DisplaySituation s;
    s.screenDepth = depth;
    s.hasImage = true;
    s.imageBitCount = bitCount;
    s.imageWidth = 100;
    s.imageHeight = 100;
    s.imagePalette = palette;
    s.boxWidth = box;
    s.boxHeight = box;
    // Marked stale while copyExists keeps its default, so a situation that needs a copy also needs
    // a build; the decision table relies on this when it compares rebuild with use.
    s.stale = true;
    return s;
}

// palette8 applies to 8-bit images and palette24 to 24-bit ones. Both default to the optimised
// palette, so a test names one just where the outcome hangs on it.
DisplaySettings withMode(StretchMode mode, PaletteKind palette8 = pOptimized252Sys16,
                          PaletteKind palette24 = pOptimized252Sys16)
{
    DisplaySettings s;
    s.stretchMode = mode;
    s.palette8 = palette8;
    s.palette24 = palette24;
    return s;
}

// Two separate reasons lead to a copy: smoothing to a size other than the image's, or a screen of
// 8 or 4 bits that cannot show the image's palette as it stands. A 300 pixel box with smFast on a
// 24-bit screen gives no copy, while smMedium gives one with sizeDiffers set.
TEST(DisplayCopyDecision, ByScreenDepthImageAndStretching)
{
    struct Case {
        const char* what;
        DisplaySettings settings;
        DisplaySituation situation;
        bool use;
        bool sizeDiffers;
    } const cases[] = {
        {"true colour screen, fast stretch", withMode(smFast), imageOnScreen(24, 24, pTrueColor, 300), false, false},
        {"true colour screen, paletted image", withMode(smFast), imageOnScreen(32, 8, pGray256), false, false},
        {"smoothing to another size", withMode(smMedium), imageOnScreen(24, 24, pTrueColor, 300), true, true},
        {"smoothing at the image size", withMode(smPrecise), imageOnScreen(24, 24, pTrueColor), false, false},
        {"8-bit screen, true colour image", withMode(smFast), imageOnScreen(8, 24, pTrueColor), true, false},
        {"8-bit screen, matching palette", withMode(smFast, pGray256), imageOnScreen(8, 8, pGray256), false, false},
        {"8-bit screen, source palette", withMode(smFast, pSource), imageOnScreen(8, 8, pUnknown), false, false},
        {"8-bit screen, other palette", withMode(smFast, pGray256), imageOnScreen(8, 8, pUnknown), true, false},
        {"16-colour screen, system palette", withMode(smFast), imageOnScreen(4, 4, pSys16), false, false},
        {"16-colour screen, other palette", withMode(smFast), imageOnScreen(4, 4, pGray16), true, false},
        {"16-colour screen, true colour", withMode(smFast), imageOnScreen(4, 24, pTrueColor), true, false},
        {"no image", withMode(smMedium), DisplaySituation{}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DisplayDecision d = decideDisplayCopy(c.settings, c.situation);
        EXPECT_EQ(d.use, c.use);
        EXPECT_EQ(d.sizeDiffers, c.sizeDiffers);
        EXPECT_EQ(d.rebuild, c.use);
    }
}

TEST(DisplayCopyDecision, CopyBookkeeping)
{
    DisplaySituation s = imageOnScreen(24, 24, pTrueColor, 300);
    // Box and built size are both 300 and nothing is stale, which together with copyExists
    // describes a finished copy that still fits.
    s.builtWidth = 300;
    s.builtHeight = 300;
    s.stale = false;
    s.copyExists = true;
    const DisplaySettings smooth = withMode(smMedium);
    // A current copy is drawn as it is.
    DisplayDecision d = decideDisplayCopy(smooth, s);
    EXPECT_TRUE(d.use);
    EXPECT_FALSE(d.rebuild);
    EXPECT_FALSE(d.freeCopy);
    // A box of another size makes it stale: freed and rebuilt...
    s.boxWidth = 250;
    d = decideDisplayCopy(smooth, s);
    EXPECT_TRUE(d.stale);
    EXPECT_TRUE(d.freeCopy);
    EXPECT_TRUE(d.rebuild);
    // ...unless the old copy stays on screen until the new one arrives.
    DisplaySettings keep = smooth;
    keep.keepOldCopy = true;
    EXPECT_FALSE(decideDisplayCopy(keep, s).freeCopy);
    // keepOldCopy counts just with a worker thread; a build on the calling thread returns with the
    // new copy, leaving no interval to bridge.
    keep.useThread = false;
    EXPECT_TRUE(decideDisplayCopy(keep, s).freeCopy);
    // A build under way is waited for; a stopped one is started again.
    s.boxWidth = 300;
    // No copy, yet not stale and built for the right 300 by 300: this combination stands for a
    // build in progress, so starting another would duplicate the work.
    s.copyExists = false;
    EXPECT_FALSE(decideDisplayCopy(smooth, s).rebuild);
    s.threadTerminated = true;
    EXPECT_TRUE(decideDisplayCopy(smooth, s).rebuild);
    // A copy no longer needed goes.
    s.copyExists = true;
    EXPECT_TRUE(decideDisplayCopy(withMode(smFast), s).freeCopy);
}

// The screen depth picks the target resolution, and the image's depth picks which palette setting
// applies. In these cases an optimised or copied source palette leaves standardPalette at pNone.
TEST(DisplayCopyPlan, TargetFollowsTheScreen)
{
    struct Case {
        const char* what;
        DisplaySettings settings;
        DisplaySituation situation;
        ColorResolution resolution;
        PaletteKind standardPalette;
        bool optimised;
        bool copiesPalette;
    } const cases[] = {
        {"true colour", withMode(smMedium), imageOnScreen(24, 8, pGray256), ColorResolution::Bits24, pNone, false,
         false},
        {"8-bit, optimised", withMode(smFast), imageOnScreen(8, 24, pTrueColor), ColorResolution::Bits8, pNone, true,
         false},
        {"8-bit, grey", withMode(smFast, pOptimized252Sys16, pGray256), imageOnScreen(8, 24, pTrueColor),
         ColorResolution::Bits8, pGray256, false, false},
        {"8-bit, source palette", withMode(smFast, pSource), imageOnScreen(8, 8, pUnknown), ColorResolution::Bits8,
         pNone, false, true},
        {"16 colours", withMode(smFast), imageOnScreen(4, 8, pGray256), ColorResolution::Bits4, pSys16, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DisplayCopyRecipe plan = planDisplayCopy(c.settings, c.situation, false);
        EXPECT_EQ(plan.targetResolution, c.resolution);
        EXPECT_EQ(plan.standardPalette, c.standardPalette);
        EXPECT_EQ(plan.optimisedPalette, c.optimised);
        EXPECT_EQ(plan.copySourcePalette, c.copiesPalette);
        EXPECT_FALSE(plan.stretchFirst);
    }
    DisplaySettings stretchFirst = withMode(smMedium);
    stretchFirst.allow24BitStretch = true;
    const DisplayCopyRecipe plan = planDisplayCopy(stretchFirst, imageOnScreen(8, 8, pUnknown, 300), true);
    EXPECT_TRUE(plan.stretchFirst);
    EXPECT_TRUE(plan.optimisedPalette);
    EXPECT_EQ(plan.targetWidth, 300);
    // Without the size flag the plan keeps the image width of 100 despite the 300 pixel box; the
    // stretch is then left to the drawing.
    EXPECT_EQ(planDisplayCopy(withMode(smFast), imageOnScreen(8, 24, pTrueColor, 300), false).targetWidth, 100);
}

TEST(ProgressThrottle, OnePostPerWindowAndOnlyOnChange)
{
    std::int64_t now = 1000;
    ProgressReportThrottle throttle([&] { return now; });
    now = 1010;
    EXPECT_FALSE(throttle.report(5, 100)) << "same 50 ms window as the start";
    now = 1060;
    EXPECT_EQ(throttle.report(5, 100), 5);
    now = 1099;
    EXPECT_FALSE(throttle.report(9, 100)) << "same window as the last post";
    now = 1200;
    EXPECT_FALSE(throttle.report(5, 100)) << "percent unchanged";
    // A refused report does not use up the window: still at 1200, 1 of 2 is posted as 50.
    EXPECT_EQ(throttle.report(1, 2), 50);
    now = 1260;
    // A total of 0 counts as complete and must not lead to a division by zero.
    EXPECT_EQ(throttle.report(0, 0), 100);
}

TEST(DisplayCopyBuild, SmoothCopyAtTheBoxSize)
{
    PixelGraphic source;
    test::fillTrueColor(source, 40, 20, [](int x, int) { return makeColor(x * 6, 0, 0); });
    DisplaySettings settings = withMode(smMedium);
    DisplaySituation situation = imageOnScreen(24, 24, pTrueColor);
    situation.imageWidth = 40;
    situation.imageHeight = 20;
    situation.boxWidth = 20;
    situation.boxHeight = 10;
    std::optional<DisplayCopyJob> job =
        prepareDisplayCopyJob(source, settings, planDisplayCopy(settings, situation, true));
    ASSERT_TRUE(job);
    std::atomic<bool> stop{false};
    std::int64_t now = 0;
    // Each reading moves the clock on by 60 ms, more than the 50 ms window, so time alone holds no
    // report back.
    ProgressReportThrottle throttle([&] { return now += 60; });
    int reports = 0;
    std::unique_ptr<PixelGraphic> copy =
        runDisplayCopyJob(*job, stop, throttle, [&](int stage, int) {
            EXPECT_EQ(stage, 1);
            ++reports;
        });
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetWidth(), 20);
    EXPECT_EQ(copy->GetHeight(), 10);
    EXPECT_GT(reports, 0);
    // The progress callback refers to locals of the caller, so the copy must not keep a handler
    // past the build.
    EXPECT_FALSE(copy->GetOnProgress());
}

// Pixel (x, y) uses entry (x + y) % 4 of the four colours, so neighbours differ and a swapped
// entry shows. The new palette has to hold all four exactly.
TEST(DisplayCopyBuild, EightBitScreenMapsThroughOnePaletteMatchAnEntry)
{
    PixelGraphic source;
    test::makePaletted(source, 16, 8, ColorResolution::Bits8, {0x0000FF, 0x00FF00, 0xFF0000, 0x808080});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            source.SetPixelValue(x, y, static_cast<std::uint32_t>((x + y) % 4));
    const DisplaySettings settings = withMode(smFast);
    DisplaySituation situation = imageOnScreen(8, 8, pUnknown);
    situation.imageWidth = 16;
    situation.imageHeight = 8;
    std::optional<DisplayCopyJob> job =
        prepareDisplayCopyJob(source, settings, planDisplayCopy(settings, situation, false));
    ASSERT_TRUE(job);
    std::atomic<bool> stop{false};
    ProgressReportThrottle throttle(steadyMilliseconds);
    std::unique_ptr<PixelGraphic> copy = runDisplayCopyJob(*job, stop, throttle, {});
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->GetBitCount(), 8);
    // Colours are compared, not indices, as the new palette may number its entries differently.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(copy->GetPixelColor(x, y), source.GetPixelColor(x, y)) << x << "," << y;
}

TEST(DisplayCopyBuild, StoppedBuildGivesNothing)
{
    PixelGraphic source;
    source.SetSize(64, 64, ColorResolution::Bits24);
    const DisplaySettings settings = withMode(smMedium);
    DisplaySituation situation = imageOnScreen(24, 24, pTrueColor, 32);
    situation.imageWidth = situation.imageHeight = 64;
    std::optional<DisplayCopyJob> job =
        prepareDisplayCopyJob(source, settings, planDisplayCopy(settings, situation, true));
    ASSERT_TRUE(job);
    // Set before the start, so the result does not depend on timing.
    std::atomic<bool> stop{true};
    ProgressReportThrottle throttle(steadyMilliseconds);
    EXPECT_FALSE(runDisplayCopyJob(*job, stop, throttle, {}));
}

// 60000 by 60000 pixels at 3 bytes come to 10.8 billion bytes, more than 32 bits can count. The
// failure has to show as an empty optional at preparation, not as an exception.
TEST(DisplayCopyBuild, UnallocatableTargetIsNoJob)
{
    PixelGraphic source;
    source.SetSize(8, 8, ColorResolution::Bits24);
    const DisplaySettings settings = withMode(smMedium);
    DisplaySituation situation = imageOnScreen(24, 24, pTrueColor, 60000);
    const DisplayCopyRecipe plan = planDisplayCopy(settings, situation, true);
    EXPECT_FALSE(prepareDisplayCopyJob(source, settings, plan));
}

} // namespace
} // namespace quiv
