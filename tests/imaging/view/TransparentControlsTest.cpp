// The see-through controls and the test the view control asks of its children.
#include "imaging/view/TransparentControls.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

TEST(TransparentControls, OnlyTheLibrarysOwnControlsWithTransparencyOnCount)
{
    // Switching off the background fill isn't enough: the check looks for the control's own type
    // first, and a null pointer simply answers false.
    QLabel plain;
    plain.setAutoFillBackground(false);
    EXPECT_FALSE(isSeeThroughControl(&plain)) << "a plain label, however see-through";
    EXPECT_FALSE(isSeeThroughControl(nullptr));

    TransparentLabel label;
    TransparentRadioButton radio;
    TransparentCheckBox check;
    TransparentGroupBox group;
    TransparentPanel panel;
    TransparentBevel bevel;
    // All six kinds start out transparent, without any call to SetTransparent.
    for (QWidget* control : std::initializer_list<QWidget*>{&label, &radio, &check, &group, &panel, &bevel}) {
        EXPECT_TRUE(isSeeThroughControl(control));
        EXPECT_FALSE(control->autoFillBackground());
    }
    // SetTransparent drives two things that must stay opposite: the answer of isSeeThroughControl
    // and Qt's background fill. Switching back on has to restore the first state.
    check.SetTransparent(false);
    group.SetTransparent(false);
    EXPECT_FALSE(isSeeThroughControl(&check));
    EXPECT_FALSE(isSeeThroughControl(&group));
    EXPECT_TRUE(check.autoFillBackground()) << "an opaque control paints its own background";
    check.SetTransparent(true);
    EXPECT_TRUE(isSeeThroughControl(&check));
}

} // namespace
} // namespace quiv
