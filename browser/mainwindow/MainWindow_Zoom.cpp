// Fitting the picture to the image pane, zooming, centring, and dragging a
// picture that is larger than the pane.

#include "browser/mainwindow/MainWindow.h"

#include "browser/display/FitZoom.h"
#include "browser/display/ImagePicture.h"
#include "browser/display/CustomZoomDialog.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>

#include <cstdlib>

namespace quiv {

namespace {

// prepareStretchMenu pairs these values with zoomPresets_ by index, so the preset actions must be
// appended in this order and only once.
constexpr int kZoomPresets[] = {10, 25, 50, 75, 100, 125, 150, 175, 200};

// Runs an action when the watched widget is pressed with a mouse button.
class PressFilter : public QObject {
public:
    using Handler = std::function<void(QWidget* widget, QMouseEvent* event)>;

    // The filter belongs to its parent, so it lives as long as the window whose members the
    // handler uses.
    PressFilter(Handler handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {}

    void watch(QWidget* widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            handler_(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        // The base filter returns false, so the press still reaches the widget after the handler
        // ran: a click in the zoom box toggles the zoom and also places the text cursor.
        return QObject::eventFilter(watched, event);
    }

private:
    Handler handler_;
};

// Runs an action after the watched widget was resized.
class ResizeFilter : public QObject {
public:
    ResizeFilter(std::function<void()> handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            handler_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

QLabel* statusLabel(const char* name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setToolTip(hint);
    return label;
}

} // namespace

void MainWindow::setupZoomControls()
{
    lblzoom_ = statusLabel("lblzoom", QStringLiteral("Zoom: 100%"), QString(), this);
    Imgpl_ = statusLabel("Imgpl", QStringLiteral("+"), QStringLiteral("Small images are stretched"), this);
    imgmi_ = statusLabel("imgmi", QStringLiteral("-"), QStringLiteral("Large images are shrunk"), this);
    imgplmi_ = statusLabel("imgplmi", QStringLiteral("+/-"),
                           QStringLiteral("Large images are shrunk and small images stretched"), this);
    for (QLabel* label : {lblzoom_, Imgpl_, imgmi_, imgplmi_})
        statusBar()->addPermanentWidget(label);

    // A press on the zoom box switches between fit and 100 percent; a press on one of the status
    // labels opens the stretch popup. The position is relative to the pressed widget, and
    // popUpStretchMenu converts it to screen coordinates.
    auto* presses = new PressFilter([this](QWidget* widget, QMouseEvent* event) {
        if (widget == edtZoom_)
            toggleFitOrActualSize();
        else
            popUpStretchMenu(widget, event->position().toPoint());
    }, this);
    ImageScrollBox_->installEventFilter(new ResizeFilter([this] { paneResized(); }, this));
    for (QWidget* widget : {static_cast<QWidget*>(edtZoom_), static_cast<QWidget*>(lblzoom_),
                            static_cast<QWidget*>(Imgpl_), static_cast<QWidget*>(imgmi_),
                            static_cast<QWidget*>(imgplmi_)})
        presses->watch(widget);

    // The zoom presets, "Zoom to Fit" and "Custom..." appear both in the View
    // menu's Zoom item and in the stretch popup.
    auto* zoomMenu = new QMenu(QStringLiteral("&Zoom"), this);
    zoomMenu->setObjectName(QStringLiteral("mnuZoom"));
    for (int percent : kZoomPresets) {
        QAction* preset = zoomMenu->addAction(QString::number(percent) + QLatin1Char('%'));
        preset->setObjectName(QStringLiteral("mkZoom%1").arg(percent));
        preset->setToolTip(QString::number(percent));
        preset->setCheckable(true);
        // Menu actions are connected through triggered, which setChecked does not emit. That lets
        // prepareStretchMenu and showFitIndicators set the ticks without starting a zoom or
        // flipping an option.
        connect(preset, &QAction::triggered, this, [this, percent] { zoomToPercent(percent); });
        zoomPresets_ << preset;
    }
    zoomMenu->addSeparator();
    QAction* toFit = addCommand(zoomMenu, "pkZoomToFit", QStringLiteral("Zoom to &Fit"), true);
    QAction* custom = addCommand(zoomMenu, "puCustom", QStringLiteral("&Custom..."), true);
    connect(toFit, &QAction::triggered, this, &MainWindow::zoomToFit);
    connect(custom, &QAction::triggered, this, &MainWindow::chooseCustomZoom);
    action(QStringLiteral("mkZoom"))->setMenu(zoomMenu);

    popStretch_ = new QMenu(this);
    popStretch_->setObjectName(QStringLiteral("popStretch"));
    QAction* puzoom = popStretch_->addMenu(zoomMenu);
    puzoom->setObjectName(QStringLiteral("puzoom"));
    // This action comes from addMenu and not from addCommand, so it is entered into actions_ by
    // hand; prepareStretchMenu looks it up under this name.
    actions_.insert(QStringLiteral("puzoom"), puzoom);
    popStretch_->addSeparator();
    QAction* puShrink = addCommand(popStretch_, "puShrink", QStringLiteral("&Shrink Large Images"), true);
    QAction* puStretch = addCommand(popStretch_, "puStretch", QStringLiteral("S&tretch Small Images"), true);
    connect(puShrink, &QAction::triggered, this, &MainWindow::toggleShrinkToFit);
    connect(puStretch, &QAction::triggered, this, &MainWindow::toggleStretchToFit);
    connect(popStretch_, &QMenu::aboutToShow, this, &MainWindow::prepareStretchMenu);
    // The zoom menu can also open from the View menu, without popStretch_ being shown, so it needs
    // its own connection to have its ticks refreshed.
    connect(zoomMenu, &QMenu::aboutToShow, this, &MainWindow::prepareStretchMenu);

    connect(action(QStringLiteral("mkShrink")), &QAction::triggered, this, &MainWindow::toggleShrinkToFit);
    connect(action(QStringLiteral("mkStretch")), &QAction::triggered, this, &MainWindow::toggleStretchToFit);
    // The triggered signal does not carry the modifier keys, so they are read at the moment the
    // command runs.
    connect(action(QStringLiteral("btnzoomout")), &QAction::triggered, this,
            [this] { zoomPictureOut(QGuiApplication::keyboardModifiers()); });
    connect(action(QStringLiteral("btnzoomin")), &QAction::triggered, this,
            [this] { zoomPictureIn(QGuiApplication::keyboardModifiers()); });
    connect(trkZoom_, &QSlider::valueChanged, this, &MainWindow::zoomFromSlider);
    // The commands made by addCommand above must exist before this loop asks for them by name.
    for (const char* name : {"mkShrink", "mkStretch", "mkZoom", "pkZoomToFit", "puCustom", "puShrink", "puStretch"})
        action(QLatin1String(name))->setEnabled(true);
    // Brings the three indicator labels and the menu ticks in line with the stored options from
    // the start.
    showFitIndicators();
}

// A change of the pane's size (the window resized, a splitter moved, bars
// shown or hidden) fits the picture again or re-applies the zoom.
void MainWindow::paneResized()
{
    // This comes before the early return, so a running multi-picture show is marked for rebuilding
    // even when there is no current file.
    if (slideshowRunning_ && multishowMode_)
        multishowRebuild_ = true;
    if (currentFile_.isEmpty() || pictureUnavailable_)
        return;
    if (loading_)
        idle_->requestRepaint();
    // A zoom in force wins over the fit options. It is kept as a percentage: if the fit was 60
    // when chosen and the larger pane would now fit 80, the picture stays at 60. With no zoom and
    // both options off, the picture keeps its size.
    if (zoomActive_)
        zoom(ZoomRequest::Apply);
    else if (shrinkFlag_ || options_.digit(OptionsString::StretchSmall) == 1)
        sizePictureToPane();
}

QSize MainWindow::paneSize() const
{
    // This is the viewport size as if no scroll bars were shown. A fit computed from it does not
    // change when the bars appear or vanish, which could otherwise make the size flip back and
    // forth.
    return ImageScrollBox_->maximumViewportSize();
}

QSize MainWindow::pictureSize() const
{
    return Image_->pictureSize();
}

// Fitted sizes are set with the scroll bars off, because a bar would take room from the pane the
// picture was just fitted to. Actual and zoomed sizes let the bars appear when needed.
void MainWindow::setPictureControlSize(QSize size, bool scrollBars)
{
    const Qt::ScrollBarPolicy policy = scrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    ImageScrollBox_->setHorizontalScrollBarPolicy(policy);
    ImageScrollBox_->setVerticalScrollBarPolicy(policy);
    Image_->resize(size);
}

void MainWindow::sizePictureToPane()
{
    if (pictureUnavailable_) {
        // No picture: the zoom of the last one no longer applies.
        zoom_ = 100;
        UpdateZoomDisplay();
        return;
    }
    const bool stretch = options_.digit(OptionsString::StretchSmall) == 1;
    switch (fitzoom::chooseFit(pictureSize(), paneSize(), shrinkFlag_, stretch)) {
    case fitzoom::FitChoice::ActualSize:
        ShowActualSize();
        break;
    case fitzoom::FitChoice::FitToHeight:
        FitToHeight();
        break;
    case fitzoom::FitChoice::FitToWidth:
        FitToWidth();
        break;
    }
    // The order matters: the branches above set zoom_ and the control's size, which the display,
    // the centring and the cursor then read. Passing false keeps a hidden cursor hidden.
    UpdateZoomDisplay();
    centrePicture(true);
    UpdateImageCursor(false);
}

double MainWindow::GetFitZoom() const
{
    // Callers cut this to a whole number before using or comparing it, so 66.7 counts as 66. A new
    // comparison with zoom_ must cut it the same way, or the fit would not be recognised.
    return fitzoom::fitZoom(pictureSize(), paneSize());
}

void MainWindow::ShowActualSize()
{
    setPictureControlSize(pictureSize(), true);
    zoom_ = 100;
}

void MainWindow::FitToHeight()
{
    const fitzoom::FittedSize fitted = fitzoom::fitToHeight(pictureSize(), paneSize());
    setPictureControlSize(fitted.control, false);
    zoom_ = fitted.zoom;
}

void MainWindow::FitToWidth()
{
    const fitzoom::FittedSize fitted = fitzoom::fitToWidth(pictureSize(), paneSize());
    setPictureControlSize(fitted.control, false);
    zoom_ = fitted.zoom;
}

void MainWindow::UpdateZoomDisplay()
{
    lblzoom_->setText(QStringLiteral("Zoom: %1%").arg(zoom_));
    // setValue emits valueChanged at once. Without the flag, zoomFromSlider would replace zoom_
    // with the value of the slider position and call zoom again from inside this update.
    zoomDisplayUpdating_ = true;
    trkZoom_->setValue(fitzoom::zoomToTrack(zoom_));
    zoomDisplayUpdating_ = false;
    edtZoom_->setText(QStringLiteral("%1%").arg(zoom_));
}

// Apply shows whatever zoom_ already holds, so callers set it first; the step requests work out
// the next value here. Either way zoomActive_ is set, which makes later pane resizes re-apply the
// percentage instead of the fit options.
void MainWindow::zoom(ZoomRequest request)
{
    if (pictureUnavailable_)
        return;
    if (loading_)
        idle_->requestRepaint();
    const int fit = static_cast<int>(GetFitZoom());
    scrollImageToOrigin();
    zoomActive_ = true;
    if (request != ZoomRequest::Apply) {
        // An empty result means there is no further step, so zoom_, the picture's size and the
        // display stay as they are.
        const std::optional<int> next = fitzoom::zoomStep(zoom_, request == ZoomRequest::StepIn, fit);
        if (!next)
            return;
        zoom_ = *next;
    }
    // At the fit value the size is taken from the pane, not from the cut percentage. A picture
    // 3000 wide in a pane 2000 wide fits at 66.67, held as 66; scaling by 66 percent would give
    // 1980 and miss the edge by 20 pixels.
    if (zoom_ == fit)
        setPictureControlSize(fitzoom::fittedSize(pictureSize(), paneSize()), false);
    else
        setPictureControlSize(fitzoom::zoomedSize(pictureSize(), zoom_), true);
    UpdateZoomDisplay();
    centrePicture(true);
}

void MainWindow::zoomPictureOut(Qt::KeyboardModifiers shift)
{
    // With Ctrl held the two zoom buttons change the fit options instead: zoom out toggles
    // shrinking, zoom in toggles stretching.
    if (shift & Qt::ControlModifier)
        toggleShrinkToFit();
    else
        zoom(ZoomRequest::StepOut);
}

void MainWindow::zoomPictureIn(Qt::KeyboardModifiers shift)
{
    if (shift & Qt::ControlModifier) {
        options_.setDigit(OptionsString::StretchSmall, options_.digit(OptionsString::StretchSmall) == 1 ? 0 : 1);
        ApplyFitOptions();
    } else {
        zoom(ZoomRequest::StepIn);
    }
}

void MainWindow::zoomToPercent(int percent)
{
    zoom_ = percent;
    zoom(ZoomRequest::Apply);
}

void MainWindow::zoomToFit()
{
    zoom_ = static_cast<int>(GetFitZoom());
    zoom(ZoomRequest::Apply);
}

void MainWindow::chooseCustomZoom()
{
    BusyGuard busy(*this);
    const int chosen = AskCustomZoom(zoom_, true);
    // -1 means the dialog was not accepted. The preview has usually set zoom_ already: starting at
    // 100 and previewing 150, accepting returns 150, equal to zoom_, and nothing is applied twice.
    if (chosen != -1 && chosen != zoom_) {
        zoom_ = chosen;
        zoom(ZoomRequest::Apply);
    }
}

int MainWindow::AskCustomZoom(int value, bool preview)
{
    CustomZoomDialog dialog(this);
    // The start value is filled in before the preview handler is handed over, so filling it does
    // not count as a preview.
    dialog.zoomBox()->setValue(value);
    if (preview) {
        dialog.setLivePreview(zoom_, [this](int percent) {
            zoom_ = percent;
            zoom(ZoomRequest::Apply);
        });
    }
    return dialog.exec() == QDialog::Accepted ? dialog.zoomBox()->value() : -1;
}

void MainWindow::zoomFromSlider(int position)
{
    // Ignores the changes UpdateZoomDisplay makes itself; only other slider movements set the
    // zoom.
    if (zoomDisplayUpdating_)
        return;
    zoom_ = fitzoom::trackToZoom(position);
    zoom(ZoomRequest::Apply);
}

void MainWindow::toggleFitOrActualSize()
{
    const int fit = static_cast<int>(GetFitZoom());
    // With a fit of 66, a zoom of 66 goes to 100, and any other zoom, such as 100 or 150, goes to
    // 66. If the fit is 100, the result is 100 both ways.
    zoom_ = zoom_ == fit ? 100 : fit;
    zoom(ZoomRequest::Apply);
}

void MainWindow::toggleShrinkToFit()
{
    // Any digit other than 1 counts as off. shrinkFlag_ must change together with the option,
    // because the sizing code reads the flag while the indicators and menu ticks read the option.
    const bool shrink = options_.digit(OptionsString::ShrinkLarge) != 1;
    options_.setDigit(OptionsString::ShrinkLarge, shrink ? 1 : 0);
    shrinkFlag_ = shrink;
    ApplyFitOptions();
}

void MainWindow::toggleStretchToFit()
{
    options_.setDigit(OptionsString::StretchSmall, options_.digit(OptionsString::StretchSmall) == 1 ? 0 : 1);
    ApplyFitOptions();
}

void MainWindow::ApplyFitOptions()
{
    if (loading_)
        idle_->requestRepaint();
    if (!pictureUnavailable_)
        sizePictureToPane();
    // Runs without a picture too, since the options have changed either way.
    showFitIndicators();
}

void MainWindow::showFitIndicators()
{
    const bool shrink = options_.digit(OptionsString::ShrinkLarge) == 1;
    const bool stretch = options_.digit(OptionsString::StretchSmall) == 1;
    // At most one of the three labels shows: "+/-" for both options, "+" or "-" for a single one,
    // and none when both are off.
    imgplmi_->setVisible(shrink && stretch);
    Imgpl_->setVisible(stretch && !shrink);
    imgmi_->setVisible(shrink && !stretch);
    action(QStringLiteral("mkShrink"))->setChecked(shrink);
    action(QStringLiteral("mkStretch"))->setChecked(stretch);
}

void MainWindow::centrePicture(bool scroll)
{
    // The real viewport is measured here, not paneSize, since visible scroll bars reduce the area
    // in which the picture is centred.
    const QSize box = ImageScrollBox_->viewport()->size();
    const fitzoom::CentredSide top = fitzoom::centreSide(box.height(), Image_->height());
    const fitzoom::CentredSide left = fitzoom::centreSide(box.width(), Image_->width());
    // The scroll box itself places a smaller picture in its middle.
    if (!scroll)
        return;
    if (top.offset == 0)
        ImageScrollBox_->verticalScrollBar()->setValue(top.scroll);
    if (left.offset == 0)
        ImageScrollBox_->horizontalScrollBar()->setValue(left.scroll);
}

void MainWindow::UpdateImageCursor(bool force)
{
    // A blank cursor is left alone unless the caller forces the change, so refitting a picture
    // does not bring a hidden pointer back.
    if (!force && Image_->cursor().shape() == Qt::BlankCursor)
        return;
    const QSize pane = paneSize();
    const bool larger = Image_->height() > pane.height() || Image_->width() > pane.width();
    Image_->setCursor(larger ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void MainWindow::pressPicture(Qt::MouseButton button, QPoint position)
{
    const QSize pane = paneSize();
    // A drag starts only with the left button and when the picture exceeds the pane on at least
    // one side; otherwise dragStart_ stays untouched.
    if (button != Qt::LeftButton || (Image_->height() <= pane.height() && Image_->width() <= pane.width()))
        return;
    Image_->setCursor(Qt::ClosedHandCursor);
    dragStart_ = position;
}

void MainWindow::dragPicture(QPoint position)
{
    // The first move only records a reference point. Later moves must be more than 10 pixels from
    // it on one axis to force the cursor back: from (100, 100), a move to (108, 95) does nothing,
    // while (111, 100) does.
    if (!pointerReference_)
        pointerReference_ = position;
    else if (std::abs(position.x() - pointerReference_->x()) > 10
             || std::abs(position.y() - pointerReference_->y()) > 10)
        UpdateImageCursor(true);

    // A negative x means that no drag is under way; releasePicture sets this mark.
    if (dragStart_.x() < 0)
        return;
    // The picture scrolls by half the pointer's movement, against its direction: going from x 200
    // to 180 passes 10. The start then moves along, so each call covers only the latest movement.
    ScrollImageBy((dragStart_.x() - position.x()) / 2, (dragStart_.y() - position.y()) / 2);
    dragStart_ = position;
}

void MainWindow::releasePicture(Qt::MouseButton button)
{
    // Releasing any button ends the drag, but only the left one resets the cursor.
    dragStart_ = QPoint(-1, -1);
    if (button == Qt::LeftButton)
        UpdateImageCursor(true);
}

void MainWindow::prepareStretchMenu()
{
    action(QStringLiteral("puzoom"))->setEnabled(!pictureUnavailable_);
    action(QStringLiteral("puShrink"))->setChecked(options_.digit(OptionsString::ShrinkLarge) == 1);
    action(QStringLiteral("puStretch"))->setChecked(options_.digit(OptionsString::StretchSmall) == 1);
    const int fit = static_cast<int>(GetFitZoom());
    bool matched = false;
    for (int i = 0; i < zoomPresets_.size(); ++i) {
        const bool equal = zoom_ == kZoomPresets[i];
        zoomPresets_[i]->setChecked(equal);
        matched = matched || equal;
    }
    action(QStringLiteral("pkZoomToFit"))->setChecked(zoom_ == fit);
    // Custom is ticked only when neither a preset nor the fit matches. With a fit of 66, a zoom of
    // 110 ticks Custom; a zoom of 100 when the fit is also 100 ticks both the preset and Zoom to
    // Fit.
    action(QStringLiteral("puCustom"))->setChecked(!matched && zoom_ != fit);
}

void MainWindow::popUpStretchMenu(QWidget* sender, QPoint position)
{
    // Only the zoom label opens the menu at the pointer; the other labels open it near the
    // window's lower left corner.
    if (sender == lblzoom_)
        popStretch_->popup(lblzoom_->mapToGlobal(position));
    else
        popStretch_->popup(QPoint(x() + 10, y() + height() - 10));
}

} // namespace quiv
