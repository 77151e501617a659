/*
 * Paints an image, scaled to a rectangle, through a QPainter. Draw first narrows the rectangle to
 * the part that can be seen, then maps each row and column of that part back to a source pixel and
 * builds a 32-bit QImage from them, which goes to the painter in one call. Time and memory thus
 * follow the visible area and not the size of the full rectangle.
 */
#include "imaging/PixelGraphic.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <vector>

namespace quiv {

namespace {

// The part of rect that can reach the device: inside the clip and inside the
// device as the painter's transform maps it back.
QRect visiblePart(const QPainter& painter, const QRect& rect)
{
    QRect visible = rect;
    if (painter.hasClipping())
        visible &= painter.clipBoundingRect().toAlignedRect();
    const QPaintDevice* device = painter.device();
    // A transform without an inverse cannot map the device back to logical coordinates; only the
    // clip narrows the rectangle then.
    bool invertible = false;
    const QTransform toLogical = painter.combinedTransform().inverted(&invertible);
    if (device && invertible)
        visible &= toLogical.mapRect(QRectF(0, 0, device->width(), device->height())).toAlignedRect();
    return visible;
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

void TPixelGraphic::Draw(QPainter& painter, const QRect& rect) const
{
    if (width_ <= 0 || height_ <= 0 || !bits_ || rect.width() <= 0 || rect.height() <= 0)
        return;
    FlushPendingDrawing();
    const QRect visible = visiblePart(painter, rect);
    if (visible.isEmpty())
        return;

    // The column mapping is the same for each row, so it is worked out once. Offsets count from
    // rect, not from visible, so clipping does not shift the picture.
    std::vector<int> columns(static_cast<std::size_t>(visible.width()));
    for (int i = 0; i < visible.width(); ++i)
        columns[static_cast<std::size_t>(i)] = sampleOf(visible.left() - rect.left() + i, rect.width(), width_);

    QImage scaled(visible.size(), QImage::Format_RGB32);
    if (scaled.isNull())
        return;
    const std::uint32_t* table = colorTable_.data();
    for (int j = 0; j < visible.height(); ++j) {
        const int sourceRow = sampleOf(visible.top() - rect.top() + j, rect.height(), height_);
        // Rows are stored bottom-up: source row 0 is the last line in the buffer.
        const std::uint8_t* line = bits_.get() + std::int64_t(height_ - 1 - sourceRow) * bytesPerLine_;
        auto* out = reinterpret_cast<std::uint32_t*>(scaled.scanLine(j));
        switch (resolution_) {
        case TColorResolution::Bits24:
            for (int x : columns) {
                const std::uint8_t* p = line + std::int64_t(x) * 3;
                *out++ = 0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
            }
            break;
        case TColorResolution::Bits8:
            for (int x : columns)
                *out++ = table[line[x]];
            break;
        case TColorResolution::Bits4:
            for (int x : columns)
                *out++ = table[x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2] & 0x0F];
            break;
        case TColorResolution::Bits1:
            for (int x : columns)
                *out++ = table[(line[x / 8] >> (7 - x % 8)) & 1];
            break;
        }
    }
    painter.drawImage(visible.topLeft(), scaled);
}

} // namespace quiv
