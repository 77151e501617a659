#pragma once

#include "browser/support/MainWindowFixture.h"

#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

namespace quiv::test {

// The main window with pictures made in its folder, shown the way a
// hand-over shows them, waiting until each load has ended.
class ImageDisplayFixture : public MainWindowFixture {
protected:
    static void SetUpTestSuite() { InitializeImageLibrary(); }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window->resize(900, 650);
        settle();
    }

    // Runs the event loop until the condition holds; false after the timeout.
    static bool waitUntil(const std::function<bool()>& condition, int milliseconds = 20000)
    {
        QDeadlineTimer deadline(milliseconds);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // Lets the idle passes and any load run out.
    void settle()
    {
        for (int pass = 0; pass < 2; ++pass) {
            QCoreApplication::processEvents();
            ASSERT_TRUE(waitUntil([this] { return !window->loading(); }));
            QTest::qWait(10);
        }
    }

    // A picture of one colour with a faint pattern in its red channel,
    // written through the image library's writer for its extension.
    QString writePicture(const QString& name, int width, int height, Color colour = makeColor(200, 40, 20))
    {
        PixelGraphic picture;
        picture.SetSize(width, height, ColorResolution::Bits24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.SetPixelColor(x, y, colour ^ static_cast<Color>((x * 7 + y * 3) & 0x0F));
        const QString file = pic(name);
        picture.SaveToFile(file);
        return file;
    }

    void showFile(const QString& file)
    {
        window->showFileInItsFolder(file);
        settle();
    }
};

} // namespace quiv::test
