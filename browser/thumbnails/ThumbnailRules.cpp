/*
 * Holds the arithmetic and name tests of the thumbnails, as functions without shared state.
 * FitRect is the base of the sizes: thumbnailSize uses it for the picture to make and
 * thumbnailTarget for the place where it is drawn, so both keep the same proportions.
 */
#include "browser/thumbnails/ThumbnailRules.h"

#include "browser/listing/PathHelpers.h"
#include "foundation/core/Numbers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace quiv::thumbnails {

namespace {

int truncated(ExtendedFloat value)
{
    return static_cast<int>(std::trunc(value));
}

int reductionForSide(int imageSide, int boxSide)
{
    // The largest of 1, 2, 4 and 8 that leaves the side no smaller than the box. A side of 200 for
    // a box of 100 gives 2, since 100 is not above 100 but is above 50.
    if (boxSide > imageSide / 2)
        return 1;
    if (boxSide > imageSide / 4)
        return 2;
    if (boxSide > imageSide / 8)
        return 4;
    return 8;
}

} // namespace

QRect FitRect(int sw, int sh, int bw, int bh, int x0, int y0)
{
    if (sw <= 0 || sh <= 0 || bw <= 0 || bh <= 0)
        return {x0, y0, 0, 0};
    const ExtendedFloat widthRatio = ExtendedFloat(sw) / bw;
    const ExtendedFloat heightRatio = ExtendedFloat(sh) / bh;
    // The larger ratio makes both sides fit: 4000 x 3000 in 100 x 90 has ratios 40 and 33.3, so 40
    // gives 100 x 75, placed 7 down (7.5 truncated). A ratio below 1 enlarges a small picture.
    const ExtendedFloat scale = widthRatio > heightRatio ? widthRatio : heightRatio;
    // However thin the picture, each side keeps at least one pixel.
    const int width = std::max(1, truncated(sw / scale));
    const int height = std::max(1, truncated(sh / scale));
    int top = y0;
    if (bh - 1 > height)
        top += truncated(0.5L * bh - 0.5L * height);
    int left = x0;
    if (bw - 1 > width)
        left += truncated(0.5L * bw - 0.5L * width);
    return {left, top, width, height};
}

int JPEGScaleFor(int imageWidth, int imageHeight, int boxWidth, int boxHeight)
{
    // The smaller reduction keeps both sides large enough: 600 x 200 for 100 x 90 gives 4 and 2,
    // so 2 is used and 300 x 100 is decoded.
    return std::min(reductionForSide(imageWidth, boxWidth), reductionForSide(imageHeight, boxHeight));
}

bool IsSupportedFormat(const QString& file, const QString& supportedFormats)
{
    if (supportedFormats.isEmpty() || supportedFormats == QLatin1String("*.*")
        || supportedFormats == QLatin1String("*.*;"))
        return true;
    const QString ext = ExtractJustExt(file);
    if (ext.isEmpty())
        return false;
    // Entries are compared as whole texts without regard to case, not as wildcards: photo.JPG
    // matches *.jpg, but an entry such as *.jp* would not match it.
    const QString wanted = QStringLiteral("*.") + ext;
    const QStringList entries = supportedFormats.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        const QString pattern = entry.trimmed();
        if (pattern == QLatin1String("*.*") || pattern.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isJpegExtension(const QString& file)
{
    const QString ext = ExtractJustExt(file).toUpper();
    return ext == QLatin1String("JPG") || ext == QLatin1String("JPE") || ext == QLatin1String("JPEG");
}

QSize thumbnailSize(int sw, int sh, int boxWidth, int boxHeight)
{
    return FitRect(sw, sh, boxWidth, boxHeight, 0, 0).size();
}

QRect thumbnailTarget(ThumbnailDisplayType type, const QRect& inner, QSize thumbnail, int boxWidth, int boxHeight,
                      int zoom)
{
    // Only this type uses the full box. The others get half of it, halved before zooming, so a
    // width of 101 at zoom 2 becomes 100.
    if (type == tdtLargeIcon)
        return FitRect(thumbnail.width(), thumbnail.height(), boxWidth * zoom, boxHeight * zoom, inner.left() + 3,
                       inner.top() + 3);
    return FitRect(thumbnail.width(), thumbnail.height(), (boxWidth / 2) * zoom, (boxHeight / 2) * zoom,
                   inner.left() + 4, inner.top() + (inner.height() - boxHeight / 2) / 2);
}

} // namespace quiv::thumbnails
