// Tests of the filter dialogs' settings, value texts and the filters they keep in step.
#include "imaging/filterdialogs/ConvolutionFilterDialogs.h"
#include "imaging/filterdialogs/PreviewFilterDialogs.h"
#include "imaging/filterdialogs/SliderKinds.h"
#include "imaging/filters/PointFilters.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Drives the filter dialogs through their setters, without opening a window, and compares the
// slider texts, the values read back and the filters the dialogs hand out. A setter limits or
// wraps its value, and the dialog's filter has to show the result at once, as nothing between the
// set and the check asks for an update. Contrast and gamma sit on sliders where position p stands
// for the factor 5^(p/100), so several expected numbers are powers of five. Tests that need a
// dialog make their own, so no settings carry over.
TEST(FilterDialogTexts, ValueAndFactorTexts)
{
    const QString plusMinus = QString(QChar(0x00B1));
    EXPECT_EQ(signedValueText(0, QStringLiteral("%")), plusMinus + QStringLiteral("0%"));
    EXPECT_EQ(signedValueText(35, QStringLiteral("%")), QStringLiteral("+35%"));
    EXPECT_EQ(signedValueText(-100, QStringLiteral("%")), QStringLiteral("-100%"));

    struct FactorCase {
        int position;
        const char* text;
    };
    // Position 50 is 5^0.5 = 2.236, shown as 2.24, and −50 is its reciprocal 0.447, shown as 0.45.
    // The ends are 5 and 1/5, and position 1 gives 1.0162, the smallest step up from the neutral
    // 1.00.
    const FactorCase factors[] = {{50, "2.24"}, {-100, "0.20"}, {0, "1.00"}, {100, "5.00"}, {-50, "0.45"}, {1, "1.02"}};
    for (const FactorCase& c : factors)
        EXPECT_EQ(twoDecimalsText(factorOfPosition(c.position)), QString::fromLatin1(c.text)) << c.position;
    EXPECT_EQ(twoDecimalsText(0.75L), QStringLiteral("0.75"));
    EXPECT_EQ(twoDecimalsText(1.3L), QStringLiteral("1.30"));
}

TEST(FilterDialogTexts, EachDialogWritesItsSliderValues)
{
    BrightnessContrastGammaDialog bcg;
    bcg.SetContrast(factorOfPosition(50));
    EXPECT_EQ(bcg.ValueText(0), QString(QChar(0x00B1)) + QStringLiteral("0%"));
    EXPECT_EQ(bcg.ValueText(1), QStringLiteral("2.24"));
    EXPECT_EQ(bcg.ValueText(2), QStringLiteral("1.00"));
    HSVFilterDialog hsv;
    hsv.SetH(180);
    hsv.SetS(-20);
    EXPECT_EQ(hsv.ValueText(0), QStringLiteral("+180") + QChar(0x00B0));
    EXPECT_EQ(hsv.ValueText(1), QStringLiteral("-20%"));
    SharpenFilterDialog sharpen;
    EXPECT_EQ(sharpen.ValueText(0), QStringLiteral("0.75"));
    EXPECT_EQ(sharpen.ValueText(1), QStringLiteral("50%"));
}

TEST(FilterDialogSettings, RGBTablesMoveByPercentOfTheRange)
{
    RGBFilterDialog dialog;
    dialog.SetRed(50);
    dialog.SetGreen(-100);
    dialog.SetBlue(300);
    EXPECT_EQ(dialog.GetBlue(), 100);
    // Held by reference, so the later SetRed shows up in the same object without fetching the
    // filter again.
    const RGBTableFilter& filter = dialog.GetRGBFilter();
    // Red 50 shifts the table by 50 × 255 div 100 = 127: entry 100 becomes 227, and entry 200
    // would be 327 and is limited to 255.
    EXPECT_EQ(filter.Table1[100], 227);
    EXPECT_EQ(filter.Table1[200], 255);
    EXPECT_EQ(filter.Table1[0], 127);
    EXPECT_EQ(filter.Table2[254], 0);
    EXPECT_EQ(filter.Table3[0], 255);
    dialog.SetRed(-1);
    EXPECT_EQ(filter.Table1[10], 8);  // −1 × 255 div 100 truncates to −2
}

TEST(FilterDialogSettings, HSVHueTurnsInWholeTurns)
{
    HSVFilterDialog dialog;
    dialog.SetH(180);
    // A table step is 360/256 of a degree, so 180 degrees are 128 steps. Entry 200 lands on 328,
    // which wraps to 72 instead of being limited as the RGB tables are.
    EXPECT_EQ(dialog.GetHSVFilter().Table1[0], 128);
    EXPECT_EQ(dialog.GetHSVFilter().Table1[200], 72);
    dialog.SetH(190);
    // 190 − 360 = −170, and −900 + 2 × 360 = −180: whole turns are taken off, so the hue is not
    // cut at the slider's end.
    EXPECT_EQ(dialog.GetH(), -170);
    dialog.SetH(-900);
    EXPECT_EQ(dialog.GetH(), -180);
    dialog.SetV(-100);
    EXPECT_EQ(dialog.GetHSVFilter().Table3[255], 0);
}

TEST(FilterDialogSettings, ContrastAndGammaAreFactorsOnALogScale)
{
    struct Case {
        ExtendedFloat set;
        ExtendedFloat readBack;
    };
    // 10, 0 and −3 lie outside the scale and end at 5 or 0.2. The nearest position to 2.24 is 50,
    // whose exact factor is 2.23607, yet 2.24 is read back.
    const Case cases[] = {{10, 5.0L}, {0, 0.2L}, {1, 1.0L}, {2.24L, 2.24L}, {-3, 0.2L}};
    for (const Case& c : cases) {
        BrightnessContrastGammaDialog dialog;
        dialog.SetContrast(c.set);
        dialog.SetGamma(c.set);
        EXPECT_NEAR(double(dialog.GetContrast()), double(c.readBack), 1e-12) << double(c.set);
        EXPECT_NEAR(double(dialog.GetGamma()), double(c.readBack), 1e-12) << double(c.set);
    }
    BrightnessContrastGammaDialog dialog;
    dialog.SetContrast(10);
    EXPECT_EQ(dialog.Slider(1).Value, 100);
    dialog.SetContrast(0);
    EXPECT_EQ(dialog.Slider(1).Value, -100);
}

TEST(FilterDialogSettings, EverySetterReachesTheFilterAtOnce)
{
    BrightnessContrastGammaDialog bcg;
    EXPECT_EQ(bcg.GetBrightnessContrastGammaFilter().Brightness, 0);
    bcg.SetBrightness(30);
    bcg.SetGamma(2);
    bcg.SetUseY(true);
    EXPECT_EQ(bcg.GetBrightnessContrastGammaFilter().Brightness, 30);
    // Gamma 2 falls on position 43, as log5(2) = 0.4307. The filter gets that position's unrounded
    // factor, about 1.9978, and the tolerance is tight enough to tell it from 2.
    EXPECT_NEAR(double(bcg.GetBrightnessContrastGammaFilter().Gamma), std::pow(5.0, 43 / 100.0), 1e-9);
    EXPECT_TRUE(bcg.GetBrightnessContrastGammaFilter().UseY);
    EXPECT_FALSE(bcg.RadioButton1Checked());

    GrayLevelFilterDialog grey;
    EXPECT_TRUE(grey.GetGrayScaleFilter().RGBWeighting);
    grey.SetRGBWeighting(false);
    EXPECT_FALSE(grey.GetGrayScaleFilter().RGBWeighting);

    SmoothFilterDialog smooth;
    ConvolutionFilter reference;
    // At deviation 0.5 the Gaussian weights are 16 in the middle and 2 beside it, 24 in all, so
    // strength 40 makes the centre 16 + (100/40 − 1) × 24 = 52.
    reference.BuildSmoothKernel(dsGaussian, true, 40, 0.5L);
    smooth.SetPercent(40);
    smooth.SetStdDeviation(0.5L);
    ASSERT_EQ(smooth.GetConvolutionFilter().GetWidth(), reference.GetWidth());
    EXPECT_EQ(smooth.GetConvolutionFilter().GetCell(1, 1), reference.GetCell(1, 1));

    ContourFilterDialog contour;
    contour.SetBlackBackground(true);
    EXPECT_EQ(contour.GetConvolutionFilter().GetBias(), 0);
    // A black background turns the sign of the starting strength 100 and drops the bias to 0.
    EXPECT_EQ(contour.GetConvolutionFilter().GetFactor(), -100);
}

TEST(FilterDialogSettings, ConvolutionDialogsStartWhereTheyShould)
{
    struct Case {
        const char* name;
        std::unique_ptr<ConvolutionFilterDialog> dialog;
        ExtendedFloat stdDeviation;
        int percent;
        DistributionShape shape;
    };
    Case cases[] = {
        {"sharpen", std::make_unique<SharpenFilterDialog>(), 0.75L, 50, dsGaussian},
        {"smooth", std::make_unique<SmoothFilterDialog>(), 1.30L, 100, dsGaussian},
        {"contour", std::make_unique<ContourFilterDialog>(), 1.00L, 100, dsRect},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.dialog->GetStdDeviation(), c.stdDeviation);
        EXPECT_EQ(c.dialog->GetPercent(), c.percent);
        EXPECT_EQ(c.dialog->GetDistributionShape(), c.shape);
        EXPECT_TRUE(c.dialog->GetUseDistance());
        // A bare ConvolutionFilter is 1 × 1, so a greater width shows that a kernel was built
        // before any setter ran.
        EXPECT_GT(c.dialog->GetConvolutionFilter().GetWidth(), 1);
        c.dialog->SetStdDeviation(5);
        // Deviations are held within 0.40 to 1.30 in all three dialogs. The comparison is exact,
        // so the limits must be stored in extended precision.
        EXPECT_EQ(c.dialog->GetStdDeviation(), 1.30L);
        c.dialog->SetStdDeviation(0.1L);
        EXPECT_EQ(c.dialog->GetStdDeviation(), 0.40L);
        c.dialog->SetPercent(0);
        EXPECT_EQ(c.dialog->GetPercent(), c.dialog->Slider(1).Minimum);
    }
    // The base class pointer does not show this setting's type, hence the cast; it throws if the
    // third case is ever something other than the contour dialog.
    EXPECT_FALSE(dynamic_cast<ContourFilterDialog&>(*cases[2].dialog).GetBlackBackground());
    SmoothFilterDialog smooth;
    ConvolutionFilter blur;
    blur.BuildKernel(dsGaussian, true, 1.3L);
    EXPECT_EQ(smooth.GetConvolutionFilter().GetCell(0, 0), blur.GetCell(0, 0));  // strength 100 is a pure blur
    EXPECT_EQ(smooth.GetConvolutionFilter().GetCell(3, 3), blur.GetCell(3, 3));
}

} // namespace
} // namespace quiv
