// The main window's keyboard, wheel and double click as a user meets them:
// the key goes to the table before the focused control, a held key acts once
// at its release, text fields keep their keys, the wheel counts whole notches.

#include "browser/support/ImageDisplayFixture.h"

#include "browser/display/ImagePicture.h"
#include "browser/listing/BrowseList.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "foundation/widgets/NotifyingScrollBox.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QWheelEvent>

namespace quiv {
namespace {

// Key events are built by hand rather than with QTest, because the tests need the auto-repeat flag
// and releases whose modifiers differ from those of the press.
class KeyboardTest : public test::ImageDisplayFixture {
protected:
    // Paths in the order they were written, which the tests take as the order of the list, so an
    // index here is also a position in the grid.
    QStringList files;

    void SetUp() override
    {
        test::ImageDisplayFixture::SetUp();
        window->settings().setFlag(Setting::WarningFullScreen, false);
        // In Qt a widget has the focus only while its window is active, so without this wait the
        // hasFocus() checks below would fail.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Needs a count of at least 1, as the first file is shown at the end. The red part 40 * i
    // stays within a byte up to i = 6 (240).
    void listPictures(int count, int width = 16, int height = 12)
    {
        for (int i = 0; i < count; ++i)
            files << writePicture(QStringLiteral("p%1.png").arg(i), width, height, makeColor(40 * i, 90, 90));
        showFile(files.first());
    }

    // The key sent the way the platform sends it: to the focused control.
    void send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {},
              bool autoRepeat = false)
    {
        // The window itself takes the key as long as no child of it has been given the focus.
        QWidget* target = window->focusWidget() ? window->focusWidget() : window.get();
        QKeyEvent event(type, key, modifiers, text, autoRepeat);
        QApplication::sendEvent(target, &event);
    }

    // Press and release carry the same modifiers and text. Both are needed, since a picture is
    // stepped to at the release.
    void click(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        send(QEvent::KeyPress, key, modifiers, text);
        send(QEvent::KeyRelease, key, modifiers, text);
        settle();
    }

    void focusGrid()
    {
        window->ThumbGrid()->setFocus();
        // A failed ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(window->ThumbGrid()->hasFocus());
    }

    // The delta is passed as the angle, with an empty pixel delta. A notch is 120 units, and a
    // negative y turns the wheel towards the user.
    void wheel(QWidget* target, QPoint delta)
    {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        settle();
    }

    // Gives -1 when the shown file is not one of those listed, or when none is shown.
    int shownItem() const { return int(files.indexOf(window->shownPictureFile())); }
};

TEST_F(KeyboardTest, CtrlASelectsEveryThumbnail)
{
    listPictures(4);
    focusGrid();
    click(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    EXPECT_EQ(window->fileList()->selectedCount(), 4);
    // A without Ctrl switches hide-all, so this catches a Ctrl+A that is also taken for the plain
    // letter.
    EXPECT_FALSE(window->hideAll());
}

TEST_F(KeyboardTest, TheModifiersAKeyWasPressedWithCountWhenCtrlIsLetGoFirst)
{
    listPictures(3);
    focusGrid();
    send(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    // Seen alone, this release is a plain "a", the hide-all key. The window has to remember the
    // Ctrl that came with the press.
    send(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    settle();
    EXPECT_EQ(window->fileList()->selectedCount(), 3);
    EXPECT_FALSE(window->hideAll());
}

TEST_F(KeyboardTest, AHeldArrowMovesTheGridButShowsOnePictureAtTheRelease)
{
    listPictures(5);
    focusGrid();
    send(QEvent::KeyPress, Qt::Key_Right);
    for (int repeat = 0; repeat < 3; ++repeat) {
        // A held key sends release and press in pairs, both marked as repeats. Such a release must
        // not be taken for the real one, or a picture would be shown at each repeat.
        send(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, {}, true);
        send(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, {}, true);
        settle();
        EXPECT_EQ(shownItem(), 0) << "repeat " << repeat;
    }
    // One real press and three repeats make four moves, from item 0 to item 4, the last of five.
    EXPECT_EQ(window->fileList()->currentIndex(), 4);
    send(QEvent::KeyRelease, Qt::Key_Right);
    settle();
    EXPECT_EQ(shownItem(), 4);
}

// While a picture is looked at, only its neighbour in the direction of the
// last step is decoded, and nothing past either end of the list.
TEST_F(KeyboardTest, SteppingDecodesTheNeighbourInTheDirectionOfTravel)
{
    listPictures(4);
    focusGrid();
    struct Step {
        int key;
        int shown;
        int ahead; // -1: none
    };
    // From item 0, two steps right show 1 and 2 with the next one decoded. The turn left at 2
    // shows 1 and decodes 0. At item 0 going left, and at item 3 after End, no neighbour is left
    // in that direction.
    for (const Step& step : {Step{Qt::Key_Right, 1, 2}, Step{Qt::Key_Right, 2, 3}, Step{Qt::Key_Left, 1, 0},
                             Step{Qt::Key_Left, 0, -1}, Step{Qt::Key_Right, 1, 2}, Step{Qt::Key_End, 3, -1}}) {
        click(step.key);
        SCOPED_TRACE(step.shown);
        EXPECT_EQ(shownItem(), step.shown);
        // No file decoded ahead is reported as an empty name.
        EXPECT_EQ(window->fileDecodedAhead(), step.ahead < 0 ? QString() : files[step.ahead]);
    }
}

TEST_F(KeyboardTest, AHeldArrowInFullScreenStepsOnceAtTheRelease)
{
    listPictures(5);
    window->toggleFullScreen();
    settle();
    ASSERT_TRUE(window->fullScreen());
    send(QEvent::KeyPress, Qt::Key_Right);
    // Unlike in the grid, the repeats do not add up here: after four presses the release goes from
    // item 0 to 1, not to 4.
    for (int repeat = 0; repeat < 3; ++repeat) {
        send(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, {}, true);
        send(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, {}, true);
    }
    settle();
    EXPECT_EQ(shownItem(), 0);
    send(QEvent::KeyRelease, Qt::Key_Right);
    settle();
    EXPECT_EQ(shownItem(), 1);
    click(Qt::Key_End);
    EXPECT_EQ(shownItem(), 4);
    click(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(window->fullScreen());
    // The list has followed the steps made in full screen, so the grid comes back on the picture
    // last seen.
    EXPECT_EQ(window->fileList()->currentIndex(), 4);
}

TEST_F(KeyboardTest, ATextFieldKeepsEveryKeyForItself)
{
    listPictures(2);
    auto* field = new QLineEdit(window.get());
    window->statusBar()->addWidget(field);
    field->show();
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    // The other tests use "a" to switch hide-all and "2" to scroll the picture. Here both must end
    // up as text and nothing else.
    QTest::keyClicks(field, QStringLiteral("a 2"));
    settle();
    EXPECT_EQ(field->text(), QStringLiteral("a 2"));
    EXPECT_FALSE(window->hideAll());
    EXPECT_FALSE(window->fullScreen());
}

TEST_F(KeyboardTest, TheDigitsScrollAPictureLargerThanThePane)
{
    listPictures(1, 3000, 3000);
    window->ShowActualSize();
    settle();
    window->ImageScrollBox()->setFocus();
    QScrollBar* vertical = window->ImageScrollBox()->verticalScrollBar();
    QScrollBar* horizontal = window->ImageScrollBox()->horizontalScrollBar();
    ASSERT_GT(vertical->maximum(), 100) << "the picture must be larger than the pane";
    // Starting away from zero leaves room to scroll in both directions, as a bar at its end would
    // hide a wrong step.
    vertical->setValue(50);
    horizontal->setValue(50);
    // A digit scrolls by 8: "2" goes down from 50 to 58, "4" goes left from 50 to 42.
    click(Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    EXPECT_EQ(vertical->value(), 58);
    click(Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
    EXPECT_EQ(horizontal->value(), 42);
    click(Qt::Key_PageDown, Qt::AltModifier);
    // Alt with Page Down moves ten times as far as a digit, 58 + 80 = 138.
    EXPECT_EQ(vertical->value(), 138);
}

TEST_F(KeyboardTest, WhileAToolCommandRunsNoKeyActs)
{
    listPictures(2);
    focusGrid();
    // The same key is sent with the preview off and then on, so the first result cannot come from
    // a key that does nothing anyway.
    window->setKeyPreview(false);
    click(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(window->hideAll());
    window->setKeyPreview(true);
    click(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_TRUE(window->hideAll());
    click(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(window->hideAll());
    EXPECT_FALSE(window->fullScreen());
}

TEST_F(KeyboardTest, EscDuringAFullScreenSlideshowStopsOnlyTheShowThenLeavesHideAll)
{
    listPictures(3);
    window->DelayTrack()->setValue(20);
    // With this off, the show starts in the window as it stands and does not bring full screen
    // with it, so hide-all is the one state left to leave.
    window->settings().setFlag(Setting::FullScreenSlideshow, false);
    window->setHideAll(true);
    settle();
    window->action(QStringLiteral("btnSlideshow"))->trigger();
    settle();
    ASSERT_TRUE(window->isSlideshowRunning());
    // One Esc undoes one thing: this one ends the show and keeps hide-all, the next one ends
    // hide-all.
    click(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(window->isSlideshowRunning());
    EXPECT_TRUE(window->hideAll());
    click(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(window->hideAll());
    EXPECT_FALSE(window->fullScreen());
}

TEST_F(KeyboardTest, CtrlTAndCtrlBHideAndShowTheBarsAndLeaveHideAllFirst)
{
    listPictures(2);
    focusGrid();
    click(Qt::Key_T, Qt::ControlModifier, QStringLiteral("\x14"));
    EXPECT_FALSE(window->settings().flag(Setting::ToolbarViz));
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("tbrMain"))->isVisible());
    click(Qt::Key_B, Qt::ControlModifier, QStringLiteral("\x02"));
    EXPECT_FALSE(window->statusBar()->isVisible());
    click(Qt::Key_T, Qt::ControlModifier, QStringLiteral("\x14"));
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("tbrMain"))->isVisible());

    window->setHideAll(true);
    settle();
    // The status bar is already switched off by the earlier Ctrl+B. While hide-all is on, the key
    // just leaves it, so the setting must still be false and not flipped back to true.
    click(Qt::Key_B, Qt::ControlModifier, QStringLiteral("\x02"));
    EXPECT_FALSE(window->hideAll());
    EXPECT_FALSE(window->settings().flag(Setting::StatusViz));
}

TEST_F(KeyboardTest, TheWheelCountsWholeNotchesAndOnlyWhenItIsSwitchedOn)
{
    listPictures(4);
    focusGrid();
    ThumbnailGrid* grid = window->ThumbGrid();
    wheel(grid->viewport(), QPoint(0, -120));
    EXPECT_EQ(shownItem(), 0) << "the wheel setting is off";

    window->settings().setFlag(Setting::UseMouseWheel, true);
    wheel(grid->viewport(), QPoint(0, -120));
    EXPECT_EQ(shownItem(), 1);
    // Three turns of 30 make 90, short of the 120 of a notch. The fourth completes it, so the
    // window must add up the parts and not drop them.
    for (int fine = 0; fine < 3; ++fine)
        wheel(grid->viewport(), QPoint(0, -30));
    EXPECT_EQ(shownItem(), 1) << "touchpad steps short of a notch";
    wheel(grid->viewport(), QPoint(0, -30));
    EXPECT_EQ(shownItem(), 2);
    // The whole turn is in x and y is zero, so nothing is counted.
    wheel(grid->viewport(), QPoint(-120, 0));
    EXPECT_EQ(shownItem(), 2) << "a horizontal turn";
    wheel(grid->viewport(), QPoint(0, 120));
    EXPECT_EQ(shownItem(), 1);
}

TEST_F(KeyboardTest, DuringASlideshowTheWheelChangesTheDelay)
{
    listPictures(3);
    window->settings().setFlag(Setting::UseMouseWheel, true);
    window->DelayTrack()->setValue(10);
    window->action(QStringLiteral("btnSlideshow"))->trigger();
    settle();
    ASSERT_TRUE(window->isSlideshowRunning());
    // One notch up adds 1 to the delay, 10 to 11. The double notch down then takes off 2, giving
    // 9.
    wheel(window->ImageScrollBox()->viewport(), QPoint(0, 120));
    EXPECT_EQ(window->DelayTrack()->value(), 11);
    wheel(window->ImageScrollBox()->viewport(), QPoint(0, -240));
    EXPECT_EQ(window->DelayTrack()->value(), 9);
    window->StopSlideshow();
}

TEST_F(KeyboardTest, ADoubleClickOnThePictureSwitchesHideAllOnAndOff)
{
    listPictures(2);
    QTest::mouseDClick(window->Image(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(window->hideAll());
    // On the picture, hide-all and full screen go on and off together. A double click on the grid
    // switches full screen alone.
    EXPECT_TRUE(window->fullScreen());
    QTest::mouseDClick(window->Image(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(window->hideAll());
    EXPECT_FALSE(window->fullScreen());
}

TEST_F(KeyboardTest, ADoubleClickOnTheGridSwitchesFullScreen)
{
    listPictures(2);
    ThumbnailGrid* grid = window->ThumbGrid();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_TRUE(window->fullScreen());
    EXPECT_FALSE(window->hideAll());
    window->toggleFullScreen();
    settle();
    EXPECT_FALSE(window->fullScreen());
}

} // namespace
} // namespace quiv
