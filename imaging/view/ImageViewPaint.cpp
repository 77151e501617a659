// ImageView: the display copy, its paint thread and painting the view.
#include "imaging/view/ImageView.h"

#include "imaging/view/PaintLayout.h"
#include "imaging/view/PaintThread.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <map>

namespace quiv {

namespace {

// Decides what the view draws and keeps the scaled display copy it draws from. Each paint first
// calls UpdateDisplayCopy(), which may free the copy or start a new build; the result comes back
// through DisplayCopyReady(), which stores it and requests another paint. Until then the view
// shows the old copy or an empty frame with progress clocks. For a picture, the clip region is
// painted part by part, with tiles mirrored as needed. paintThread_ must never be null, since the
// situation snapshot queries it on every paint.
PixelRect toPixelRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect toQRect(const PixelRect& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Serves as the map key for tiles that need the same mirrored picture; an unflipped tile has no
// kind.
enum class FlipKind { Horizontal, Vertical, Both };

// The mirrored copies of one paint, made only for a flip that more than two
// visible tiles need; fewer tiles are mirrored while drawing.
class MirroredCopies {
public:
    MirroredCopies(const PixelGraphic& graphic, const std::vector<PaintTile>& tiles) : graphic_(graphic)
    {
        std::map<FlipKind, int> counts;
        for (const PaintTile& tile : tiles)
            if (const auto kind = kindOf(tile))
                ++counts[*kind];
        // Mirroring the whole picture pays off when several tiles share the result. With three
        // Horizontal tiles and two Both tiles, a copy is made for Horizontal alone.
        for (const auto& [kind, count] : counts)
            if (count > 2)
                copies_[kind] = mirrored(kind);
    }

    // The graphic to draw a tile from, and whether the drawing must still mirror it.
    const PixelGraphic& graphicFor(const PaintTile& tile, bool& mirrorWhileDrawing) const
    {
        const auto kind = kindOf(tile);
        mirrorWhileDrawing = false;
        if (!kind)
            return graphic_;
        // An entry can hold null when mirroring failed; such tiles fall back to being mirrored
        // while drawn.
        if (const auto found = copies_.find(*kind); found != copies_.end() && found->second)
            return *found->second;
        mirrorWhileDrawing = true;
        return graphic_;
    }

private:
    static std::optional<FlipKind> kindOf(const PaintTile& tile)
    {
        // Tested first, because a tile with both flips would otherwise be taken for a horizontal
        // one.
        if (tile.flipHorizontal && tile.flipVertical)
            return FlipKind::Both;
        if (tile.flipHorizontal)
            return FlipKind::Horizontal;
        if (tile.flipVertical)
            return FlipKind::Vertical;
        return std::nullopt;
    }

    // Works on a duplicate so the shown picture stays unchanged. An exception gives null, which
    // costs speed but not the paint.
    std::unique_ptr<PixelGraphic> mirrored(FlipKind kind) const
    {
        auto copy = std::make_unique<PixelGraphic>();
        try {
            copy->Assign(&graphic_);
            // Written as exclusions so that Both passes the two tests and gets both flips.
            if (kind != FlipKind::Vertical)
                copy->FlipHorizontal();
            if (kind != FlipKind::Horizontal)
                copy->FlipVertical();
        } catch (const std::exception&) {
            return nullptr;
        }
        return copy;
    }

    // A reference, so the graphic must outlive this object; paintTiles() creates it for a single
    // pass.
    const PixelGraphic& graphic_;
    std::map<FlipKind, std::unique_ptr<PixelGraphic>> copies_;
};

void drawTile(QPainter& painter, const PixelGraphic& graphic, const PaintTile& tile, bool mirror)
{
    const QRect rect = toQRect(tile.rect);
    if (!mirror) {
        graphic.Draw(painter, rect);
        return;
    }
    painter.save();
    QTransform flip;
    // Scaling by -1 mirrors about zero, and the shift brings the tile back to its place.
    // QRect::right() is the last pixel inside, hence the + 1: left 10 and width 20 give 10 + 29 +
    // 1 = 40, so 10 maps to 30 and 30 to 10.
    flip.translate(tile.flipHorizontal ? rect.left() + rect.right() + 1 : 0,
                   tile.flipVertical ? rect.top() + rect.bottom() + 1 : 0);
    flip.scale(tile.flipHorizontal ? -1 : 1, tile.flipVertical ? -1 : 1);
    // Combined with the painter's present transform rather than replacing it, so any offset
    // already set still counts.
    painter.setTransform(flip, true);
    graphic.Draw(painter, rect);
    painter.restore();
}

} // namespace

int ImageView::screenDepth() const
{
    if (screenDepthOverride_ > 0)
        return screenDepthOverride_;
    const QScreen* shown = screen();
    // 24 stands in when the widget has no screen.
    return shown ? shown->depth() : 24;
}

DisplaySituation ImageView::displaySituation() const
{
    DisplaySituation s;
    s.screenDepth = screenDepth();
    s.hasImage = image_ != nullptr;
    // Without an image these fields keep their initial values, so hasImage has to be consulted
    // before they are used.
    if (image_) {
        s.imageBitCount = image_->GetBitCount();
        s.imageWidth = image_->GetWidth();
        s.imageHeight = image_->GetHeight();
        s.imagePalette = image_->GetPaletteIdent();
    }
    s.boxWidth = picBox_->width();
    s.boxHeight = picBox_->height();
    s.stale = stale_;
    s.copyExists = displayCopy_ != nullptr;
    s.builtWidth = builtWidth_;
    s.builtHeight = builtHeight_;
    s.threadTerminated = paintThread_->Terminated();
    return s;
}

// Returns whether to paint from displayCopy_ rather than image_. True does not promise that a copy
// exists: while a build is running the pointer may be null, and PaintTo() then draws the empty
// frame.
bool ImageView::UpdateDisplayCopy()
{
    const DisplayDecision decision = decideDisplayCopy(display_, displaySituation());
    stale_ = decision.stale;
    if (decision.freeCopy) {
        // The thread is stopped before the copy is released, so a running build cannot deliver a
        // new one afterwards.
        StopPaintThread();
        displayCopy_.reset();
    }
    if (!decision.use)
        return false;
    if (decision.rebuild)
        startDisplayCopyBuild(decision);
    // False when the build had no job to offer, which makes the paint use the source image
    // directly.
    return !copyUnavailable_;
}

void ImageView::startDisplayCopyBuild(const DisplayDecision& decision)
{
    StopPaintThread();
    // The old copy either stays visible until its successor arrives or goes now, leaving the empty
    // frame meanwhile.
    if (!display_.keepsOldCopyOnScreen())
        displayCopy_.reset();
    progressStage_ = 1;
    progressPercent_ = 0;
    // A placeholder without a job, needed because displaySituation() below asks paintThread_
    // whether it is terminated.
    paintThread_ = std::make_unique<DisplayCopyThread>();
    stale_ = false;
    copyUnavailable_ = false;
    try {
        const DisplaySituation situation = displaySituation();
        const DisplayCopyRecipe plan = planDisplayCopy(display_, situation, decision.sizeDiffers);
        // The target size is recorded even if no job results, so the next decision compares the
        // box with this attempt.
        builtWidth_ = plan.targetWidth;
        builtHeight_ = plan.targetHeight;
        std::optional<DisplayCopyJob> job = prepareDisplayCopyJob(*image_, display_, plan);
        if (!job) {
            copyUnavailable_ = true;
            return;
        }
        paintThread_ = std::make_unique<DisplayCopyThread>(
            std::move(*job), this, generation_, display_.useThread,
            [this](std::unique_ptr<PixelGraphic> copy) { DisplayCopyReady(std::move(copy)); });
        paintThread_->Resume();
    } catch (const std::exception&) {
        // The view shows no copy until the next rebuild.
    }
}

void ImageView::DisplayCopyReady(std::unique_ptr<PixelGraphic> copy)
{
    // No result leaves the current image and copy untouched.
    if (!copy)
        return;
    if (display_.reduceOnLoad) {
        // Here the reduced picture replaces the source itself. The build works from the old image,
        // so it is stopped before that image is destroyed, and the old copy goes too; the new
        // image must then be hooked like any other.
        StopPaintThread();
        displayCopy_.reset();
        image_ = std::move(copy);
        HookPixelGraphic(image_.get(), true);
    } else {
        displayCopy_ = std::move(copy);
    }
    Invalidate();
}

void ImageView::paintEvent(QPaintEvent* event)
{
    if (layingOut_)
        return;
    QPainter painter(viewport());
    PaintTo(painter, event->region());
}

void ImageView::PaintTo(QPainter& painter, const QRegion& clip)
{
    if (layingOut_)
        return;
    const PixelGraphic* graphic = UpdateDisplayCopy() ? displayCopy_.get() : image_.get();
    if (onPainting_)
        onPainting_(this);
    try {
        const QRect box = pictureBoxRect();
        // Rectangle by rectangle, so that a thin band (the marching frame) costs no more than its area.
        for (const QRect& part : clip) {
            painter.setClipRect(part);
            // Tiles cover the whole client area, so the background is needed only without tiling
            // or without a picture. Just the bands beside the box are filled, which avoids
            // painting under the picture.
            if (tiling_ == tNone || !graphic)
                for (const PixelRect& band : backgroundBands(toPixelRect(box), clientSize().width(), clientSize().height()))
                    painter.fillRect(toQRect(band), color_);
            if (graphic)
                paintTiles(painter, *graphic, part);
            else
                paintEmptyFrame(painter);
        }
        painter.setClipping(false);
    } catch (const std::exception&) {
        // A failed paint leaves what was drawn; the next paint tries again.
    }
    if (onPaint_)
        onPaint_(this);
}

void ImageView::paintTiles(QPainter& painter, const PixelGraphic& graphic, const QRect& clip)
{
    const std::vector<PaintTile> tiles = layoutTiles(toPixelRect(pictureBoxRect()), clientSize().width(), clientSize().height(),
                                                 tiling_, flipHorizontal_, flipVertical_, toPixelRect(clip));
    // Must live until the loop ends, as graphicFor() may return a reference to a picture it owns.
    const MirroredCopies copies(graphic, tiles);
    for (const PaintTile& tile : tiles) {
        bool mirror = false;
        const PixelGraphic& source = copies.graphicFor(tile, mirror);
        drawTile(painter, source, tile, mirror);
    }
}

void ImageView::paintEmptyFrame(QPainter& painter)
{
    const QRect box = pictureBoxRect();
    painter.setPen(picBoxFrameColor_);
    painter.setBrush(picBox_->GetColor());
    // With a one-pixel pen, drawRect() covers one pixel more than the given size, so a box of 100
    // by 80 is drawn as 99 by 79 to stay inside.
    if (box.width() > 0 && box.height() > 0)
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (!progressClockVisible_)
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const ProgressClock& clock :
         progressClocks(toPixelRect(box), progressStage_, progressPercent_, progress5Clocks_)) {
        painter.setPen(progressClockLineColor_);
        painter.setBrush(progressClockBkColor_);
        painter.drawEllipse(QRect(clock.origin.x, clock.origin.y, 15, 15));
        const QPoint centre(clock.centre().x, clock.centre().y);
        painter.drawLine(centre, QPoint(clock.hourHand.x, clock.hourHand.y));
        painter.drawLine(centre, QPoint(clock.minuteHand.x, clock.minuteHand.y));
    }
}

} // namespace quiv
