// The main window's handlers of the extra image windows and the Window menu;
// the work is done by ImageWindows.

#include "browser/mainwindow/MainWindow.h"

#include "browser/windows/ImageWindows.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

namespace quiv {

void TfrmMain::setupImageWindows()
{
    imageWindows_ = std::make_unique<ImageWindows>(*this);
    connect(action(QStringLiteral("btnnewwin")), &QAction::triggered, this,
            [this] { btnnewwinMouseUp(QGuiApplication::keyboardModifiers()); });
    connect(action(QStringLiteral("mknewwin")), &QAction::triggered, this, &TfrmMain::punewindowClick);
    connect(action(QStringLiteral("mkCloseall")), &QAction::triggered, this, &TfrmMain::mkCloseallClick);
    connect(action(QStringLiteral("mkaddall")), &QAction::triggered, this, &TfrmMain::mkaddallClick);
    if (QMenu* windowMenu = menuBar()->findChild<QMenu*>(QStringLiteral("mnuWindow")))
        connect(windowMenu, &QMenu::aboutToShow, this, &TfrmMain::mnuWindowsClick);
    QAction* popupItem = Popupfiles_->findChild<QAction*>(QStringLiteral("punewindow"));
    connect(popupItem, &QAction::triggered, this, &TfrmMain::punewindowClick);
    connect(Popupfiles_, &QMenu::aboutToShow, this, [this, popupItem] {
        popupItem->setEnabled(!currentFile_.isEmpty() && !loading_ && !pictureUnavailable_);
    });
}

void TfrmMain::btnnewwinMouseUp(Qt::KeyboardModifiers shift)
{
    if (shift.testFlag(Qt::ControlModifier))
        closeallimagewindows();
    else
        punewindowClick();
}

void TfrmMain::punewindowClick()
{
    imageWindows_->punewindowClick();
}

void TfrmMain::nextwindow()
{
    imageWindows_->nextwindow();
}

void TfrmMain::nextimagewindow(bool last)
{
    imageWindows_->nextimagewindow(last);
}

void TfrmMain::randomimagewindow()
{
    imageWindows_->randomimagewindow();
}

void TfrmMain::showmainwindow()
{
    imageWindows_->showmainwindow();
}

void TfrmMain::docloseall()
{
    imageWindows_->docloseall();
}

void TfrmMain::closeallimagewindows()
{
    imageWindows_->closeallimagewindows();
}

void TfrmMain::mkCloseallClick()
{
    imageWindows_->docloseall();
}

void TfrmMain::minimizeAll()
{
    imageWindows_->minimizeAll();
}

void TfrmMain::mnuWindowsClick()
{
    if (QMenu* windowMenu = menuBar()->findChild<QMenu*>(QStringLiteral("mnuWindow")))
        imageWindows_->mnuWindowsClick(*windowMenu);
}

void TfrmMain::mkaddallClick()
{
    imageWindows_->mkaddallClick();
}

} // namespace quiv
