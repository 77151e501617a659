// The small JPEG thumbnails that the HTML pages show, one per listed picture.

#include "dialogs/HtmlThumbnails.h"

#include "browser/thumbnails/ThumbnailMaker.h"
#include "dialogs/ConversionUnit.h"
#include "foundation/AppCaption.h"
#include "foundation/WFileRoutine.h"
#include "imaging/PixelGraphic.h"
#include "platform/Prompts.h"

#include <QFileInfo>

namespace quiv {

// Makes a JPEG thumbnail for each listed picture that can be read, and records where it was saved
// so that the pages can link to it. The writer asks freeThumbnailName for an unused name just
// before each save, so a second picture with the same stem sees the file of the first. In one
// folder, "sea.png" and "sea.bmp" give "sea_thb.jpg" and "sea_thb_2.jpg".
QString freeThumbnailName(const QString& picture, const QString& folder)
{
    const QFileInfo info(picture);
    const QString stem = IncludeTrailingSlash(folder.isEmpty() ? info.path() : folder) + info.completeBaseName() +
                         QStringLiteral("_thb");
    return firstFreeName(
        [&stem](int n) { return stem + (n == 1 ? QString() : u'_' + QString::number(n)) + QStringLiteral(".jpg"); },
        kUniqueNameLimit);
}

ExportOutcome PictureThumbnailWriter::write(const HtmlThumbnailRequest& request, ThumbnailFiles& written)
{
    for (const QString& file : request.files) {
        const bool thumbnailFile = !request.favouritesMode && file.toUpper().contains(QLatin1String("_THB."));
        // A picture listed twice, or already in written when the call starts, keeps its one
        // thumbnail.
        if (!file.isEmpty() && !thumbnailFile && !written.contains(file)) {
            TPixelGraphic thumbnail;
            ThumbnailLook look;
            look.box = request.box;
            if (MakeThumbnail(file, look, thumbnail) == ThumbnailOutcome::Made) {
                const QString target = freeThumbnailName(file, request.folder);
                if (!TConvertdlg::savetojpeg(thumbnail, target, request.quality, true)) {
                    tell(appCaption(), QStringLiteral("Error encountered saving the file, ") + target + u'!',
                         PromptIcon::Warning);
                    return ExportOutcome::Failed;
                }
                written.insert(file, target);
            }
        }
        // Left-out and unreadable files count as steps as well, so the progress keeps pace with
        // the list.
        if (request.progress) {
            request.progress->step();
            if (request.progress->stopRequested())
                return ExportOutcome::Cancelled;
        }
    }
    return ExportOutcome::Done;
}

} // namespace quiv
