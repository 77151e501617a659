// Idle work, the private messages and the busy state of the main window.

#include "browser/mainwindow/MainWindow.h"

#include "browser/thumbnails/ThumbnailGrid.h"
#include "browser/windows/ImageWindows.h"
#include "dialogs/about/AboutDialog.h"

#include <QAction>
#include <QApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QScrollArea>
#include <QTreeView>

namespace quiv {

// Links the main window to its idle work, its private events and its busy and ready states.
// enterBusyState() switches key handling off, stops slideshow and animation and asks a running
// load to cancel, while showReadyState() marks loading as over and schedules idle work. Messages
// from postPrivateMessage() are queued and reach event() later, from the event loop.
void MainWindow::setKeyPreview(bool on)
{
    keyPreview_ = on;
    if (on)
        idle_->schedule();
}

void MainWindow::enterBusyState()
{
    keyPreview_ = false;
    StopSlideshow();
    stopGifAnimation();
    // Only a request, which the load has to notice itself. It is made only while loading, so that
    // it cannot linger and hit the next load.
    if (loading_)
        cancelRequest_ = true;
}

void MainWindow::showReadyState(bool slideshowTimerOn)
{
    loading_ = false;
    idleReady_ = true;
    // Used up by ScrollImageBy(), which repaints the picture on the first scroll after this.
    repaintOnFirstScroll_ = true;
    idle_->schedule();
    if (slideshowTimerOn)
        restartSlideshowTimer();
}

// Posts one message at most; the introduction takes precedence over the tips.
void MainWindow::PostStartupMessages()
{
    if (settings_.flag(Setting::GetStarted))
        postPrivateMessage(PrivateMessage::GetStarted);
    else if (settings_.flag(Setting::TipsOnStart))
        postPrivateMessage(PrivateMessage::TipsOnStart);
}

void MainWindow::postPrivateMessage(PrivateMessage message)
{
    // The event queue takes ownership and deletes the event, so it must be allocated with new.
    QCoreApplication::postEvent(this, new QEvent(eventTypeOf(message)));
}

bool MainWindow::event(QEvent* event)
{
    const auto message = privateMessageOf(event->type());
    // Ordinary events go on to the base class, which the window needs in order to work at all.
    if (!message)
        return QMainWindow::event(event);
    switch (*message) {
    case PrivateMessage::AcquireCamera:
        // An empty device name starts nothing, yet the message still counts as handled.
        if (const QString device = idle_->takeCameraDevice(); !device.isEmpty()) {
            settings_.setText(Setting::CameraSource, device);
            acquireImages();
        }
        break;
    case PrivateMessage::GetStarted:
        showFeatures();
        break;
    case PrivateMessage::TipsOnStart:
        showTipsOnStart();
        break;
    case PrivateMessage::NewWindow:
        imageWindows_->createRequestedWindow();
        break;
    }
    return true;
}

void MainWindow::endProgram()
{
    QCoreApplication::quit();
}

void MainWindow::showPendingFile(const QString& file)
{
    currentFile_ = file;
    showFileInItsFolder(file);
}

void MainWindow::releaseGrid()
{
    ThumbGrid_->EndDrawingBlock(true, true);
    PostStartupMessages();
}

void MainWindow::repaintImagePane()
{
    ImageScrollBox_->viewport()->update();
}

void MainWindow::RefreshFolderTree()
{
    const QString remembered = folderTreePath();
    const QString root = dirModel_->rootPath();
    // QFileSystemModel ignores a root path equal to its present one, so the root is emptied first
    // to make the second call take effect.
    dirModel_->setRootPath(QString());
    dirModel_->setRootPath(root);
    // The selection is put back only if resetting the model has changed it.
    if (folderTreePath() != remembered)
        setFolderTreePath(remembered);
}

// The about box switches the keyboard off while it is open, but stops no
// slideshow or load.
void MainWindow::showAboutBox()
{
    setKeyPreview(false);
    AboutDialog about(settings_.text(Setting::MakerWebSite), settings_.text(Setting::MakerEMail), this);
    about.exec();
    setKeyPreview(true);
}

} // namespace quiv
