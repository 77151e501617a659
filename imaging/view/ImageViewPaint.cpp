// TPGImage: the display copy, its paint thread and painting the view.
#include "imaging/view/ImageView.h"

#include "imaging/view/PaintLayout.h"
#include "imaging/view/PaintThread.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <map>

namespace quiv {

namespace {

TRectL toRectL(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect toQRect(const TRectL& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

enum class FlipKind { Horizontal, Vertical, Both };

// The mirrored copies of one paint, made only for a flip that more than two
// visible tiles need; fewer tiles are mirrored while drawing.
class MirroredCopies {
public:
    MirroredCopies(const TPixelGraphic& graphic, const std::vector<TTile>& tiles) : graphic_(graphic)
    {
        std::map<FlipKind, int> counts;
        for (const TTile& tile : tiles)
            if (const auto kind = kindOf(tile))
                ++counts[*kind];
        for (const auto& [kind, count] : counts)
            if (count > 2)
                copies_[kind] = mirrored(kind);
    }

    // The graphic to draw a tile from, and whether the drawing must still mirror it.
    const TPixelGraphic& graphicFor(const TTile& tile, bool& mirrorWhileDrawing) const
    {
        const auto kind = kindOf(tile);
        mirrorWhileDrawing = false;
        if (!kind)
            return graphic_;
        if (const auto found = copies_.find(*kind); found != copies_.end() && found->second)
            return *found->second;
        mirrorWhileDrawing = true;
        return graphic_;
    }

private:
    static std::optional<FlipKind> kindOf(const TTile& tile)
    {
        if (tile.flipHorizontal && tile.flipVertical)
            return FlipKind::Both;
        if (tile.flipHorizontal)
            return FlipKind::Horizontal;
        if (tile.flipVertical)
            return FlipKind::Vertical;
        return std::nullopt;
    }

    std::unique_ptr<TPixelGraphic> mirrored(FlipKind kind) const
    {
        auto copy = std::make_unique<TPixelGraphic>();
        try {
            copy->Assign(&graphic_);
            if (kind != FlipKind::Vertical)
                copy->FlipHorizontal();
            if (kind != FlipKind::Horizontal)
                copy->FlipVertical();
        } catch (const std::exception&) {
            return nullptr;
        }
        return copy;
    }

    const TPixelGraphic& graphic_;
    std::map<FlipKind, std::unique_ptr<TPixelGraphic>> copies_;
};

void drawTile(QPainter& painter, const TPixelGraphic& graphic, const TTile& tile, bool mirror)
{
    const QRect rect = toQRect(tile.rect);
    if (!mirror) {
        graphic.Draw(painter, rect);
        return;
    }
    painter.save();
    QTransform flip;
    flip.translate(tile.flipHorizontal ? rect.left() + rect.right() + 1 : 0,
                   tile.flipVertical ? rect.top() + rect.bottom() + 1 : 0);
    flip.scale(tile.flipHorizontal ? -1 : 1, tile.flipVertical ? -1 : 1);
    painter.setTransform(flip, true);
    graphic.Draw(painter, rect);
    painter.restore();
}

} // namespace

int TPGImage::screenDepth() const
{
    if (screenDepthOverride_ > 0)
        return screenDepthOverride_;
    const QScreen* shown = screen();
    return shown ? shown->depth() : 24;
}

TDisplaySituation TPGImage::displaySituation() const
{
    TDisplaySituation s;
    s.screenDepth = screenDepth();
    s.hasImage = image_ != nullptr;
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

bool TPGImage::UpdateDisplayCopy()
{
    const TDisplayDecision decision = decideDisplayCopy(display_, displaySituation());
    stale_ = decision.stale;
    if (decision.freeCopy) {
        StopPaintThread();
        displayCopy_.reset();
    }
    if (!decision.use)
        return false;
    if (decision.rebuild)
        startDisplayCopyBuild(decision);
    return !copyUnavailable_;
}

void TPGImage::startDisplayCopyBuild(const TDisplayDecision& decision)
{
    StopPaintThread();
    if (!display_.keepsOldCopyOnScreen())
        displayCopy_.reset();
    progressStage_ = 1;
    progressPercent_ = 0;
    paintThread_ = std::make_unique<TCreatePaintPGThread>();
    stale_ = false;
    copyUnavailable_ = false;
    try {
        const TDisplaySituation situation = displaySituation();
        const TDisplayCopyPlan plan = planDisplayCopy(display_, situation, decision.sizeDiffers);
        builtWidth_ = plan.targetWidth;
        builtHeight_ = plan.targetHeight;
        std::optional<TDisplayCopyJob> job = prepareDisplayCopyJob(*image_, display_, plan);
        if (!job) {
            copyUnavailable_ = true;
            return;
        }
        paintThread_ = std::make_unique<TCreatePaintPGThread>(
            std::move(*job), this, generation_, display_.useThread,
            [this](std::unique_ptr<TPixelGraphic> copy) { DisplayCopyReady(std::move(copy)); });
        paintThread_->Resume();
    } catch (const std::exception&) {
        // The view shows no copy until the next rebuild.
    }
}

void TPGImage::DisplayCopyReady(std::unique_ptr<TPixelGraphic> copy)
{
    if (!copy)
        return;
    if (display_.reduceOnLoad) {
        StopPaintThread();
        displayCopy_.reset();
        image_ = std::move(copy);
        HookPixelGraphic(image_.get(), true);
    } else {
        displayCopy_ = std::move(copy);
    }
    Invalidate();
}

void TPGImage::paintEvent(QPaintEvent* event)
{
    if (layingOut_)
        return;
    QPainter painter(viewport());
    PaintTo(painter, event->region());
}

void TPGImage::PaintTo(QPainter& painter, const QRegion& clip)
{
    if (layingOut_)
        return;
    const TPixelGraphic* graphic = UpdateDisplayCopy() ? displayCopy_.get() : image_.get();
    if (onPainting_)
        onPainting_(this);
    try {
        const QRect box = picBoxRect();
        // Rectangle by rectangle, so that a thin band (the marching frame) costs no more than its area.
        for (const QRect& part : clip) {
            painter.setClipRect(part);
            if (tiling_ == tNone || !graphic)
                for (const TRectL& band : backgroundBands(toRectL(box), clientSize().width(), clientSize().height()))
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

void TPGImage::paintTiles(QPainter& painter, const TPixelGraphic& graphic, const QRect& clip)
{
    const std::vector<TTile> tiles = layoutTiles(toRectL(picBoxRect()), clientSize().width(), clientSize().height(),
                                                 tiling_, flipHorizontal_, flipVertical_, toRectL(clip));
    const MirroredCopies copies(graphic, tiles);
    for (const TTile& tile : tiles) {
        bool mirror = false;
        const TPixelGraphic& source = copies.graphicFor(tile, mirror);
        drawTile(painter, source, tile, mirror);
    }
}

void TPGImage::paintEmptyFrame(QPainter& painter)
{
    const QRect box = picBoxRect();
    painter.setPen(picBoxFrameColor_);
    painter.setBrush(picBox_->GetColor());
    if (box.width() > 0 && box.height() > 0)
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (!progressClockVisible_)
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const TProgressClock& clock :
         progressClocks(toRectL(box), progressStage_, progressPercent_, progress5Clocks_)) {
        painter.setPen(progressClockLineColor_);
        painter.setBrush(progressClockBkColor_);
        painter.drawEllipse(QRect(clock.origin.x, clock.origin.y, 15, 15));
        const QPoint centre(clock.centre().x, clock.centre().y);
        painter.drawLine(centre, QPoint(clock.hourHand.x, clock.hourHand.y));
        painter.drawLine(centre, QPoint(clock.minuteHand.x, clock.minuteHand.y));
    }
}

} // namespace quiv
