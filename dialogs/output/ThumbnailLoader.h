// The cell picture of one file on a thumbnail page, sheet or thumbnail file.
#pragma once

#include "dialogs/output/ThumbnailPageLayout.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace quiv {

struct ThumbnailCellRequest {
    ThumbnailPageMode mode = ThumbnailPageMode::PrintedPages;
    QSize box;
    QColor background = Qt::white; // the sheet background of the sheet mode
    // Pictures drawn for a file that does not exist and for one that cannot be
    // read; empty or absent files are not drawn.
    QString missingPicture;
    QString invalidPicture;
};

// The file's picture fitted into the box (FitThumbnail): the box's width wide
// with the picture centred (or the picture's own width in the thumbnail-file
// mode), the fitted height high. A file that cannot be drawn at all gets the
// question "Thumbnail load error.  Click Cancel to halt processing."; none
// when the user cancels there.
std::optional<QImage> LoadThumbnail(const QString& file, const ThumbnailCellRequest& request);

} // namespace quiv
