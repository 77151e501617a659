// The picture on a high-density screen: the pane, an image window and the
// multishow show it at its size in device pixels, not in a corner of it.
// These tests run again with the screen at pixel ratios 2 and 1.5.

#include "browser/support/ImageWindowsFixture.h"

#include "browser/display/ImagePicture.h"
#include "browser/windows/ImageWindows.h"
#include "browser/windows/ImageWindow.h"
#include "common/QuarteredPicture.h"
#include "foundation/widgets/NotifyingScrollBox.h"
#include "imaging/view/ImageView.h"

#include <QAction>
#include <QSlider>

namespace quiv {
namespace {

class HighDensityTest : public test::ImageWindowsFixture {
protected:

    QString writeQuartered(const QString& name, int width, int height)
    {
        PixelGraphic picture;
        test::fillQuartered(picture, width, height);
        const QString file = pic(name);
        picture.SaveToFile(file);
        return file;
    }
};

TEST_F(HighDensityTest, ThePaneShowsThePictureAtItsSizeInDevicePixels)
{
    showFile(writeQuartered(QStringLiteral("quarters.png"), 120, 80));
    ASSERT_EQ(window->Image()->size(), QSize(120, 80));
    test::expectPictureCovers(test::deviceShot(*window->ImageScrollBox()->viewport()), QSize(120, 80));
}

TEST_F(HighDensityTest, AnImageWindowShowsThePictureAtItsSizeInDevicePixels)
{
    window->settings().setFlag(Setting::NewWindowFullSize, false);
    window->settings().setFlag(Setting::NewWindowShrink, false);
    window->settings().setFlag(Setting::NewWindowStretch, false);
    showFile(writeQuartered(QStringLiteral("quarters.png"), 120, 80));
    ImageWindow* copy = openCopy();
    ASSERT_NE(copy, nullptr);
    // Room for the whole picture beside the window's scroll bars.
    copy->resize(500, 400);
    settle();
    test::expectPictureCovers(test::deviceShot(*copy->imageView()->viewport()), QSize(120, 80));
    copy->close();
}

TEST_F(HighDensityTest, TheMultishowFillsItsTileInDevicePixels)
{
    window->settings().setNumber(Setting::SSMultiHorz, 1);
    window->settings().setNumber(Setting::SSMultiVert, 1);
    window->DelayTrack()->setValue(20);
    for (const char* name : {"a.png", "b.png"})
        writeQuartered(QLatin1String(name), 120, 80);
    showFile(pic(QStringLiteral("a.png")));
    QAction* multishow = window->action(QStringLiteral("btnMultiShow"));
    ASSERT_TRUE(multishow->isEnabled());
    multishow->trigger();
    settle();
    QWidget* view = window->slideshowView()->viewport();
    // One tile: the whole view less a pixel all round.
    test::expectPictureFits(test::deviceShot(*view), view->size(), 2);
    multishow->trigger();
    settle();
}

} // namespace
} // namespace quiv
