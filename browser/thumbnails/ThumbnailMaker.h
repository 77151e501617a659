#pragma once

#include <QSize>
#include <QString>

#include <functional>

namespace quiv {

class PixelGraphic;

// How one thumbnail is made: the large display box it is fitted into, and
// whether it is reduced to an optimised 8-bit palette (screens below 16 bits
// per pixel).
struct ThumbnailLook {
    QSize box{100, 90};
    bool colours256 = false;
};

enum class ThumbnailOutcome { Made, Failed, Cancelled };

// Asked now and then while an image decodes; true stops the decode.
using CancelCheck = std::function<bool()>;

// Makes the thumbnail of an image file: JPEG files (by extension) decode at
// the reduced scale that JPEGScaleFor picks, with the fast transform; every
// other file goes through the image library with fast loading, read warnings
// raised. A JPEG stream that ends early keeps the part decoded so far. The
// thumbnail is the picture fitted into the box. Safe on any thread; never
// throws.
ThumbnailOutcome MakeThumbnail(const QString& file, const ThumbnailLook& look, PixelGraphic& thumbnail,
                               const CancelCheck& cancelled = {});

// Decodes a JPEG file at the reduction for the box (LoadJPEGReduced); raises
// the library's errors.
void LoadJPEGReduced(const QString& file, QSize box, PixelGraphic& source);

// Stretches the whole source into a thumbnail of the source's size fitted
// into the box; raises the library's errors.
void MakeThumbnailFrom(const PixelGraphic& source, const ThumbnailLook& look, PixelGraphic& thumbnail);

} // namespace quiv
