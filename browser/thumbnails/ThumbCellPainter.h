#pragma once

#include "browser/listing/BrowseList.h"
#include "browser/thumbnails/ThumbnailGrid.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>

class QFontMetrics;
class QPalette;

namespace quiv {

// The system colours a cell is drawn in.
struct CellColours {
    QColor grid;          // the grid's own colour
    QColor darkShadow;    // the current item's frame
    QColor highlight;     // selected cells
    QColor highlightText;
    QColor buttonFace;    // button cells
    QColor buttonShadow;  // selected button cells
    QColor windowText;

    static CellColours fromPalette(const QPalette& palette);
};

// What a cell's look depends on besides its content.
struct CellLook {
    ThumbnailDisplayType type = tdtLargeIcon;
    QSize box{100, 90};  // the thumbnail box
    int zoom = 1;
    bool thumbButtons = false;
    bool hideFileExtensions = false;
    bool showIcons = true;
    int iconInfoTextWidth = 0;
    int filenameTextWidth = 0;
    CellColours colours;

    static CellLook fromGrid(const ThumbnailGrid& grid);
};

// What one cell shows.
struct CellContent {
    ThumbItemInfo info;  // info.name: the item's full path
    QImage thumbnail;    // none: the cell shows no picture yet
    QIcon icon;          // the file's icon, for file-name cells
};

// Paints one cell: background, the current item's frame, the selection or
// button colours with their bevel, the name (and the size, dimension and date
// lines of icon-and-information cells), then the thumbnail with its shadow.
// Coordinates follow the grid's cells: a rectangle's right and bottom edges
// lie just outside it.
void paintThumbCell(QPainter& painter, const ThumbCell& cell, const CellLook& look, const CellContent& content);

// The text cut to fit the width: ".." is appended and characters before it
// are removed while the text is still too wide and longer than 3 characters.
QString ShortenText(const QFontMetrics& metrics, const QString& text, int width);

} // namespace quiv
