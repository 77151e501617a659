// The GIF animation of the image pane: start, one frame a tick, the speed
// keys, and the stop that keeps a changed interval in the timing file.

#include "browser/mainwindow/MainWindow.h"

#include "browser/display/GifAnimation.h"
#include "browser/display/GifTiming.h"
#include "browser/display/ImagePicture.h"

#include <QLabel>

#include <algorithm>

namespace quiv {

// Plays an animated GIF in the image pane. prepareGifAnimation() counts the images and shows the
// composed first frame, startGifAnimation() chooses the interval, and each tick then brings one
// frame until stopGifAnimation() ends the run. A gifFrameCount_ below 2 means that there is
// nothing to play. The other methods use gifAnimation_ without a null test, so this setup comes
// first.
void MainWindow::setupGifAnimation()
{
    gifAnimation_ = new GifAnimation(this);
    connect(gifAnimation_, &GifAnimation::tick, this, &MainWindow::showNextGifFrame);
}

// Puts frame 0 of an animated GIF, composed on its logical screen, into the
// pane in place of the frame the loader read at its own size.
void MainWindow::prepareGifAnimation(const QString& file)
{
    // A negative count becomes 0; a single image is left as the loader showed it.
    gifFrameCount_ = std::max(0, countImagesInFile(file));
    if (gifFrameCount_ < 2)
        return;
    const QColor background = GetBackgroundColour(Qt::black);
    std::unique_ptr<PixelGraphic> first = gifAnimation_->prepare(
        file, gifFrameCount_, makeColor(background.red(), background.green(), background.blue()));
    // If no first frame can be composed, the count drops to 0, so startGifAnimation() returns at
    // once and the loader's picture stays.
    if (first)
        Image_->setPicture(std::move(first));
    else
        gifFrameCount_ = 0;
}

void MainWindow::startGifAnimation()
{
    if (gifFrameCount_ < 2)
        return;
    showStopButton(true);
    // A slideshow is not interrupted by the reminder, and the flag stays set for a later GIF.
    if (settings_.flag(Setting::WarningGIFAnim) && !slideshowRunning_) {
        const bool remind = showReminderWarning(
            QStringLiteral("GIF Animation Speed"),
            QStringLiteral("You can change the animation speed of this GIF by using the '.' and ',' keys.  If you "
                           "have the default options set then Quiv Viewer will remember your preferred animation "
                           "speed for this file (if it differs from the default)."),
            true);
        settings_.setFlag(Setting::WarningGIFAnim, remind);
    }
    // An interval stored for this file wins over the default. Either may lie outside the permitted
    // range, hence the clamp before the start.
    const int interval = giftiming::storedInterval(giftiming::timingFile(findDataFolder()), gifAnimation_->file())
                             .value_or(settings_.number(Setting::AnimGIFDefault));
    gifAnimation_->start(std::clamp(interval, giftiming::kShortestInterval, giftiming::kLongestInterval));
}

void MainWindow::showNextGifFrame()
{
    // A tick during a load or a pending cancel is dropped without stopping the animation, so a
    // later tick can carry on.
    if (loading_ || cancelRequest_)
        return;
    std::unique_ptr<PixelGraphic> frame = gifAnimation_->nextFrame();
    if (!frame) {
        stopGifAnimation();
        return;
    }
    Image_->setPicture(std::move(frame));
}

void MainWindow::stopGifAnimation()
{
    // Lets callers such as enterBusyState() stop without asking whether a GIF is running.
    if (!gifAnimation_->running())
        return;
    gifAnimation_->stop();
    showStopButton(false);
    const int interval = gifAnimation_->interval();
    // With a default of 100, an interval of 100 writes nothing, while 80 is stored for the file.
    if (settings_.flag(Setting::RememberGIFDelay) && interval != settings_.number(Setting::AnimGIFDefault))
        giftiming::storeInterval(giftiming::timingFile(findDataFolder()), gifAnimation_->file(), interval);
}

bool MainWindow::gifAnimating() const
{
    return gifAnimation_->running();
}

void MainWindow::changeGifSpeed(bool faster)
{
    const int current = gifAnimation_->interval();
    const int interval = faster ? giftiming::shorterInterval(current) : giftiming::longerInterval(current);
    // Takes effect here at once, but reaches the timing file only through stopGifAnimation().
    gifAnimation_->setInterval(interval);
    lblselected_->setText(QString::number(interval) + QStringLiteral(" ms"));
}

} // namespace quiv
