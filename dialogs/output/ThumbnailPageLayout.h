// The geometry and the names of the thumbnail pages, sheets and thumbnail files.
#pragma once

#include "imaging/JpegScaledDecode.h"

#include <QSize>
#include <QString>

namespace quiv {

// What one run of the thumbnail page renderer makes.
enum class ThumbnailPageMode : int {
    PrintedPages = 1,   // one print job per page
    SheetImages = 2,    // sheet images saved as files
    ThumbnailFiles = 3, // one small JPEG file per image
};

// The cells of a page or sheet of width × height pixels with `across` × `down`
// cells below a title band; in the thumbnail-file mode the box is the whole size.
struct ThumbnailPageGeometry {
    int width = 0;
    int height = 0;
    int headerHeight = 0;
    int contentHeight = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int boxWidth = 0;
    int boxHeight = 0;
    int gap = 0;
    int captionHeight = 0;

    static ThumbnailPageGeometry of(ThumbnailPageMode mode, int width, int height, int across, int down);

    int firstX() const { return gap / 2; }
    int firstY() const { return captionHeight + headerHeight; }
    // The height of a caption's text, drawn right above its thumbnail.
    int captionTextHeight() const;
    // The title band's rectangle.
    int titleLeft() const { return captionHeight; }
    int titleTop() const { return 5; }
    int titleWidth() const { return width - 2 * captionHeight; }
    int titleHeight() const { return headerHeight - 20; }
};

// The drawn size of a width × height picture fitted into the box: scaled up or
// down to fill the box's width or height, never beyond the box.
QSize FitThumbnail(QSize picture, QSize box);

// The reduction at which a JPEG of width × height is decoded for a box of
// boxWidth × boxHeight: full size when half the picture would be smaller than
// the box both ways, else half when a quarter would, else a quarter when an
// eighth would, else one eighth.
JpegReduction jpegThumbnailReduction(int width, int height, int boxWidth, int boxHeight);

// The caption under which a file is drawn: its name, cut to 30 characters
// followed by "..." when longer, then ":".
QString thumbnailCaption(const QString& path);

// The file name with the affix put between its stem and its extension
// (/p/a.jpg with "_thb" gives /p/a_thb.jpg); empty for an empty name.
QString makeThumbnailName(const QString& fileName, const QString& affix);

// The file of sheet number n of a run named fileName: the name itself for
// sheet 1, then the number with leading zeros to three digits before the
// extension (a.jpg, a002.jpg, a003.jpg, ...).
QString sheetFileName(const QString& fileName, int sheetNumber);

// Whether a listed path is a thumbnail side file ("_THB." in its upper-cased form).
bool isThumbnailSideFile(const QString& path);

} // namespace quiv
