// The filter dialog's preview and the save dialog's preview on a
// high-density screen fill their place in device pixels. These tests run
// again with the screen at pixel ratios 2 and 1.5.

#include "imaging/ImageLibrary.h"
#include "imaging/filedialogs/PreviewDialogs.h"
#include "imaging/filterdialogs/FilterDialogWindow.h"
#include "imaging/filterdialogs/PreviewFilterDialogs.h"
#include "imaging/view/ImageView.h"

#include "common/QuarteredPicture.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Takes screenshots of two previews of a four-part test picture and checks that they fill their
// area at the screen's pixel ratio. The filter dialog blocks in Execute, so its checks run from a
// timer inside its event loop and end by clicking Cancel. The save dialog is never executed: a
// file is selected directly and the test polls for its preview.
TEST(HighDensityPreviews, TheFilterPreviewFillsItsViewInDevicePixels)
{
    PixelGraphic source;
    test::fillQuartered(source, 300, 200);
    RGBFilterDialog dialog;
    // An ASSERT inside the lambda leaves just the lambda, so this flag proves that the checks ran
    // to their end.
    bool checked = false;
    QTimer::singleShot(0, &dialog, [&] {
        FilterDialogWindow* form = dialog.RunningWindow();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([form] { return form->PreviewsShown() == 1; }, 10000));
        QWidget* view = form->PreviewView()->viewport();
        test::expectPictureFits(test::deviceShot(*view), view->size(), 1);
        checked = true;
        form->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    dialog.Execute(source);
    EXPECT_TRUE(checked);
}

TEST(HighDensityPreviews, TheSaveDialogsPreviewCoversItsSizeInDevicePixels)
{
    InitializeImageLibrary();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("quarters.bmp"));
    PixelGraphic picture;
    test::fillQuartered(picture, 120, 80);
    picture.SaveToFile(file);
    ImageSaveDialog dialog;
    dialog.SelectionChanged(file);
    // Waiting keeps events running, and a null preview must stop the test before it is
    // dereferenced below.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.Preview() != nullptr; }, 20000));
    const QSize preview(dialog.Preview()->GetWidth(), dialog.Preview()->GetHeight());
    ASSERT_EQ(preview, QSize(120, 80));
    test::expectPictureCovers(test::deviceShot(dialog), preview);
}

} // namespace
} // namespace quiv
