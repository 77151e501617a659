// The small JPEG thumbnails that the HTML pages show, one per listed picture.
#pragma once

#include "browser/exports/ExportProgress.h"
#include "dialogs/HtmlPages.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace quiv {

struct HtmlThumbnailRequest {
    QStringList files;
    bool favouritesMode = false; // else "_THB." files are thumbnails themselves and get none
    QString folder;              // where the thumbnails go; empty: beside each picture
    QSize box{100, 100};
    int quality = 70;
    ExportProgress* progress = nullptr;
};

// Writes the thumbnails of a web index. Whatever writes them, a thumbnail
// is named after its picture with "_thb" before ".jpg"; a name already used
// in the run, or taken by any existing file, gets "_2", "_3", ... after the
// "_thb", so no picture and no file the run did not write is replaced.
class HtmlThumbnailWriter {
public:
    virtual ~HtmlThumbnailWriter() = default;
    // Records the file written for each picture; pictures that cannot be read
    // get none. Cancelled when the user stopped the run, Failed (after a
    // message) when a thumbnail could not be saved.
    virtual ExportOutcome write(const HtmlThumbnailRequest& request, ThumbnailFiles& written) = 0;
};

// The free thumbnail name of a picture.
QString freeThumbnailName(const QString& picture, const QString& folder);

// Thumbnails made by the image library: each picture fitted into the box and
// saved as a progressive JPEG.
class PictureThumbnailWriter : public HtmlThumbnailWriter {
public:
    ExportOutcome write(const HtmlThumbnailRequest& request, ThumbnailFiles& written) override;
};

} // namespace quiv
