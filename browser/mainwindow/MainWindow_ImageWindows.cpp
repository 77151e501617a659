// The main window's handlers of the extra image windows and the Window menu;
// the work is done by ImageWindows.

#include "browser/mainwindow/MainWindow.h"

#include "browser/windows/ImageWindows.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

namespace quiv {

void MainWindow::setupImageWindows()
{
    imageWindows_ = std::make_unique<ImageWindows>(*this);
    connect(action(QStringLiteral("btnnewwin")), &QAction::triggered, this,
            [this] { btnnewwinMouseUp(QGuiApplication::keyboardModifiers()); });
    connect(action(QStringLiteral("mknewwin")), &QAction::triggered, this, &MainWindow::punewindowClick);
    connect(action(QStringLiteral("mkCloseall")), &QAction::triggered, this, &MainWindow::mkCloseallClick);
    connect(action(QStringLiteral("mkaddall")), &QAction::triggered, this, &MainWindow::mkaddallClick);
    if (QMenu* windowMenu = menuBar()->findChild<QMenu*>(QStringLiteral("mnuWindow")))
        connect(windowMenu, &QMenu::aboutToShow, this, &MainWindow::mnuWindowsClick);
    QAction* popupItem = Popupfiles_->findChild<QAction*>(QStringLiteral("punewindow"));
    connect(popupItem, &QAction::triggered, this, &MainWindow::punewindowClick);
    connect(Popupfiles_, &QMenu::aboutToShow, this, [this, popupItem] {
        popupItem->setEnabled(!currentFile_.isEmpty() && !loading_ && !pictureUnavailable_);
    });
}

void MainWindow::btnnewwinMouseUp(Qt::KeyboardModifiers shift)
{
    if (shift.testFlag(Qt::ControlModifier))
        closeallimagewindows();
    else
        punewindowClick();
}

void MainWindow::punewindowClick()
{
    imageWindows_->punewindowClick();
}

void MainWindow::nextwindow()
{
    imageWindows_->nextwindow();
}

void MainWindow::nextimagewindow(bool last)
{
    imageWindows_->nextimagewindow(last);
}

void MainWindow::randomimagewindow()
{
    imageWindows_->randomimagewindow();
}

void MainWindow::showmainwindow()
{
    imageWindows_->showmainwindow();
}

void MainWindow::docloseall()
{
    imageWindows_->docloseall();
}

void MainWindow::closeallimagewindows()
{
    imageWindows_->closeallimagewindows();
}

void MainWindow::mkCloseallClick()
{
    imageWindows_->docloseall();
}

void MainWindow::minimizeAll()
{
    imageWindows_->minimizeAll();
}

void MainWindow::mnuWindowsClick()
{
    if (QMenu* windowMenu = menuBar()->findChild<QMenu*>(QStringLiteral("mnuWindow")))
        imageWindows_->mnuWindowsClick(*windowMenu);
}

void MainWindow::mkaddallClick()
{
    imageWindows_->mkaddallClick();
}

} // namespace quiv
