// The image editing commands on the shown picture: rotation, crop, red-eye,
// clipboard copy, cancelled dialogs, failures and the changed flag.
#include "browser/commands/EditCommands.h"
#include "browser/display/ImagePicture.h"
#include "browser/support/ImageDisplayFixture.h"
#include "dialogs/editing/CropDialog.h"
#include "dialogs/editing/ResizeDialog.h"
#include "dialogs/editing/TransformDialog.h"
#include "imaging/RedEye.h"
#include "imaging/view/ImageView.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <vector>

namespace quiv::test {
namespace {

// Runs image editing commands through a real window and compares the shown pixels, the changed
// flag and any prompts with what is expected. A test first writes and shows a small bitmap, then
// arranges the answer to the coming dialog, and only then runs the command, because the command
// returns after its dialog has closed. Pixels are read back from the window's picture as a flat
// list, so one comparison covers a whole image. The flag and the picture live in the window and
// carry over from one command to the next within a test.
constexpr Color kGrey = 0x808080;
const Color kRed = makeColor(200, 30, 40);

// Lists the pixels row by row, so pixel (x, y) lands at index y * width + x. The list holds no
// dimensions: a 3x2 and a 2x3 picture both give six values, which is why tests that change the
// shape also check the width.
std::vector<Color> colours(const PixelGraphic& image)
{
    std::vector<Color> values;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            values.push_back(image.GetPixelColor(x, y));
    return values;
}

class EditCommandsTest : public ImageDisplayFixture {
protected:
    // Writes and shows a BMP picture whose pixel (x, y) is colour(x, y).
    void showPicture(int width, int height, const std::function<Color(int, int)>& colour)
    {
        PixelGraphic picture;
        picture.SetSize(width, height, ColorResolution::Bits24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.SetPixelColor(x, y, colour(x, y));
        const QString file = pic(QStringLiteral("edited.bmp"));
        picture.SaveToFile(file);
        showFile(file);
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_NE(shown(), nullptr);
        ASSERT_EQ(shown()->GetWidth(), width);
    }

    // The pointer is borrowed from the window and may be null. Tests ask for it again after a
    // command instead of keeping it across one.
    const PixelGraphic* shown() const { return window->Image()->picture(); }

    void run(EditCommand command) { window->runEditCommand(command); }
};

// Six different colours, used as a 3x2 picture by y * 3 + x, so that a pixel in the wrong place
// cannot go unnoticed.
const Color kSix[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};

TEST_F(EditCommandsTest, QuarterTurnsRotateTheShownPictureAndMarkItChanged)
{
    showPicture(3, 2, [](int x, int y) { return kSix[y * 3 + x]; });
    const std::vector<Color> original = colours(*shown());
    ASSERT_FALSE(window->imageChanged());

    run(EditCommand::Rotate90);
    ASSERT_EQ(shown()->GetWidth(), 2);
    // A clockwise turn: the rows 0 1 2 / 3 4 5 become 3 0 / 4 1 / 5 2, so the lower left pixel,
    // number 3, comes first.
    EXPECT_EQ(colours(*shown()), (std::vector<Color>{kSix[3], kSix[0], kSix[4], kSix[1], kSix[5], kSix[2]}));
    EXPECT_TRUE(window->imageChanged());
    EXPECT_EQ(window->workingImage(), nullptr);

    // Turning back restores the original pixels, yet the flag must stay set: it tells that the
    // picture was edited, not that it differs from the file.
    run(EditCommand::Rotate270);
    EXPECT_EQ(colours(*shown()), original);
    EXPECT_TRUE(window->imageChanged());
}

TEST_F(EditCommandsTest, CropKeepsTheRectangleInsideTheMargins)
{
    // The colour encodes the position, so a cropped pixel reveals where it came from. The largest
    // values, 9 * 20 = 180 and 7 * 20 = 140, still fit a colour channel.
    showPicture(10, 8, [](int x, int y) { return makeColor(x * 20, y * 20, 7); });
    answerNextDialog<CropDialog>([](CropDialog& dialog) {
        dialog.leftMarginSpinBox()->setValue(1);
        dialog.topMarginSpinBox()->setValue(2);
        dialog.rightMarginSpinBox()->setValue(3);
        dialog.bottomMarginSpinBox()->setValue(1);
        dialog.okButton()->click();
    });
    run(EditCommand::Crop);
    // The width is 10 - 1 - 3 = 6 and the height 8 - 2 - 1 = 5. The new pixel (0, 0) is the old
    // (1, 2), with the colour (20, 40, 7).
    ASSERT_EQ(shown()->GetWidth(), 6);
    ASSERT_EQ(shown()->GetHeight(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(shown()->GetPixelColor(x, y), makeColor((x + 1) * 20, (y + 2) * 20, 7)) << x << ',' << y;
    EXPECT_TRUE(window->imageChanged());
}

TEST_F(EditCommandsTest, CropNeverLeavesLessThanOnePixel)
{
    // The margins are given top first, then left, while the kept rectangle is x, y, width, height.
    // Margins that use up the picture leave one pixel: in the fourth case 10 - 6 - 6 = -2 becomes
    // a width of 1 at x = 6. A start beyond the edge is pulled back to the last pixel, as with
    // left 10 and top 8 giving (9, 7).
    struct Case {
        int width, height, top, left, right, bottom;
        QRect kept;
    } cases[] = {
        {10, 8, 2, 1, 3, 1, {1, 2, 6, 5}}, {10, 8, 0, 0, 0, 0, {0, 0, 10, 8}}, {10, 8, 8, 10, 0, 0, {9, 7, 1, 1}},
        {10, 8, 4, 6, 6, 4, {6, 4, 1, 1}}, {1, 1, 0, 0, 0, 0, {0, 0, 1, 1}},    {3, 3, 1, 1, 5, 5, {1, 1, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CropKeptRect(c.width, c.height, c.top, c.left, c.right, c.bottom), c.kept)
            << c.width << 'x' << c.height << ' ' << c.top << ',' << c.left << ',' << c.right << ',' << c.bottom;
}

TEST_F(EditCommandsTest, CancelledDialogsLeaveThePictureAndTheFlag)
{
    showPicture(30, 20, [](int x, int y) { return makeColor(x * 8, y * 12, 50); });
    // The second pass starts from a rotated picture whose flag is already set, so a cancel that
    // cleared the flag would fail just as one that set it.
    for (const bool changedBefore : {false, true}) {
        if (changedBefore)
            run(EditCommand::Rotate90);
        const std::vector<Color> before = colours(*shown());
        // The answer is stored as a function because it has to be arranged afresh just before its
        // command runs. Red-eye removal asks through the crop dialog too, hence the same type in
        // two rows.
        const struct {
            EditCommand command;
            std::function<void()> cancelNext;
        } cases[] = {
            {EditCommand::Transform, [] { answerNextDialog<TransformDialog>([](TransformDialog& d) { d.cancelButton()->click(); }); }},
            {EditCommand::Resize,
             [] {
                 answerNextDialog<ResizeDialog>([](ResizeDialog& d) {
                     // A value is entered before the cancel, so the test shows that an edited
                     // dialog is discarded and not merely one left at its defaults.
                     d.widthPercentSpinBox()->setValue(50);
                     d.cancelButton()->click();
                 });
             }},
            {EditCommand::Crop, [] { answerNextDialog<CropDialog>([](CropDialog& d) { d.cancelButton()->click(); }); }},
            {EditCommand::RedEye, [] { answerNextDialog<CropDialog>([](CropDialog& d) { d.cancelButton()->click(); }); }},
        };
        for (const auto& c : cases) {
            c.cancelNext();
            run(c.command);
            EXPECT_EQ(window->imageChanged(), changedBefore) << static_cast<int>(c.command);
            EXPECT_EQ(colours(*shown()), before) << static_cast<int>(c.command);
            EXPECT_EQ(window->workingImage(), nullptr);
        }
    }
}

TEST_F(EditCommandsTest, ResizeThroughTheDialogMarksTheChange)
{
    showPicture(40, 20, [](int x, int y) { return makeColor(x * 6, y * 12, 50); });
    answerNextDialog<ResizeDialog>([](ResizeDialog& d) {
        // Only the width is entered. The expected height of 10, half of 20, shows that the
        // dialog's initial state keeps the proportions.
        d.widthPercentSpinBox()->setValue(50);
        d.okButton()->click();
    });
    run(EditCommand::Resize);
    EXPECT_EQ(shown()->GetWidth(), 20);
    EXPECT_EQ(shown()->GetHeight(), 10);
    EXPECT_TRUE(window->imageChanged());
}

TEST_F(EditCommandsTest, RedEyeLowersTheRedOfTheSelectedDiscOnly)
{
    // Discs of radius 5 around row 10; the two used here have their centres at columns 10 and 30.
    const auto inDisc = [](int x, int y, int cx) { return (x - cx) * (x - cx) + (y - 10) * (y - 10) <= 25; };
    showPicture(40, 20, [inDisc](int x, int y) { return inDisc(x, y, 10) || inDisc(x, y, 30) ? kRed : kGrey; });
    answerNextDialog<CropDialog>([](CropDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Remove Red Eye"));
        // The selection spans columns 24 to 36 and rows 3 to 16. It encloses the right disc,
        // columns 25 to 35 and rows 5 to 15, with a grey border, and leaves the left disc outside.
        dialog.cropView()->SetSelectionRect(24, 3, 13, 14);
        dialog.okButton()->click();
    });
    run(EditCommand::RedEye);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const Color colour = shown()->GetPixelColor(x, y);
            // The red must fall below the 200 it started with. Grey pixels must stay exact even
            // inside the selection, and so must the unselected red disc.
            if (inDisc(x, y, 30))
                EXPECT_LT(colorRed(colour), 200) << x << ',' << y;
            else
                EXPECT_EQ(colour, inDisc(x, y, 10) ? kRed : kGrey) << x << ',' << y;
        }
    EXPECT_TRUE(window->imageChanged());
}

TEST_F(EditCommandsTest, AFailedRedEyeKeepsThePictureAndTheFlagItFound)
{
    showPicture(40, 20, [](int x, int) { return x < 20 ? kRed : kGrey; });
    // Two opposite turns leave the pixels as they were but set the flag, so the failure below has
    // a set flag to preserve.
    run(EditCommand::Rotate90);
    run(EditCommand::Rotate270);
    ASSERT_TRUE(window->imageChanged());
    const std::vector<Color> before = colours(*shown());
    // The file has the library's name but no loadable content, so finding it succeeds and loading
    // it fails. The user gets the same message as for a library that cannot be located.
    QFile bogus(path(QStringLiteral("bin/")) + QLatin1String(kRedEyeLibraryName));
    ASSERT_TRUE(bogus.open(QIODevice::WriteOnly));
    bogus.write("not a library");
    // Closing flushes the buffered text to disk before the command tries to load the file.
    bogus.close();

    answerNextDialog<CropDialog>([](CropDialog& dialog) { dialog.okButton()->click(); });
    run(EditCommand::RedEye);
    EXPECT_EQ(askedTexts(),
              QStringList{QStringLiteral("The Red Eye library, PICFIX2.DLL, cannot be located in your program folder.")});
    EXPECT_TRUE(window->imageChanged());
    EXPECT_EQ(colours(*shown()), before);
    EXPECT_EQ(window->workingImage(), nullptr);
}

// Accepts or cancels the next modal window, whatever its class.
void closeNextModal(bool accept)
{
    // The timer fires once an event loop runs, which is the dialog's own loop. Call this before
    // the command that opens the dialog, since that command does not return until the dialog
    // closes.
    QTimer::singleShot(0, [accept] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        accept ? dialog->accept() : dialog->reject();
    });
}

TEST_F(EditCommandsTest, EffectsMenusOfferTheSevenFiltersAndApplyTheChosenOne)
{
    for (const char* menu : {"mkEffectsMenu", "popEffects"})
        EXPECT_EQ(window->findChild<QMenu*>(QLatin1String(menu))->actions().size(), 7) << menu;
    // Red is 200 while blue is 0, 60, 120 or 180, so no pixel is grey before the filter runs.
    showPicture(6, 4, [](int x, int y) { return makeColor(200, x * 40, y * 60); });
    const std::vector<Color> before = colours(*shown());
    for (const char* command : {"mkEffects", "btnEffects"})
        EXPECT_TRUE(window->findChild<QAction*>(QLatin1String(command))->isEnabled()) << command;

    // The first filter is rejected and must leave no trace. This also means the flag checked after
    // the second one was set by that filter alone.
    closeNextModal(false);
    window->findChild<QAction*>(QStringLiteral("pukContour"))->trigger();
    EXPECT_EQ(colours(*shown()), before);
    EXPECT_FALSE(window->imageChanged());

    closeNextModal(true);
    window->findChild<QAction*>(QStringLiteral("mkGreyScale"))->trigger();
    for (const Color colour : colours(*shown()))
        EXPECT_TRUE(colorRed(colour) == colorGreen(colour) && colorGreen(colour) == colorBlue(colour)) << colour;
    EXPECT_TRUE(window->imageChanged());
    EXPECT_EQ(window->workingImage(), nullptr);
}

TEST_F(EditCommandsTest, ClipboardCopyHoldsThePixelsAndChangesNothing)
{
    showPicture(5, 4, [](int x, int y) { return makeColor(x * 50, y * 60, 90); });
    run(EditCommand::Clipboard);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(5, 4));
    // qRgb gives full opacity, so the comparison also requires the copied pixels to be opaque.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(copied.pixel(x, y), qRgb(x * 50, y * 60, 90)) << x << ',' << y;
    EXPECT_FALSE(window->imageChanged());
}

TEST_F(EditCommandsTest, ClosingWithAChangedPictureAsksToSaveIt)
{
    showPicture(3, 2, [](int x, int y) { return kSix[y * 3 + x]; });
    run(EditCommand::Rotate90);
    // The answer is queued first because close() asks during the call.
    prompts.script().queue(PromptAnswer::No);
    window->close();
    const QStringList asked = askedTexts();
    // Only the first prompt matters here; its text names the full path of the picture.
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.front(), QStringLiteral("The image, ") + pic(QStringLiteral("edited.bmp"))
                                 + QStringLiteral(" has changed.  Do you want to save your changes?"));
    // Destroys the window while the fixture's prompts and folder still exist, so its teardown is
    // part of the test.
    window.reset();
}

} // namespace
} // namespace quiv::test
