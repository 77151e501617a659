// The resize, transform and crop dialogs: size fitting, the linked pixel and
// percent fields, rotation and flips, and the crop margins and selection.
#include "dialogs/editing/CropDialog.h"
#include "dialogs/editing/ResizeDialog.h"
#include "dialogs/editing/TransformDialog.h"
#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"
#include "imaging/view/ImageView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace quiv {
namespace {

// Gives each pixel a colour made from its position, so a moved pixel shows up. The products stay
// within a byte up to coordinate 12 (12 * 20 = 240), which covers the 4 by 3 and 12 by 10 pictures
// whose pixels are checked one by one.
void fillPositions(PixelGraphic& image, int width, int height)
{
    image.SetSize(width, height, ColorResolution::Bits24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelValue(x, y, makeColor(x * 20, y * 20, 100));
}

// Lists the pixels row by row from the top left. The size is not part of the list, so tests that
// may turn a picture compare its width as well.
std::vector<Color> colours(const PixelGraphic& image)
{
    std::vector<Color> values;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            values.push_back(image.GetPixelColor(x, y));
    return values;
}

// The image library is initialised once, before the first test of the suite, and not again for
// each one.
class EditDialogs : public testing::Test {
protected:
    static void SetUpTestSuite() { InitializeImageLibrary(); }
};

// The tighter side of the box decides: 300 by 200 in 800 by 600 takes the full width and 800 * 200
// / 300 = 533 rows. A zero on any side, of picture or box, gives an empty size rather than a
// division by zero.
TEST_F(EditDialogs, FitSizeInBoxKeepsTheAspectRatioEnlargingOrShrinking)
{
    struct Case {
        int sw, sh, bw, bh;
        QSize result;
    } cases[] = {
        {1600, 1200, 800, 800, {800, 600}}, {300, 200, 800, 600, {800, 533}}, {200, 300, 600, 800, {533, 800}},
        {100, 100, 50, 80, {50, 50}},       {0, 100, 50, 80, {0, 0}},         {100, 100, 0, 80, {0, 0}},
        {100, 0, 50, 80, {0, 0}},           {100, 100, 50, 0, {0, 0}},        {3, 1, 2, 2, {2, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitSizeInBox(c.sw, c.sh, c.bw, c.bh), c.result) << c.sw << 'x' << c.sh << " in " << c.bw << 'x'
                                                                  << c.bh;
}

// Each row types into one field and checks all four, so the other three show what the dialog
// itself carried over. With the link, width 320 of 640 is 50 percent and brings the height to 240.
// Without it, the other dimension stays at its full size and 100 percent.
TEST_F(EditDialogs, PixelAndPercentFieldsFollowEachOther)
{
    struct Case {
        const char* name;
        bool aspect;
        int width, height;         // typed pixels, 0 for none
        int widthPercent, heightPercent; // typed percentages, 0 for none
        int shownWidth, shownHeight, shownWidthPercent, shownHeightPercent;
    } cases[] = {
        {"pixel width with the link", true, 320, 0, 0, 0, 320, 240, 50, 50},
        {"percent width with the link", true, 0, 0, 10, 0, 63, 47, 10, 10},
        {"pixel height with the link", true, 0, 120, 0, 0, 160, 120, 25, 25},
        {"percent height with the link", true, 0, 0, 0, 200, 1280, 960, 200, 200},
        {"percent width without the link", false, 0, 0, 200, 0, 1280, 480, 200, 100},
        {"pixel height without the link", false, 0, 240, 0, 0, 640, 240, 100, 50},
    };
    for (const Case& c : cases) {
        PixelGraphic image;
        fillPositions(image, 640, 480);
        bool changed = false;
        ResizeDialog dialog(image, changed);
        dialog.fillFromImage();
        // Set before anything is typed, because the link takes effect at the moment a field
        // changes.
        dialog.keepAspectCheckBox()->setChecked(c.aspect);
        EXPECT_EQ(dialog.widthSpinBox()->value(), 640) << c.name;
        EXPECT_EQ(dialog.currentHeightEdit()->text(), QStringLiteral("480")) << c.name;
        if (c.width)
            dialog.widthSpinBox()->setValue(c.width);
        if (c.height)
            dialog.heightSpinBox()->setValue(c.height);
        if (c.widthPercent)
            dialog.widthPercentSpinBox()->setValue(c.widthPercent);
        if (c.heightPercent)
            dialog.heightPercentSpinBox()->setValue(c.heightPercent);
        EXPECT_EQ(dialog.widthSpinBox()->value(), c.shownWidth) << c.name;
        EXPECT_EQ(dialog.heightSpinBox()->value(), c.shownHeight) << c.name;
        EXPECT_EQ(dialog.widthPercentSpinBox()->value(), c.shownWidthPercent) << c.name;
        EXPECT_EQ(dialog.heightPercentSpinBox()->value(), c.shownHeightPercent) << c.name;
    }
    // The results are whole pixels and can lie one below the exact share: 10 percent of 1000 is
    // expected as 99, just as the table above has 63 for 640 and 47 for 480. 50 percent comes out
    // exact.
    EXPECT_EQ(PercentOfSize(10, 1000), 99);
    EXPECT_EQ(PercentOfSize(50, 1000), 500);
}

// 1005 pixels of 1000 still show as 100 percent, so the decision to resize must rest on pixels,
// not on percentages. In the linked row, halving 1000 to 500 also takes the height from 40 to 20.
TEST_F(EditDialogs, OkResizesToTheRequestedPixelsOnlyWhenTheyDiffer)
{
    struct Case {
        const char* name;
        int width;
        int height;
        bool aspect;
        bool changed;
        QSize result;
    } cases[] = {
        {"unchanged fields", 0, 0, true, false, {1000, 40}},
        {"five pixels more, still 100 %", 1005, 0, false, true, {1005, 40}},
        {"half the width, linked", 500, 0, true, true, {500, 20}},
    };
    for (const Case& c : cases) {
        PixelGraphic image;
        fillPositions(image, 1000, 40);
        const std::vector<Color> before = colours(image);
        bool changed = false;
        ResizeDialog dialog(image, changed);
        dialog.fillFromImage();
        dialog.keepAspectCheckBox()->setChecked(c.aspect);
        // Zero means that the field is left as fillFromImage set it.
        if (c.width)
            dialog.widthSpinBox()->setValue(c.width);
        dialog.applyAndClose();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
        EXPECT_EQ(QSize(image.GetWidth(), image.GetHeight()), c.result) << c.name;
        // When nothing differs, the pixels must be the very same, which rules out a resize to
        // equal dimensions that would resample them.
        if (!c.changed) {
            EXPECT_EQ(colours(image), before) << c.name;
        }
    }
}

TEST_F(EditDialogs, QuarterTurnsMoveEveryPixelAndUndoEachOther)
{
    PixelGraphic original;
    // Six different colours make every position recognisable. The picture is 3 wide, so indices 0
    // 1 2 form the top row and 3 4 5 the bottom one.
    const Color six[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
    original.SetSize(3, 2, ColorResolution::Bits24);
    for (int i = 0; i < 6; ++i)
        original.SetPixelColor(i % 3, i / 3, six[i]);

    PixelGraphic image;
    image.Assign(&original);
    bool changed = false;
    TransformDialog dialog(image, changed);
    ASSERT_TRUE(dialog.rotateClockwise(90));
    ASSERT_EQ(image.GetWidth(), 2);
    ASSERT_EQ(image.GetHeight(), 3);
    // Clockwise: the bottom row runs down the left side.
    const std::vector<Color> turned = {six[3], six[0], six[4], six[1], six[5], six[2]};
    EXPECT_EQ(colours(image), turned);
    // 90 and 270 degrees add up to a full turn, so the original arrangement must come back.
    ASSERT_TRUE(dialog.rotateClockwise(270));
    EXPECT_EQ(colours(image), colours(original));

    PixelGraphic minus;
    minus.Assign(&original);
    PixelGraphic plus;
    plus.Assign(&original);
    // The temporary dialogs work on the pictures passed by reference, so the turn remains after
    // they are gone.
    TransformDialog(minus, changed).rotateClockwise(-90);
    TransformDialog(plus, changed).rotateClockwise(270);
    EXPECT_EQ(colours(minus), colours(plus));
    EXPECT_EQ(minus.GetWidth(), 2);
    // rotateClockwise alone does not touch the flag, even though pixels have moved. The next test
    // sees it set after applyAndClose.
    EXPECT_FALSE(changed);
}

// Builds the expected picture on a copy by calling the operation directly, then takes the route
// through radio buttons and OK and compares. The 4 by 3 shape lets the width reveal a quarter
// turn.
TEST_F(EditDialogs, TransformOkDoesTheChosenOperationAndMarksTheChange)
{
    struct Case {
        const char* name;
        int option; // 0 rotate, 1 flip horizontally, 2 flip vertically
        bool clickLabel;
        int angle;
    } cases[] = {{"rotate 90", 0, false, 90}, {"label click keeps rotate", 0, true, 90}, {"rotate -90", 0, false, -90},
                 {"flip horizontally", 1, false, 90}, {"flip vertically", 2, false, 90}};
    for (const Case& c : cases) {
        PixelGraphic image;
        fillPositions(image, 4, 3);
        PixelGraphic expected;
        expected.Assign(&image);
        // The dialog's constructor needs a flag, but the one for the expected picture is not
        // examined.
        bool unused = false;
        if (c.option == 0)
            TransformDialog(expected, unused).rotateClockwise(c.angle);
        else if (c.option == 1)
            expected.FlipHorizontal();
        else
            expected.FlipVertical();

        bool changed = false;
        TransformDialog dialog(image, changed);
        QRadioButton* options[] = {dialog.rotateRadioButton(), dialog.flipHorizontalRadioButton(), dialog.flipVerticalRadioButton()};
        options[c.option]->setChecked(true);
        // The angle is set for flips too, where it must have no effect: a 90 degree turn would
        // make the picture 3 wide instead of 4.
        dialog.degreesSpinBox()->setValue(c.angle);
        // Clicking the label must leave the rotate option chosen, so this row expects the same
        // result as the plain 90 degree one.
        if (c.clickLabel)
            QTest::mouseClick(dialog.degreesLabel(), Qt::LeftButton);
        dialog.applyAndClose();
        EXPECT_TRUE(changed) << c.name;
        EXPECT_EQ(image.GetWidth(), expected.GetWidth()) << c.name;
        EXPECT_EQ(colours(image), colours(expected)) << c.name;
    }
}

// Both dialogs hold references to the caller's image and flag, so any early write would be visible
// here. The 50 percent entered in the resize dialog must stay in its fields when it is cancelled.
TEST_F(EditDialogs, CancelledDialogsLeaveTheImageAndTheFlag)
{
    PixelGraphic image;
    fillPositions(image, 50, 40);
    const std::vector<Color> before = colours(image);
    bool changed = false;
    {
        ResizeDialog resize(image, changed);
        resize.fillFromImage();
        resize.widthPercentSpinBox()->setValue(50);
        resize.cancelButton()->click();
        EXPECT_EQ(resize.result(), QDialog::Rejected);
    }
    {
        TransformDialog rotate(image, changed);
        rotate.cancelButton()->click();
        EXPECT_EQ(rotate.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(changed);
    EXPECT_EQ(image.GetWidth(), 50);
    EXPECT_EQ(colours(image), before);
}

// A tenth of 200 by 100 gives 20 at the sides and 10 above and below, which leaves a selection of
// 160 by 80. The selection is written as left, top, width and height.
TEST_F(EditDialogs, CropMarginsStartAtATenthAndKeepFivePixelsBetween)
{
    PixelGraphic image;
    fillPositions(image, 200, 100);
    CropDialog dialog(image);
    dialog.fillFromImage();
    EXPECT_EQ(dialog.topMarginSpinBox()->value(), 10);
    EXPECT_EQ(dialog.leftMarginSpinBox()->value(), 20);
    EXPECT_EQ(dialog.rightMarginSpinBox()->value(), 20);
    EXPECT_EQ(dialog.bottomMarginSpinBox()->value(), 10);
    EXPECT_EQ(dialog.cropView()->GetSelectionRect(), (SelectionRect{20, 10, 160, 80}));

    // A margin being raised pushes back the opposite one: with 90 of 100 rows on top and five to
    // keep, 100 - 90 - 5 = 5 remain for the bottom, down from 10.
    dialog.topMarginSpinBox()->setValue(90);
    EXPECT_EQ(dialog.bottomMarginSpinBox()->value(), 5);
    EXPECT_EQ(dialog.cropView()->GetSelectionRect(), (SelectionRect{20, 90, 160, 5}));
    // The extreme case: 200 - 195 - 5 = 0, so the right margin gives way completely and the left
    // one keeps the value entered.
    dialog.leftMarginSpinBox()->setValue(195);
    EXPECT_EQ(dialog.leftMarginSpinBox()->value(), 195);
    EXPECT_EQ(dialog.rightMarginSpinBox()->value(), 0);
}

// Runs the same steps with CropMode on and off. Only with it on does the shown picture turn grey
// outside the selection; with it off every pixel must match the image.
TEST_F(EditDialogs, CropGreysTheShownPictureOutsideTheSelectionOnly)
{
    PixelGraphic image;
    fillPositions(image, 12, 10);
    for (const bool cropMode : {true, false}) {
        CropDialog dialog(image);
        dialog.CropMode = cropMode;
        dialog.fillFromImage();
        dialog.cropView()->SetSelectionRect(2, 3, 5, 4);
        dialog.greyOutsideSelection();
        const PixelGraphic* shown = dialog.cropView()->GetPixelGraphic();
        // Stops the test here, since the loops below read through this pointer.
        ASSERT_NE(shown, nullptr);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                // The selection starts at 2, 3 and is 5 by 4, so it covers columns 2 to 6 and rows
                // 3 to 6. Its far edges, 7 and 7, are already outside.
                const bool inside = x >= 2 && x < 7 && y >= 3 && y < 7;
                const Color expected = cropMode && !inside ? makeColor(0xC0, 0xC0, 0xC0) : image.GetPixelColor(x, y);
                EXPECT_EQ(shown->GetPixelColor(x, y), expected) << cropMode << ' ' << x << ',' << y;
            }
    }
}

// The reverse direction of the margin test: the far margins are what the selection leaves over,
// 200 - 30 - 100 = 70 on the right and 100 - 15 - 50 = 35 at the bottom.
TEST_F(EditDialogs, CropSelectionSetsTheMarginsAndOkRemembersFullSize)
{
    PixelGraphic image;
    fillPositions(image, 200, 100);
    CropDialog dialog(image);
    dialog.fillFromImage();
    dialog.cropView()->SetSelectionRect(30, 15, 100, 50);
    dialog.takeMarginsFromSelection();
    EXPECT_EQ(dialog.leftMarginSpinBox()->value(), 30);
    EXPECT_EQ(dialog.topMarginSpinBox()->value(), 15);
    EXPECT_EQ(dialog.rightMarginSpinBox()->value(), 70);
    EXPECT_EQ(dialog.bottomMarginSpinBox()->value(), 35);

    dialog.fullSizeCheckBox()->setChecked(true);
    // The check box changes the view's stretch mode at once, before OK is pressed.
    EXPECT_EQ(dialog.cropView()->GetStretch(), sNeverKAR);
    dialog.applyAndClose();
    EXPECT_TRUE(CropDialog::rememberedFullSize());
    // A second dialog picks up the choice through fillFromImage, which shows that it outlives the
    // dialog that stored it.
    CropDialog next(image);
    next.fillFromImage();
    EXPECT_TRUE(next.fullSizeCheckBox()->isChecked());
    // The remembered choice is shared by all crop dialogs, so it is put back to keep later tests
    // from starting with it.
    CropDialog::setRememberedFullSize(false);
}

} // namespace
} // namespace quiv
