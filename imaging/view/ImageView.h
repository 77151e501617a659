// ImageView: the image library's scrolling view control, and PictureBox, the picture it shows.
#pragma once

#include "imaging/PixelGraphic.h"
#include "imaging/view/DisplayCopy.h"
#include "imaging/view/SelectionGeometry.h"
#include "imaging/view/ViewLayout.h"

#include <QAbstractScrollArea>
#include <QBrush>
#include <QColor>
#include <QCursor>
#include <QRegion>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QStyle;
class QTimer;

namespace quiv {

class DisplayCopyThread;
class ImageView;

// The child that occupies the picture's rectangle. Its mouse and paint events
// run the view's own handler and the user's in a fixed order: mouse down and
// move internal first, mouse up the user's first, paint internal (the selection
// frame) first.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    using PictureMouseHandler = std::function<void(PictureBox& sender, QMouseEvent& event)>;
    using PicturePaintHandler = std::function<void(PictureBox& sender, QPainter& painter)>;

    explicit PictureBox(ImageView& owner);

    void SetOnMouseDown(PictureMouseHandler handler) { onMouseDown_ = std::move(handler); }
    void SetOnMouseMove(PictureMouseHandler handler) { onMouseMove_ = std::move(handler); }
    void SetOnMouseUp(PictureMouseHandler handler) { onMouseUp_ = std::move(handler); }
    void SetOnPaint(PicturePaintHandler handler) { onPaint_ = std::move(handler); }

    QColor GetColor() const { return color_; }
    void SetColor(const QColor& color) { color_ = color; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ImageView& owner_;
    QColor color_;
    PictureMouseHandler onMouseDown_;
    PictureMouseHandler onMouseMove_;
    PictureMouseHandler onMouseUp_;
    PicturePaintHandler onPaint_;
};

using ViewAutoSizeHandler = std::function<void(const void* sender, int width, int height)>;
using ViewCursorHandler = std::function<void(const void* sender, QCursor& cursor)>;

// Shows one PixelGraphic, laid out by a stretch mode or a zoom factor, centred
// on request, with an optional selection rectangle. Pictures that need smoothing
// or fewer colours than the image holds are drawn from a display copy built on
// a worker; every operation that replaces, frees or hands out the image stops
// that worker first.
class ImageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    // The shown image. AssignPixelGraphic shows a copy (the caller keeps graphic);
    // SetPixelGraphic takes graphic over; nullptr empties the view. Giving the
    // view the image it already shows only re-evaluates it.
    void AssignPixelGraphic(const PixelGraphic* graphic);
    void SetPixelGraphic(std::unique_ptr<PixelGraphic> graphic);
    // The shown image, which stays the view's; the paint thread is stopped first.
    PixelGraphic* GetPixelGraphic();

    // Loading raises the library's exceptions after the view was emptied.
    void LoadFromFile(const QString& fileName);
    void LoadFromFileIndex(const QString& fileName, int index);
    virtual void SaveToFile(const QString& fileName);
    QString GetFileName() const { return fileName_; }
    void SetFileName(const QString& fileName);

    void Rearrange() { ArrangePictureBox(true); }
    ExtendedFloat GetCurrentZoomFactor() const noexcept { return currentZoom_; }
    PictureBox* GetPictureBox() const noexcept { return picBox_; }
    void HookPixelGraphic(PixelGraphic* graphic, bool withOnChange);
    void DoAutoSize();
    void ArrangePictureBox(bool force);
    // Sets the view's geometry and lays it out again.
    void SetBounds(int left, int top, int width, int height);
    // Repaints the view and its transparent children.
    void Invalidate();

    // Layout.
    FitMode GetStretch() const noexcept { return stretch_; }
    void SetStretch(FitMode value);
    ExtendedFloat GetZoomFactor() const noexcept { return zoomFactor_; }
    void SetZoomFactor(ExtendedFloat value);
    bool GetCenter() const noexcept { return center_; }
    void SetCenter(bool value);
    bool GetRearrangeAlways() const noexcept { return rearrangeAlways_; }
    void SetRearrangeAlways(bool value) noexcept { rearrangeAlways_ = value; }
    bool GetAutoSize() const noexcept { return autoSize_; }
    void SetAutoSize(bool value);
    AutoSizeLimits GetAutoSizeLimits() const noexcept { return limits_; }
    void SetAutoSizeMinWidth(int value);
    void SetAutoSizeMinHeight(int value);
    void SetAutoSizeMaxWidth(int value);
    void SetAutoSizeMaxHeight(int value);

    // Display.
    const DisplaySettings& GetDisplaySettings() const noexcept { return display_; }
    void SetStretchMode(StretchMode value);
    void SetDither(bool value);
    void SetDitherErrorLimit(std::uint8_t value);
    void SetDitherErrorLimitAuto(bool value);
    void SetDitherErrorLimitSoft(bool value);
    void SetRGBWeighting(bool value);
    void SetPaletteFor24BitImages(PaletteFor24BitImages value);
    void SetPaletteFor8BitImages(PaletteFor8BitImages value);
    void SetAllow24BitStretch(bool value);
    void SetReduceOnLoad(bool value) noexcept { display_.reduceOnLoad = value; }
    void SetUseThread(bool value);
    void SetKeepOldPaintPixelGraphic(bool value) noexcept { display_.keepOldCopy = value; }
    TilingMode GetTiling() const noexcept { return tiling_; }
    void SetTiling(TilingMode value);
    bool GetFlipHorizontal() const noexcept { return flipHorizontal_; }
    void SetFlipHorizontal(bool value);
    bool GetFlipVertical() const noexcept { return flipVertical_; }
    void SetFlipVertical(bool value);
    Color GetBackGroundColor() const noexcept { return backGroundColor_; }
    void SetBackGroundColor(Color value) noexcept { backGroundColor_ = value & 0xFFFFFF; }
    QColor GetColor() const { return color_; }
    void SetColor(const QColor& color);
    // The screen depth the display copy is made for; 0 follows the screen.
    void SetScreenDepthOverride(int bitsPerPixel);

    // Picture box and frame.
    QColor GetPictureBoxColor() const { return picBox_->GetColor(); }
    void SetPictureBoxColor(const QColor& color);
    QCursor GetViewCursor() const { return viewCursor_; }
    void SetViewCursor(const QCursor& cursor);
    QCursor GetPictureBoxCursor() const { return picBoxCursor_; }
    void SetPictureBoxCursor(const QCursor& cursor);
    QColor GetPictureBoxFrameColor() const { return picBoxFrameColor_; }
    void SetPictureBoxFrameColor(const QColor& color) { picBoxFrameColor_ = color; }

    // Progress clocks.
    bool GetProgressClockVisible() const noexcept { return progressClockVisible_; }
    void SetProgressClockVisible(bool value) noexcept { progressClockVisible_ = value; }
    void SetProgress5Clocks(bool value) noexcept { progress5Clocks_ = value; }
    void SetProgressClockBackgroundColor(const QColor& color) { progressClockBkColor_ = color; }
    void SetProgressClockLineColor(const QColor& color) { progressClockLineColor_ = color; }
    int GetProgressStage() const noexcept { return progressStage_; }
    int GetProgressPercent() const noexcept { return progressPercent_; }

    // Selection and interaction.
    DragMode GetActionMode() const noexcept { return actionMode_; }
    void SetActionMode(DragMode value);
    bool GetSelection() const noexcept { return selection_; }
    void SetSelection(bool value);
    SelectionRect GetSelectionRect() const noexcept { return selectionRect_; }
    void SetSelectionRect(int left, int top, int width, int height);
    void SetSelectionLeft(int value);
    void SetSelectionTop(int value);
    void SetSelectionWidth(int value);
    void SetSelectionHeight(int value);
    QColor GetSelectionColor1() const { return selectionColors_[0]; }
    void SetSelectionColor1(const QColor& color);
    QColor GetSelectionColor2() const { return selectionColors_[1]; }
    void SetSelectionColor2(const QColor& color);
    int GetFramePhase() const noexcept { return framePhase_; }
    DragState GetMouseState() const noexcept { return mouseState_; }
    bool PictureCanScroll() const;

    // File.
    WarningAction GetReadWarningAction() const noexcept { return readWarningAction_; }
    void SetReadWarningAction(WarningAction value) noexcept { readWarningAction_ = value; }
    void SetSaveColorResWarningAction(WarningAction value) noexcept { saveColorResWarningAction_ = value; }
    bool GetShowHourGlass() const noexcept { return showHourGlass_; }
    void SetShowHourGlass(bool value) noexcept { showHourGlass_ = value; }

    // Events; each runs only when assigned.
    void SetOnNewAutoSize(ViewAutoSizeHandler handler) { onNewAutoSize_ = std::move(handler); }
    void SetOnPixelGraphicChange(NotifyHandler handler) { onPixelGraphicChange_ = std::move(handler); }
    void SetOnPixelGraphicProgressStart(NotifyHandler handler) { onProgressStart_ = std::move(handler); }
    void SetOnPixelGraphicProgress(ProgressHandler handler) { onProgress_ = std::move(handler); }
    void SetOnPixelGraphicProgressEnd(NotifyHandler handler) { onProgressEnd_ = std::move(handler); }
    void SetOnZoomFactorChange(NotifyHandler handler) { onZoomFactorChange_ = std::move(handler); }
    void SetOnPainting(NotifyHandler handler) { onPainting_ = std::move(handler); }
    void SetOnPaint(NotifyHandler handler) { onPaint_ = std::move(handler); }
    void SetOnSelectionChange(NotifyHandler handler) { onSelectionChange_ = std::move(handler); }
    void SetOnSelectionMade(NotifyHandler handler) { onSelectionMade_ = std::move(handler); }
    void SetOnSetCursor(ViewCursorHandler handler) { onSetCursor_ = std::move(handler); }
    void SetPictureBoxOnSetCursor(ViewCursorHandler handler) { picBoxOnSetCursor_ = std::move(handler); }

    // Display copy (also used by tests): decides whether a copy is drawn and
    // starts a build when one is due.
    bool UpdateDisplayCopy();
    const PixelGraphic* GetDisplayCopy() const noexcept { return displayCopy_.get(); }
    void DisplayCopyReady(std::unique_ptr<PixelGraphic> copy);
    // Stops the paint thread: terminate, then wait for it.
    void StopPaintThread();
    // Paints the parts of the view in clip (client coordinates) onto painter.
    void PaintTo(QPainter& painter, const QRegion& clip);
    void MarchingTick();
    void AutoScrollTick();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class PictureBox;

    int borderThickness() const;
    int scrollBarExtent() const;
    // The client area beside the scroll bars, known also before the view is shown.
    QSize clientSize() const;
    int screenDepth() const;
    void stopAndReplaceImage(std::unique_ptr<PixelGraphic> image);
    void discardDisplayCopy();
    void markStale();
    void reEvaluate();
    void reLayOut();
    void applyScrollBars(const PictureBoxPlacement& placement, int boxWidth, int boxHeight);
    void movePictureBox();
    QRect pictureBoxRect() const;
    DisplaySituation displaySituation() const;
    void startDisplayCopyBuild(const DisplayDecision& decision);
    void paintTiles(QPainter& painter, const PixelGraphic& graphic, const QRect& clip);
    void paintEmptyFrame(QPainter& painter);

    // Interaction (imaging/view/ImageViewInteraction.cpp).
    BoxMapping boxMapping() const;
    PressContext pressContext() const;
    PixelPoint imagePoint(const QPoint& boxPoint) const;
    void beginPictureDrag(QMouseEvent& event);
    void continuePictureDrag(QMouseEvent& event);
    void endPictureDrag(QMouseEvent& event);
    void paintSelectionFrame(QPainter& painter);
    void updateFrameBand(const SelectionRect& rect);
    void updatePictureBoxCursor(const QPoint& boxPoint);
    void updateViewCursor();
    QCursor cursorFor(PictureCursorShape cursor) const;
    void startAutoScroll();
    void stopAutoScroll();
    const std::array<QBrush, FramePhases>& frameBrushes();

    std::unique_ptr<PixelGraphic> image_;
    std::unique_ptr<PixelGraphic> displayCopy_;
    bool stale_ = true;
    bool copyUnavailable_ = false;
    int builtWidth_ = 0;
    int builtHeight_ = 0;
    std::uint64_t generation_ = 0;
    PictureBox* picBox_ = nullptr;
    std::unique_ptr<DisplayCopyThread> paintThread_;
    std::unique_ptr<QStyle> scrollBarStyle_;
    QTimer* marchingTimer_ = nullptr;
    QTimer* autoScrollTimer_ = nullptr;
    std::unique_ptr<std::array<QBrush, FramePhases>> frameBrushes_;

    int imageWidth_ = 0;
    int imageHeight_ = 0;
    DragState mouseState_ = DragState::None;
    QPoint dragStart_;
    PixelPoint grab_;
    PixelPoint anchor_;
    int framePhase_ = 0;
    ExtendedFloat currentZoom_ = 1.0L;
    int progressStage_ = 1;
    int progressPercent_ = 0;
    bool layingOut_ = false;
    int contentLeft_ = 0;
    int contentTop_ = 0;

    FitMode stretch_ = sNeverKAR;
    ExtendedFloat zoomFactor_ = 1.0L;
    bool center_ = false;
    bool rearrangeAlways_ = false;
    bool autoSize_ = false;
    AutoSizeLimits limits_;
    DisplaySettings display_;
    TilingMode tiling_ = tNone;
    bool flipHorizontal_ = false;
    bool flipVertical_ = false;
    Color backGroundColor_ = 0;
    QColor color_;
    int screenDepthOverride_ = 0;
    QCursor viewCursor_;
    QCursor picBoxCursor_;
    QColor picBoxFrameColor_;
    bool progressClockVisible_ = true;
    bool progress5Clocks_ = true;
    QColor progressClockBkColor_;
    QColor progressClockLineColor_;
    DragMode actionMode_ = amMoveImage;
    bool selection_ = false;
    SelectionRect selectionRect_;
    std::array<QColor, 2> selectionColors_{QColor(Qt::white), QColor(Qt::red)};
    QString fileName_;
    WarningAction readWarningAction_ = pgwaOKCancelBox;
    WarningAction saveColorResWarningAction_ = pgwaOKCancelBox;
    bool showHourGlass_ = true;

    ViewAutoSizeHandler onNewAutoSize_;
    NotifyHandler onPixelGraphicChange_;
    NotifyHandler onProgressStart_;
    ProgressHandler onProgress_;
    NotifyHandler onProgressEnd_;
    NotifyHandler onZoomFactorChange_;
    NotifyHandler onPainting_;
    NotifyHandler onPaint_;
    NotifyHandler onSelectionChange_;
    NotifyHandler onSelectionMade_;
    ViewCursorHandler onSetCursor_;
    ViewCursorHandler picBoxOnSetCursor_;
};

} // namespace quiv
