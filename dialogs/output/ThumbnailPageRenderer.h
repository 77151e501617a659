// The thumbnail page renderer: the current list as captioned thumbnails on
// printed pages, as sheet images, or as one small JPEG file per picture.
#pragma once

#include "dialogs/output/ThumbnailPageLayout.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace quiv {

class MainWindow;

// The state that the renderer shares with the windows around a run. GUI thread only.
struct ThumbnailRunFlags {
    bool printingAbort = false; // the print was cancelled, or an item error answered No
    bool stop = false;          // the progress window's Cancel, or a file that could not be saved
    bool fullColour = false;    // compose printed pages as 24-bit pictures (256-colour screens)
    QColor sheetBackground = Qt::black;
    QColor sheetText = Qt::white;
    // The JPEG quality of the thumbnail files; below 1 the first run asks for it.
    int thumbnailQuality = 0;
    // The header height of the last page laid out (40 before any).
    int headerHeight = 40;

    bool cancelled() const { return printingAbort || stop; }
};
ThumbnailRunFlags& thumbnailRunFlags();

struct ThumbnailPageRequest {
    ThumbnailPageMode mode = ThumbnailPageMode::PrintedPages;
    // The first sheet's file (its extension gives the format); in the
    // thumbnail-file mode with across -1, the folder receiving the files.
    QString fileName;
    int width = 0;
    int height = 0;
    int across = 1;
    int down = 1;
    QString heading; // the title of the sheets
};

// What a run did besides its result.
struct ThumbnailRunReport {
    // Per item of the list: the thumbnail file written for it, or empty.
    QStringList thumbnailFiles;
    // The sheet files written, in order.
    QStringList sheetFiles;
    int printedPages = 0;
};

// Renders the main window's current list (the folder list or the favourites
// list, by the browse mode). False when a cancel or the answer No after an
// error stopped it. Printed pages go to the current printer.
bool renderThumbnailPages(MainWindow& window, const ThumbnailPageRequest& request,
                           ThumbnailRunReport* report = nullptr);

} // namespace quiv
