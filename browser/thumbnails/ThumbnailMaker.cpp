/*
 * Turns one image file into a thumbnail in two steps: the file is decoded into a full or reduced
 * source graphic, which is then stretched into a graphic of the fitted size. Names with a JPEG
 * extension take the reduced decode, all others the general loader. Errors travel as exceptions up
 * to MakeThumbnail, which turns them into an outcome and asks the cancel check again to tell a
 * stopped decode from a failed one.
 */
#include "browser/thumbnails/ThumbnailMaker.h"

#include "browser/thumbnails/ThumbnailRules.h"
#include "imaging/JpegScaledDecode.h"
#include "imaging/ImagingErrors.h"
#include "imaging/PixelGraphic.h"

#include <exception>

namespace quiv {

namespace {

const QString kPrematureEnd = QStringLiteral("JPG: Premature end of JPEG file");

JpegReduction reductionFor(int imageWidth, int imageHeight, QSize box)
{
    return static_cast<JpegReduction>(thumbnails::JPEGScaleFor(imageWidth, imageHeight, box.width(), box.height()));
}

void loadSource(const QString& file, const ThumbnailLook& look, PixelGraphic& source)
{
    try {
        if (thumbnails::isJpegExtension(file)) {
            LoadJPEGReduced(file, look.box, source);
            return;
        }
        source.SetReadWarningAction(pgwaRaise);
        source.SetFastLoad(true);
        source.LoadFromFile(file);
    } catch (const JpegCodecError& error) {
        // The message is compared word for word, so the tolerance for cut-off streams depends on
        // kPrematureEnd matching the codec's text. With nothing decoded yet there is no part to
        // keep, and the error goes on to the caller.
        if (error.message() != kPrematureEnd || source.GetEmpty())
            throw;
    }
}

} // namespace

void LoadJPEGReduced(const QString& file, QSize box, PixelGraphic& source)
{
    source.SetReadWarningAction(pgwaIgnore);
    JpegScaledDecodeOptions options;
    options.bestSpeed = true;
    // The reduction depends on the picture's size, which the decoder passes in; a 4000 x 3000
    // picture for a 100 x 90 box gives 8.
    options.chooseReduction = [box](int width, int height) { return reductionFor(width, height, box); };
    decodeJpegFileScaled(file, source, options);
}

void MakeThumbnailFrom(const PixelGraphic& source, const ThumbnailLook& look, PixelGraphic& thumbnail)
{
    const QSize size =
        thumbnails::thumbnailSize(source.GetWidth(), source.GetHeight(), look.box.width(), look.box.height());
    // FitRect gives 0 x 0 when a side of the source or the box is not positive and at least 1 x 1
    // otherwise, so this stops exactly the cases without area.
    if (size.isEmpty())
        throw EmptyImageError(QStringLiteral("The image is empty"));
    thumbnail.SetTransparent(false);
    if (look.colours256) {
        thumbnail.SetSize(size.width(), size.height(), ColorResolution::Bits8);
        CreateOptimizedPalette(thumbnail, source, 252, true);
        thumbnail.SetDither(true);
    } else {
        thumbnail.SetSize(size.width(), size.height(), ColorResolution::Bits24);
    }
    thumbnail.StretchFrom(source);
}

ThumbnailOutcome MakeThumbnail(const QString& file, const ThumbnailLook& look, PixelGraphic& thumbnail,
                               const CancelCheck& cancelled)
{
    PixelGraphic source;
    if (cancelled) {
        source.SetOnProgress([&cancelled](const void*, int, int, bool& abort) {
            if (cancelled())
                abort = true;
        });
    }
    try {
        loadSource(file, look, source);
        // A load can end without an exception although the check has turned true meanwhile; asking
        // here saves the stretch.
        if (cancelled && cancelled())
            return ThumbnailOutcome::Cancelled;
        MakeThumbnailFrom(source, look, thumbnail);
    } catch (const std::exception&) {
        return cancelled && cancelled() ? ThumbnailOutcome::Cancelled : ThumbnailOutcome::Failed;
    }
    return ThumbnailOutcome::Made;
}

} // namespace quiv
