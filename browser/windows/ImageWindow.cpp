// ImageWindow: an extra top-level image window with its own view, zoom and load.

#include "browser/windows/ImageWindow.h"

#include "browser/commands/Favourites.h"
#include "browser/display/FitZoom.h"
#include "browser/display/ImageLoader.h"
#include "browser/display/ImagePicture.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/windows/ImageWindowRules.h"
#include "browser/windows/ImageWindows.h"
#include "foundation/core/AppCaption.h"
#include "foundation/core/CommonRoutines.h"
#include "imaging/view/ImageView.h"
#include "platform/Prompts.h"
#include "platform/RegistryStore.h"
#include "platform/SystemPath.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QWheelEvent>

#include <cmath>
#include <exception>

namespace quiv {

namespace {

// Runs an extra image window from its construction to its own deletion. The constructor only
// builds the view, toolbar and popup; showAndLoadPicture then does the start-up once, reading the
// settings, sizing and showing the window, and filling it from a file or from the main window's
// picture. A file load runs on a worker or in place, and both report through showLoadProgress and
// finishLoadProgress. The flags loading_, cancelled_ and closePending_ tie loading, cancelling and
// closing together, so that the window is not freed while its worker runs. Buttons, popup items
// and keys lead to the same methods, with shrink_, stretch_ and zoomValue_ holding the zoom state
// they share.
const QString kToolbarsKey = QStringLiteral("\\Toolbars");
// saveWindowDefaults writes the toolbar layout under this value name and restoreToolbarPosition
// reads it back, so both must keep using the same one.
const QString kToolbarStateValue = QStringLiteral("NewWindow");
constexpr int kThirdCancel = 3;
constexpr int kKeyScrollStep = 8;

// The name becomes the action's object name, by which command() finds it again; an empty name
// makes a separator.
struct CommandDef {
    const char* name;
    const char* caption;
    bool checkable = false;
};

// Works like CommandDef, with a tooltip and an icon added.
struct ButtonDef {
    const char* name;
    const char* caption;
    const char* hint;
    QStyle::StandardPixmap icon;
    bool checkable = false;
};

// Lies outside Qt's standard pixmaps; setupToolbar compares against it and sets no icon, which
// leaves the button showing its caption.
constexpr auto kNoIcon = QStyle::StandardPixmap(-1);

// The table's order is the order on the toolbar. Each name that setupToolbar connects must appear
// here, as the connection is made by looking the name up.
constexpr ButtonDef kToolbarButtons[] = {
    {"btnzoomout", "Zoom out", "Zoom out (Ctrl+click: Shrink to Fit)", QStyle::SP_ArrowDown},
    {"btnzoomin", "Zoom in", "Zoom in (Ctrl+click: Stretch to Fit)", QStyle::SP_ArrowUp},
    {"btnthinborder", "Simple", "Simple window", QStyle::SP_TitleBarNormalButton, true},
    {"", "", "", kNoIcon},
    {"btnprint", "Print", "Print", kNoIcon},
    {"btnbookmark", "Favorite", "Add to Favorites", kNoIcon},
    {"btnaddall", "All", "Adds all image windows to the current Favorites list", kNoIcon},
    {"btnfileinfo", "Info", "File information", QStyle::SP_FileDialogInfoView},
    {"", "", "", kNoIcon},
    {"btnnextwin", "Next", "Next image window", QStyle::SP_ArrowForward},
    {"btnrandomwin", "Random", "A random image window", kNoIcon},
    {"btnsavesettings", "Save", "Save current settings as default", QStyle::SP_DialogSaveButton},
    {"btnstopLoad", "Stop", "Cancel Loading", QStyle::SP_MediaStop},
};

// "puZoom" has no handler of its own: setupPopup hangs the submenu of percentages on it.
constexpr CommandDef kPopupCommands[] = {
    {"puZoomIn", "Zoom In"},
    {"puZoomOut", "Zoom Out"},
    {"puZoom", "Zoom"},
    {"puShrink", "Shrink to Fit", true},
    {"puStretch", "Stretch to Fit", true},
    {"puThinBorder", "Simple Window", true},
    {"", ""},
    {"puCancelLoad", "Cancel Loading"},
    {"puPrint", "Print..."},
    {"puBookmark", "Add to Favorites"},
    {"puFileInfo", "File Information..."},
    {"puDefault", "Save current settings as default"},
    {"", ""},
    {"puClose", "Close"},
};

// These go to zoomToPercent without the check against kMaxZoom that a custom answer gets, so a new
// entry has to respect that limit itself.
constexpr int kSpecialZooms[] = {10, 25, 50, 100, 125, 150, 175, 200};

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// An action's triggered signal carries no modifier keys, so the toolbar handlers ask for the state
// of Ctrl at the moment of the click.
bool controlHeld()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

} // namespace

// The window has no Qt parent, so the main window does not delete it as a child; it keeps only a
// reference, and main must therefore outlive it. Nothing is shown or loaded until
// showAndLoadPicture is called.
ImageWindow::ImageWindow(MainWindow& main, bool fromFile) : QMainWindow(nullptr), main_(main), fromFile_(fromFile)
{
    buildWindow();
}

// Nothing the loader still reads may go before it has ended: the loader is
// destroyed first, which waits for its worker.
ImageWindow::~ImageWindow()
{
    // The loader is created without a parent, so Qt's child cleanup would not free it.
    delete loader_;
}

void ImageWindow::buildWindow()
{
    setObjectName(QStringLiteral("frmnewwindow"));
    // closeEvent schedules the deletion itself, because a running worker can postpone it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(appCaption());
    // This size stands when applyOpeningSize gets the answer KeepFormSize.
    resize(448, 339);
    newimage_ = new ImageView(this);
    newimage_->setObjectName(QStringLiteral("newimage"));
    // The picture decides the window's size, down to the smallest.
    newimage_->setMinimumSize(1, 1);
    newimage_->SetCenter(true);
    newimage_->SetPictureBoxColor(QColor(Qt::darkBlue));
    newimage_->SetStretch(sAlwaysKAR);
    newimage_->SetStretchMode(smMedium);
    newimage_->SetUseThread(false);
    newimage_->SetZoomFactor(1);
    // Keeps zoomValue_ in step with the factor the view works out itself when it fits a picture,
    // so that later zoom steps start from what is on screen.
    newimage_->SetOnZoomFactorChange([this](const void*) { zoomFactorChanged(); });
    // The view's own progress goes to the same showLoadProgress as the worker's signal, so title,
    // Stop button and cancelling behave alike for both ways of loading.
    newimage_->SetOnPixelGraphicProgress(
        [this](const void*, int step, int maximum, bool& abort) { showLoadProgress(step, maximum, abort); });
    newimage_->SetOnPixelGraphicProgressEnd([this](const void*) { finishLoadProgress(); });
    setCentralWidget(newimage_);
    // Keys and mouse events are delivered to whichever of these widgets has the focus or lies
    // under the pointer, not to the window first; the filter sees them before the view can act on
    // them.
    for (QObject* watched : {static_cast<QObject*>(newimage_), static_cast<QObject*>(newimage_->viewport()),
                             static_cast<QObject*>(newimage_->GetPictureBox())})
        watched->installEventFilter(this);
    setupToolbar();
    setupPopup();
}

void ImageWindow::setupToolbar()
{
    toolbar_ = addToolBar(QStringLiteral("Image Window Toolbar"));
    // saveState and restoreState recognise a toolbar by its object name; with another name a
    // stored layout would no longer be applied to it.
    toolbar_->setObjectName(QStringLiteral("tbrnewwin"));
    for (const ButtonDef& def : kToolbarButtons) {
        if (*def.name == '\0') {
            toolbar_->addSeparator();
            continue;
        }
        QAction* button = toolbar_->addAction(QLatin1String(def.caption));
        button->setObjectName(QLatin1String(def.name));
        button->setCheckable(def.checkable);
        button->setToolTip(QLatin1String(def.hint));
        if (def.icon != kNoIcon)
            button->setIcon(style()->standardIcon(def.icon));
    }
    // Takes a lambda or a member function alike. With this as the context object, the connections
    // end with the window.
    const auto on = [this](const char* name, auto handler) {
        connect(command(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    on("btnzoomout", [this] { pressZoomOut(controlHeld()); });
    on("btnzoomin", [this] { pressZoomIn(controlHeld()); });
    // The button's own checked state is not read: toggleThinBorder flips thinBorder_, and
    // applyBorderStyle writes the mark back. setChecked does not emit triggered, so this causes no
    // loop.
    on("btnthinborder", &ImageWindow::toggleThinBorder);
    on("btnprint", &ImageWindow::printImage);
    on("btnbookmark", &ImageWindow::addFileToFavourites);
    on("btnaddall", [this] { main_.addWindowFilesToFavourites(); });
    on("btnnextwin", [this] { main_.switchToNextImageWindow(false); });
    on("btnrandomwin", [this] { main_.switchToRandomImageWindow(); });
    on("btnsavesettings", &ImageWindow::saveWindowDefaults);
    on("btnstopLoad", &ImageWindow::cancelLoad);
    on("btnfileinfo", &ImageWindow::showFileInformation);
    // Stays hidden until showLoadProgress reports a step; finishLoadProgress hides it again.
    command(QStringLiteral("btnstopLoad"))->setVisible(false);
}

void ImageWindow::setupPopup()
{
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("popnewwin"));
    for (const CommandDef& def : kPopupCommands) {
        if (*def.name == '\0') {
            popup_->addSeparator();
            continue;
        }
        QAction* item = popup_->addAction(QLatin1String(def.caption));
        item->setObjectName(QLatin1String(def.name));
        item->setCheckable(def.checkable);
    }
    auto* zoomMenu = new QMenu(popup_);
    zoomMenu->setObjectName(QStringLiteral("puZoomMenu"));
    for (const int percent : kSpecialZooms) {
        QAction* item = zoomMenu->addAction(QStringLiteral("%1%").arg(percent));
        // Gives names such as "puZoom25", which stay distinct from the parent item "puZoom".
        item->setObjectName(QStringLiteral("puZoom%1").arg(percent));
        connect(item, &QAction::triggered, this, [this, percent] { zoomToPercent(percent); });
    }
    QAction* custom = zoomMenu->addAction(QStringLiteral("Custom.."));
    custom->setObjectName(QStringLiteral("puCustom"));
    connect(custom, &QAction::triggered, this, &ImageWindow::chooseCustomZoom);
    command(QStringLiteral("puZoom"))->setMenu(zoomMenu);

    const auto on = [this](const char* name, auto handler) {
        connect(command(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    on("puZoomIn", [this] { zoom(ZoomRequest::In); });
    on("puZoomOut", [this] { zoom(ZoomRequest::Out); });
    on("puShrink", &ImageWindow::toggleShrink);
    on("puStretch", &ImageWindow::toggleStretch);
    on("puThinBorder", &ImageWindow::toggleThinBorder);
    on("puCancelLoad", &ImageWindow::cancelLoad);
    on("puPrint", &ImageWindow::printImage);
    on("puBookmark", &ImageWindow::addFileToFavourites);
    on("puDefault", &ImageWindow::saveWindowDefaults);
    on("puFileInfo", &ImageWindow::showFileInformation);
    on("puClose", &QWidget::close);
    // The marks and enabled states are brought up to date only when the menu opens, so code that
    // changes the flags need not touch the popup.
    connect(popup_, &QMenu::aboutToShow, this, &ImageWindow::updatePopupCommands);
}

// Searches all descendants, so toolbar buttons, popup items and submenu entries are found alike.
// An unknown name gives null, and the callers use the result unchecked: a name passed here must
// exist and be unique within the window.
QAction* ImageWindow::command(const QString& name) const
{
    return findChild<QAction*>(name);
}

// A checkable item flips its own mark when clicked; setting the marks from the fields makes the
// popup also follow changes made by toolbar or keys.
void ImageWindow::updatePopupCommands()
{
    command(QStringLiteral("puZoom"))->setEnabled(!loading_);
    command(QStringLiteral("puThinBorder"))->setEnabled(!loading_);
    command(QStringLiteral("puShrink"))->setChecked(shrink_);
    command(QStringLiteral("puStretch"))->setChecked(stretch_);
    command(QStringLiteral("puThinBorder"))->setChecked(thinBorder_);
    command(QStringLiteral("puCancelLoad"))->setVisible(loading_);
}

// ---- Start-up -------------------------------------------------------------------

void ImageWindow::showAndLoadPicture()
{
    // The start-up runs once; creating_ is cleared at its end, and a later call does nothing.
    if (!creating_)
        return;
    Settings& settings = main_.settings();
    // Toolbar and picture have separate try blocks, so a failure with the toolbar is reported and
    // the start-up still goes on to the picture.
    try {
        restoreToolbarPosition();
        newimage_->SetPictureBoxCursor(QCursor(Qt::OpenHandCursor));
        const int iconSide = ScaleForDPI(main_.LargeToolbarImages() ? 24 : 16);
        toolbar_->setIconSize(QSize(iconSide, iconSide));
        // The button is hidden, but the keypad's * and / still reach the same command.
        command(QStringLiteral("btnrandomwin"))->setVisible(false);
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("Error showing new window"), PromptIcon::Warning);
        loading_ = false;
    }
    // Comes before applyOpeningSize, which is the step that shows the window.
    remindAboutDefaults();
    try {
        // The order matters from here on: thinBorder_ must be known before applyOpeningSize, which
        // passes it on, and currentFile_ before putPictureIn, which may load it.
        stretch_ = settings.flag(Setting::NewWindowStretch);
        shrink_ = settings.flag(Setting::NewWindowShrink);
        UpdateImageDisplay();
        thinBorder_ = settings.flag(Setting::ThinBorder);
        newimage_->SetColor(main_.GetBackgroundColour(QColor(Qt::darkBlue)));
        applyBorderStyle();
        // Taken once, at start-up; the window keeps this file when the main window moves on to
        // another.
        currentFile_ = main_.currentFile_;
        showFileCaption();
        applyOpeningSize();
        putPictureIn();
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("Error displaying new window!"), PromptIcon::Warning);
        loading_ = false;
    }
    // lockSize does not lock while creating_ is set, so it is cleared first. Loading in place and
    // copying have both reset loading_ by now, so only a worker load still under way locks the
    // size here.
    creating_ = false;
    if (loading_)
        lockSize(true);
}

// The dialog's answer is stored as the new value of the setting: once it is false, later windows
// open without the reminder.
void ImageWindow::remindAboutDefaults()
{
    Settings& settings = main_.settings();
    if (!settings.flag(Setting::WarningNewWindow))
        return;
    const QString text = QStringLiteral("Your new image window will use your default settings for toolbar, "
                                        "Shrink-to-Fit and window size.  To change your defaults, click the 'Save "
                                        "Settings' button.")
                         + QLatin1Char('\n')
                         + QStringLiteral("NB: If the \"Resize new window to image size\" option is on, your "
                                          "default window size settings are ignored.");
    settings.setFlag(Setting::WarningNewWindow, main_.showReminderWarning(QStringLiteral("Image Display Size"), text, true));
}

// Reads what saveWindowDefaults wrote, the window state as Base64 text. Without a stored value the
// toolbar stays where setupToolbar put it.
void ImageWindow::restoreToolbarPosition()
{
    const auto state =
        RegistryStore::readString(HKEY_CURRENT_USER, main_.settingsKey() + kToolbarsKey, kToolbarStateValue);
    if (state)
        restoreState(QByteArray::fromBase64(state->toLatin1()));
}

// Collects settings and measurements, leaves the decision to imagewindows::openingSize, and
// carries out its answer. It also makes the window visible, whatever the answer is.
void ImageWindow::applyOpeningSize()
{
    const Settings& settings = main_.settings();
    imagewindows::OpeningSizeInput input;
    input.picture = main_.Image()->pictureSize();
    input.fastScale = main_.fastDisplayScale();
    input.fullSizeSetting = settings.flag(Setting::NewWindowFullSize);
    input.fromFile = fromFile_;
    input.defaultHeight = settings.number(Setting::NewWindowHeight);
    input.defaultWidth = settings.number(Setting::NewWindowWidth);
    input.toolbarHeight = toolbar_->sizeHint().height();
    input.simpleWindow = thinBorder_;
    const QScreen* screen = main_.screen() ? main_.screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    // These are the coordinates just past the right and bottom edges, not the width and height.
    // QRect::right() is left + width - 1, so an area starting at x = 50 and 1870 wide gives 1919 +
    // 1 = 1920.
    input.screen = QSize(available.right() + 1, available.bottom() + 1);
    // The position on screen and the frame's thickness can be measured only once the window is
    // shown, so this precedes the next two values.
    show();
    input.clientTopLeft = mapToGlobal(QPoint(0, 0));
    input.frameExtra = frameGeometry().size() - geometry().size();
    const imagewindows::OpeningSize opening = imagewindows::openingSize(input);
    switch (opening.kind) {
    case imagewindows::OpeningSize::Kind::KeepFormSize:
        break;
    case imagewindows::OpeningSize::Kind::Maximised:
        showMaximized();
        break;
    case imagewindows::OpeningSize::Kind::WindowSize:
        // A WindowSize answer includes the frame, while resize sets the area inside it. With 800 x
        // 600 and a frame adding 2 x 30, the call is resize(798, 570). A ClientSize answer needs
        // no such step.
        resize(opening.size - input.frameExtra);
        break;
    case imagewindows::OpeningSize::Kind::ClientSize:
        resize(opening.size);
        break;
    }
}

void ImageWindow::putPictureIn()
{
    if (fromFile_) {
        setWindowTitle(QStringLiteral("Pending.."));
        // Starts the new picture at its top left corner rather than at an earlier scroll position.
        newimage_->horizontalScrollBar()->setValue(0);
        newimage_->verticalScrollBar()->setValue(0);
        // loadInPlace handles a failed read itself; this catches what escapes either way of
        // loading, such as a failure to start the worker.
        try {
            if (main_.settings().flag(Setting::UseThreads))
                loadOnWorker();
            else
                loadInPlace();
        } catch (const std::exception&) {
            tell(appCaption(), QStringLiteral("New window loading error"), PromptIcon::Warning);
            loading_ = false;
        }
        return;
    }
    copyMainPicture();
}

void ImageWindow::copyMainPicture()
{
    std::unique_ptr<PixelGraphic> copy;
    const bool copied = main_.copyPictureToGraphic(copy);
    // Cleared before the result is looked at, so both ways out leave no load marked as running.
    loading_ = false;
    if (!copied) {
        tell(appCaption(), QStringLiteral("Error assigning image"), PromptIcon::Warning);
        // closeEvent only schedules the deletion, so the object still exists when control returns
        // through putPictureIn to showAndLoadPicture.
        close();
        return;
    }
    newimage_->SetPixelGraphic(std::move(copy));
    UpdateImageDisplay();
}

// ---- Loading ----------------------------------------------------------------------

void ImageWindow::loadOnWorker()
{
    // With nothing to load, or a cancel that came first, the window closes instead of staying
    // empty.
    if (cancelled_ || currentFile_.isEmpty()) {
        loading_ = false;
        close();
        return;
    }
    loader_ = new ImageLoader;
    // showLoadProgress answers through abort, as it does for the view's callback; here that answer
    // is turned into a stop request. The window closes later, when threadLoadFinished receives the
    // outcome Stopped.
    connect(loader_, &ImageLoader::progress, this, [this](std::uint64_t, int step, int maximum) {
        bool abort = false;
        showLoadProgress(step, maximum, abort);
        if (abort)
            loader_->stop();
    });
    connect(loader_, &ImageLoader::finished, this, &ImageWindow::threadLoadFinished);
    ImageLoadRequest request;
    request.file = currentFile_;
    request.route = LoadRoute::Library;
    request.colours256 = main_.colours256();
    loader_->start(std::move(request));
}

// Blocks the caller until the picture is read; a cancel can take effect only through the view's
// progress callback. A failure ends in failLoad, which closes the window.
void ImageWindow::loadInPlace()
{
    if (cancelled_ || currentFile_.isEmpty()) {
        loading_ = false;
        close();
        return;
    }
    try {
        newimage_->LoadFromFile(currentFile_);
    } catch (const std::exception&) {
        failLoad();
        return;
    }
    // The view's end callback may have run this already. Repeating it only sets the same state
    // again, and calling it here makes sure that loading_ is cleared.
    finishLoadProgress();
    UpdateImageDisplay();
}

void ImageWindow::showLoadProgress(int step, int maximum, bool& abort)
{
    // Truncated, not rounded: step 2 of 3 gives 66. A maximum of 0 counts as 100, which avoids the
    // division.
    const int percent = static_cast<int>(std::trunc(maximum > 0 ? double(step) / maximum * 100 : 100));
    if (cancelled_) {
        // The request is used up here, so one cancel asks for one abort.
        cancelled_ = false;
        abort = true;
        return;
    }
    // A window closed during its load is already hidden and needs no title or cursor.
    if (closePending_)
        return;
    setCursor(Qt::WaitCursor);
    setWindowTitle(QStringLiteral("Loading: %1%").arg(percent));
    command(QStringLiteral("btnstopLoad"))->setVisible(true);
}

// The common end of a successful load. Its callers run UpdateImageDisplay afterwards: by then
// loading_ is false, so zoomFactorChanged may add the zoom to the title.
void ImageWindow::finishLoadProgress()
{
    unsetCursor();
    loading_ = false;
    lockSize(false);
    command(QStringLiteral("btnstopLoad"))->setVisible(false);
    showFileCaption();
}

// The worker has ended: the window takes its picture, or closes after a
// failed or cancelled load, or is freed now when it was closed meanwhile.
void ImageWindow::threadLoadFinished(const std::shared_ptr<ImageLoadResult>& result)
{
    // The close() calls below pass through closeEvent, which frees the window only when
    // loaderEnded() is true. Were the worker still counted as running, the window would be hidden
    // to wait for a report that has already come.
    loader_->wait();
    // closeEvent has refused the close and hidden the window, so only the deletion is left to do.
    if (closePending_) {
        deleteLater();
        return;
    }
    using Outcome = ImageLoadResult::Outcome;
    // A stopped load closes the window without a message; other outcomes than Done go through
    // failLoad, which warns.
    if (result->outcome == Outcome::Stopped) {
        loading_ = false;
        close();
        return;
    }
    if (result->outcome != Outcome::Done) {
        failLoad();
        return;
    }
    // Moves the picture out of the shared result, so the result must not be used for it
    // afterwards.
    newimage_->SetPixelGraphic(std::move(result->picture));
    newimage_->SetFileName(result->file);
    finishLoadProgress();
    UpdateImageDisplay();
}

// Cursor, loading_ and size limits are restored before the message appears, so the window behind
// it is no longer in its loading state.
void ImageWindow::failLoad()
{
    unsetCursor();
    loading_ = false;
    lockSize(false);
    tell(appCaption(), QStringLiteral("Error loading image into new window."), PromptIcon::Warning);
    close();
}

// No loader counts as ended: a window that loaded in place or copied its picture can be freed at
// once.
bool ImageWindow::loaderEnded() const
{
    return !loader_ || !loader_->running();
}

// Only leaves a request, which showLoadProgress picks up at its next step. If no step comes, the
// third request gives up waiting: the first two just set the flag, and from the third on the
// window is also unlocked and no longer counts as loading.
void ImageWindow::cancelLoad()
{
    cancelled_ = true;
    ++cancelRequests_;
    if (cancelRequests_ >= kThirdCancel) {
        loading_ = false;
        lockSize(false);
    }
}

// Releases the window at once, where cancelLoad needs three requests. The cancel flag is set only
// during a load, so that it cannot linger and stop a later one.
void ImageWindow::cancelAndClearLoading()
{
    if (loading_)
        cancelled_ = true;
    loading_ = false;
    lockSize(false);
}

// While a load runs after the start-up, the window keeps its size.
void ImageWindow::lockSize(bool locked)
{
    // A maximised window is left unfixed. A request to lock that fails this test falls through and
    // clears the limits instead.
    if (locked && !creating_ && !isMaximized()) {
        setFixedSize(size());
        return;
    }
    // setFixedSize has set both minimum and maximum; these are Qt's defaults, which make the
    // window resizable again.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// A window is freed only once its worker has ended; closed while one still
// runs, it stops the load, hides and is freed when the load reports its end.
void ImageWindow::closeEvent(QCloseEvent* event)
{
    // The close is refused to keep the object alive, and hiding makes it look closed.
    // threadLoadFinished sees closePending_ and does the deletion.
    if (!loaderEnded()) {
        closePending_ = true;
        cancelled_ = true;
        loader_->stop();
        event->ignore();
        hide();
        return;
    }
    event->accept();
    // Deferred, because close() is also called from this object's own methods, which must be able
    // to return first.
    deleteLater();
}

// ---- Zoom and fitting ------------------------------------------------------------------

void ImageWindow::zoom(ZoomRequest request)
{
    // Leaving a fitted display takes no step: a picture fitted at 37% first becomes a plain 37%
    // zoom, and only the next request moves on from there.
    const bool fitted = shrink_ || stretch_;
    shrink_ = false;
    stretch_ = false;
    int value = zoomValue_;
    if (!fitted && request != ZoomRequest::Apply) {
        const std::optional<int> step = imagewindows::zoomStep(value, request == ZoomRequest::In);
        // No further step exists in this direction. Nothing has changed at this point, as both fit
        // flags were already false on this path.
        if (!step)
            return;
        value = *step;
    }
    newimage_->SetZoomFactor(value / 100.0L);
    newimage_->SetStretch(sZoomKAR);
    // Set after the calls to the view, because zoomFactorChanged may run during them and truncate:
    // a factor held slightly below 0.57 would come out as 56. Assigning the value here keeps the
    // number that was asked for.
    zoomValue_ = value;
    showFileCaption(value);
}

void ImageWindow::zoomToPercent(int percent)
{
    // Apply makes zoom() use this value as it is, without stepping, while still clearing the fit
    // flags.
    zoomValue_ = percent;
    zoom(ZoomRequest::Apply);
}

// The zoom dialog goes further than an image window; a larger answer is
// shown at the window's largest zoom, and the user is told so.
void ImageWindow::chooseCustomZoom()
{
    // -1 means that no zoom was chosen, and the display stays as it is.
    int chosen = main_.AskCustomZoom(zoomValue_, false);
    if (chosen == -1)
        return;
    if (chosen > imagewindows::kMaxZoom) {
        tell(appCaption(),
             QStringLiteral("An image window zooms up to %1%.  The image is shown at %1%.").arg(imagewindows::kMaxZoom),
             PromptIcon::Information);
        chosen = imagewindows::kMaxZoom;
    }
    zoomToPercent(chosen);
}

// Turns the two independent flags into one of four displays: both fit in either direction, one
// alone only enlarges or only shrinks, and neither shows the picture at 100%. Switching the last
// fit off therefore returns to 100%, not to an earlier zoom.
void ImageWindow::UpdateImageDisplay()
{
    if (stretch_ && shrink_) {
        newimage_->SetStretch(sAlwaysKAR);
    } else if (stretch_) {
        newimage_->SetStretch(sEnlargeKAR);
    } else if (shrink_) {
        newimage_->SetStretch(sShrinkKAR);
    } else {
        newimage_->SetZoomFactor(1);
        newimage_->SetStretch(sZoomKAR);
    }
}

void ImageWindow::toggleShrink()
{
    shrink_ = !shrink_;
    UpdateImageDisplay();
}

void ImageWindow::toggleStretch()
{
    stretch_ = !stretch_;
    UpdateImageDisplay();
}

// Shared by the toolbar button and the keypad's minus key; with Ctrl it switches the matching fit
// instead of stepping.
void ImageWindow::pressZoomOut(bool control)
{
    if (control)
        toggleShrink();
    else
        zoom(ZoomRequest::Out);
}

void ImageWindow::pressZoomIn(bool control)
{
    if (control)
        toggleStretch();
    else
        zoom(ZoomRequest::In);
}

void ImageWindow::zoomFactorChanged()
{
    const long double factor = newimage_->GetCurrentZoomFactor();
    if (factor <= 0)
        return;
    // Kept between 1 and kMaxZoom as the start for the next step: 0.375 gives 37, and 0.004 gives
    // 1 instead of 0. The title below shows the unclamped number.
    zoomValue_ = std::clamp(static_cast<int>(std::trunc(factor * 100)), 1, imagewindows::kMaxZoom);
    // During a load the title belongs to the progress display.
    if (!loading_)
        showFileCaption(static_cast<int>(std::trunc(factor * 100)));
}

// A negative zoomPercent leaves the zoom out; 50 adds " (50%)" after the file name.
void ImageWindow::showFileCaption(int zoomPercent)
{
    QString caption = QStringLiteral("Quiv Viewer - ") + fileNameOf(currentFile_);
    if (zoomPercent >= 0)
        caption += QStringLiteral(" (%1%)").arg(zoomPercent);
    setWindowTitle(caption);
}

// ---- Window commands -----------------------------------------------------------------

void ImageWindow::toggleThinBorder()
{
    thinBorder_ = !thinBorder_;
    applyBorderStyle();
}

void ImageWindow::applyBorderStyle()
{
    command(QStringLiteral("btnthinborder"))->setChecked(thinBorder_);
    // setWindowFlags hides a visible window, so the state is noted first and show() is called
    // again at the end. During start-up the window is not yet visible and stays hidden until
    // applyOpeningSize.
    const bool shown = isVisible();
    const Qt::WindowFlags border = thinBorder_ ? Qt::Tool : Qt::Window;
    // Compares only the bits for the window type; the flags also hold hints, which would make a
    // plain comparison differ each time.
    if ((windowFlags() & Qt::WindowType_Mask) != border) {
        // Changing the flags may recreate the native window, so position and size are put back
        // explicitly.
        const QRect bounds = geometry();
        setWindowFlags(border);
        setGeometry(bounds);
    }
    toolbar_->setVisible(!thinBorder_);
    if (shown)
        show();
}

void ImageWindow::saveWindowDefaults()
{
    RegistryChanges changes;
    const QString key = main_.settingsKey() + kToolbarsKey;
    changes.createKey(key);
    changes.writeString(key, kToolbarStateValue, QString::fromLatin1(saveState().toBase64()));
    // A failure here costs only the toolbar layout; the remaining defaults are still saved below.
    try {
        RegistryStore::apply(HKEY_CURRENT_USER, changes);
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("Error encountered saving the toolbar positions."), PromptIcon::Warning);
    }
    Settings& settings = main_.settings();
    settings.setFlag(Setting::NewWindowStretch, stretch_);
    settings.setFlag(Setting::NewWindowShrink, shrink_);
    settings.setFlag(Setting::ThinBorder, thinBorder_);
    if (isMaximized() || isMinimized()) {
        // A maximised or minimised window has no useful size to store. The -1 in the height
        // records that, and the stored width keeps its earlier value.
        settings.setNumber(Setting::NewWindowHeight, -1);
        return;
    }
    // Measured with the frame, unlike the size that resize() takes; applyOpeningSize subtracts the
    // frame again for a WindowSize answer.
    settings.setNumber(Setting::NewWindowHeight, frameGeometry().height());
    settings.setNumber(Setting::NewWindowWidth, frameGeometry().width());
}

void ImageWindow::addFileToFavourites()
{
    // The picture can still be on display after its file has gone, so the disk is asked at the
    // moment of the command.
    if (!pathExists(currentFile_)) {
        tell(appCaption(),
             QStringLiteral("The file, ") + currentFile_
                 + QStringLiteral(" cannot be located.  It may have been moved or deleted!"),
             PromptIcon::Warning);
        main_.playBeep();
        return;
    }
    main_.imageWindows().addToFavourites(currentFile_);
}

void ImageWindow::showFileInformation()
{
    main_.showFileInformation(currentFile_, this);
}

void ImageWindow::printImage()
{
    // While a load runs, the view may hold no finished picture, so printing then does nothing,
    // just as for an empty one.
    PixelGraphic* picture = loading_ ? nullptr : newimage_->GetPixelGraphic();
    if (!picture || picture->GetEmpty())
        return;
    try {
        picture->Print(true, true, this);
    } catch (const std::exception& error) {
        tell(appCaption(), QString::fromUtf8(error.what()), PromptIcon::Warning);
    }
}

// ---- Keys, mouse and popup ------------------------------------------------------------

void ImageWindow::contextMenuEvent(QContextMenuEvent* event)
{
    popup_->popup(event->globalPos());
}

bool ImageWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // The window's keys come first; the view would scroll with the arrows.
        auto* key = static_cast<QKeyEvent*>(event);
        // Up and Down are only swallowed here, to keep the view from scrolling; handleWindowKey
        // acts on them when the key is released.
        return key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || handleScrollKey(key->text());
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ignoring the releases that auto-repeat produces makes a held key act once.
        // handleWindowKey returns false only when it did nothing, so a key passed on from here can
        // reach keyReleaseEvent without acting twice.
        return !key->isAutoRepeat() && handleWindowKey(key->key(), key->modifiers());
    }
    case QEvent::MouseButtonDblClick:
        // A double click beside the picture box, on the viewport for instance, keeps its normal
        // handling.
        if (watched == newimage_->GetPictureBox()) {
            toggleThinBorder();
            return true;
        }
        break;
    case QEvent::Wheel:
        // With the setting on, the wheel is taken from the view entirely, even for a purely
        // sideways turn where delta is 0. A negative delta goes the same way as the Down key.
        if (main_.settings().flag(Setting::UseMouseWheel)) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (delta != 0)
                main_.switchToNextImageWindow(delta < 0);
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Serves keys that arrive at the window itself rather than through a watched widget.
void ImageWindow::keyPressEvent(QKeyEvent* event)
{
    if (!handleScrollKey(event->text()))
        QMainWindow::keyPressEvent(event);
}

void ImageWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat() || !handleWindowKey(event->key(), event->modifiers()))
        QMainWindow::keyReleaseEvent(event);
}

// The number keys scroll the picture; the arrow keys that the view would
// scroll with belong to the window cycle.
bool ImageWindow::handleScrollKey(const QString& text)
{
    // QScrollBar limits the value to its range, so no check at the edges is needed: from 5, a step
    // of -8 stops at a minimum of 0.
    const auto scroll = [](QScrollBar* bar, int by) {
        bar->setValue(bar->value() + by);
        return true;
    };
    // Compares the typed text, not the key code, so the digit row and the keypad with Num Lock on
    // both work.
    if (text == QLatin1String("8"))
        return scroll(newimage_->verticalScrollBar(), -kKeyScrollStep);
    if (text == QLatin1String("2"))
        return scroll(newimage_->verticalScrollBar(), kKeyScrollStep);
    if (text == QLatin1String("4"))
        return scroll(newimage_->horizontalScrollBar(), -kKeyScrollStep);
    if (text == QLatin1String("6"))
        return scroll(newimage_->horizontalScrollBar(), kKeyScrollStep);
    return false;
}

// Returns whether the key was used; false lets the event go on to its normal handling. The keypad
// modifier tells the keypad's 0, *, /, + and - from the same characters on the main keys.
bool ImageWindow::handleWindowKey(int key, Qt::KeyboardModifiers shift)
{
    const bool control = shift.testFlag(Qt::ControlModifier);
    const bool keypad = shift.testFlag(Qt::KeypadModifier);
    switch (key) {
    case Qt::Key_Up:
        main_.switchToNextImageWindow(false);
        return true;
    case Qt::Key_Down:
        main_.switchToNextImageWindow(true);
        return true;
    case Qt::Key_B:
        addFileToFavourites();
        return true;
    case Qt::Key_I:
        showFileInformation();
        return true;
    case Qt::Key_P:
        if (control)
            printImage();
        return control;
    case Qt::Key_T:
        if (control)
            toggleThinBorder();
        else
            main_.setFullScreenThumbnails(!main_.fsThumbsOpen());
        return true;
    case Qt::Key_W:
        // Ctrl is tested before Shift, so Ctrl+Shift+W closes the image windows.
        if (control)
            main_.closeImageWindows();
        else if (shift.testFlag(Qt::ShiftModifier))
            main_.bringMainWindowForward();
        else
            main_.switchToNextWindow();
        return true;
    case Qt::Key_0:
        if (keypad)
            cancelLoad();
        return keypad;
    case Qt::Key_Asterisk:
    case Qt::Key_Slash:
        if (keypad)
            main_.switchToRandomImageWindow();
        return keypad;
    case Qt::Key_Plus:
        if (!keypad)
            return false;
        pressZoomIn(control);
        return true;
    case Qt::Key_Minus:
        if (!keypad)
            return false;
        pressZoomOut(control);
        return true;
    case Qt::Key_F4:
        close();
        return true;
    case Qt::Key_F8:
        cancelAndClearLoading();
        return true;
    case Qt::Key_F10:
        main_.minimizeAll();
        return true;
    default:
        return false;
    }
}

} // namespace quiv
