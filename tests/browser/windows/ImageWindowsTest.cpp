// Extra image windows opened from a running main window: copies and loads,
// zoom, closing during a threaded load, and the main window's window commands.

#include "browser/support/ImageWindowsFixture.h"

#include "browser/display/CustomZoomDialog.h"
#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/WarningDialog.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "browser/windows/ImageWindows.h"
#include "browser/windows/ImageWindow.h"
#include "dialogs/files/FileInfoDialog.h"
#include "imaging/view/ImageView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <utility>
#include <vector>

namespace quiv {
namespace {

// Drives real image windows from a running main window and checks what the user would see. A test
// usually shows a file in the main window, opens an image window from it as a copy or a load, and
// then inspects that window, the settings or the prompts' texts. Settings belong to the main
// window and are changed before the window that should use them is opened. Closing and freeing are
// separate steps, so tests call freeClosedWindows before they expect a closed window to be gone.
// Dialogs that block are answered by a timer queued beforehand.
class ImageWindowsTest : public test::ImageWindowsFixture {};

TEST_F(ImageWindowsTest, ACopyOfTheShownPictureOpensAtThePictureSize)
{
    // With both flags off the picture sets the window's size. They have to be cleared before the
    // copy opens, as the size is chosen then.
    window->settings().setFlag(Setting::NewWindowFullSize, false);
    window->settings().setFlag(Setting::NewWindowShrink, false);
    showFile(writePicture(QStringLiteral("small.png"), 120, 80));
    ImageWindow* copy = openCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isLoading()) << "a copy is never in the loading state";
    EXPECT_FALSE(copy->isCreating());
    EXPECT_EQ(copy->windowFile(), pic(QStringLiteral("small.png")));
    EXPECT_EQ(copy->windowTitle(), QStringLiteral("Quiv Viewer - small.png"));
    ASSERT_NE(copy->imageView()->GetPixelGraphic(), nullptr);
    EXPECT_EQ(copy->imageView()->GetPixelGraphic()->GetWidth(), 120);
    EXPECT_EQ(copy->width(), 121);
    // 80 + 1 for the picture, plus the toolbar. Its height is asked for rather than written down
    // because it varies with style and font.
    EXPECT_EQ(copy->height(), 81 + copy->toolbar()->sizeHint().height());
}

TEST_F(ImageWindowsTest, TheDefaultsReminderComesUntilItIsCleared)
{
    window->settings().setFlag(Setting::WarningNewWindow, true);
    showFile(writePicture(QStringLiteral("remind.png"), 100, 100));
    QString text;
    // Queued before openCopy because the reminder blocks inside that call; the timer fires in the
    // dialog's own event loop. A failed assertion only leaves the lambda, but the text then stays
    // empty and the check below fails.
    QTimer::singleShot(0, [&text] {
        auto* box = qobject_cast<WarningDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->warningLabel()->text();
        box->remindAgainCheckBox()->click();
    });
    ASSERT_NE(openCopy(), nullptr);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Your new image window will use your default settings for toolbar, "
                                               "Shrink-to-Fit and window size.  To change your defaults, click the "
                                               "'Save Settings' button.\nNB: If the \"Resize new window")))
        << text.toStdString();
    EXPECT_FALSE(window->settings().flag(Setting::WarningNewWindow));
}

TEST_F(ImageWindowsTest, OpeningAFileAlreadyShownRaisesThatWindow)
{
    const QString first = writePicture(QStringLiteral("first.png"), 200, 150);
    const QString second = writePicture(QStringLiteral("second.png"), 200, 150);
    showFile(first);
    ImageWindow* firstWindow = openCopy();
    ASSERT_NE(firstWindow, nullptr);
    showFile(second);
    ASSERT_NE(openCopy(), nullptr);
    // Takes the activation away from the image windows, so that the last check depends on
    // openImageWindow raising the first one.
    window->activateWindow();

    showFile(first);
    window->openImageWindow();
    EXPECT_EQ(shownWindows().size(), 2) << "no second window for the same file";
    // The window system reports activation later, through events, so the check waits up to two
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == firstWindow; }, 2000));
}

TEST_F(ImageWindowsTest, ZoomStepsAndTheCustomZoomBeyondTheWindowsRangeIsStated)
{
    showFile(writePicture(QStringLiteral("zoom.png"), 400, 300));
    ImageWindow* zoomed = openCopy();
    ASSERT_NE(zoomed, nullptr);
    zoomed->toggleShrink();
    // Gives the steps a known start: in from 100 is 125, which makes the 400 pixel picture 500
    // wide.
    zoomed->zoomToPercent(100);
    EXPECT_FALSE(zoomed->shrinksToFit());
    zoomed->zoom(ImageWindow::ZoomRequest::In);
    EXPECT_EQ(zoomed->zoomSetting(), 125);
    EXPECT_EQ(zoomed->windowTitle(), QStringLiteral("Quiv Viewer - zoom.png (125%)"));
    EXPECT_EQ(zoomed->imageView()->GetPictureBox()->width(), 500);
    zoomed->zoomToPercent(25);
    zoomed->zoom(ImageWindow::ZoomRequest::Out);
    EXPECT_EQ(zoomed->zoomSetting(), 20);

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CustomZoomDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The dialog accepts 800, but the window stops at 500. The picture is then 400 * 5 = 2000
        // pixels wide, and a message names the limit that was used.
        dialog->zoomBox()->setValue(800);
        dialog->accept();
    });
    zoomed->chooseCustomZoom();
    EXPECT_EQ(zoomed->zoomSetting(), 500);
    EXPECT_EQ(zoomed->imageView()->GetPictureBox()->width(), 2000);
    ASSERT_FALSE(askedTexts().isEmpty());
    EXPECT_TRUE(askedTexts().last().contains(QStringLiteral("500%"))) << askedTexts().last().toStdString();
}

TEST_F(ImageWindowsTest, ClosingDuringAThreadedLoadOfALargeFileFreesTheWindowOnlyAfterTheLoadEnds)
{
    // A picture this large keeps the loader busy long enough for the window to be closed in the
    // middle of the load.
    const QString large = writePicture(QStringLiteral("large.png"), 3000, 2200);
    showFile(large);
    window->settings().setFlag(Setting::UseThreads, true);
    window->imageWindows().createWindow(true);
    QList<ImageWindow*> shown = shownWindows();
    ASSERT_EQ(shown.size(), 1);
    // QPointer turns null when the window is destroyed, which lets the test ask whether it was
    // freed without touching a dead object.
    QPointer<ImageWindow> loading = shown.first();
    EXPECT_TRUE(loading->isLoading());
    // The end of a load is reported through the event loop, which has not run yet.
    ASSERT_FALSE(loading->loaderEnded());
    loading->close();
    EXPECT_FALSE(loading->isVisible()) << "a closed window hides at once";
    // A round of freeing while the load is unfinished must leave the window alive, since its
    // loader still needs it.
    freeClosedWindows();
    EXPECT_FALSE(loading.isNull()) << "freed while its loader still ran";
    // Freeing is tried again on each poll, as the window can only go once the end of its loader
    // has been reported.
    EXPECT_TRUE(waitUntil([&] {
        freeClosedWindows();
        return loading.isNull();
    }));
    EXPECT_TRUE(askedTexts().isEmpty()) << "a cancelled load is no error";
}

TEST_F(ImageWindowsTest, EndingTheProgramDuringALoadFreesTheWindowAfterItsLoader)
{
    showFile(writePicture(QStringLiteral("ending.png"), 2000, 1500));
    window->imageWindows().createWindow(true);
    QPointer<ImageWindow> loading = shownWindows().value(0);
    ASSERT_TRUE(loading);
    window->close();
    EXPECT_FALSE(loading->isVisible());
    // Destroying the main window has to take the loading window with it. The check follows
    // directly, with no turn of the event loop in between, so the loader must have been dealt with
    // by then.
    window.reset();
    EXPECT_TRUE(loading.isNull());
    // Delivers whatever is still queued after both windows are gone; an event aimed at either of
    // them would show up here.
    QCoreApplication::processEvents();
}

TEST_F(ImageWindowsTest, AThreadedLoadFillsTheWindowAndTheThirdCancelLetsItClose)
{
    const QString file = writePicture(QStringLiteral("loaded.png"), 640, 480);
    showFile(file);
    // value(0) gives a null pointer for an empty list, so a window that failed to open ends in the
    // assertion below.
    window->imageWindows().createWindow(true);
    QPointer<ImageWindow> loaded = shownWindows().value(0);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(waitUntil([&] { return !loaded->isLoading(); }));
    EXPECT_EQ(loaded->windowTitle(), QStringLiteral("Quiv Viewer - loaded.png"));
    ASSERT_NE(loaded->imageView()->GetPixelGraphic(), nullptr);
    EXPECT_EQ(loaded->imageView()->GetPixelGraphic()->GetWidth(), 640);

    // These requests arrive after the load has ended. They are still counted, but must not make
    // the window wait for a loader: one close and one round of freeing are enough to remove it.
    for (int request = 1; request <= 3; ++request)
        loaded->cancelLoad();
    EXPECT_EQ(loaded->cancelRequests(), 3);
    loaded->close();
    freeClosedWindows();
    EXPECT_TRUE(loaded.isNull());
}

TEST_F(ImageWindowsTest, WithoutThreadsTheWindowLoadsTheFileBeforeItIsShown)
{
    showFile(writePicture(QStringLiteral("direct.png"), 320, 240));
    window->settings().setFlag(Setting::UseThreads, false);
    // With threads off the file is read inside this call, so the checks follow without waiting.
    window->imageWindows().createWindow(true);
    ImageWindow* direct = shownWindows().value(0);
    ASSERT_NE(direct, nullptr);
    EXPECT_FALSE(direct->isLoading());
    EXPECT_TRUE(direct->loaderEnded());
    ASSERT_NE(direct->imageView()->GetPixelGraphic(), nullptr);
    EXPECT_EQ(direct->imageView()->GetPixelGraphic()->GetHeight(), 240);
    // Only the start is compared, because a zoom such as "(125%)" may follow the name.
    EXPECT_TRUE(direct->windowTitle().startsWith(QStringLiteral("Quiv Viewer - direct.png")));
}

TEST_F(ImageWindowsTest, AFileThatCannotBeReadClosesItsWindowWithAMessage)
{
    const QString broken = pic(QStringLiteral("broken.png"));
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The eight signature bytes are those of a real PNG, so the file looks like one until its
    // contents are decoded.
    out.write("\x89PNG\r\n\x1a\nnot really");
    out.close();
    showFile(broken);
    // Showing the broken file in the main window may already have put up messages. Only those
    // added from here on are searched.
    const qsizetype before = askedTexts().size();
    window->imageWindows().createWindow(true);
    QPointer<ImageWindow> failing = ImageWindows::allImageWindows().value(0);
    ASSERT_TRUE(failing);
    EXPECT_TRUE(waitUntil([&] {
        freeClosedWindows();
        return failing.isNull();
    }));
    EXPECT_TRUE(askedTexts().mid(before).contains(QStringLiteral("Error loading image into new window.")));
}

TEST_F(ImageWindowsTest, TheWindowMenuListsTheWindowsAndCloseAllClosesThem)
{
    showFile(writePicture(QStringLiteral("one.png"), 100, 100));
    ASSERT_NE(openCopy(), nullptr);
    showFile(writePicture(QStringLiteral("two.png"), 100, 100));
    ASSERT_NE(openCopy(), nullptr);

    auto* menu = window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuWindow"));
    ASSERT_NE(menu, nullptr);
    // The menu is never opened here, so its items are brought up to date by hand, both now and
    // after the windows are closed.
    window->rebuildWindowMenu();
    QStringList captions;
    for (const QAction* item : menu->actions())
        captions << item->text();
    // Two fixed items, a divider and one item for each of the two windows. Without windows the
    // divider goes as well, which leaves 2.
    EXPECT_EQ(captions.size(), 5);
    EXPECT_TRUE(captions.contains(QStringLiteral("Quiv Viewer - one.png")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Quiv Viewer - two.png")));
    EXPECT_TRUE(window->action(QStringLiteral("mkCloseall"))->isEnabled());

    window->closeImageWindows();
    freeClosedWindows();
    EXPECT_TRUE(ImageWindows::allImageWindows().isEmpty());
    window->rebuildWindowMenu();
    EXPECT_EQ(menu->actions().size(), 2) << "no lone divider";
    EXPECT_FALSE(window->action(QStringLiteral("mkCloseall"))->isEnabled());
}

TEST_F(ImageWindowsTest, TheMainWindowsKeysOpenAndCloseImageWindows)
{
    showFile(writePicture(QStringLiteral("keys.png"), 100, 100));
    window->ThumbGrid()->setFocus();
    // Sends press and release straight to the focused widget, or to the main window when nothing
    // has the focus, so the keys take the path they would from the thumbnails. settle() then runs
    // before the result is checked.
    const auto click = [this](int key, Qt::KeyboardModifiers modifiers) {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window.get();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, modifiers);
            QApplication::sendEvent(target, &event);
        }
        settle();
    };
    click(Qt::Key_N, Qt::NoModifier);
    EXPECT_EQ(shownWindows().size(), 1);
    click(Qt::Key_W, Qt::ControlModifier);
    freeClosedWindows();
    EXPECT_TRUE(ImageWindows::allImageWindows().isEmpty());
}

TEST_F(ImageWindowsTest, ClosingTheMainWindowClosesTheImageWindows)
{
    showFile(writePicture(QStringLiteral("left.png"), 100, 100));
    ASSERT_NE(openCopy(), nullptr);
    // The main window is closed but not destroyed, so the image windows must go because of the
    // close itself.
    window->close();
    freeClosedWindows();
    EXPECT_TRUE(ImageWindows::allImageWindows().isEmpty());
}

TEST_F(ImageWindowsTest, SavedDefaultsComeBackInTheNextWindow)
{
    showFile(writePicture(QStringLiteral("defaults.png"), 100, 100));
    ImageWindow* first = openCopy();
    ASSERT_NE(first, nullptr);
    first->toggleStretch();
    first->toggleThinBorder();
    EXPECT_FALSE(first->toolbar()->isVisible());
    first->saveWindowDefaults();
    EXPECT_TRUE(window->settings().flag(Setting::ThinBorder));
    // Compared with the window's own state instead of a fixed value, since what the toggle results
    // in depends on the setting it started from.
    EXPECT_EQ(window->settings().flag(Setting::NewWindowStretch), first->stretchesToFit());
    // The first window has to be gone before the next copy: opening a file that is already shown
    // raises its window instead of making a new one.
    first->close();
    freeClosedWindows();

    ImageWindow* second = openCopy();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->hasThinBorder());
    EXPECT_EQ(second->stretchesToFit(), window->settings().flag(Setting::NewWindowStretch));
    EXPECT_FALSE(second->toolbar()->isVisible());
}

TEST_F(ImageWindowsTest, AddingTheWindowFileToTheFavouritesMovesItToTheEnd)
{
    const QString file = writePicture(QStringLiteral("fav.png"), 100, 100);
    showFile(file);
    ImageWindow* favourite = openCopy();
    ASSERT_NE(favourite, nullptr);
    // The list starts as fav, other. Adding fav again moves its entry instead of doubling it, so
    // the count stays 2 and fav ends at position 1.
    window->favouriteFilesList()->append(file);
    window->favouriteFilesList()->append(pic(QStringLiteral("other.png")));
    favourite->addFileToFavourites();
    EXPECT_EQ(window->favouriteFilesList()->count(), 2);
    EXPECT_EQ(window->favouriteFilesList()->item(1), file);

    // The window still shows the picture, but its file is gone from disk, so adding it must end in
    // the message.
    QFile::remove(file);
    favourite->addFileToFavourites();
    EXPECT_TRUE(askedTexts().contains(QStringLiteral("The file, ") + file
                                      + QStringLiteral(" cannot be located.  It may have been moved or deleted!")));
}

// The window's file, not the main window's: each route opens the file
// information dialog over the image window.
TEST_F(ImageWindowsTest, TheInfoButtonItemAndKeyShowTheWindowsFile)
{
    showFile(writePicture(QStringLiteral("harbour.png"), 100, 100));
    ImageWindow* copy = openCopy();
    ASSERT_NE(copy, nullptr);
    showFile(writePicture(QStringLiteral("other.png"), 60, 60));
    ASSERT_EQ(window->shownPictureFile(), pic(QStringLiteral("other.png")));

    // Each route is a closure run by the same loop. A failed assertion inside one leaves only that
    // closure, and the names compared afterwards then fail for that route.
    const std::vector<std::pair<const char*, std::function<void()>>> routes = {
        {"toolbar button", [copy] {
             QAction* button = copy->command(QStringLiteral("btnfileinfo"));
             ASSERT_TRUE(button->isEnabled());
             button->trigger();
         }},
        {"right-click item", [copy] {
             QAction* item = copy->command(QStringLiteral("puFileInfo"));
             ASSERT_TRUE(item->isEnabled());
             item->trigger();
         }},
        {"I key", [copy] {
             // The key goes to the picture box and not to the window, as it would when the user
             // has clicked the picture.
             for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                 QKeyEvent event(type, Qt::Key_I, Qt::NoModifier, QStringLiteral("i"));
                 QApplication::sendEvent(copy->imageView()->GetPictureBox(), &event);
             }
         }},
    };
    for (const auto& [route, use] : routes) {
        // Fresh for every route, so that no route can pass on what an earlier one found.
        QString shownName;
        QWidget* shownOver = nullptr;
        // Queued before use(), which blocks while the dialog is open. The timer reads the file
        // name and the parent from inside the dialog's event loop, and reject() lets use() return.
        QTimer::singleShot(0, window.get(), [&] {
            auto* dialog = qobject_cast<FileInfoDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shownName = dialog->fileLabel()->text();
            shownOver = dialog->parentWidget();
            dialog->reject();
        });
        use();
        EXPECT_EQ(shownName, QStringLiteral("harbour.png")) << route;
        EXPECT_EQ(shownOver, copy) << route;
    }
}

} // namespace
} // namespace quiv
