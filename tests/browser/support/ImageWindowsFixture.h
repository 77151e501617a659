// The main window with extra image windows opened from it as a user opens them, and freed after each test.
#pragma once

#include "browser/support/CommandRoads.h"
#include "browser/support/ImageDisplayFixture.h"
#include "browser/windows/ImageWindows.h"
#include "browser/windows/ImageWindow.h"

#include <QCoreApplication>
#include <QList>

namespace quiv::test {

class ImageWindowsFixture : public ImageDisplayFixture {
protected:
    void SetUp() override
    {
        ImageDisplayFixture::SetUp();
        window->settings().setFlag(Setting::WarningNewWindow, false);
    }

    void TearDown() override
    {
        ImageDisplayFixture::TearDown();
        freeClosedWindows();
    }

    static QList<ImageWindow*> shownWindows()
    {
        QList<ImageWindow*> shown;
        for (ImageWindow* imageWindow : ImageWindows::allImageWindows()) {
            if (imageWindow->isVisible())
                shown << imageWindow;
        }
        return shown;
    }

    // Opens the shown picture in a new window from the View menu and returns that window.
    ImageWindow* openCopy()
    {
        const qsizetype before = shownWindows().size();
        if (!reach(*window, {RoadKind::Menu, "mknewwin"}))
            return nullptr;
        const QList<ImageWindow*> shown = shownWindows();
        return shown.size() == before + 1 ? shown.last() : nullptr;
    }

    // Windows closed by the test are freed by the event loop.
    static void freeClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace quiv::test
