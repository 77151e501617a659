#pragma once

#include "browser/thumbnails/ThumbGridGeometry.h"

#include <QRect>
#include <QSize>
#include <QString>

namespace quiv::thumbnails {

// The rectangle that keeps the source's aspect within a box of bw x bh at
// (x0, y0): enlarged or shrunk until one side fills the box, then centred
// along the side with room to spare (a size within one pixel of the box is not
// centred). Computed in floating point with truncation; an empty source or
// box gives the empty rectangle at (x0, y0).
QRect FitRect(int sw, int sh, int bw, int bh, int x0, int y0);

// The JPEG decode reduction (1, 2, 4 or 8) for a picture of imageWidth x
// imageHeight and a thumbnail box of boxWidth x boxHeight: per side, the
// largest reduction that still leaves more than the box; the smaller of the
// two sides' reductions.
int JPEGScaleFor(int imageWidth, int imageHeight, int boxWidth, int boxHeight);

// Whether the grid decodes the file: the file's extension must equal one
// whole "*.EXT" entry of the ";"-separated list, ignoring case. An empty list
// or "*.*" accepts everything; a file without extension is never supported.
bool IsSupportedFormat(const QString& file, const QString& supportedFormats);

// Whether the file is decoded through the reduced-scale JPEG road.
bool isJpegExtension(const QString& file);

// The size of a stored thumbnail: the source fitted into the large display
// box. Every display type draws from thumbnails of this size.
QSize thumbnailSize(int sw, int sh, int boxWidth, int boxHeight);

// Where a thumbnail of the given size is drawn inside a cell's inner
// rectangle: in the zoomed box 3 pixels in for large thumbnails, in the
// zoomed half box 4 pixels in and centred in height for the small types.
QRect thumbnailTarget(ThumbnailDisplayType type, const QRect& inner, QSize thumbnail, int boxWidth, int boxHeight,
                      int zoom);

} // namespace quiv::thumbnails
