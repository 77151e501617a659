/*
 * Rotates an image, or a rectangle of one, into a target by walking the target's pixels and
 * looking up where each one came from. Rotate and RotateRect reduce their arguments to two centres
 * and a turn, then share rotateInto. That function clips the source rectangle, bounds the target
 * area the turned rectangle can reach, and feeds samples to a ConversionWriter row by row. Target
 * pixels that get no sample keep their colour. A source that is also the target is copied first,
 * since reading and writing would otherwise overlap.
 */
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMath.h"
#include "imaging/ImagingMessages.h"
#include "imaging/PixelGraphic.h"
#include "imaging/PixelTransfer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quiv {

namespace {

// Cosine and sine of a turn; exact for whole multiples of 90 degrees, so that
// quarter turns move every pixel onto a pixel.
struct Turn {
    double cos = 1;
    double sin = 0;
    bool quarter = true;
};

Turn turnOf(ExtendedFloat angle)
{
    if (!std::isfinite(angle))
        throw PixelGraphicError(lookUpMessage(ImagingMessage::InvalidValueFor, QStringLiteral("Angle")));
    // Computed through radians, the cosine of 90 degrees would come out as a tiny non-zero number,
    // and rounding the size outwards in Rotate could then add a column or row.
    if (angle == std::trunc(angle) && std::fmod(angle, ExtendedFloat(90)) == 0) {
        static constexpr Turn quarters[] = {{1, 0, true}, {0, 1, true}, {-1, 0, true}, {0, -1, true}};
        const int quarter = static_cast<int>(std::fmod(angle, ExtendedFloat(360)) / 90);
        // fmod keeps the sign of the angle, so the 4 brings negative turns into range: -90 gives
        // -1, then index 3, the same as 270.
        return quarters[(quarter + 4) % 4];
    }
    const ExtendedFloat radians = angle * std::numbers::pi_v<ExtendedFloat> / 180;
    return {static_cast<double>(std::cos(radians)), static_cast<double>(std::sin(radians)), false};
}

// The centres of a rotation on the continuous pixel grid: pixel (x, y) covers
// x..x+1 and y..y+1, so its centre is (x + 0.5, y + 0.5).
struct Centres {
    double targetX;
    double targetY;
    double sourceX;
    double sourceY;
};

// Clipped source rectangle in whole pixels; all four edges are inclusive, so an empty one has left
// > right or top > bottom.
struct Window {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;

    bool contains(std::int64_t x, std::int64_t y) const noexcept
    {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

struct Range {
    int first;
    int last;
};

// The target pixels that may sample the window: those whose centre lands
// within one pixel of the turned window.
std::pair<Range, Range> targetRanges(const PixelGraphic& target, const Centres& at, const Turn& turn,
                                     const Window& window)
{
    // The edges are inclusive pixel numbers, so the outer border on the continuous grid lies one
    // further to the right and below.
    const double xs[] = {double(window.left), double(window.right + 1)};
    const double ys[] = {double(window.top), double(window.bottom + 1)};
    double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    for (double x : xs) {
        for (double y : ys) {
            // Forward turn, from source to target; rotateInto applies the inverse. The turned
            // window is convex, so its four corners are enough to bound it.
            const double landedX = at.targetX + (x - at.sourceX) * turn.cos - (y - at.sourceY) * turn.sin;
            const double landedY = at.targetY + (x - at.sourceX) * turn.sin + (y - at.sourceY) * turn.cos;
            minX = std::min(minX, landedX);
            maxX = std::max(maxX, landedX);
            minY = std::min(minY, landedY);
            maxY = std::max(maxY, landedY);
        }
    }
    const auto range = [](double low, double high, int size) {
        // The margin keeps pixels at the border that bilinear can still blend. Low 3.2 and high
        // 7.5 in a width of 8 give columns 2 to 7. A window landing wholly outside the target
        // yields first > last, which rotateInto treats as nothing to do.
        return Range{static_cast<int>(std::max<std::int64_t>(Floor(low) - 1, 0)),
                     static_cast<int>(std::min<std::int64_t>(Ceil(high), size - 1))};
    };
    return {range(minX, maxX, target.GetWidth()), range(minY, maxY, target.GetHeight())};
}

// Looks up colours at source positions given in pixel numbers, where a whole number means a
// pixel's centre. It reads the target as well, for corners outside the window, so it must be built
// after the target has its final size.
class Sampler {
public:
    Sampler(const PixelGraphic& source, const PixelGraphic& target, const Window& window)
        : source_(source), current_(target), window_(window)
    {
    }

    // The source pixel nearest to (sx, sy), or none outside the window.
    bool nearest(double sx, double sy, Color& color) const noexcept
    {
        // Rounds halves to even in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
        const auto x = static_cast<std::int64_t>(std::nearbyint(sx));
        const auto y = static_cast<std::int64_t>(std::nearbyint(sy));
        if (!window_.contains(x, y))
            return false;
        color = source_.colorAt(static_cast<int>(x), static_cast<int>(y));
        return true;
    }

    // The four pixels around (sx, sy) blended by their distances; corners
    // outside the window take the target pixel's current colour.
    bool bilinear(double sx, double sy, int targetX, int targetY, Color& color) const noexcept
    {
        const std::int64_t x0 = static_cast<std::int64_t>(std::floor(sx));
        const std::int64_t y0 = static_cast<std::int64_t>(std::floor(sy));
        // A position exactly on a pixel uses that pixel twice instead of its neighbour. With sx
        // equal to the window's right edge, the next column would lie outside and mix in the
        // target's colour.
        const std::int64_t x1 = x0 + (sx > x0 ? 1 : 0);
        const std::int64_t y1 = y0 + (sy > y0 ? 1 : 0);
        const bool inside[2][2] = {{window_.contains(x0, y0), window_.contains(x0, y1)},
                                   {window_.contains(x1, y0), window_.contains(x1, y1)}};
        if (!inside[0][0] && !inside[0][1] && !inside[1][0] && !inside[1][1])
            return false;
        // The target is read only when a corner is missing. The pixel at (targetX, targetY) is
        // written after this sample, so its colour here is still the one from before its own
        // write.
        const Color current = inside[0][0] && inside[0][1] && inside[1][0] && inside[1][1]
                                   ? 0
                                   : current_.colorAt(targetX, targetY);
        const auto at = [&](int i, int j, std::int64_t x, std::int64_t y) {
            return inside[i][j] ? source_.colorAt(static_cast<int>(x), static_cast<int>(y)) : current;
        };
        const Color c00 = at(0, 0, x0, y0), c01 = at(0, 1, x0, y1), c10 = at(1, 0, x1, y0), c11 = at(1, 1, x1, y1);
        // Equal corners weigh one half each, which blends a pixel with itself.
        const double fx = x0 == x1 ? 0.5 : sx - x0;
        const double fy = y0 == y1 ? 0.5 : sy - y0;
        // Blends along x first, then between the two rows. For sx = 2.25 and sy = 5, fx is 0.25;
        // values 100 and 200 in columns 2 and 3 give 125 in both rows, so the result is 125.
        const auto blend = [fx, fy](int v00, int v01, int v10, int v11) {
            const double top = v00 + (v10 - v00) * fx;
            const double bottom = v01 + (v11 - v01) * fx;
            return static_cast<int>(std::nearbyint(top + (bottom - top) * fy));
        };
        color = makeColor(blend(colorRed(c00), colorRed(c01), colorRed(c10), colorRed(c11)),
                          blend(colorGreen(c00), colorGreen(c01), colorGreen(c10), colorGreen(c11)),
                          blend(colorBlue(c00), colorBlue(c01), colorBlue(c10), colorBlue(c11)));
        return true;
    }

private:
    SourcePixels source_;
    SourcePixels current_;
    Window window_;
};

void rotateInto(PixelGraphic& target, const Centres& at, const Turn& turn, std::int64_t srcX, std::int64_t srcY,
                std::int64_t srcWidth, std::int64_t srcHeight, const PixelGraphic& source)
{
    // Computed in 64 bits, so a start plus a width near the int limit can't overflow. Clipping
    // leaves the centres alone: srcX = -5 with a width of 10 keeps columns 0 to 4, and these land
    // where they would without clipping.
    const Window window{std::max<std::int64_t>(srcX, 0), std::max<std::int64_t>(srcY, 0),
                        std::min<std::int64_t>(srcX + srcWidth - 1, source.GetWidth() - 1),
                        std::min<std::int64_t>(srcY + srcHeight - 1, source.GetHeight() - 1)};
    if (target.GetEmpty() || source.GetEmpty() || window.left > window.right || window.top > window.bottom)
        return;
    const auto [columns, rows] = targetRanges(target, at, turn, window);
    if (columns.first > columns.last || rows.first > rows.last)
        return;
    // After a quarter turn nearest already moves whole pixels, so blending is left out.
    const bool smooth = target.GetSmoothRotation() && !turn.quarter;
    {
        // The inner block destroys the writer, and with it ends the dithering, before Changed is
        // called.
        ConversionWriter writer(target);
        const Sampler sampler(source, target, window);
        target.DoProgressStart();
        for (int y = rows.first; y <= rows.last; ++y) {
            writer.startRow(y);
            const double dy = y + 0.5 - at.targetY;
            // Inverse turn, with the parts that depend only on the row computed once. The 0.5
            // added to y and x addresses the target pixel's centre; the 0.5 subtracted here
            // converts back to source pixel numbers. Turning 3 × 2 pixels by 90 degrees into 2 ×
            // 3, target (0, 0) has dx = -0.5 and dy = -1, and samples source (0, 1).
            const double rowX = dy * turn.sin + at.sourceX - 0.5;
            const double rowY = dy * turn.cos + at.sourceY - 0.5;
            // Odd rows run backwards, which is the order ConversionWriter expects for error
            // diffusion.
            forEachInRowOrder(y, columns.first, columns.last, [&](int x) {
                const double dx = x + 0.5 - at.targetX;
                const double sx = dx * turn.cos + rowX;
                const double sy = rowY - dx * turn.sin;
                Color color;
                if (smooth ? sampler.bilinear(sx, sy, x, y, color) : sampler.nearest(sx, sy, color))
                    writer.write(x, y, color);
            });
            // A true result stops the rotation: the rows done so far stay, the others keep their
            // old content, and the end of progress and the change are still reported.
            if (target.DoProgress(y - rows.first, rows.last - rows.first))
                break;
        }
        target.DoProgressEnd();
    }
    target.Changed();
}

// Pairs EndUpdate with the BeginUpdate before it, also when SetSize or the rotation throws.
struct EndUpdateOnExit {
    PixelGraphic& image;
    ~EndUpdateOnExit() { image.EndUpdate(); }
};

} // namespace

void PixelGraphic::Rotate(bool resize, const PixelGraphic& source, ExtendedFloat angle)
{
    if (&source == this) {
        // The temporary copy lives until the nested call returns. Without it, SetSize could
        // discard the source's pixels before they are read.
        Rotate(resize, *separateCopy(source), angle);
        return;
    }
    // Evaluated before BeginUpdate and SetSize, so an angle that isn't finite throws while the
    // target is still unchanged.
    const Turn turn = turnOf(angle);
    BeginUpdate();
    const EndUpdateOnExit endUpdate{*this};
    if (resize) {
        const double w = source.GetWidth();
        const double h = source.GetHeight();
        const double cornersX[] = {0, w, 0, w};
        const double cornersY[] = {0, 0, h, h};
        // Turns the corners about the origin, as only the extent matters, and rounds outwards. A
        // 10 × 10 source at 45 degrees spans x from -7.07 to 7.07 and y from 0 to 14.14, giving a
        // target of 16 × 15.
        std::int64_t left = INT64_MAX, right = INT64_MIN, top = INT64_MAX, bottom = INT64_MIN;
        for (int i = 0; i < 4; ++i) {
            const double x = cornersX[i] * turn.cos - cornersY[i] * turn.sin;
            const double y = cornersX[i] * turn.sin + cornersY[i] * turn.cos;
            left = std::min(left, Floor(x));
            right = std::max(right, Ceil(x));
            top = std::min(top, Floor(y));
            bottom = std::max(bottom, Ceil(y));
        }
        SetSize(right - left, bottom - top, resolution_);
    }
    // Must follow SetSize, because the target's centre comes from its new size. Without resize,
    // the turned picture is centred in the existing target and cut at its edges.
    const Centres at{width_ / 2.0, height_ / 2.0, source.GetWidth() / 2.0, source.GetHeight() / 2.0};
    rotateInto(*this, at, turn, 0, 0, source.GetWidth(), source.GetHeight(), source);
}

void PixelGraphic::RotateRect(int dstCX, int dstCY, ExtendedFloat angle, int srcCX, int srcCY, int srcX, int srcY,
                               int srcWidth, int srcHeight, const PixelGraphic& source)
{
    if (&source == this) {
        RotateRect(dstCX, dstCY, angle, srcCX, srcCY, srcX, srcY, srcWidth, srcHeight, *separateCopy(source));
        return;
    }
    // The centres are grid lines, not pixel centres: a centre of (1, 1) is the corner where pixels
    // (0, 0) and (1, 1) meet. Whole numbers on both sides make quarter turns land exactly on
    // pixels.
    const Centres at{double(dstCX), double(dstCY), double(srcCX), double(srcCY)};
    rotateInto(*this, at, turnOf(angle), srcX, srcY, srcWidth, srcHeight, source);
}

} // namespace quiv
