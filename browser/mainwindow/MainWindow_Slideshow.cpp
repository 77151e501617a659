// The slideshow and the multishow: starting and stopping, each step on the
// timer, the random order, the end of the list and the multishow tiles.

#include "browser/mainwindow/MainWindow.h"

#include "browser/display/ImagePicture.h"
#include "browser/display/SlideshowRules.h"
#include "browser/listing/BrowseList.h"
#include "foundation/core/AppCaption.h"
#include "imaging/Color.h"
#include "imaging/view/ImageView.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

#include <utility>

namespace quiv {

// Runs the slideshow in its two forms: one picture at a time, or pictures placed tile by tile in
// PGImage_. Both share slideshowRunning_, the timer and the random pool, with multishowMode_
// telling them apart. Buttons lead through their apply methods to ActivateSlideshow, which starts
// with advanceSlideshow; each step moves in the list, then shows a picture or fills a tile. The
// timer is stopped at the start of a step and has to be started again through
// restartSlideshowTimer, so a show without that call stands still.
void MainWindow::setupSlideshow()
{
    slideshowtimer_ = new QTimer(this);
    slideshowtimer_->setObjectName(QStringLiteral("slideshowtimer"));
    connect(slideshowtimer_, &QTimer::timeout, this, &MainWindow::advanceSlideshow);
    slideshowRandom_ = slideshow::clockSeededRandom();

    PGImage_ = new ImageView(ImagePanel_);
    PGImage_->setObjectName(QStringLiteral("PGImage"));
    PGImage_->hide();

    connect(DelayTrack_, &QSlider::valueChanged, this, &MainWindow::applySlideshowDelay);
    const auto bind = [this](const char* name, void (MainWindow::*handler)()) {
        QAction* command = action(QLatin1String(name));
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, handler);
    };
    bind("btnSlideshow", &MainWindow::applySlideshowButton);
    bind("btnMultiShow", &MainWindow::applyMultishowButton);
    bind("mkSlideshow", &MainWindow::startOrStopSlideshow);
    bind("mkmultishow", &MainWindow::toggleMultishow);
    bind("Btnssname", &MainWindow::toggleSlideshowFileName);
    for (const char* name : {"btnssdown", "btnssup", "btnssrandom", "loopbtn"})
        action(QLatin1String(name))->setEnabled(true);
    // This command moves to a random item and shows it without taking anything from the
    // slideshow's random pool.
    connect(action(QStringLiteral("btnrandom")), &QAction::triggered, this, [this] { moveToRandomItem(true); });
}

void MainWindow::ActivateSlideshow(bool on)
{
    // Makes repeated calls harmless, such as stopping a show that is not running.
    if (on == slideshowRunning_)
        return;
    // With an empty list the show cannot start, so both buttons are released again to match.
    if (on && !hasListItems(false)) {
        action(QStringLiteral("btnSlideshow"))->setChecked(false);
        action(QStringLiteral("btnMultiShow"))->setChecked(false);
        return;
    }
    slideshowRunning_ = on;
    UpdateToolbars();
    if (on) {
        multishowRebuild_ = true;
        // Records whether this show did the hiding. If the view was hidden before, this stays
        // false and stopping the show leaves it hidden.
        slideshowHidView_ = settings_.flag(Setting::FullScreenSlideshow) && !hideAll_;
        if (slideshowHidView_)
            setHideAll(true);
        rebuildRandomSlideShowList();
        lblselected_->setText(DelayEdit_->text());
        // The first step is taken at once instead of after a full delay, but not in the middle of
        // a load.
        if (!loading_)
            advanceSlideshow();
        return;
    }
    slideshowtimer_->stop();
    // multishowMode_ still describes the show that is ending, so callers must not change it before
    // this method returns.
    if (multishowMode_)
        hideMultishow();
    updateSelectionStatus();
    // The load belongs to the show that has ended, so it is cancelled and idle_ is asked to
    // display the picture again.
    if (loading_) {
        cancelRequest_ = true;
        idle_->requestReshow();
    }
    if (slideshowHidView_ && hideAll_)
        setHideAll(false);
    slideshowHidView_ = false;
    if (multishowMode_)
        ShowImage(true, true);
}

void MainWindow::applySlideshowButton()
{
    QAction* multishow = action(QStringLiteral("btnMultiShow"));
    // Switching from the multishow ends it first, while multishowMode_ is still true, so that its
    // tiles are taken down. The nested call cannot come back here, because its own test needs
    // multishowMode_ to be false.
    if (slideshowRunning_ && multishowMode_) {
        multishow->setChecked(false);
        applyMultishowButton();
    }
    multishowMode_ = false;
    ActivateSlideshow(action(QStringLiteral("btnSlideshow"))->isChecked());
}

void MainWindow::applyMultishowButton()
{
    QAction* plain = action(QStringLiteral("btnSlideshow"));
    if (slideshowRunning_ && !multishowMode_) {
        plain->setChecked(false);
        applySlideshowButton();
    }
    // Set before ActivateSlideshow, whose first step uses it to choose between a tile and a whole
    // picture.
    multishowMode_ = true;
    ActivateSlideshow(action(QStringLiteral("btnMultiShow"))->isChecked());
}

void MainWindow::startOrStopSlideshow()
{
    QAction* button = action(QStringLiteral("btnSlideshow"));
    // setChecked does not emit triggered, the signal the button's handler is connected to, so the
    // handler is called directly afterwards.
    button->setChecked(!button->isChecked());
    applySlideshowButton();
}

void MainWindow::toggleMultishow()
{
    QAction* button = action(QStringLiteral("btnMultiShow"));
    button->setChecked(!button->isChecked());
    applyMultishowButton();
}

// Stops either kind of show by releasing its button and running that button's handler, so button
// and state stay in step. The file name label is hidden even when no show was running.
void MainWindow::StopSlideshow()
{
    if (slideshowRunning_) {
        QAction* button = action(multishowMode_ ? QStringLiteral("btnMultiShow") : QStringLiteral("btnSlideshow"));
        button->setChecked(false);
        if (multishowMode_)
            applyMultishowButton();
        else
            applySlideshowButton();
    }
    lblssname_->hide();
}

void MainWindow::applySlideshowDelay()
{
    const int position = DelayTrack_->value();
    DelayEdit_->setText(slideshow::delayText(position));
    if (slideshowRunning_)
        lblselected_->setText(DelayEdit_->text());
    // On a running timer this begins a new wait with the new interval; on a stopped one it only
    // stores the value, so moving the slider does not start a step.
    slideshowtimer_->setInterval(slideshow::timerInterval(position));
}

void MainWindow::restartSlideshowTimer()
{
    if (slideshowRunning_)
        slideshowtimer_->start(slideshow::timerInterval(DelayTrack_->value()));
}

void MainWindow::advanceSlideshow()
{
    // Stopped first so that the timer cannot fire again while this step is loading a picture.
    slideshowtimer_->stop();
    if (!slideshowRunning_)
        return;
    bool atEnd = false;
    if (action(QStringLiteral("btnssrandom"))->isChecked())
        atEnd = moveToRandomSlideshowItem(false);
    else
        atEnd = MoveBy(action(QStringLiteral("btnssdown"))->isChecked() ? -1 : 1);
    // The end of the list stops the show only when looping is off. The return keeps a picture from
    // being shown for a step that has not moved.
    if (atEnd && !action(QStringLiteral("loopbtn"))->isChecked()) {
        StopSlideshow();
        return;
    }
    if (multishowMode_)
        LoadMultishowTile();
    else
        ShowImage(true, true);
}

void MainWindow::rebuildRandomSlideShowList()
{
    // An item chosen ahead belongs to the old pool, so it is dropped along with it.
    upcomingRandomItem_.reset();
    slideshow::rebuildRandomPool(randomSlideshow_, currentList()->count());
}

// Returns true when the round is over, the same sense as MoveBy, so advanceSlideshow treats both
// alike. Callers that show the picture themselves pass false.
bool MainWindow::moveToRandomSlideshowItem(bool show)
{
    const std::optional<int> item = takeRandomSlideshowItem();
    if (!item)
        return true;
    moveToItem(*item);
    if (show)
        ShowImage(true, true);
    return false;
}

std::optional<int> MainWindow::takeRandomSlideshowItem()
{
    // An item already announced by upcomingRandomSlideshowItem is used first, so the picture
    // chosen ahead is the one that appears. It is dropped if the list has since become too short:
    // item 9 is no longer valid in a list of 9, whose last index is 8.
    const std::optional<int> chosen = std::exchange(upcomingRandomItem_, std::nullopt);
    if (chosen && *chosen < currentList()->count())
        return chosen;
    const int count = currentList()->count();
    slideshow::clampRandomPool(randomSlideshow_, count);
    // An empty pool ends the round. It is refilled in any case, but an item is taken from the new
    // round only while a looping show is running; otherwise the caller is told of the end.
    if (randomSlideshow_.isEmpty()) {
        rebuildRandomSlideShowList();
        if (!(slideshowRunning_ && action(QStringLiteral("loopbtn"))->isChecked()))
            return std::nullopt;
    }
    return slideshow::takeRandomEntry(randomSlideshow_, slideshowRandom_);
}

// Chosen ahead only while the round goes on: the end of a round that does
// not loop is left to the step that reaches it.
std::optional<int> MainWindow::upcomingRandomSlideshowItem()
{
    if (!upcomingRandomItem_) {
        slideshow::clampRandomPool(randomSlideshow_, currentList()->count());
        if (!randomSlideshow_.isEmpty() || action(QStringLiteral("loopbtn"))->isChecked())
            upcomingRandomItem_ = takeRandomSlideshowItem();
    }
    // The choice stays stored, so repeated calls give the same item until takeRandomSlideshowItem
    // uses it up.
    return upcomingRandomItem_;
}

void MainWindow::moveToRandomItem(bool show)
{
    const int count = currentList()->count();
    // An empty list has no item to pick, and the random source would be given a bound of zero.
    if (count < 1)
        return;
    moveToItem(int(slideshowRandom_(std::uint32_t(count))));
    if (show)
        ShowImage(true, true);
}

void MainWindow::moveToItem(int item)
{
    const BrowseList* list = currentList();
    const int current = fullScreen_ ? std::max(0, fullScreenIndex_) : list->currentIndex();
    // MoveBy takes a distance, so the target is turned into one: from item 7 to item 2 it is -5.
    // Full screen keeps its own index, and a negative one counts as 0.
    MoveBy(item - current);
}

void MainWindow::reportNoImagesLeft()
{
    tell(appCaption(), QStringLiteral("There are no images remaining in this ")
                           + (browseMode_ == 4 ? QStringLiteral("bookmark list") : QStringLiteral("folder"))
                           + QStringLiteral("!  Switching to Normal mode."));
    QAction* button = action(QStringLiteral("FullScreenbtn"));
    // The handler runs by hand here too, so that releasing the button really leaves full screen.
    button->setChecked(false);
    applyFullScreenButton();
}

void MainWindow::toggleSlideshowFileName()
{
    if (!action(QStringLiteral("Btnssname"))->isChecked())
        lblssname_->hide();
}

// ---- Multishow ----------------------------------------------------------------

void MainWindow::rebuildMultishow()
{
    multishowRebuild_ = false;
    Image_->clear();
    Image_->resize(1, 1);
    // The tiles cover the image pane, wherever the layout has put it.
    QWidget* paneHome = ImageScrollBox_->parentWidget();
    // Changing the parent hides a widget, which is one reason for the show() below; raise() then
    // puts it above the pane's other children.
    if (PGImage_->parentWidget() != paneHome)
        PGImage_->setParent(paneHome);
    PGImage_->setGeometry(paneHome->rect());
    PGImage_->raise();
    PGImage_->show();
    // Read after setGeometry, because the size of the tile picture is taken from the viewport. The
    // picture is made at least 1 by 1 even if the pane has no area.
    const QSize view = PGImage_->viewport()->size();
    auto image = std::make_unique<PixelGraphic>();
    image->SetSize(std::max(1, view.width()), std::max(1, view.height()), ColorResolution::Bits24);
    const QColor background = settings_.colour(Setting::BGColor);
    const Color fill = makeColor(background.red(), background.green(), background.blue());
    if (settings_.flag(Setting::OverrideBGColor)) {
        image->SetBackgroundColor(fill);
        image->Clear();
    }
    PGImage_->SetPictureBoxColor(background);
    PGImage_->SetSelection(false);
    PGImage_->SetPixelGraphic(std::move(image));
    // Tiles are counted from 1, so a rebuilt sheet starts again at its first tile.
    multishowTile_ = 1;
}

// Returns the place for the next picture and moves the counter on, so it must be called exactly
// once per picture; a second call would leave a tile unfilled.
QRect MainWindow::findCurrentTileRect()
{
    const int rows = settings_.number(Setting::SSMultiVert);
    const int columns = settings_.number(Setting::SSMultiHorz);
    // The counter is checked against the present rows and columns on each call, as these settings
    // are read anew every time.
    multishowTile_ = slideshow::currentTile(multishowTile_, rows, columns);
    const QRect tile = slideshow::multishowTileRect(multishowTile_, rows, columns, PGImage_->viewport()->size());
    multishowTile_ = slideshow::tileAfter(multishowTile_, rows, columns);
    return tile;
}

void MainWindow::LoadMultishowTile()
{
    takeCurrentListFile();
    updateSelectionStatus();
    // The rebuild waits until the first tile is needed, and has to come before the tile's place is
    // worked out, because it sets both the viewport size and the counter.
    if (multishowRebuild_)
        rebuildMultishow();
    const QRect tile = findCurrentTileRect();
    try {
        PixelGraphic picture;
        picture.LoadFromFile(currentFile_);
        // The picture is scaled into a separate tile first and copied over only when complete, so
        // a file that fails to load leaves the sheet as it was. Filling the tile beforehand gives
        // a defined colour to the parts the picture does not cover.
        PixelGraphic tileImage;
        tileImage.SetSize(std::max(1, tile.width()), std::max(1, tile.height()), ColorResolution::Bits24);
        tileImage.SetBackgroundColor(picture.GetBackgroundColor());
        tileImage.Clear();
        const QRect target = slideshow::GetObjectPosition(QSize(picture.GetWidth(), picture.GetHeight()),
                                                          tile.size(), true, true, true);
        tileImage.StretchRectFrom(target.left(), target.top(), target.width(), target.height(), 0, 0,
                                  picture.GetWidth(), picture.GetHeight(), picture);
        PixelGraphic* view = PGImage_->GetPixelGraphic();
        if (view && !view->GetEmpty())
            view->CopyRectFrom(tile.left(), tile.top(), tileImage.GetWidth(), tileImage.GetHeight(), 0, 0,
                               tileImage);
        PGImage_->Invalidate();
        ShowFileLabels(true);
    } catch (const std::exception&) {
        lblfile_->setText(QStringLiteral("Error encountered whilst loading this file."));
        lblfile_->setToolTip(QStringLiteral("No Image"));
    }
    // Outside the try block on purpose: an unreadable file costs its tile and one delay, and the
    // show then goes on. Starting the timer only now gives each picture its full delay, however
    // long it took to load.
    restartSlideshowTimer();
}

void MainWindow::hideMultishow()
{
    PGImage_->hide();
    // Drops the sheet's picture instead of keeping it behind the hidden view; the flag below makes
    // the next tile build a new one.
    PGImage_->SetPixelGraphic(nullptr);
    multishowRebuild_ = true;
}

} // namespace quiv
