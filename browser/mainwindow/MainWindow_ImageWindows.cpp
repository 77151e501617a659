// The main window's handlers of the extra image windows and the Window menu;
// the work is done by ImageWindows.

#include "browser/mainwindow/MainWindow.h"

#include "browser/windows/ImageWindows.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

namespace quiv {

// Connects the window commands of toolbar, menus and popup, and forwards them to imageWindows_.
// That object is created first and used by the handlers without a null test, so this setup has to
// run before any of them. The Window menu and the popup entry are brought up to date each time
// their menu opens.
void MainWindow::setupImageWindows()
{
    imageWindows_ = std::make_unique<ImageWindows>(*this);
    // The signal carries no modifier keys, so they are read at the moment of the click.
    connect(action(QStringLiteral("btnnewwin")), &QAction::triggered, this,
            [this] { openOrCloseImageWindows(QGuiApplication::keyboardModifiers()); });
    connect(action(QStringLiteral("mknewwin")), &QAction::triggered, this, &MainWindow::openImageWindow);
    connect(action(QStringLiteral("mkCloseall")), &QAction::triggered, this, &MainWindow::closeAllImageWindows);
    connect(action(QStringLiteral("mkaddall")), &QAction::triggered, this, &MainWindow::addWindowFilesToFavourites);
    if (QMenu* windowMenu = menuBar()->findChild<QMenu*>(QStringLiteral("mnuWindow")))
        connect(windowMenu, &QMenu::aboutToShow, this, &MainWindow::rebuildWindowMenu);
    QAction* popupItem = Popupfiles_->findChild<QAction*>(QStringLiteral("punewindow"));
    connect(popupItem, &QAction::triggered, this, &MainWindow::openImageWindow);
    // The entry is offered only for a current file whose picture is available and no longer
    // loading.
    connect(Popupfiles_, &QMenu::aboutToShow, this, [this, popupItem] {
        popupItem->setEnabled(!currentFile_.isEmpty() && !loading_ && !pictureUnavailable_);
    });
}

void MainWindow::openOrCloseImageWindows(Qt::KeyboardModifiers shift)
{
    // Tests for Ctrl alone, so Ctrl with Shift closes the windows too.
    if (shift.testFlag(Qt::ControlModifier))
        closeImageWindows();
    else
        openImageWindow();
}

void MainWindow::openImageWindow()
{
    imageWindows_->openImageWindow();
}

void MainWindow::switchToNextWindow()
{
    imageWindows_->switchToNextWindow();
}

void MainWindow::switchToNextImageWindow(bool last)
{
    imageWindows_->switchToNextImageWindow(last);
}

void MainWindow::switchToRandomImageWindow()
{
    imageWindows_->switchToRandomImageWindow();
}

void MainWindow::bringMainWindowForward()
{
    imageWindows_->bringMainWindowForward();
}

void MainWindow::closeImageWindowsOnce()
{
    imageWindows_->closeImageWindowsOnce();
}

// Reached by Ctrl with the new-window button and by the CloseImageWindows key command.
void MainWindow::closeImageWindows()
{
    imageWindows_->closeImageWindows();
}

void MainWindow::closeAllImageWindows()
{
    // Despite its name this takes the closeImageWindowsOnce() route, not that of
    // closeImageWindows().
    imageWindows_->closeImageWindowsOnce();
}

void MainWindow::minimizeAll()
{
    imageWindows_->minimizeAll();
}

void MainWindow::rebuildWindowMenu()
{
    // Looked up by name on each call; if the menu bar has no such menu, nothing is rebuilt.
    if (QMenu* windowMenu = menuBar()->findChild<QMenu*>(QStringLiteral("mnuWindow")))
        imageWindows_->rebuildWindowMenu(*windowMenu);
}

void MainWindow::addWindowFilesToFavourites()
{
    imageWindows_->addWindowFilesToFavourites();
}

} // namespace quiv
