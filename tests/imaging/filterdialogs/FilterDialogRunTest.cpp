// Tests of running the filter dialogs offscreen: preview timing, Cancel, OK and closing during a computation.
#include "imaging/filterdialogs/ConvolutionFilterDialogs.h"
#include "imaging/filterdialogs/FilterDialogWindow.h"
#include "imaging/filterdialogs/PreviewFilterDialogs.h"
#include "imaging/ImagingErrors.h"
#include "imaging/filters/PointFilters.h"

#include "imaging/ImageTestSupport.h"

#include "imaging/view/ImageView.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace quiv {
namespace {

// Runs steps inside the dialog's modal loop, once its window is up.
void whileRunning(FilterDialogBase& dialog, std::function<void(FilterDialogWindow&)> steps)
{
    // Must be called before Execute: the timer fires once the modal loop runs. The steps are moved
    // into the timer's callback because this function returns before they run, and they have to
    // end by pressing a button, or Execute keeps waiting.
    QTimer::singleShot(0, &dialog, [&dialog, steps = std::move(steps)] {
        FilterDialogWindow* form = dialog.RunningWindow();
        ASSERT_NE(form, nullptr);
        steps(*form);
    });
}

// Finds a button by its object name. A failed assertion leaves only this helper, not the calling
// test.
void press(FilterDialogWindow& form, const char* button)
{
    auto* found = form.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(found, nullptr);
    found->click();
}

// Filled on first use and then shared by the tests, so it must only be read. At 300 by 200 it is
// larger than the preview and has to be reduced.
PixelGraphic& photo()
{
    static PixelGraphic image;
    if (image.GetEmpty())
        test::fillTrueColor(image, 300, 200, [](int x, int y) { return makeColor(x % 256, y, (x * y) & 0xFF); });
    return image;
}

// Atomic, because a preview may still be computing while a test's steps read them. They outlive
// the single test, so each test resets those it relies on.
std::atomic<int> filterRuns{0};
std::atomic<int> liveFilters{0};
std::atomic<bool> slowFilterStarted{false};

// An RGB filter that counts its runs and its living objects, and can be slow.
class CountingRGBFilter : public RGBTableFilter {
public:
    explicit CountingRGBFilter(bool slow) : slow_(slow) { ++liveFilters; }
    ~CountingRGBFilter() override { --liveFilters; }
    void SetSource(const PixelGraphic& source) override
    {
        // One SetSource call counts as one run, whether or not the computation finishes
        // afterwards.
        ++filterRuns;
        slowFilterStarted = true;
        RGBTableFilter::SetSource(source);
    }
    // Its hooks sit on the pixel path, so the whole-row path is turned off.
    bool HasRowForm() const noexcept override { return false; }
    Color GetPixel(int x, int y) override
    {
        // Sleeps once per row, at its first pixel, so a slow run over 100 rows lasts at least half
        // a second.
        if (slow_ && x == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return RGBTableFilter::GetPixel(x, y);
    }

private:
    bool slow_;
};

class CountingRGBDialog : public RGBFilterDialog {
public:
    explicit CountingRGBDialog(bool slow = false) : slow_(slow) {}
    // Puts the counting filter in place of the dialog's usual one, which makes its computations
    // visible to the tests.
    std::unique_ptr<ImageFilter> CreateFilter() const override { return std::make_unique<CountingRGBFilter>(slow_); }

private:
    bool slow_;
};

TEST(FilterDialogRun, ContinuousSliderMovesComputeOnePreviewWhenTheyRest)
{
    CountingRGBDialog dialog;
    bool stalled = false;
    int runsAfterMoves = -1;
    whileRunning(dialog, [&](FilterDialogWindow& form) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.PreviewsShown() == 1; }, 10000));
        // Counting starts after the opening preview, so only runs caused by the slider moves
        // remain.
        filterRuns = 0;
        auto last = std::chrono::steady_clock::now();
        for (int move = 1; move <= 20; ++move) {
            form.SetTrackBarPosition(0, move * 3);
            QTest::qWait(30);
            const auto now = std::chrono::steady_clock::now();
            // The moves come about 30 ms apart. A gap above 90 ms could let the preview delay run
            // out between two moves, so such a run is remembered and skipped below instead of
            // failing.
            stalled = stalled || now - last > std::chrono::milliseconds(90);
            last = now;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.PreviewsShown() == 2; }, 10000));
        // Leaves time for a surplus second run to show up. The count is then taken before OK is
        // pressed, so that nothing done on closing is included.
        QTest::qWait(300);
        runsAfterMoves = filterRuns;
        press(form, "OKButton");
    });
    ASSERT_TRUE(dialog.Execute(photo()));
    if (stalled)
        GTEST_SKIP() << "the event loop stalled for longer than the preview delay";
    EXPECT_EQ(runsAfterMoves, 1);
    EXPECT_EQ(dialog.GetRed(), 60);
    // Position 60 of 100 shifts the table by 60 * 255 / 100 = 153.
    EXPECT_EQ(dialog.GetRGBFilter().Table1[0], 153);
}

TEST(FilterDialogRun, CancelRestoresTheSettingsAndTheFilter)
{
    RGBFilterDialog rgb;
    // A value other than the default, so that restoring the settings from before Execute can be
    // told from resetting them to zero.
    rgb.SetGreen(20);
    whileRunning(rgb, [&](FilterDialogWindow& form) {
        form.SetTrackBarPosition(0, 70);
        form.SetTrackBarPosition(1, -40);
        EXPECT_EQ(rgb.GetRed(), 70);
        // While the dialog is open, moves reach its settings and filter at once: 70 * 255 / 100 =
        // 178.5, cut to 178. Cancel therefore has to undo them actively.
        EXPECT_EQ(rgb.GetRGBFilter().Table1[0], 178);
        press(form, "CancelButton");
    });
    EXPECT_FALSE(rgb.Execute(photo()));
    EXPECT_EQ(rgb.GetRed(), 0);
    EXPECT_EQ(rgb.GetGreen(), 20);
    EXPECT_EQ(rgb.GetRGBFilter().Table1[0], 0);
    // Back to green 20, that is 20 * 255 / 100 = 51, so the filter's tables are rebuilt along with
    // the setting.
    EXPECT_EQ(rgb.GetRGBFilter().Table2[0], 51);

    BrightnessContrastGammaDialog bcg;
    whileRunning(bcg, [&](FilterDialogWindow& form) {
        form.SetRadioButtonChecked(1);
        EXPECT_TRUE(bcg.GetBrightnessContrastGammaFilter().UseY);
        press(form, "CancelButton");
    });
    EXPECT_FALSE(bcg.Execute(photo()));
    EXPECT_FALSE(bcg.GetUseY());
    EXPECT_TRUE(bcg.RadioButton1Checked());
    EXPECT_FALSE(bcg.GetBrightnessContrastGammaFilter().UseY);

    ContourFilterDialog contour;
    whileRunning(contour, [&](FilterDialogWindow& form) {
        form.SetTrackBarPosition(1, 500);
        form.SetRadioButtonChecked(1);
        press(form, "CancelButton");
    });
    // This dialog runs without a source picture, yet Cancel must restore its percentage, its
    // background choice and the filter's factor alike.
    EXPECT_FALSE(contour.Execute());
    EXPECT_EQ(contour.GetPercent(), 100);
    EXPECT_FALSE(contour.GetBlackBackground());
    EXPECT_EQ(contour.GetConvolutionFilter().GetFactor(), 100);
}

TEST(FilterDialogRun, OKKeepsTheControlsAndTheValueTextsFollowThem)
{
    GrayLevelFilterDialog grey;
    whileRunning(grey, [&](FilterDialogWindow& form) {
        form.SetCheckBoxChecked(false);
        press(form, "OKButton");
    });
    EXPECT_TRUE(grey.Execute(photo()));
    EXPECT_FALSE(grey.GetRGBWeighting());
    EXPECT_FALSE(grey.GetGrayScaleFilter().RGBWeighting);

    BrightnessContrastGammaDialog bcg;
    QString shown;
    whileRunning(bcg, [&](FilterDialogWindow& form) {
        form.SetTrackBarPosition(1, 50);
        // Sliders are numbered from 0 but the labels from 1, so ValueText2 belongs to slider 1.
        if (auto* label = form.findChild<QLabel*>(QStringLiteral("ValueText2")))
            shown = label->text();
        press(form, "OKButton");
    });
    EXPECT_TRUE(bcg.Execute(photo()));
    EXPECT_EQ(shown, QStringLiteral("2.24"));
    // The label shows the square root of 5, about 2.236, rounded to 2.24, while the filter keeps
    // the unrounded value.
    EXPECT_NEAR(double(bcg.GetBrightnessContrastGammaFilter().Contrast), std::sqrt(5.0), 1e-12);
}

TEST(FilterDialogRun, TheReducedSourceFitsThePreviewWithAtLeastOnePixel)
{
    struct Case {
        int width;
        int height;
        bool fits;
    };
    // The first picture fits and keeps its size. The two thin ones would shrink to less than one
    // pixel on their short side, and the last is an ordinary reduction.
    const Case cases[] = {{50, 30, true}, {3000, 1, false}, {1, 3000, false}, {300, 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        PixelGraphic source;
        test::fillTrueColor(source, c.width, c.height, [](int x, int) { return makeColor(x & 0xFF, 9, 9); });
        RGBFilterDialog dialog;
        QSize reduced;
        QSize client;
        whileRunning(dialog, [&](FilterDialogWindow& form) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return form.PreviewsShown() == 1; }, 10000));
            // Both sizes are copied out while the window exists; RunningWindow gives null once
            // Execute has returned.
            reduced = QSize(form.ReducedSource()->GetWidth(), form.ReducedSource()->GetHeight());
            client = form.PreviewView()->contentsRect().size();
            press(form, "CancelButton");
        });
        dialog.Execute(source);
        if (c.fits) {
            EXPECT_EQ(reduced, QSize(c.width, c.height));
        } else {
            // The reduction must be as large as the space allows, so at least one side fills it
            // exactly.
            EXPECT_TRUE(reduced.width() == client.width() || reduced.height() == client.height());
            EXPECT_LE(reduced.width(), client.width());
            EXPECT_LE(reduced.height(), client.height());
            EXPECT_GE(reduced.width(), 1);
            EXPECT_GE(reduced.height(), 1);
        }
    }
}

TEST(FilterDialogRun, ClosingDuringAComputationLeavesNothingBehind)
{
    liveFilters = 0;
    {
        CountingRGBDialog dialog(true);
        // Filters that the dialog itself holds after construction. The count has to fall back to
        // this number after Cancel, so a filter made for the interrupted preview must be gone by
        // the time Execute returns.
        const int ownFilter = liveFilters;
        slowFilterStarted = false;
        int previews = -1;
        whileRunning(dialog, [&](FilterDialogWindow& form) {
            EXPECT_TRUE(QTest::qWaitFor([] { return slowFilterStarted.load(); }, 10000));
            previews = form.PreviewsShown();
            press(form, "CancelButton");
        });
        EXPECT_FALSE(dialog.Execute(photo()));
        // Shows that Cancel came before the first preview was ready, which the slow filter is
        // there to ensure.
        EXPECT_EQ(previews, 0);
        EXPECT_EQ(liveFilters, ownFilter);
        EXPECT_EQ(dialog.RunningWindow(), nullptr);
    }
    // Delivers events still queued after the dialog's destruction, so that a filter held by one of
    // them would be released before the final count.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(liveFilters, 0);
}

// A dialog whose preview filters fail on their first pixel.
class FailingPreviewDialog : public RGBFilterDialog {
public:
    class FailingFilter : public CountingRGBFilter {
    public:
        FailingFilter() : CountingRGBFilter(false) {}
        // The run is counted in SetSource, before this throws, so the test can wait for a
        // computation that never yields a picture.
        Color GetPixel(int, int) override { throw FilterError(QStringLiteral("broken")); }
    };
    std::unique_ptr<ImageFilter> CreateFilter() const override { return std::make_unique<FailingFilter>(); }
};

TEST(FilterDialogRun, AFailingPreviewEndsWithoutAResult)
{
    FailingPreviewDialog dialog;
    filterRuns = 0;
    int previews = -1;
    whileRunning(dialog, [&](FilterDialogWindow& form) {
        EXPECT_TRUE(QTest::qWaitFor([] { return filterRuns.load() == 1; }, 10000));
        form.SetTrackBarPosition(0, 10);
        // The second run shows that a failed preview does not block later ones: moving the slider
        // starts a new computation.
        EXPECT_TRUE(QTest::qWaitFor([] { return filterRuns.load() == 2; }, 10000));
        // Gives a result time to arrive, should one wrongly be delivered. OK still succeeds
        // afterwards and keeps the slider's value, since the failure concerns only the preview.
        QTest::qWait(50);
        previews = form.PreviewsShown();
        press(form, "OKButton");
    });
    EXPECT_TRUE(dialog.Execute(photo()));
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(dialog.GetRed(), 10);
}

TEST(FilterDialogRun, AnEmptySourceShowsNothing)
{
    PixelGraphic empty;
    HSVFilterDialog dialog;
    whileRunning(dialog, [&](FilterDialogWindow& form) {
        // An empty picture still reaches the ready state, with a reduced source of width 0, and
        // the dialog can be accepted as usual.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.SourceReady(); }, 10000));
        QTest::qWait(250);
        EXPECT_EQ(form.ReducedSource()->GetWidth(), 0);
        press(form, "OKButton");
    });
    EXPECT_TRUE(dialog.Execute(empty));
}

} // namespace
} // namespace quiv
