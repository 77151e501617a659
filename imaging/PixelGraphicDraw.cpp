#include "imaging/PixelGraphic.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quiv {

namespace {

// The part of rect that can reach the device: inside the clip and inside the
// device as the painter's transform maps it back. The transform holds the
// device's pixel ratio, while a widget gives its size without it (an image
// gives it with it, which only widens the bound).
QRect visiblePart(const QPainter& painter, const QRect& rect)
{
    QRect visible = rect;
    if (painter.hasClipping())
        visible &= painter.clipBoundingRect().toAlignedRect();
    const QPaintDevice* device = painter.device();
    bool invertible = false;
    const QTransform toLogical = painter.combinedTransform().inverted(&invertible);
    if (device && invertible) {
        const qreal ratio = device->devicePixelRatio();
        visible &= toLogical.mapRect(QRectF(0, 0, device->width() * ratio, device->height() * ratio)).toAlignedRect();
    }
    return visible;
}

// The device pixels a length of logical pixels covers.
int devicePixels(int length, qreal ratio)
{
    return std::max(1, static_cast<int>(std::ceil(length * ratio)));
}

// Nearest-neighbour source position of target position u of size target over
// size source: the source pixel under the target pixel's centre.
int sampleOf(qint64 u, qint64 target, qint64 source) noexcept
{
    // Doubling both sides keeps the half-pixel centre in integers. With source 2 and target 4, u =
    // 0, 1, 2, 3 gives 0, 0, 1, 1. For u below target the result stays below source.
    return static_cast<int>(((2 * u + 1) * source) / (2 * target));
}

} // namespace

void PixelGraphic::Draw(QPainter& painter, const QRect& rect) const
{
    if (width_ <= 0 || height_ <= 0 || !bits_ || rect.width() <= 0 || rect.height() <= 0)
        return;
    FlushPendingDrawing();
    const QRect visible = visiblePart(painter, rect);
    if (visible.isEmpty())
        return;

    // Sampled at the device's own resolution, so that a high-density screen
    // shows the picture as sharp as its pixels allow.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const int targetWidth = devicePixels(rect.width(), ratio);
    const int targetHeight = devicePixels(rect.height(), ratio);
    const int firstColumn = static_cast<int>((visible.left() - rect.left()) * ratio);
    const int firstRow = static_cast<int>((visible.top() - rect.top()) * ratio);
    const int columnCount = std::min(devicePixels(visible.width(), ratio), targetWidth - firstColumn);
    const int rowCount = std::min(devicePixels(visible.height(), ratio), targetHeight - firstRow);
    if (columnCount <= 0 || rowCount <= 0)
        return;
    std::vector<int> columns(static_cast<std::size_t>(columnCount));
    for (int i = 0; i < columnCount; ++i)
        columns[static_cast<std::size_t>(i)] = sampleOf(firstColumn + i, targetWidth, width_);

    QImage scaled(columnCount, rowCount, QImage::Format_RGB32);
    if (scaled.isNull())
        return;
    const std::uint32_t* table = colorTable_.data();
    for (int j = 0; j < rowCount; ++j) {
        const int sourceRow = sampleOf(firstRow + j, targetHeight, height_);
        const std::uint8_t* line = bits_.get() + std::int64_t(height_ - 1 - sourceRow) * bytesPerLine_;
        auto* out = reinterpret_cast<std::uint32_t*>(scaled.scanLine(j));
        switch (resolution_) {
        case ColorResolution::Bits24:
            for (int x : columns) {
                const std::uint8_t* p = line + std::int64_t(x) * 3;
                *out++ = 0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
            }
            break;
        case ColorResolution::Bits8:
            for (int x : columns)
                *out++ = table[line[x]];
            break;
        case ColorResolution::Bits4:
            for (int x : columns)
                *out++ = table[x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2] & 0x0F];
            break;
        case ColorResolution::Bits1:
            for (int x : columns)
                *out++ = table[(line[x / 8] >> (7 - x % 8)) & 1];
            break;
        }
    }
    painter.drawImage(QRectF(visible.left(), visible.top(), columnCount / ratio, rowCount / ratio), scaled);
}

} // namespace quiv
