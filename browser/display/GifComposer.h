// Composes the frames of an animated GIF onto its logical screen.
#pragma once

#include "browser/display/GifFrameTable.h"
#include "imaging/Color.h"
#include "imaging/PixelGraphic.h"

#include <memory>

namespace quiv {

// Each frame is drawn at its place on the screen over what the frames before
// it left there: its transparent colour lets the screen show through, and
// the frame before it was first disposed of as it asked (kept, cleared to the
// background, or the screen restored to what it was before that frame).
class GifComposer {
public:
    GifComposer(GifFrameTable table, Color background);

    // Draws frame `index`, decoded at its own size; frame 0 starts on an empty screen.
    void compose(int index, const PixelGraphic& frame);
    const PixelGraphic& screen() const { return screen_; }
    std::unique_ptr<PixelGraphic> screenCopy() const;
    const GifFrameTable& table() const { return table_; }

private:
    void disposePrevious();
    void fill(const QRect& area);
    void draw(const GifFrameEntry& entry, const PixelGraphic& frame);

    GifFrameTable table_;
    Color background_;
    PixelGraphic screen_;
    PixelGraphic saved_;
    int previous_ = -1;
};

} // namespace quiv
