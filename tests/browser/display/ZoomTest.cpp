// Zooming and dragging the picture of a running main window, and the custom
// zoom dialog.

#include "browser/support/ImageDisplayFixture.h"

#include "browser/display/ImagePicture.h"
#include "browser/display/CustomZoomDialog.h"

#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>

namespace quiv {
namespace {

// Checks that the zoom percentage, the size of the picture, the zoom track, the edit box and the
// scroll bars agree after each way of changing the zoom. The window tests start from a picture of
// 1500 by 1000 at its fit zoom; to reach a given percentage they call setZoom() and then zoom()
// with Apply before looking at the display. The dialog tests need no window and watch only the
// spin box, its track and the preview callback. Window and dialog share one track scale: one
// position for each percent up to 100, then one for every five percent.
class ZoomTest : public test::ImageDisplayFixture {
protected:
    void SetUp() override
    {
        ImageDisplayFixture::SetUp();
        showFile(writePicture(QStringLiteral("wide.png"), 1500, 1000));
        ASSERT_FALSE(window->pictureUnavailable());
    }

    // Found by object name; findChild() gives null if the widget is named differently.
    QSlider* track() { return window->findChild<QSlider*>(QStringLiteral("trkZoom")); }
    QLineEdit* zoomEdit() { return window->findChild<QLineEdit*>(QStringLiteral("edtZoom")); }
};

TEST_F(ZoomTest, StepsPassTheFitZoomAndSizeThePicture)
{
    const int fit = static_cast<int>(window->GetFitZoom());
    ASSERT_EQ(window->Zoom(), fit);
    window->zoom(MainWindow::ZoomRequest::StepIn);
    EXPECT_GT(window->Zoom(), fit);
    EXPECT_TRUE(window->zoomActive());
    // Whole-number division, as in the window: at 75 percent this is 1125 by 750.
    EXPECT_EQ(window->Image()->size(), QSize(1500 * window->Zoom() / 100, 1000 * window->Zoom() / 100));
    EXPECT_EQ(zoomEdit()->text(), QStringLiteral("%1%").arg(window->Zoom()));
    // Position 75 stands for 75 percent, while 125 percent sits at 25 / 5 + 100 = 105.
    EXPECT_EQ(track()->value(), window->Zoom() <= 100 ? window->Zoom() : (window->Zoom() - 100) / 5 + 100);

    window->setZoom(100);
    window->zoom(MainWindow::ZoomRequest::Apply);
    EXPECT_EQ(window->Image()->size(), QSize(1500, 1000));
    window->zoom(MainWindow::ZoomRequest::StepOut);
    EXPECT_EQ(window->Zoom(), 75);
}

// The picture opens at its fit zoom, so the first toggle goes to full size and the second comes
// back.
TEST_F(ZoomTest, TheZoomBoxTogglesBetweenFitAndFullSize)
{
    const int fit = static_cast<int>(window->GetFitZoom());
    window->toggleFitOrActualSize();
    EXPECT_EQ(window->Zoom(), 100);
    window->toggleFitOrActualSize();
    EXPECT_EQ(window->Zoom(), fit);
    EXPECT_EQ(window->ImageScrollBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << "at the fit";
}

TEST_F(ZoomTest, TheTrackSetsTheZoomButTheDisplayUpdateDoesNotLoopBack)
{
    // Position 150 is 50 above the middle, and 50 * 5 + 100 gives 350 percent.
    track()->setValue(150);
    EXPECT_EQ(window->Zoom(), 350);
    // 352 shares position 150 with 350, as 252 / 5 is cut to 50. If the track wrote its value
    // back, the zoom would drop to 350.
    window->setZoom(352);
    window->zoom(MainWindow::ZoomRequest::Apply);
    EXPECT_EQ(track()->value(), 150);
    EXPECT_EQ(window->Zoom(), 352) << "the zoom display moved the track without setting the zoom";
}

TEST_F(ZoomTest, DraggingALargePictureScrollsByHalfTheMovement)
{
    window->setZoom(200);
    window->zoom(MainWindow::ZoomRequest::Apply);
    QScrollBar* horizontal = window->ImageScrollBox()->horizontalScrollBar();
    QScrollBar* vertical = window->ImageScrollBox()->verticalScrollBar();
    // Starting from the middle leaves room to scroll in each direction, so the ends of the bars do
    // not cut the movement short.
    horizontal->setValue(horizontal->maximum() / 2);
    vertical->setValue(vertical->maximum() / 2);
    const int startX = horizontal->value();
    const int startY = vertical->value();
    QWidget* picture = window->Image();

    QTest::mousePress(picture, Qt::RightButton, {}, QPoint(400, 400));
    QTest::mouseMove(picture, QPoint(300, 300));
    EXPECT_EQ(horizontal->value(), startX) << "a right-button press starts no drag";
    QTest::mouseRelease(picture, Qt::RightButton, {}, QPoint(300, 300));

    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(400, 400));
    EXPECT_EQ(picture->cursor().shape(), Qt::ClosedHandCursor);
    // The pointer goes 20 left and 40 up; the bars move the opposite way by half of that, 10 and
    // 20.
    QTest::mouseMove(picture, QPoint(380, 360));
    EXPECT_EQ(horizontal->value(), startX + 10);
    EXPECT_EQ(vertical->value(), startY + 20);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(380, 360));
    EXPECT_EQ(picture->cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(ZoomTest, TheStretchPopupChecksWhatIsInForce)
{
    window->setZoom(50);
    window->zoom(MainWindow::ZoomRequest::Apply);
    // The checks are brought up to date when the menu is about to show, so emitting the signal
    // refreshes them without opening a popup.
    emit window->popStretch()->aboutToShow();
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("mkZoom50"))->isChecked());
    EXPECT_FALSE(window->action(QStringLiteral("puCustom"))->isChecked());
    EXPECT_TRUE(window->action(QStringLiteral("puShrink"))->isChecked());
    EXPECT_FALSE(window->action(QStringLiteral("puStretch"))->isChecked());
    // 33 percent has no preset item here, so the check passes to the custom one.
    window->setZoom(33);
    window->zoom(MainWindow::ZoomRequest::Apply);
    emit window->popStretch()->aboutToShow();
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("mkZoom50"))->isChecked());
    EXPECT_TRUE(window->action(QStringLiteral("puCustom"))->isChecked());
}

TEST_F(ZoomTest, StretchingASmallPictureFillsThePane)
{
    showFile(writePicture(QStringLiteral("small.png"), 100, 50));
    EXPECT_EQ(window->Image()->size(), QSize(100, 50));
    EXPECT_EQ(window->Zoom(), 100);
    window->toggleStretchToFit();
    const QSize pane = window->ImageScrollBox()->maximumViewportSize();
    // The proportions are kept, so only one side need reach the pane. maximumViewportSize() is the
    // room there would be without scroll bars.
    EXPECT_TRUE(window->Image()->width() == pane.width() || window->Image()->height() == pane.height());
    EXPECT_GT(window->Zoom(), 100);
    window->toggleStretchToFit();
    EXPECT_EQ(window->Image()->size(), QSize(100, 50));
}

TEST(ZoomDialogTest, SpinAndTrackFollowEachOtherWithoutFeedback)
{
    CustomZoomDialog dialog;
    struct Case {
        int spin;
        int track;
    };
    // 10000 percent would work out at position 2080, so the track stays at its end, 200. The box
    // must still keep 10000, as it must keep 352, instead of taking the track's coarser value.
    for (const Case c : {Case{352, 150}, Case{350, 150}, Case{80, 80}, Case{10000, 200}}) {
        dialog.zoomBox()->setValue(c.spin);
        EXPECT_EQ(dialog.zoomBox()->value(), c.spin) << "the value typed stays";
        EXPECT_EQ(dialog.zoomTrack()->value(), c.track) << c.spin;
    }
    dialog.zoomTrack()->setValue(150);
    EXPECT_EQ(dialog.zoomBox()->value(), 350);
    dialog.zoomTrack()->setValue(60);
    EXPECT_EQ(dialog.zoomBox()->value(), 60);
}

TEST(ZoomDialogTest, LivePreviewAppliesEveryChangeAndCancelRestores)
{
    CustomZoomDialog dialog;
    // Set before the preview is installed, so this change is not among the applied values.
    dialog.zoomBox()->setValue(80);
    std::vector<int> applied;
    dialog.setLivePreview(80, [&](int zoom) { applied.push_back(zoom); });
    dialog.zoomBox()->setValue(120);
    dialog.zoomTrack()->setValue(150);
    dialog.reject();
    // One entry for each change: 120 from the box, 350 from track position 150, then the 80 handed
    // to setLivePreview() when the dialog is rejected. An echo between box and track would add
    // entries.
    EXPECT_EQ(applied, (std::vector<int>{120, 350, 80}));
}

} // namespace
} // namespace quiv
