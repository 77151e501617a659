// Tests of the filter dialogs' window layout for each of the seven dialogs.
#include "imaging/filterdialogs/ConvolutionFilterDialogs.h"
#include "imaging/filterdialogs/FilterDialogLayout.h"
#include "imaging/filterdialogs/PreviewFilterDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quiv {
namespace {

// Expected geometry of one dialog. An empty optional means that the dialog has no such control,
// and this absence is checked as well.
struct LayoutCase {
    const char* name;
    // A factory rather than an object, so that each dialog is built inside its own pass of the
    // loop and destroyed at its end.
    std::function<std::unique_ptr<FilterDialogBase>()> make;
    QSize client;
    std::optional<QRect> preview;
    int bevelTop;
    QPoint okButton;
    QPoint cancelButton;
    std::optional<QPoint> radioButton1;
    std::optional<QPoint> radioButton2;
    std::optional<QPoint> checkBox;
};

// Wraps the construction of one dialog type in a common signature, which lets different types
// share one table.
template <typename Dialog>
std::function<std::unique_ptr<FilterDialogBase>()> maker()
{
    return [] { return std::make_unique<Dialog>(); };
}

TEST(FilterDialogLayout, EachDialogIsLaidOutAtOneHundredPixelsPerInch)
{
    const QRect previewOfSliders(306, 12, 140, 140);
    // The numbers hang together. The buttons form a block of 85 + 20 + 85 = 190 pixels, centred in
    // the client width: (456 - 190) / 2 = 133. They start 12 pixels below the bevel's top, and the
    // client area ends 46 below it. A row of radio buttons or a check box pushes the bevel down by
    // 27, as from 160 to 187.
    const LayoutCase cases[] = {
        {"RGB", maker<RGBFilterDialog>(), {456, 206}, previewOfSliders, 160, {133, 172}, {238, 172}, {}, {}, {}},
        {"HSV", maker<HSVFilterDialog>(), {456, 206}, previewOfSliders, 160, {133, 172}, {238, 172}, {}, {}, {}},
        {"BCG", maker<BrightnessContrastGammaDialog>(), {497, 233}, QRect(347, 12, 140, 140), 187, {153, 199}, {258, 199},
         QPoint(71, 160), QPoint(177, 160), {}},
        {"greyscale", maker<GrayLevelFilterDialog>(), {220, 233}, QRect(40, 12, 140, 140), 187, {15, 199},
         {120, 199}, {}, {}, QPoint(40, 160)},
        {"sharpen", maker<SharpenFilterDialog>(), {367, 161}, {}, 115, {88, 127}, {193, 127}, {}, {}, {}},
        {"smooth", maker<SmoothFilterDialog>(), {367, 161}, {}, 115, {88, 127}, {193, 127}, {}, {}, {}},
        {"contour", maker<ContourFilterDialog>(), {367, 188}, {}, 142, {88, 154}, {193, 154}, QPoint(91, 115),
         QPoint(197, 115), {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dialog = c.make();
        const FilterDialogGeometry layout = layoutFilterDialog(dialog->Shape());
        EXPECT_EQ(layout.clientSize, c.client);
        EXPECT_EQ(layout.preview, c.preview);
        EXPECT_EQ(layout.bevel, QRect(5, c.bevelTop, c.client.width() - 10, 3));
        EXPECT_EQ(layout.okButton, QRect(c.okButton, QSize(85, 24)));
        EXPECT_EQ(layout.cancelButton, QRect(c.cancelButton, QSize(85, 24)));
        EXPECT_EQ(layout.radioButton1.has_value(), c.radioButton1.has_value());
        // A mismatch in presence has been reported just above; the guard keeps an empty optional
        // from being read. The second radio button is read on the strength of the first, so a
        // layout must set both or neither.
        if (layout.radioButton1 && c.radioButton1) {
            EXPECT_EQ(layout.radioButton1->topLeft(), *c.radioButton1);
            EXPECT_EQ(layout.radioButton2->topLeft(), *c.radioButton2);
        }
        EXPECT_EQ(layout.checkBox.has_value(), c.checkBox.has_value());
        if (layout.checkBox && c.checkBox) {
            EXPECT_EQ(layout.checkBox->topLeft(), *c.checkBox);
        }
    }
}

TEST(FilterDialogLayout, SlidersStackWithTheirTextsUnderAndBeside)
{
    const BrightnessContrastGammaDialog dialog;
    const FilterDialogGeometry layout = layoutFilterDialog(dialog.Shape());
    // Sliders stand 50 pixels apart, and all their texts are placed relative to this line.
    const int baseLines[] = {10, 60, 110};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Stops the test before an absent slider would be dereferenced.
        ASSERT_TRUE(layout.sliders[std::size_t(k)]);
        const auto& slider = *layout.sliders[std::size_t(k)];
        const int y = baseLines[k];
        EXPECT_EQ(slider.trackBar, QRect(65, y, 240, 32));
        EXPECT_EQ(slider.caption.topLeft(), QPoint(10, y + 6));
        EXPECT_EQ(slider.caption.width(), 55);
        // The three texts divide the 240-pixel track into thirds, starting at 65, 145 and 225; the
        // value text begins where the track ends, at 65 + 240 = 305.
        EXPECT_EQ(slider.minimumText.topLeft(), QPoint(65, y + 32));
        EXPECT_EQ(slider.middleText.topLeft(), QPoint(145, y + 32));
        EXPECT_EQ(slider.maximumText.topLeft(), QPoint(225, y + 32));
        EXPECT_EQ(slider.valueText, QRect(305, y + 6, 32, 13));
    }
    ASSERT_TRUE(layout.note);
    EXPECT_EQ(layout.note->topLeft(), QPoint(10, 161));
    // A dialog with fewer sliders leaves the unused places empty.
    EXPECT_FALSE(layoutFilterDialog(SharpenFilterDialog().Shape()).sliders[2]);
}

TEST(FilterDialogLayout, ScalingFollowsThePixelsPerInch)
{
    const FilterDialogGeometry layout = layoutFilterDialog(RGBFilterDialog().Shape());
    // Layouts are made for 100 pixels per inch, so scaling to 100 must change nothing.
    const FilterDialogGeometry same = scaledFilterDialogLayout(layout, 100);
    EXPECT_EQ(same.clientSize, layout.clientSize);
    EXPECT_EQ(same.preview, layout.preview);
    const FilterDialogGeometry doubled = scaledFilterDialogLayout(layout, 200);
    EXPECT_EQ(doubled.clientSize, QSize(912, 412));
    EXPECT_EQ(doubled.preview, QRect(612, 24, 280, 280));
    EXPECT_EQ(doubled.sliders[2]->trackBar, QRect(48, 220, 480, 64));
    const FilterDialogGeometry screen96 = scaledFilterDialogLayout(layout, 96);
    EXPECT_EQ(screen96.clientSize, QSize(438, 198));
    // The width of 81 fits edges rounded one by one: 133 * 0.96 gives 128 and 218 * 0.96 gives
    // 209, which lie 81 apart. Rounding the width alone, 85 * 0.96 = 81.6, would give 82.
    EXPECT_EQ(screen96.okButton, QRect(128, 165, 81, 23));
}

} // namespace
} // namespace quiv
