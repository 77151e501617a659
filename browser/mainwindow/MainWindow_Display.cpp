// Loading the current file into the image pane: the two decoding routes,
// progress and cancelling, the labels, and the save question for a changed
// picture.

#include "browser/mainwindow/MainWindow.h"

#include "browser/display/FitZoom.h"
#include "browser/display/ImageLoader.h"
#include "browser/display/ImagePicture.h"
#include "browser/listing/BrowseList.h"
#include "browser/listing/PathHelpers.h"
#include "dialogs/editing/ConversionDialog.h"
#include "dialogs/editing/SizeText.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImagingSettings.h"
#include "platform/Prompts.h"
#include "platform/SystemPath.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace quiv {

namespace {

// Holds every entry of kUnsaveableFormats too, so isSupportedFormat() accepts a GIF for viewing
// and refuses it when only saveable files are wanted.
const QString kViewableFormats = QStringLiteral(
    "*.JPE;*.JPEG;*.JPG;*.GIF;*.BMP;*.DIB;*.RLE;*.PCX;*.WMF;*.ICO;*.EMF;*.JIF;*.PNG;*.TIF;*.TIFF;*.TGA;*.PBM;"
    "*.PGM;*.PPM;*.KLV;*.VRL;*.TVN;*.X;*.XXX");
// Formats the program reads but cannot write.
const QString kUnsaveableFormats = QStringLiteral("*.PCX;*.GIF;*.WMF;*.ICO;*.EMF;*.KLV;*.VRL;*.TVN;*.X;*.XXX");

// The extension with its dot, upper-cased; empty without one.
QString upperExtension(const QString& file)
{
    const QString extension = ExtractJustExt(file);
    return extension.isEmpty() ? QString() : QLatin1Char('.') + extension.toUpper();
}

// Compares exactly, so the candidates must be written as upperExtension() returns them:
// "photo.jpg" gives ".JPG". A file without an extension matches none.
bool isOneOf(const QString& extension, std::initializer_list<const char*> extensions)
{
    for (const char* candidate : extensions) {
        if (extension == QLatin1String(candidate))
            return true;
    }
    return false;
}

// A ".thb" side file is taken for a thumbnail of the picture only when it is
// a plain file of this user holding a JPEG or bitmap picture; any other file
// of that name belongs to someone else and stays.
bool isOwnThumbnailFile(const QString& file)
{
    // lstat() looks at a symbolic link itself and not at its target, so a link fails the
    // plain-file test and is left alone.
    struct stat info {};
    if (::lstat(systemPath(file).constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    QFile side;
    if (!openForReading(side, file))
        return false;
    // Three bytes are enough to tell: a JPEG starts with FF D8 FF and a bitmap with the letters
    // BM. An empty file matches neither.
    const QByteArray head = side.read(3);
    return head == QByteArray("\xFF\xD8\xFF") || head.startsWith("BM");
}

} // namespace

// Must run before the first ShowImage(), which uses the picture widget and the loader made here.
// It expects the scroll box and the named actions to exist.
void MainWindow::setupImagePane()
{
    Image_ = new ImagePicture(ImageScrollBox_);
    ImageScrollBox_->setWidget(Image_);
    connect(Image_, &ImagePicture::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint position) {
                pressPicture(button, position);
            });
    connect(Image_, &ImagePicture::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint position) { dragPicture(position); });
    connect(Image_, &ImagePicture::mouseReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) { releasePicture(button); });
    connect(ImageScrollBox_, &NotifyingScrollBox::scrollBarAboutToMove, this, &MainWindow::repaintAfterScroll);

    pbrload_ = new QProgressBar(this);
    pbrload_->setObjectName(QStringLiteral("pbrload"));
    pbrload_->setRange(0, 100);
    pbrload_->setMaximumWidth(ScaleForDPI(120));
    pbrload_->hide();
    statusBar()->addPermanentWidget(pbrload_);

    loader_ = new ImageLoader(this);
    connect(loader_, &ImageLoader::progress, this,
            [this](std::uint64_t, int step, int max) { showLoadProgress(step, max); });
    connect(loader_, &ImageLoader::finished, this, &MainWindow::loadFinished);

    for (const char* name : {"btnFast", "mkfast"})
        action(QLatin1String(name))->setEnabled(true);
    connect(action(QStringLiteral("btnFast")), &QAction::triggered, this, &MainWindow::applyFastDisplayButton);
    // The button leads and the menu item follows. setChecked() does not emit triggered, so this
    // does not run toggleFastDisplay() and the two cannot chase each other.
    connect(action(QStringLiteral("btnFast")), &QAction::toggled, action(QStringLiteral("mkfast")),
            &QAction::setChecked);
    connect(action(QStringLiteral("mkfast")), &QAction::triggered, this, &MainWindow::toggleFastDisplay);
    connect(action(QStringLiteral("mkUndo")), &QAction::triggered, this, &MainWindow::discardChanges);
    connect(action(QStringLiteral("btnstop")), &QAction::triggered, this,
            [this] { stopLoadOrReset(QGuiApplication::keyboardModifiers()); });

    setupZoomControls();
    setupSmallWindows();
}

// Starts a show. After the checks it resets the state of the last picture, takes the file from the
// list and calls startLoad(); the picture itself arrives later in loadFinished(), which ends the
// show. With force, a file already shown is loaded again; without load, the pane is only cleared
// and the show ends at once.
void MainWindow::ShowImage(bool load, bool force)
{
    if (!ready_ || !idle_->pendingFile().isEmpty())
        return;
    if (!force && getCurrentListFile() == lastShownFile_)
        return;
    try {
        if (!hasListItems(false))
            return;
        // Only one load runs at a time. A request made meanwhile is noted for a later show, and
        // the running load is cancelled only if the option says so.
        if (loading_) {
            if (options_.digit(OptionsString::NewShowCancelsLoad) == 1)
                cancelRequest_ = true;
            idle_->requestReshow();
            // The status line follows the selection now; the picture follows
            // once the running load has ended.
            updateSelectionStatus();
            return;
        }
        if (!idleReady_)
            return;

        stopGifAnimation();
        // Asked before the state below is reset, while the pane still holds the changed picture.
        // Whatever the answer, the change mark is then cleared, so the same change is not asked
        // about twice.
        if (imageChanged_)
            AskSaveChanges();
        SetImageChanged(false);
        Image_->setToolTip(QString());
        lastShownFile_.clear();
        gifFrameCount_ = 0;

        loading_ = true;
        idleReady_ = false;
        fastScale_ = 1;
        // A cancel asked for after the last load had ended concerns no load.
        cancelRequest_ = false;
        const QAction* fastButton = action(QStringLiteral("btnFast"));
        const bool fast = fastButton->isEnabled() && fastButton->isChecked();
        shrinkFlag_ = (fast && options_.digit(OptionsString::FastMode) == 1)
                      || options_.digit(OptionsString::ShrinkLarge) == 1;
        showFitIndicators();
        idle_->requestRepaint(false);
        idle_->requestReshow(false);
        zoomActive_ = false;
        const int method = options_.digit(OptionsString::LoadMethod);
        // Method 1 takes the direct route only in a slideshow, method 2 always.
        // pictureUnavailable_ still speaks of the previous picture here, as it is reset further
        // down: after a failed one, the normal route is used. On the direct route the early labels
        // are left out and the pane is scrolled to its origin again at the end.
        directRoute_ = ((method == 1 && slideshowRunning()) || method == 2) && !pictureUnavailable_;
        scrollImageToOrigin();
        deleteOldTempFiles();

        // The flag holds for one show. showFileInItsFolder() sets it to keep the file it has
        // chosen itself.
        if (!skipSetCurrentFile_)
            takeCurrentListFile();
        skipSetCurrentFile_ = false;
        if (currentFile_.isEmpty()) {
            ForgetCurrentFile();
            return;
        }
        if (!FileExistsSafe(currentFile_)) {
            // The message names currentFile_, so it must be written before ForgetCurrentFile()
            // clears that name.
            ShowLoadError(QString());
            forgetPicture();
            ForgetCurrentFile();
            return;
        }
        // Read before the load starts: startLoad() needs the size to recognise an empty JPEG, and
        // the labels show size and date.
        GetFileDetails(currentFile_, fileSize_, fileCreated_, fileModified_);
    } catch (const std::exception&) {
        ShowLoadError(QStringLiteral("Unexplained loading error"));
        ForgetCurrentFile();
        return;
    }

    setWaitCursor(true);
    pictureUnavailable_ = false;
    if (!directRoute_)
        ShowFileLabels(false);
    if (load) {
        startLoad();
        updateSelectionStatus();
        return;
    }
    // ClearImage() leaves pictureUnavailable_ alone, so it is set here before finishShow() reads
    // it.
    ClearImage();
    pictureUnavailable_ = true;
    idleReady_ = true;
    loading_ = false;
    finishShow();
}

// In 256 colour mode every file takes the library route. So does ".JPE", although
// applyFastDisplayButton() counts it among the JPEG files.
bool MainWindow::takesJpegRoute(const QString& file) const
{
    return isOneOf(upperExtension(file), {".JPG", ".JPEG"}) && !colours256_;
}

// Serves both the load of the current file and the decoding ahead, so the next picture is prepared
// with the same options as a picture that is shown.
ImageLoadRequest MainWindow::loadRequestFor(const QString& file) const
{
    const QAction* fast = action(QStringLiteral("btnFast"));
    const bool jpeg = takesJpegRoute(file);
    ImageLoadRequest request;
    request.file = file;
    request.route = jpeg ? LoadRoute::Jpeg : LoadRoute::Library;
    // The JPEG route wants the Fast button enabled as well as pressed; the library route looks
    // only at whether it is pressed.
    request.fast = jpeg ? fast->isEnabled() && fast->isChecked() : fast->isChecked();
    request.fastMode = options_.digit(OptionsString::FastMode);
    request.panel = paneSize();
    request.colours256 = colours256_;
    return request;
}

void MainWindow::startLoad()
{
    jpegRoute_ = takesJpegRoute(currentFile_);
    if (jpegRoute_)
        skipSizing_ = false;
    // Noted when the load starts and not when it ends, so an unforced request for the same file is
    // dropped while it is still loading.
    lastShownFile_ = currentFile_;
    // The loader is never started in this case and loadFinished() will not come, so the closing
    // steps are done here.
    if (jpegRoute_ && fileSize_ == 0) {
        // An empty JPEG file has nothing to decode: its load fails at once.
        showLoadFailure(QStringLiteral("Error encountered loading file, ") + currentFile_);
        showReadyState(slideshowRunning());
        finishShow();
        return;
    }
    loader_->start(loadRequestFor(currentFile_));
}

// While a picture is looked at, the one expected next is decoded.
void MainWindow::decodeNextAhead()
{
    const BrowseList* list = currentList();
    const int shown = fullScreen_ ? std::max(0, fullScreenIndex_) : list->currentIndex();
    // The direction changes only on a real step. Going from item 4 to 7 gives 1, so 8 is expected
    // next; going back to 6 gives -1, so 5 is expected. Showing the same item again keeps the last
    // direction.
    if (shown >= 0 && lastShownItem_ >= 0 && shown != lastShownItem_)
        travelStep_ = shown > lastShownItem_ ? 1 : -1;
    lastShownItem_ = shown;
    const int next = shown < 0 || fsThumbsOpen() || multishowMode_ ? -1 : itemAfter(shown);
    // itemAfter() may point outside the list, such as -1 when stepping back from item 0, or the
    // count after the last item. Then nothing is decoded ahead.
    if (next < 0 || next >= list->count()) {
        loader_->dropDecodeAhead();
        return;
    }
    loader_->decodeAhead(loadRequestFor(list->item(next)));
}

// The next picture of a running slideshow in the show's order; otherwise the
// neighbour in the direction of the last step. Out of the list for none.
int MainWindow::itemAfter(int shown)
{
    if (!slideshowRunning())
        return shown + travelStep_;
    if (action(QStringLiteral("btnssrandom"))->isChecked())
        return upcomingRandomSlideshowItem().value_or(-1);
    const int next = shown + (action(QStringLiteral("btnssdown"))->isChecked() ? -1 : 1);
    const int count = currentList()->count();
    // Adding the count before the remainder keeps a backward step positive. With 5 items, stepping
    // down from 0 gives (-1 + 5) % 5 = 4, and stepping up from 4 gives (5 + 5) % 5 = 0. Without
    // the loop the number is returned as it is, and the caller checks it.
    return action(QStringLiteral("loopbtn"))->isChecked() ? (next + count) % count : next;
}

QString MainWindow::fileDecodedAhead() const
{
    return loader_->fileAhead();
}

// Progress of the decoding; a cancellation asked for meanwhile takes effect
// here, at the load's next progress step.
void MainWindow::showLoadProgress(int step, int max)
{
    const int percent = fitzoom::progressPercent(step, max);
    if (cancelRequest_) {
        cancelRunningLoad(percent);
        return;
    }
    showStopButton(true);
    pbrload_->setValue(percent);
    pbrload_->show();
}

// A JPEG picture decoded beyond 40 per cent stays shown as far as it got;
// anything less, and any other format, leaves the pane without a picture.
void MainWindow::cancelRunningLoad(int percent)
{
    // Cleared at once, so that one request cancels one load.
    cancelRequest_ = false;
    idleReady_ = true;
    stopGifAnimation();
    loading_ = false;
    // A JPEG stopped at 41 per cent is kept, one stopped at 40 is not.
    pictureUnavailable_ = !jpegRoute_ || percent <= 40;
    if (!pictureUnavailable_) {
        // The closing steps are left to loadFinished(), whose Stopped case puts the partial
        // picture into the pane. After abandon() below, this method does them itself.
        loader_->stop();
        return;
    }
    loader_->abandon();
    forgetPicture();
    showStopButton(false);
    pbrload_->hide();
    showReadyState(slideshowRunning());
    finishShow();
}

// Each outcome first settles the pane, then all share one ending: the stop button and progress bar
// go, finishShow() sizes and labels, and the next picture is decoded ahead.
void MainWindow::loadFinished(const std::shared_ptr<ImageLoadResult>& result)
{
    using Outcome = ImageLoadResult::Outcome;
    switch (result->outcome) {
    case Outcome::Done:
        putPictureIntoPane(*result);
        break;
    case Outcome::Stopped:
        // The cancel may have decided that too little was decoded, and the result may carry no
        // picture or an empty one. In each of these cases the pane is emptied.
        if (!pictureUnavailable_ && result->picture && !result->picture->GetEmpty())
            putPictureIntoPane(*result);
        else
            forgetPicture();
        break;
    case Outcome::UnknownFormat:
        showLoadFailure(QStringLiteral("This is not a supported image format."));
        break;
    case Outcome::Failed:
        showLoadFailure(jpegRoute_ ? QStringLiteral("Error encountered loading file, ") + result->file
                                   : QStringLiteral("Error encountered whilst loading this file."));
        break;
    }
    // A cancel that came too late for this load must not end the next one.
    cancelRequest_ = false;
    showStopButton(false);
    pbrload_->hide();
    showReadyState(slideshowRunning());
    if (directRoute_)
        scrollImageToOrigin();
    finishShow();
    // Starts after finishShow(), when the picture has its size, and only for a file that was
    // loaded completely.
    if (result->outcome == Outcome::Done)
        startGifAnimation();
    decodeNextAhead();
}

// Moves the picture out of the result, so the result holds none afterwards.
void MainWindow::putPictureIntoPane(ImageLoadResult& result)
{
    Image_->setPicture(std::move(result.picture));
    shownPictureFile_ = result.file;
    pictureUnavailable_ = false;
    // A result that was not scaled leaves fastScale_ at the 1 that ShowImage() set.
    if (result.fastScaled) {
        fastScale_ = result.fastScale;
        shrinkFlag_ = result.shrink;
    }
    if (upperExtension(result.file) == QLatin1String(".GIF"))
        prepareGifAnimation(result.file);
}

void MainWindow::showLoadFailure(const QString& text)
{
    lblfile_->setText(text);
    lblfile_->setToolTip(QStringLiteral("No Image"));
    // Also marks the picture as unavailable, and this keeps the message: the ShowFileLabels() at
    // the end of the show rewrites the text only for an available picture.
    forgetPicture();
}

void MainWindow::forgetPicture()
{
    Image_->clear();
    Image_->resize(0, 0);
    // Without a file name here AskSaveChanges() returns at once, as there is no picture left to
    // save.
    shownPictureFile_.clear();
    pictureUnavailable_ = true;
}

// The end of every show: sizing, labels and the status line.
void MainWindow::finishShow()
{
    // Holds for one show: only the cursor is put back, while size, labels and status line stay as
    // they are.
    if (skipSizing_) {
        setWaitCursor(false);
        skipSizing_ = false;
        return;
    }
    try {
        Image_->setToolTip(QString());
        sizePictureToPane();
        ShowFileLabels(true);
    } catch (const std::exception&) {
        lblfile_->setText(QStringLiteral("Error encountered loading file, ") + currentFile_);
        // Forgotten so that an unforced show of the same file tries it again.
        lastShownFile_.clear();
        showReadyState(slideshowRunning());
    }
    setWaitCursor(false);
    pointerReference_.reset();
    Image_->setCursor(Qt::BlankCursor);
    updateSelectionStatus();
    enablePictureControls();
}

// Called before the load for the plain labels and again after it. Only the second call shows the
// name over the picture and adds the note on Fast scaling, since both need the finished picture.
void MainWindow::ShowFileLabels(bool after)
{
    lblssname_->hide();
    setWindowTitle(appCaption() + QStringLiteral(" - ") + displayedPath(QFileInfo(currentFile_).fileName()));
    if (currentFile_.isEmpty())
        return;
    // In folder mode the bare file name is enough; in the other modes the full path is shown.
    const QString name = displayedPath(browseMode_ == 3 ? QFileInfo(currentFile_).fileName() : currentFile_);
    if (after && slideshowRunning() && action(QStringLiteral("Btnssname"))->isChecked() && Image_->height() > 30) {
        lblssname_->setText(name);
        const int width = fullScreen_ ? ImagePanel_->width() : std::min(Image_->width(), ImagePanel_->width());
        // Outside full screen the name sits a fiftieth of the height from the top: a picture 600
        // high puts it at 12. The line below keeps it hidden if it is too wide for the space.
        lblssname_->setGeometry(0, fullScreen_ ? 18 : Image_->height() / 50, width, lblssname_->sizeHint().height());
        lblssname_->setVisible(lblssname_->fontMetrics().horizontalAdvance(name) < width);
    }
    const QString sizeText = formatFileSize(fileSize_, true);
    const QString dateText =
        DateTimeToText(settings_.flag(Setting::ShowModifiedDate) ? fileModified_ : fileCreated_);
    if (!pictureUnavailable_) {
        lblfile_->setText(QLatin1Char(' ') + name + QStringLiteral("  (") + GetImageDimensions(currentFile_, false)
                          + QStringLiteral(", ") + sizeText + QStringLiteral(", ") + dateText + QLatin1Char(')'));
        QString hint = name + QLatin1Char('\n') + GetImageDimensions(currentFile_, true) + QStringLiteral(", ")
                       + sizeText;
        const QString description = readFileDescription(currentFile_);
        if (!description.isEmpty())
            hint += QLatin1Char('\n') + description;
        lblfile_->setToolTip(hint);
    }
    if (after && fastScale_ == 2)
        lblfile_->setText(lblfile_->text() + QStringLiteral("  Fast=Halved."));
    else if (after && fastScale_ == 4)
        lblfile_->setText(lblfile_->text() + QStringLiteral("  Fast=Quartered."));
}

QString MainWindow::readFileDescription(const QString& file) const
{
    return descriptions_.lines(file).join(QLatin1Char('\n'));
}

void MainWindow::ShowLoadError(const QString& text)
{
    lblfile_->setText(text.isEmpty() ? QStringLiteral("Unable to locate file ") + currentFile_ + QLatin1Char('.')
                                     : text);
    lblfile_->setToolTip(QStringLiteral("No Image"));
}

void MainWindow::ForgetCurrentFile()
{
    playBeep();
    currentFile_.clear();
    showReadyState(slideshowRunning());
}

void MainWindow::setWaitCursor(bool on)
{
    if (on)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void MainWindow::scrollImageToOrigin()
{
    ImageScrollBox_->horizontalScrollBar()->setValue(0);
    ImageScrollBox_->verticalScrollBar()->setValue(0);
}

void MainWindow::enablePictureControls()
{
    const bool available = !pictureUnavailable_ && !loading_;
    trkZoom_->setEnabled(available);
    edtZoom_->setEnabled(available);
}

void MainWindow::showStopButton(bool visible)
{
    action(QStringLiteral("btnstop"))->setVisible(visible);
    action(QStringLiteral("btnstop"))->setEnabled(visible);
}

// Only leaves a request; showLoadProgress() acts on it at the next progress step. Without a
// running load it is ignored.
void MainWindow::requestLoadCancel()
{
    if (loading_)
        cancelRequest_ = true;
}

void MainWindow::reshowCurrentItem()
{
    ShowImage(true, true);
}

void MainWindow::ClearImage()
{
    lastShownFile_.clear();
    Image_->clear();
    shownPictureFile_.clear();
}

void MainWindow::discardChanges()
{
    // Must come first, or ShowImage() would ask whether to save the very changes being dropped.
    // The show is forced because the file is the one already shown.
    SetImageChanged(false);
    ShowImage(true, true);
}

void MainWindow::SetImageChanged(bool changed)
{
    imageChanged_ = changed;
    for (const char* name : {"btnSave", "mkUndo"})
        action(QLatin1String(name))->setEnabled(changed);
}

void MainWindow::applyFastDisplayButton()
{
    // Switching Fast off loads a JPEG again, so that it is decoded without the reduction.
    // Switching it on leaves the shown picture as it is, and only later loads follow it.
    shrinkFlag_ = options_.digit(OptionsString::ShrinkLarge) == 1;
    if (action(QStringLiteral("btnFast"))->isChecked() || currentFile_.isEmpty() || loading_)
        return;
    if (isOneOf(upperExtension(currentFile_), {".JPEG", ".JPG", ".JPE"}))
        ShowImage(true, true);
}

void MainWindow::toggleFastDisplay()
{
    QAction* fast = action(QStringLiteral("btnFast"));
    fast->setChecked(!fast->isChecked());
    // setChecked() does not emit triggered, so the button's handler has to be called here.
    applyFastDisplayButton();
}

void MainWindow::repaintAfterScroll()
{
    if (loading_)
        return;
    // Repaints once, at the first scroll after the flag was set. During a load the method returns
    // earlier and the flag is kept for later.
    if (idleReady_ && !currentFile_.isEmpty() && repaintOnFirstScroll_)
        Image_->update();
    repaintOnFirstScroll_ = false;
}

void MainWindow::deleteThumbnail(const QString& file)
{
    if (file.isEmpty())
        return;
    thumbnails_->InvalidateThumb(ThumbnailProvider::BothCaches, file);
    const QFileInfo info(file);
    // Only the last extension is replaced: "trip.day1.jpg" gives "trip.day1.thb" in the same
    // folder.
    const QString sideFile = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".thb");
    if (isOwnThumbnailFile(sideFile))
        removeFile(sideFile);
}

bool MainWindow::isSupportedFormat(const QString& file, bool saveableOnly)
{
    if (!MatchesFilterList(file, kViewableFormats))
        return false;
    return !saveableOnly || !MatchesFilterList(file, kUnsaveableFormats);
}

// ---- Saving a changed picture ----------------------------------------------

void MainWindow::AskSaveChanges()
{
    // Not currentFile_: showFileInItsFolder() has already put the new file there when ShowImage()
    // asks about the old picture.
    const QString file = shownPictureFile_;
    if (file.isEmpty())
        return;
    const QString start = QStringLiteral("The image, ") + file + QStringLiteral(" has changed.  ");
    if (MatchesFilterList(file, kUnsaveableFormats)) {
        const QString question = start + QStringLiteral("However the file is of a format which ") + appCaption()
                                 + QStringLiteral(" cannot save to.  Would you like to save your changes to a new "
                                                  "file type?");
        if (ask(appCaption(), question, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes)
            != PromptAnswer::Yes)
            return;
        try {
            // An empty name makes offerConversion() open the dialog for a new file, as this one
            // cannot be written in its own format.
            offerConversion(QString());
        } catch (const std::exception&) {
            tell(appCaption(), QStringLiteral("Error encountered updating your database image"), PromptIcon::Warning);
        }
        return;
    }
    imageChanged_ = false;
    if (ask(appCaption(), start + QStringLiteral("Do you want to save your changes?"), PromptIcon::Question,
            PromptButtons::YesNo, PromptAnswer::Yes)
        == PromptAnswer::No)
        return;
    const auto confirmed = [](const QString& warning) {
        return ask(appCaption(), warning, PromptIcon::Warning, PromptButtons::OkCancel, PromptAnswer::Ok)
               != PromptAnswer::Cancel;
    };
    // Each warning can end the saving by itself, and with both modes active both are asked. Scales
    // of 2 and 4 mean that the pane holds a reduced picture, which would replace the full one.
    if (colours256_
        && !confirmed(QStringLiteral("You are currently in 256 color mode.  If you save your image now it will be "
                                     "reduced to this color depth!  Are you sure you want to continue?")))
        return;
    if (fastScale_ >= 2
        && !confirmed(QStringLiteral("You have the Fast display option enabled.  If you save this file it will be "
                                     "of lower quality than the original!  Are you sure you want to continue?")))
        return;
    // After a successful save the old thumbnail no longer shows the file's contents.
    if (offerConversion(file))
        deleteThumbnail(file);
}

// workingImage_ carries the picture to the conversion code and is released at the end, saved or
// not. With a file name it saves straight to it; without one the dialog runs, and the folder is
// listed again even if it was cancelled.
bool MainWindow::offerConversion(const QString& file)
{
    bool saved = false;
    if (!copyPictureToGraphic(workingImage_)) {
        tell(appCaption(), QStringLiteral("Error converting this file into an saveable format"), PromptIcon::Warning);
    } else if (!file.isEmpty()) {
        saved = ConversionDialog::saveWorkingImage(*this, file);
    } else {
        ConversionDialog dialog(*this);
        saved = dialog.exec() == QDialog::Accepted;
        relistFolder(true);
    }
    workingImage_.reset();
    return saved;
}

// Creates the graphic if the caller has none and otherwise reuses it. An empty pane, an empty copy
// or an exception all give false.
bool MainWindow::copyPictureToGraphic(std::unique_ptr<PixelGraphic>& graphic) const
{
    if (Image_->isEmpty())
        return false;
    try {
        if (!graphic)
            graphic = std::make_unique<PixelGraphic>();
        graphic->Assign(Image_->picture());
        return !graphic->GetEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

bool MainWindow::copyGraphicToPicture(const PixelGraphic& graphic)
{
    try {
        // The copy is finished before the pane is touched, so a failed copy leaves the shown
        // picture in place.
        auto copy = std::make_unique<PixelGraphic>();
        copy->Assign(&graphic);
        Image_->setPicture(std::move(copy));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- Showing a given file ---------------------------------------------------

void MainWindow::showFileInItsFolder(const QString& file)
{
    if (!keyPreview_)
        return;
    try {
        if (pgcModes_->currentWidget() != tbsDrives_) {
            // The tab's signals are held back while it changes, and changeBrowseMode() is called
            // directly instead, so the change is handled once.
            const QSignalBlocker quiet(pgcModes_);
            pgcModes_->setCurrentWidget(tbsDrives_);
            changeBrowseMode(nullptr);
        }
        const QString folder = QFileInfo(file).absolutePath();
        // Both paths are normalised first, so two spellings of one folder do not cause a needless
        // change of directory.
        if (normalizeFolderPath(folderTreePath(), false) != normalizeFolderPath(folder, false))
            SetDirectory(folder, true, false);
        if (!MatchesFilterList(file, settings_.text(Setting::CurrentFilter)))
            settings_.setText(Setting::CurrentFilter, QString());
        relistFolder(false);
        if (!isSupportedFormat(file, false))
            return;
        // Set before the position changes and before the show, so that ShowImage() keeps this file
        // and does not take the list's. A file missing from the list leaves the position alone,
        // but it is still the one asked for.
        skipSetCurrentFile_ = true;
        currentFile_ = file;
        if (const int index = fileList()->indexOf(file); index >= 0)
            SetCurrentPosition(index);
        ShowImage(true, true);
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("Error processing file, it may be corrupted or no longer be available."),
             PromptIcon::Warning);
    }
}

} // namespace quiv
