// ImageView: the shown image, its setters, properties, layout, load and save.
#include "imaging/view/ImageView.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/view/PaintThread.h"
#include "imaging/view/TransparentControls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

namespace quiv {

namespace {

// Shows the hourglass while it lives, when asked to.
class HourGlass {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The flag is
    // stored for the destructor, and copying is deleted because a copy would restore twice.
    explicit HourGlass(bool show) : shown_(show)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~HourGlass()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;

private:
    bool shown_;
};

// Clears a flag on leaving, also by an exception.
class FlagScope {
public:
    // Leaving sets the flag to false rather than to its earlier value, so two scopes on the same
    // flag must not be nested.
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

// Lets the setters skip costly work when nothing changes. The comparison is exact, also for the
// floating-point zoom factor.
template <typename T>
bool storeChanged(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

ImageView::ImageView(QWidget* parent)
    : QAbstractScrollArea(parent), paintThread_(std::make_unique<DisplayCopyThread>())
{
    // The layout counts on scroll bars that take room; overlay bars would not.
    if (style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
        // QWidget::setStyle does not take ownership, so the view keeps the style alive in
        // scrollBarStyle_ for as long as the bars use it.
        scrollBarStyle_.reset(QStyleFactory::create(QStringLiteral("Fusion")));
        horizontalScrollBar()->setStyle(scrollBarStyle_.get());
        verticalScrollBar()->setStyle(scrollBarStyle_.get());
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt no longer erases the viewport before painting, so the paint code has to cover every
    // exposed pixel itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    const QPalette& colours = palette();
    color_ = colours.color(QPalette::Window);
    picBoxFrameColor_ = colours.color(QPalette::Dark);
    progressClockBkColor_ = colours.color(QPalette::Button);
    progressClockLineColor_ = colours.color(QPalette::Dark);
    // The box has to exist before the first layout, since resizeEvent and ArrangePictureBox use it
    // without a null test.
    picBox_ = new PictureBox(*this);
    picBox_->SetColor(colours.color(QPalette::Window));
    picBox_->setGeometry(0, 0, 0, 0);
    resize(100, 100);
}

// The worker goes first, while the image it may be reading still exists. The scroll bars are child
// widgets that Qt deletes after this class's members are gone, so they must let go of
// scrollBarStyle_ here.
ImageView::~ImageView()
{
    StopPaintThread();
    paintThread_.reset();
    horizontalScrollBar()->setStyle(nullptr);
    verticalScrollBar()->setStyle(nullptr);
}

void ImageView::StopPaintThread()
{
    paintThread_->Terminate();
    paintThread_->WaitFor();
}

// Image ownership.

void ImageView::stopAndReplaceImage(std::unique_ptr<PixelGraphic> image)
{
    // A running build reads the image through a plain pointer, so it must have ended before the
    // old image is freed.
    StopPaintThread();
    image_ = std::move(image);
    // Copies and progress messages still waiting in the event queue carry the old number, and
    // event() drops them.
    ++generation_;
    discardDisplayCopy();
}

// When old copies stay on screen, the copy of the previous image is kept and only marked stale, to
// be drawn until its successor arrives. Otherwise it is freed at once.
void ImageView::discardDisplayCopy()
{
    if (display_.keepsOldCopyOnScreen())
        markStale();
    else
        displayCopy_.reset();
}

void ImageView::AssignPixelGraphic(const PixelGraphic* graphic)
{
    if (graphic && graphic == image_.get()) {
        DoAutoSize();
        return;
    }
    std::unique_ptr<PixelGraphic> copy;
    if (graphic) {
        // The copy is completed before the view gives up its current image, so if Assign throws,
        // the view still shows what it had.
        copy = std::make_unique<PixelGraphic>();
        copy->Assign(graphic);
    }
    stopAndReplaceImage(std::move(copy));
    HookPixelGraphic(image_.get(), true);
    DoAutoSize();
}

void ImageView::SetPixelGraphic(std::unique_ptr<PixelGraphic> graphic)
{
    if (graphic && graphic.get() == image_.get()) {
        // The caller handed back the image the view owns; it must not own it twice.
        static_cast<void>(graphic.release());
        DoAutoSize();
        return;
    }
    stopAndReplaceImage(std::move(graphic));
    HookPixelGraphic(image_.get(), true);
    DoAutoSize();
}

// The caller may change the image through this pointer, which a running build must not see.
// Nothing here starts the build again; a change reported by the image does so through DoAutoSize,
// which marks the copy stale. The pointer is good only until the view replaces its image.
PixelGraphic* ImageView::GetPixelGraphic()
{
    StopPaintThread();
    return image_.get();
}

// The callbacks look up the view's handlers when they run, so handlers assigned later take effect
// without hooking again. They hold a pointer to the view, so a hooked image must not call them
// after the view is gone. With withOnChange false, an OnChange handler already set is left alone.
void ImageView::HookPixelGraphic(PixelGraphic* graphic, bool withOnChange)
{
    if (!graphic)
        return;
    graphic->SetOnProgressStart([this](const void* sender) {
        if (onProgressStart_)
            onProgressStart_(sender);
    });
    graphic->SetOnProgress([this](const void* sender, int step, int max, bool& abort) {
        if (onProgress_)
            onProgress_(sender, step, max, abort);
    });
    graphic->SetOnProgressEnd([this](const void* sender) {
        if (onProgressEnd_)
            onProgressEnd_(sender);
    });
    if (withOnChange)
        graphic->SetOnChange([this](const void*) { DoAutoSize(); });
}

// Load and save.

void ImageView::LoadFromFile(const QString& fileName)
{
    LoadFromFileIndex(fileName, 0);
}

// The old image and name go first and the new name is stored last, so a failed load leaves an
// empty view without a file name. The guard object runs DoAutoSize on every way out, also by an
// exception. It is declared before the hourglass and therefore destroyed after it, so the normal
// cursor is back when the layout and its handlers run.
void ImageView::LoadFromFileIndex(const QString& fileName, int index)
{
    fileName_.clear();
    struct AutoSizeOnExit {
        ImageView& view;
        ~AutoSizeOnExit() { view.DoAutoSize(); }
    } autoSizeOnExit{*this};
    HourGlass hourGlass(showHourGlass_);
    stopAndReplaceImage(nullptr);
    // Only the part after the last slash counts: "pictures/a.bmp" gives "a.bmp" and is loaded,
    // while "pictures/" gives nothing, so the view stays empty but still takes the name. Without a
    // slash lastIndexOf returns -1 and the whole string is tested.
    if (!fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1).isEmpty()) {
        auto image = std::make_unique<PixelGraphic>();
        image->SetReadWarningAction(readWarningAction_);
        image->SetBackgroundColor(backGroundColor_);
        // OnChange is left out until the load is done, because DoAutoSize would measure image_,
        // which is still empty at this point.
        HookPixelGraphic(image.get(), false);
        image->LoadFromFileIndex(fileName, index);
        HookPixelGraphic(image.get(), true);
        image_ = std::move(image);
        ++generation_;
    }
    fileName_ = fileName;
}

void ImageView::SaveToFile(const QString& fileName)
{
    if (!image_)
        throw EmptyImageError(lookUpMessage(ImagingMessage::IsEmpty, QStringLiteral("PixelGraphic")));
    // The build reads the same image and has to end before the image is configured and saved.
    StopPaintThread();
    image_->SetSaveColorResWarningAction(saveColorResWarningAction_);
    image_->SaveToFile(fileName);
    // Reached only after a successful save, so a failed one keeps the earlier name.
    fileName_ = fileName;
}

void ImageView::SetFileName(const QString& fileName)
{
    fileName_ = fileName;
    LoadFromFile(fileName);
}

// Re-evaluation and layout.

int ImageView::borderThickness() const
{
    return frameWidth();
}

// Asks the bar's own style, which can differ from the view's when the constructor replaced
// transient bars.
int ImageView::scrollBarExtent() const
{
    return verticalScrollBar()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
}

// Works from the outer size and the policies, which applyScrollBars only ever sets to on or off. A
// vertical bar costs width and a horizontal one height: a view 100 wide with a frame of 1 and a
// vertical bar of 16 leaves 100 - 2 - 16 = 82.
QSize ImageView::clientSize() const
{
    const int border = borderThickness();
    const int bar = scrollBarExtent();
    const bool horizontalBar = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const bool verticalBar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    return QSize(width() - 2 * border - (verticalBar ? bar : 0), height() - 2 * border - (horizontalBar ? bar : 0));
}

void ImageView::markStale()
{
    stale_ = true;
    copyUnavailable_ = false;
}

// The central reaction to a new or changed image. It stops the build, caches the image size for
// ArrangePictureBox, marks the copy stale, lays out and finally notifies. onNewAutoSize_ receives
// the computed size even when autoSize_ is off.
void ImageView::DoAutoSize()
{
    StopPaintThread();
    imageWidth_ = image_ ? image_->GetWidth() : 0;
    imageHeight_ = image_ ? image_->GetHeight() : 0;
    const int bar = scrollBarExtent();
    const ImageViewSize size = autoSizeFor(imageWidth_, imageHeight_, borderThickness(), bar, bar, limits_);
    if (onNewAutoSize_)
        onNewAutoSize_(this, size.width, size.height);
    markStale();
    // The view is resized only if the size really changes. Otherwise the unforced layout lets a
    // box of the same size keep its scroll position.
    if (autoSize_ && (size.width != width() || size.height != height()))
        SetBounds(x(), y(), size.width, size.height);
    else
        ArrangePictureBox(false);
    if (onPixelGraphicChange_)
        onPixelGraphicChange_(this);
}

void ImageView::SetBounds(int left, int top, int width, int height)
{
    picBox_->setGeometry(0, 0, 0, 0);
    setGeometry(left, top, width, height);
    // Qt sends no immediate resize event to a hidden view or for an unchanged size, so the layout
    // is requested explicitly.
    ArrangePictureBox(true);
}

void ImageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Switching scroll bars on or off resizes the viewport, which arrives here too; without the
    // flag ArrangePictureBox would call itself in the middle of a layout.
    if (!layingOut_)
        ArrangePictureBox(true);
}

void ImageView::ArrangePictureBox(bool force)
{
    const int border = borderThickness();
    const int bar = scrollBarExtent();
    const int areaWidth = width() - 2 * border;
    const int areaHeight = height() - 2 * border;
    const PictureBoxSize size =
        layoutPictureBoxSize({imageWidth_, imageHeight_, areaWidth, areaHeight, bar, bar, stretch_, zoomFactor_});
    if (size.zoom != currentZoom_) {
        // Stored before the handler runs, so GetCurrentZoomFactor already returns the new value
        // inside it.
        currentZoom_ = size.zoom;
        if (onZoomFactorChange_)
            onZoomFactorChange_(this);
    }
    const PictureBoxPlacement placement =
        placePictureBox(areaWidth, areaHeight, size.width, size.height, bar, bar, center_);
    // A box of unchanged size stays where it is, also scrolled, unless a full
    // layout is asked for; that one also brings the scroll ranges up to date.
    const bool sameSize = picBox_->width() == size.width && picBox_->height() == size.height;
    if (!sameSize || rearrangeAlways_ || force) {
        FlagScope layout(layingOut_);
        // The origin must be set before applyScrollBars, because a changed scroll value calls
        // scrollContentsBy, which moves the box from these fields.
        contentLeft_ = placement.left;
        contentTop_ = placement.top;
        applyScrollBars(placement, size.width, size.height);
        picBox_->resize(size.width, size.height);
        // Needed even after applyScrollBars: if the scroll values did not change, no scroll
        // notification has moved the box.
        movePictureBox();
    }
    Invalidate();
}

// The order matters: clientSize reads the policies, the ranges need the client size, and setValue
// clamps to the range in force. A box 500 wide at left 0 in a client 282 wide gives a range of 0
// to 218, a page of 282 and a single step of 14. Clients under 20 pixels would get a step of 0,
// hence the minimum of 1.
void ImageView::applyScrollBars(const PictureBoxPlacement& placement, int boxWidth, int boxHeight)
{
    setHorizontalScrollBarPolicy(placement.horizontalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(placement.verticalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int clientWidth = clientSize().width();
    const int clientHeight = clientSize().height();
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    horizontal->setRange(0, placement.horizontalBar ? std::max(0, placement.left + boxWidth - clientWidth) : 0);
    vertical->setRange(0, placement.verticalBar ? std::max(0, placement.top + boxHeight - clientHeight) : 0);
    horizontal->setPageStep(std::max(1, clientWidth));
    vertical->setPageStep(std::max(1, clientHeight));
    horizontal->setSingleStep(std::max(1, clientWidth / 20));
    vertical->setSingleStep(std::max(1, clientHeight / 20));
    horizontal->setValue(placement.horizontalPosition);
    vertical->setValue(placement.verticalPosition);
}

// Scrolling moves the box against the bar: with contentLeft_ 0 and a bar value of 50 it sits at x
// = -50.
void ImageView::movePictureBox()
{
    picBox_->move(contentLeft_ - horizontalScrollBar()->value(), contentTop_ - verticalScrollBar()->value());
}

// The deltas are ignored because the position is recomputed from the absolute bar values.
void ImageView::scrollContentsBy(int, int)
{
    movePictureBox();
    viewport()->update();
}

QRect ImageView::pictureBoxRect() const
{
    return picBox_->geometry();
}

// An axis counts only if the box exceeds the client area and its bar is on; one such axis is
// enough.
bool ImageView::PictureCanScroll() const
{
    const QSize client = clientSize();
    return (client.width() < picBox_->width() && horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
           || (client.height() < picBox_->height() && verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn);
}

void ImageView::Invalidate()
{
    viewport()->update();
    picBox_->update();
    // See-through children show what lies beneath them, so they have to be repainted along with
    // the view.
    for (QObject* child : viewport()->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && isSeeThroughControl(widget))
            widget->update();
}

// Properties.

void ImageView::reEvaluate()
{
    DoAutoSize();
}

// Does not mark the copy stale. After a change of stretch or zoom, decideDisplayCopy notices that
// the box no longer has the built size, in modes other than smFast and with reduceOnLoad off.
void ImageView::reLayOut()
{
    ArrangePictureBox(true);
}

void ImageView::SetStretch(FitMode value)
{
    if (storeChanged(stretch_, value))
        reLayOut();
}

void ImageView::SetZoomFactor(ExtendedFloat value)
{
    if (storeChanged(zoomFactor_, value))
        reLayOut();
}

void ImageView::SetCenter(bool value)
{
    if (storeChanged(center_, value))
        reLayOut();
}

// Has no test for a change, so setting the same value again still forces a re-evaluation.
void ImageView::SetAutoSize(bool value)
{
    autoSize_ = value;
    reEvaluate();
}

// With automatic sizing off the limit is only stored; SetAutoSize applies it later. The other
// three limits work the same way.
void ImageView::SetAutoSizeMinWidth(int value)
{
    if (storeChanged(limits_.minWidth, value) && autoSize_)
        reEvaluate();
}

void ImageView::SetAutoSizeMinHeight(int value)
{
    if (storeChanged(limits_.minHeight, value) && autoSize_)
        reEvaluate();
}

void ImageView::SetAutoSizeMaxWidth(int value)
{
    if (storeChanged(limits_.maxWidth, value) && autoSize_)
        reEvaluate();
}

void ImageView::SetAutoSizeMaxHeight(int value)
{
    if (storeChanged(limits_.maxHeight, value) && autoSize_)
        reEvaluate();
}

void ImageView::SetStretchMode(StretchMode value)
{
    if (storeChanged(display_.stretchMode, value))
        reEvaluate();
}

void ImageView::SetDither(bool value)
{
    if (storeChanged(display_.dither, value))
        reEvaluate();
}

// The error limits matter only while dithering is on. Values stored while it is off take effect
// when SetDither turns it on and re-evaluates.
void ImageView::SetDitherErrorLimit(std::uint8_t value)
{
    if (storeChanged(display_.ditherErrorLimit, value) && display_.dither)
        reEvaluate();
}

void ImageView::SetDitherErrorLimitAuto(bool value)
{
    if (storeChanged(display_.ditherErrorLimitAuto, value) && display_.dither)
        reEvaluate();
}

void ImageView::SetDitherErrorLimitSoft(bool value)
{
    if (storeChanged(display_.ditherErrorLimitSoft, value) && display_.dither)
        reEvaluate();
}

void ImageView::SetRGBWeighting(bool value)
{
    if (storeChanged(display_.rgbWeighting, value))
        reEvaluate();
}

void ImageView::SetPaletteFor24BitImages(PaletteFor24BitImages value)
{
    // Clamping before the comparison makes an out-of-range value that ends at the current setting
    // count as no change.
    value = std::clamp(value, pBlackWhite, pOptimized252Sys16);
    if (storeChanged(display_.palette24, value))
        reEvaluate();
}

void ImageView::SetPaletteFor8BitImages(PaletteFor8BitImages value)
{
    value = std::clamp(value, pBlackWhite, pSource);
    if (storeChanged(display_.palette8, value))
        reEvaluate();
}

void ImageView::SetAllow24BitStretch(bool value)
{
    if (storeChanged(display_.allow24BitStretch, value))
        reEvaluate();
}

// The layout does not depend on threading, so this skips DoAutoSize and its notifications and just
// has the copy made again.
void ImageView::SetUseThread(bool value)
{
    if (!storeChanged(display_.useThread, value))
        return;
    StopPaintThread();
    markStale();
    Invalidate();
}

// Tiling and flipping affect only how the picture is painted, so the display copy stays valid and
// a repaint is enough.
void ImageView::SetTiling(TilingMode value)
{
    if (storeChanged(tiling_, value))
        Invalidate();
}

void ImageView::SetFlipHorizontal(bool value)
{
    if (storeChanged(flipHorizontal_, value))
        Invalidate();
}

void ImageView::SetFlipVertical(bool value)
{
    if (storeChanged(flipVertical_, value))
        Invalidate();
}

void ImageView::SetColor(const QColor& color)
{
    color_ = color;
    Invalidate();
}

void ImageView::SetScreenDepthOverride(int bitsPerPixel)
{
    if (storeChanged(screenDepthOverride_, bitsPerPixel)) {
        // The depth decides whether a copy is needed and which resolution and palette it gets, so
        // the present one cannot be kept as current.
        markStale();
        Invalidate();
    }
}

void ImageView::SetPictureBoxColor(const QColor& color)
{
    picBox_->SetColor(color);
    Invalidate();
}

void ImageView::SetPictureBoxCursor(const QCursor& cursor)
{
    picBoxCursor_ = cursor;
    picBox_->setCursor(cursor);
}

void ImageView::SetActionMode(DragMode value)
{
    if (storeChanged(actionMode_, value))
        Invalidate();
}

bool ImageView::event(QEvent* event)
{
    if (event->type() == DisplayCopyMessage::eventType()) {
        auto* delivery = static_cast<DisplayCopyMessage*>(event);
        std::unique_ptr<PixelGraphic> copy = delivery->takeCopy();
        // Ownership was taken before this test, so a copy made for an earlier image is freed here
        // instead of being shown.
        if (delivery->generation() == generation_)
            DisplayCopyReady(std::move(copy));
        return true;
    }
    if (event->type() == DisplayProgressMessage::eventType()) {
        auto* progress = static_cast<DisplayProgressMessage*>(event);
        if (progress->generation() == generation_) {
            progressStage_ = progress->stage();
            progressPercent_ = progress->percent();
            viewport()->update(pictureBoxRect());
        }
        return true;
    }
    // Another screen may have another colour depth, so the copy is made again. The event still
    // goes on to the base class.
    if (event->type() == QEvent::ScreenChangeInternal) {
        markStale();
        Invalidate();
    }
    return QAbstractScrollArea::event(event);
}

} // namespace quiv
