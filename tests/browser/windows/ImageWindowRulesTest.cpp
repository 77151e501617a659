// The image windows' zoom steps, opening size and form-list walks.

#include "browser/windows/ImageWindowRules.h"

#include <gtest/gtest.h>

namespace quiv::imagewindows {
namespace {

// Checks the rules behind the image windows on plain values: zoom steps, the size a window opens
// at, and walks over lists of form names. The tables run in loops that add the case to the failure
// message, so one bad row can be told from the rest. The size tests start from the input built by
// fittedPicture and change single fields. The walks answer with positions in the list they are
// given, and some tests feed an answer back in to follow several steps.
struct StepCase {
    int zoom;
    bool zoomIn;
    std::optional<int> next;
};

TEST(ImageWindowRulesTest, ZoomStepsFollowTheTable)
{
    // A zoom between two table entries goes to the nearest entry in the asked direction: 137 out
    // gives 125, 352 out gives 300, 450 in gives 500. Steps are 5 wide up to 25, then 25 up to
    // 300, then 100. No step is left at 500 going in, nor at 5 or below going out, yet 1 still
    // steps in to 5.
    const StepCase cases[] = {
        {100, true, 125}, {125, true, 150}, {275, true, 300}, {300, true, 400}, {400, true, 500},
        {499, true, 500}, {450, true, 500}, {500, true, std::nullopt}, {25, true, 50}, {5, true, 10}, {1, true, 5},
        {20, true, 25},   {100, false, 75}, {75, false, 50},  {50, false, 25},  {25, false, 20},
        {20, false, 15},  {10, false, 5},   {6, false, 5},    {5, false, std::nullopt},
        {1, false, std::nullopt}, {500, false, 400}, {352, false, 300}, {137, false, 125}};
    for (const StepCase& c : cases)
        EXPECT_EQ(zoomStep(c.zoom, c.zoomIn), c.next) << c.zoom << (c.zoomIn ? " in" : " out");
}

// Builds an input in which the picture decides the size. The client area starts at (100, 50) on a
// 1280 x 800 screen with 4 pixels of frame, which leaves at most 1176 x 746 for it.
OpeningSizeInput fittedPicture(QSize picture)
{
    OpeningSizeInput input;
    input.picture = picture;
    input.fullSizeSetting = false;
    input.toolbarHeight = 30;
    input.clientTopLeft = QPoint(100, 50);
    input.frameExtra = QSize(4, 4);
    input.screen = QSize(1280, 800);
    return input;
}

TEST(ImageWindowRulesTest, ThePictureSizesTheWindowWithinTheScreen)
{
    OpeningSizeInput input = fittedPicture(QSize(300, 200));
    OpeningSize size = openingSize(input);
    EXPECT_EQ(size.kind, OpeningSize::Kind::ClientSize);
    EXPECT_EQ(size.size, QSize(301, 231)) << "one more than the picture, and the toolbar";

    input.simpleWindow = true;
    EXPECT_EQ(openingSize(input).size, QSize(301, 201)) << "no toolbar in a simple window";

    // simpleWindow is still set, so no toolbar is added: 2 * 300 + 1 = 601 and 2 * 200 + 1 = 401.
    input.fastScale = 2;
    EXPECT_EQ(openingSize(input).size, QSize(601, 401)) << "the picture at its full size";

    input = fittedPicture(QSize(3000, 2000));
    EXPECT_EQ(openingSize(input).size, QSize(1280 - 100 - 4, 800 - 50 - 4)) << "ends at the screen's edges";
}

TEST(ImageWindowRulesTest, TheDefaultSizeIsTakenWhenThePictureCannotSizeTheWindow)
{
    struct Case {
        const char* what;
        QSize picture;
        bool fullSize;
        bool fromFile;
        int height;
        int width;
        OpeningSize::Kind kind;
    };
    // The first two pictures are too small in one direction. The other rows use a 300 x 300
    // picture, so the setting or the file load is what brings in the default size, and the last
    // three then vary that default.
    const Case cases[] = {
        {"40 pixels wide", {40, 300}, false, false, 400, 500, OpeningSize::Kind::WindowSize},
        {"28 pixels high", {300, 28}, false, false, 400, 500, OpeningSize::Kind::WindowSize},
        {"the full-size setting", {300, 300}, true, false, 400, 500, OpeningSize::Kind::WindowSize},
        {"loading from the file", {300, 300}, false, true, 400, 500, OpeningSize::Kind::WindowSize},
        {"a height of -1", {300, 300}, true, false, -1, 500, OpeningSize::Kind::Maximised},
        {"a width of 100", {300, 300}, true, false, 400, 100, OpeningSize::Kind::KeepFormSize},
        {"a height of 90", {300, 300}, true, false, 90, 500, OpeningSize::Kind::KeepFormSize},
    };
    for (const Case& c : cases) {
        OpeningSizeInput input = fittedPicture(c.picture);
        input.fullSizeSetting = c.fullSize;
        input.fromFile = c.fromFile;
        input.defaultHeight = c.height;
        input.defaultWidth = c.width;
        const OpeningSize size = openingSize(input);
        EXPECT_EQ(size.kind, c.kind) << c.what;
        // The size is compared for WindowSize alone. The table gives height before width, while
        // QSize takes the width first.
        if (c.kind == OpeningSize::Kind::WindowSize) {
            EXPECT_EQ(size.size, QSize(500, 400)) << c.what;
        }
    }
}

TEST(ImageWindowRulesTest, TheMainWindowsOwnWindowsAreNoImageWindows)
{
    for (const char* name : {"frmMain", "dlgOpenDirectory", "frmthumbnailInfo", "dlgcreatelist", "dlgCameraWizard",
                             "dlgmakehtml", "dlgwatchdirectory"}) {
        EXPECT_TRUE(isOwnWindowName(QLatin1String(name), true)) << name;
        EXPECT_TRUE(isOwnWindowName(QLatin1String(name), false)) << name;
    }
    // For these three names the second argument decides: they are own windows when it is false and
    // not when it is true.
    for (const char* name : {"dlgQuickTips", "frmThumbScan", "dlggettingstarted"}) {
        EXPECT_FALSE(isOwnWindowName(QLatin1String(name), true)) << name;
        EXPECT_TRUE(isOwnWindowName(QLatin1String(name), false)) << name;
    }
    EXPECT_FALSE(isOwnWindowName(QStringLiteral("frmnewwindow"), true));
    EXPECT_FALSE(isOwnWindowName(QStringLiteral("frmmain"), true)) << "names compare exactly";
}

TEST(ImageWindowRulesTest, NextWindowTakesTheLongestWaitingFormPassingTheToolWindowsAtTheEnd)
{
    const QString image = QStringLiteral("frmnewwindow");
    const QString main = QStringLiteral("frmMain");
    const QString chooser = QStringLiteral("dlgOpenDirectory");
    const QString info = QStringLiteral("frmthumbnailInfo");
    EXPECT_EQ(nextWindowPosition({main}), std::nullopt) << "the main window alone";
    EXPECT_EQ(nextWindowPosition({image, main}), 1);
    EXPECT_EQ(nextWindowPosition({main, chooser}), 1) << "the list's first form is never the one fronted";
    EXPECT_EQ(nextWindowPosition({image, main, image, image}), 3);
    EXPECT_EQ(nextWindowPosition({image, main, image, chooser}), 2);
    EXPECT_EQ(nextWindowPosition({image, main, image, image, info, chooser}), 3);
    // Positions 4 and 3 are passed, and the walk then stops at 2 although that is a chooser too.
    EXPECT_EQ(nextWindowPosition({image, main, chooser, info, chooser}), 2) << "at most two are passed over";

    // With 2 image windows and the folder chooser open, W walks all but the chooser.
    QStringList forms{main, image, QStringLiteral("frmnewwindow2"), chooser};
    QStringList fronted;
    // Each fronted form moves to position 0, so the longest waiting one drifts to the end, just
    // before the chooser. Position 2 is therefore taken on every press, and main, in front at the
    // start, comes last.
    for (int press = 0; press < 3; ++press) {
        const std::optional<int> position = nextWindowPosition(forms);
        ASSERT_TRUE(position);
        const QString form = forms.takeAt(*position);
        fronted << form;
        forms.insert(0, form);
    }
    EXPECT_EQ(fronted, (QStringList{QStringLiteral("frmnewwindow2"), image, main}));
}

TEST(ImageWindowRulesTest, TheImageWindowCycleSkipsOtherFormsAndWraps)
{
    const QStringList forms{QStringLiteral("a"), QStringLiteral("frmMain"), QStringLiteral("b"),
                            QStringLiteral("dlgOpenDirectory"), QStringLiteral("c")};
    CycleStep step = nextImageWindowPosition(forms, false, 1);
    EXPECT_EQ(step.form, 2);
    EXPECT_EQ(step.nextIndex, 3);
    step = nextImageWindowPosition(forms, false, step.nextIndex);
    EXPECT_EQ(step.form, 4);
    EXPECT_EQ(nextImageWindowPosition(forms, false, 99).form, 4) << "the index is kept within the list";
    // Position 0 also holds an image window here, but the answer is 4.
    EXPECT_EQ(nextImageWindowPosition(forms, true, 1).form, 4);

    const QStringList endsWithToolWindows{QStringLiteral("a"), QStringLiteral("frmMain"), QStringLiteral("b"),
                                          QStringLiteral("dlgOpenDirectory"), QStringLiteral("dlgcreatelist")};
    // The walk skips 3 and 4, wraps to 1, skips frmMain and lands on 2. The "a" at position 0 is
    // not reached.
    step = nextImageWindowPosition(endsWithToolWindows, false, 3);
    EXPECT_EQ(step.form, 2) << "past the end the cycle goes on from position 1, not 0";
    EXPECT_EQ(step.nextIndex, 3);
    EXPECT_EQ(nextImageWindowPosition({QStringLiteral("frmMain"), QStringLiteral("dlgOpenDirectory")}, false, 1).form,
              std::nullopt);
}

TEST(ImageWindowRulesTest, ARandomImageWindowTriesTwentyOneTimes)
{
    const QStringList forms{QStringLiteral("a"), QStringLiteral("frmMain"), QStringLiteral("dlgOpenDirectory"),
                            QStringLiteral("b")};
    int tries = 0;
    // The callback is asked for a number below 3 for four forms, and its answer is shifted by one
    // so that position 0 is never drawn. Five zeros hit frmMain at position 1 and are rejected;
    // the 2 then gives position 3.
    EXPECT_EQ(randomImageWindowPosition(forms, [&](int count) {
                  EXPECT_EQ(count, 3);
                  return tries++ < 5 ? 0 : 2;
              }),
              3);
    tries = 0;
    // The walk gives up after 21 draws even though "b" could have been drawn.
    EXPECT_EQ(randomImageWindowPosition(forms, [&](int) { return ++tries, 0; }), std::nullopt);
    EXPECT_EQ(tries, 21);
    EXPECT_EQ(randomImageWindowPosition({QStringLiteral("frmMain")}, [](int) { return 0; }), std::nullopt);
    EXPECT_FALSE(otherFormsOpen(1));
    EXPECT_TRUE(otherFormsOpen(2));
}

} // namespace
} // namespace quiv::imagewindows
