// The geometry and the names of the thumbnail pages, sheets and thumbnail files.
#include "dialogs/output/ThumbnailPageLayout.h"

#include "foundation/core/Numbers.h"

#include <QFileInfo>

#include <algorithm>

namespace quiv {

namespace {

// The shares of a cell that the thumbnail and the gap take across, and that
// the thumbnail and its caption take down.
constexpr ExtendedFloat kBoxShareAcross = 0.87L;
// Box and gap together take up the cell's width, less what truncation drops: a cell of 197 gives
// 171 and 25.
constexpr ExtendedFloat kGapShare = 0.13L;
constexpr ExtendedFloat kBoxShareDown = 0.75L;
constexpr ExtendedFloat kCaptionShare = 0.25L;
constexpr ExtendedFloat kCaptionTextShare = 0.6L;

int share(ExtendedFloat factor, int value)
{
    return static_cast<int>(truncToInt64(factor * value));
}

// The position of the extension's dot in the file name part of the path, or the path's end.
qsizetype extensionStart(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // In "/a.b/c" the last dot lies before the last slash, so the name has no extension and the
    // path's end is returned. Without a slash the position is -1, and a dot at 0 still counts.
    return dot > slash ? dot : path.size();
}

} // namespace

// For a page of 800 × 1400 with 4 × 5 cells, the header is 100 and the content 1300, cells are 197
// × 257, boxes 171 × 192, the gap 25 and the caption 64.
ThumbnailPageGeometry ThumbnailPageGeometry::of(ThumbnailPageMode mode, int width, int height, int across, int down)
{
    ThumbnailPageGeometry g;
    g.width = width;
    g.height = height;
    g.headerHeight = height / 14;
    // Returns before across and down are used, so across may carry a marker in this mode; cells,
    // gap and caption stay 0.
    if (mode == ThumbnailPageMode::ThumbnailFiles) {
        g.contentHeight = height;
        g.boxWidth = width;
        g.boxHeight = height;
        return g;
    }
    // Counts below 1 would divide by zero or give negative cells.
    across = std::max(across, 1);
    down = std::max(down, 1);
    g.contentHeight = height - g.headerHeight;
    g.cellWidth = (width - 3 * across) / across;
    g.cellHeight = (g.contentHeight - 3 * down) / down;
    g.boxWidth = share(kBoxShareAcross, g.cellWidth);
    g.gap = share(kGapShare, g.cellWidth);
    g.boxHeight = share(kBoxShareDown, g.cellHeight);
    g.captionHeight = share(kCaptionShare, g.cellHeight);
    return g;
}

int ThumbnailPageGeometry::captionTextHeight() const
{
    return share(kCaptionTextShare, captionHeight);
}

QSize FitThumbnail(QSize picture, QSize box)
{
    const ExtendedFloat w = picture.width();
    const ExtendedFloat h = picture.height();
    const ExtendedFloat bw = box.width();
    const ExtendedFloat bh = box.height();
    if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0)
        return {};
    // The scale is a divisor, so a value below 1 enlarges. A picture of 400 × 200 in a box of 100
    // × 100 compares 1 > 0.5, takes 400 / 100 = 4 and comes out at 100 × 50.
    const ExtendedFloat scale = bh / bw > h / w ? w / bw : h / bh;
    const int fittedWidth = static_cast<int>(truncToInt64(w / scale));
    // A very flat picture can truncate to height 0: 1000 × 1 in a box 100 wide gives 0.1.
    const int fittedHeight = static_cast<int>(truncToInt64(h / scale));
    return {std::min(fittedWidth, box.width()), std::min(fittedHeight, box.height())};
}

JpegReduction jpegThumbnailReduction(int width, int height, int boxWidth, int boxHeight)
{
    // True when the reduced picture is smaller than the box both ways. For 1600 × 1200 and a box
    // of 300 × 300, a quarter is 400 × 300 and not smaller, an eighth is 200 × 150 and is, so
    // Quarter is chosen.
    const auto coversBoxAt = [&](int divisor) { return height / divisor < boxHeight && width / divisor < boxWidth; };
    if (coversBoxAt(2))
        return JpegReduction::Full;
    if (coversBoxAt(4))
        return JpegReduction::Half;
    if (coversBoxAt(8))
        return JpegReduction::Quarter;
    return JpegReduction::Eighth;
}

QString thumbnailCaption(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    if (name.size() > 30)
        name = name.left(30) + QLatin1String("...");
    return name + QLatin1Char(':');
}

QString makeThumbnailName(const QString& fileName, const QString& affix)
{
    if (fileName.isEmpty())
        return {};
    const qsizetype dot = extensionStart(fileName);
    return fileName.left(dot) + affix + fileName.mid(dot);
}

QString sheetFileName(const QString& fileName, int sheetNumber)
{
    if (sheetNumber <= 1)
        return fileName;
    // Three digits are a minimum width; sheet 1000 gets all four.
    return makeThumbnailName(fileName, QStringLiteral("%1").arg(sheetNumber, 3, 10, QLatin1Char('0')));
}

bool isThumbnailSideFile(const QString& path)
{
    return path.toUpper().contains(QLatin1String("_THB."));
}

} // namespace quiv
