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

void TfrmMain::setKeyPreview(bool on)
{
    keyPreview_ = on;
    if (on)
        idle_->schedule();
}

void TfrmMain::Keypreparation()
{
    keyPreview_ = false;
    StopSlideshow();
    stopanimgif();
    if (loading_)
        cancelRequest_ = true;
}

void TfrmMain::showok(bool slideshowTimerOn)
{
    loading_ = false;
    idleReady_ = true;
    repaintOnFirstScroll_ = true;
    idle_->schedule();
    if (slideshowTimerOn)
        restartSlideshowTimer();
}

void TfrmMain::PostStartupMessages()
{
    if (settings_.flag(Setting::GetStarted))
        postPrivateMessage(PrivateMessage::GetStarted);
    else if (settings_.flag(Setting::TipsOnStart))
        postPrivateMessage(PrivateMessage::TipsOnStart);
}

void TfrmMain::postPrivateMessage(PrivateMessage message)
{
    QCoreApplication::postEvent(this, new QEvent(eventTypeOf(message)));
}

bool TfrmMain::event(QEvent* event)
{
    const auto message = privateMessageOf(event->type());
    if (!message)
        return QMainWindow::event(event);
    switch (*message) {
    case PrivateMessage::AcquireCamera:
        if (const QString device = idle_->takeCameraDevice(); !device.isEmpty()) {
            settings_.setText(Setting::CameraSource, device);
            mkAcquireClick();
        }
        break;
    case PrivateMessage::GetStarted:
        KolvoFeatures1Click();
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

void TfrmMain::endProgram()
{
    QCoreApplication::quit();
}

void TfrmMain::showPendingFile(const QString& file)
{
    currentFile_ = file;
    directshow(file);
}

void TfrmMain::releaseGrid()
{
    ThumbGrid_->EndDrawingBlock(true, true);
    PostStartupMessages();
}

void TfrmMain::repaintImagePane()
{
    ImageScrollBox_->viewport()->update();
}

void TfrmMain::RefreshFolderTree()
{
    const QString remembered = folderTreePath();
    const QString root = dirModel_->rootPath();
    dirModel_->setRootPath(QString());
    dirModel_->setRootPath(root);
    if (folderTreePath() != remembered)
        setFolderTreePath(remembered);
}

// The about box switches the keyboard off while it is open, but stops no
// slideshow or load.
void TfrmMain::About1Click()
{
    setKeyPreview(false);
    TdlgAboutBox_KV about(settings_.text(Setting::MakerWebSite), settings_.text(Setting::MakerEMail), this);
    about.exec();
    setKeyPreview(true);
}

} // namespace quiv
