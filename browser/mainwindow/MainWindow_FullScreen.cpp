// Full screen and hide-all: entering and leaving them, the bounds kept
// meanwhile, and the full-screen position in the list.

#include "browser/mainwindow/MainWindow.h"

#include "browser/listing/BrowseList.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "foundation/core/CommonRoutines.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>

namespace quiv {

namespace {

// Switches the main window between its normal, full-screen and hide-all displays. The button, the
// menu item and setHideAll() all arrive at switchFullScreen(), which refuses an empty list, enters
// or leaves only when the mode really changes, and then refreshes toolbars, picture and status.
// Entering remembers the window geometry, the favourite and the list position, and leaving puts
// them back. The current mode is held in fullScreen_ and hideAll_.
const QString kFullScreenReminder = QStringLiteral(
    "Just like in normal mode you can hide the Toolbar (Ctrl+T) or the Status Bar (Ctrl+B), however, by default, "
    "separate display settings are stored for Normal and Full-Screen mode.  If you would prefer to use the same "
    "setting in both modes, you can change this in Options");

} // namespace

void MainWindow::setupFullScreen()
{
    QAction* button = action(QStringLiteral("FullScreenbtn"));
    connect(button, &QAction::triggered, this, &MainWindow::applyFullScreenButton);
    connect(action(QStringLiteral("mkFullScreen")), &QAction::triggered, this, &MainWindow::toggleFullScreen);
}

void MainWindow::applyFullScreenButton()
{
    hideAll_ = false;
    // A click has already toggled the button, so its checked state is the mode asked for.
    switchFullScreen(action(QStringLiteral("FullScreenbtn"))->isChecked(), false, true);
}

void MainWindow::toggleFullScreen()
{
    // With the full-screen thumbnails open, the first call closes only them and full screen stays.
    if (fsThumbsOpen()) {
        setFullScreenThumbnails(false);
        return;
    }
    QAction* button = action(QStringLiteral("FullScreenbtn"));
    // setChecked() does not emit triggered, so the switch has to be called by hand afterwards.
    button->setChecked(!button->isChecked());
    applyFullScreenButton();
}

void MainWindow::switchFullScreen(bool on, bool keepSavedBounds, bool resizeWindow)
{
    QAction* button = action(QStringLiteral("FullScreenbtn"));
    // The button may already be checked by the click, so a refusal has to uncheck it again.
    if (on && !hasListItems(false)) {
        button->setChecked(false);
        hideAll_ = false;
        return;
    }
    const bool loadRan = loading_;
    if (loadRan && options_.digit(OptionsString::NewShowCancelsLoad) == 1)
        cancelRequest_ = true;
    // Stays off until the last line of this method, so a return added in between would leave
    // resize handling disabled.
    resizeHandling_ = false;
    scrollImageToOrigin();
    button->setChecked(on);
    action(QStringLiteral("mkFullScreen"))->setChecked(on);
    action(QStringLiteral("btnthumbmode"))->setEnabled(!on);
    // A request for the mode already in force skips both calls but still runs the refresh below.
    if (on && !fullScreen_)
        enterFullScreen(keepSavedBounds, resizeWindow);
    else if (!on && fullScreen_)
        leaveFullScreen();

    UpdateToolbars();
    if (!pictureUnavailable_ && !zoomActive_)
        sizePictureToPane();
    else if (zoomActive_)
        zoom(ZoomRequest::Apply);
    if (loadRan)
        idle_->requestRepaint();
    if (slideshowRunning_ && multishowMode_)
        multishowRebuild_ = true;
    else
        centrePicture(true);
    updateSelectionStatus();
    // The answer to the reminder becomes the new flag, which decides whether it appears next time.
    if (on && settings_.flag(Setting::WarningFullScreen))
        settings_.setFlag(Setting::WarningFullScreen,
                          showReminderWarning(QStringLiteral("Full Screen Mode"), kFullScreenReminder, true));
    idle_->requestReshow(loadRan);
    resizeHandling_ = true;
}

void MainWindow::enterFullScreen(bool keepSavedBounds, bool resizeWindow)
{
    // A negative value means that nothing is remembered, so a favourite already held is not
    // overwritten.
    if (rememberedFavourite_ < 0)
        rememberedFavourite_ = edtbookmark_->currentIndex();
    // A list without a current item gives a negative index, which becomes 0.
    fullScreenIndex_ = std::max(0, currentList()->currentIndex());
    // Saved bounds narrower or lower than 20 pixels count as unusable and are replaced even when
    // the caller wants them kept.
    if (!keepSavedBounds || settings_.number(Setting::FRWidth) < 20 || settings_.number(Setting::FRHeight) < 20) {
        settings_.setFlag(Setting::FRMax, isMaximized());
        // A maximised window stores only the flag, so the last normal bounds survive.
        if (!isMaximized()) {
            settings_.setNumber(Setting::FRTop, y());
            settings_.setNumber(Setting::FRLeft, x());
            settings_.setNumber(Setting::FRWidth, width());
            settings_.setNumber(Setting::FRHeight, height());
        }
    }
    fullScreen_ = true;
    setWindowFullScreen(resizeWindow);
    if (swapsPanes(layout_))
        placePanes(false);
    ImageScrollBox_->setFrameShape(QFrame::NoFrame);
    LeftPanel_->hide();
    if (currentFile_.isEmpty())
        ShowImage(true, true);
}

void MainWindow::leaveFullScreen()
{
    setWindowFullScreen(false);
    fullScreen_ = false;
    LeftPanel_->show();
    ImageScrollBox_->setFrameShape(QFrame::StyledPanel);
    if (swapsPanes(layout_))
        placePanes(true);
    // The list of favourites may have become shorter meanwhile, so the index is checked against
    // its present count.
    if (rememberedFavourite_ >= 0 && rememberedFavourite_ < edtbookmark_->count())
        edtbookmark_->setCurrentIndex(rememberedFavourite_);
    rememberedFavourite_ = -1;
    BrowseList* list = currentList();
    list->setAllSelected(false);
    if (!list->isEmpty() && fullScreenIndex_ >= 0 && fullScreenIndex_ < list->count())
        SetCurrentPosition(fullScreenIndex_);
    SafeSetFocus(ThumbGrid_);
}

void MainWindow::setWindowFullScreen(bool on)
{
    if (on) {
        // Read before showFullScreen(), after which the geometry would be that of the screen.
        normalGeometry_ = geometry();
        wasMaximised_ = isMaximized();
        showFullScreen();
        return;
    }
    // Entering full screen without resizing also comes here with false, and a window that was
    // never enlarged is left alone.
    if (!isFullScreen())
        return;
    if (wasMaximised_) {
        showMaximized();
        return;
    }
    showNormal();
    if (normalGeometry_.isValid())
        setGeometry(normalGeometry_);
}

// Switching on enters full screen first if needed; switching off leaves full screen altogether.
// Starting from the normal view, two toggles therefore lead back to the normal window.
void MainWindow::setHideAll(bool on)
{
    if (on) {
        if (!hasListItems(false))
            return;
        if (!fullScreen_)
            switchFullScreen(true, false, true);
        // Set after the switch, whose own toolbar update ran without it, hence the second
        // UpdateToolbars().
        hideAll_ = true;
        UpdateToolbars();
    } else {
        if (hideAll_) {
            hideAll_ = false;
            switchFullScreen(false, false, true);
        } else {
            // Without hide-all in force, this enters full screen, or refreshes it, and keeps
            // usable saved bounds.
            switchFullScreen(true, true, true);
        }
    }
    if (zoomActive_)
        zoom(ZoomRequest::Apply);
    else if (!pictureUnavailable_)
        sizePictureToPane();
}

} // namespace quiv
