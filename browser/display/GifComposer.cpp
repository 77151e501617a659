// Frame composition of animated GIF files.

#include "browser/display/GifComposer.h"

#include <algorithm>

namespace quiv {

GifComposer::GifComposer(GifFrameTable table, Color background)
    : table_(std::move(table)), background_(background)
{
}

// Each frame is drawn over what the earlier ones left on the screen, so frames must come in order,
// starting with 0. Index 0 sets the screen up anew, which also makes a repeated loop start clean.
void GifComposer::compose(int index, const PixelGraphic& frame)
{
    if (index == 0 || previous_ < 0 || screen_.GetEmpty()) {
        int width = table_.screenWidth;
        int height = table_.screenHeight;
        // A table without a usable screen size falls back to the size of the frame, at least 1 x
        // 1.
        if (width <= 0 || height <= 0) {
            width = std::max(1, frame.GetWidth());
            height = std::max(1, frame.GetHeight());
        }
        screen_.SetSize(width, height, ColorResolution::Bits24);
        fill(QRect(0, 0, width, height));
    } else {
        disposePrevious();
    }
    const GifFrameEntry entry = table_.frame(index);
    // The screen is saved before this frame is drawn, because disposePrevious needs the state
    // without it when the next frame arrives.
    if (entry.disposal == GifDisposal::RestorePrevious)
        saved_.Assign(&screen_);
    draw(entry, frame);
    previous_ = index;
}

std::unique_ptr<PixelGraphic> GifComposer::screenCopy() const
{
    auto copy = std::make_unique<PixelGraphic>();
    copy->Assign(&screen_);
    return copy;
}

// Applies the disposal of the frame drawn last, just before the next one is drawn; with the other
// disposals that frame stays on the screen.
void GifComposer::disposePrevious()
{
    const GifFrameEntry entry = table_.frame(previous_);
    if (entry.disposal == GifDisposal::RestoreBackground)
        fill(entry.area);
    else if (entry.disposal == GifDisposal::RestorePrevious && !saved_.GetEmpty())
        screen_.Assign(&saved_);
}

void GifComposer::fill(const QRect& area)
{
    // Areas reaching past the screen are cut to it; an empty intersection runs no loop.
    const QRect clipped = area & QRect(0, 0, screen_.GetWidth(), screen_.GetHeight());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            screen_.SetPixelColor(x, y, background_);
}

void GifComposer::draw(const GifFrameEntry& entry, const PixelGraphic& frame)
{
    // Transparency is compared by palette index, so it applies only to indexed frames. Otherwise
    // the value with all bits set stands in, which no palette index reaches.
    const bool indexed = frame.GetColorResolution() != ColorResolution::Bits24;
    const std::uint32_t transparent =
        indexed && entry.transparentIndex >= 0 ? std::uint32_t(entry.transparentIndex) : ~std::uint32_t(0);
    // The position comes from the table but the size from the decoded frame, so the source
    // coordinates below stay inside the frame.
    const QRect target = QRect(entry.area.topLeft(), QSize(frame.GetWidth(), frame.GetHeight()))
                         & QRect(0, 0, screen_.GetWidth(), screen_.GetHeight());
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const int sourceY = y - entry.area.top();
        for (int x = target.left(); x <= target.right(); ++x) {
            const int sourceX = x - entry.area.left();
            if (frame.GetPixelValue(sourceX, sourceY) == transparent)
                continue;
            screen_.SetPixelColor(x, y, frame.GetPixelColor(sourceX, sourceY));
        }
    }
}

} // namespace quiv
