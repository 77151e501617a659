/*
 * Computes which source pixels feed one target position on one axis, and with what integer
 * weights. resampleAxis picks a single pixel, linear interpolation or a box average from the sizes
 * and the mode. In a usable sample the weights add up to the divisor, so a flat area keeps its
 * colour.
 */
#include "imaging/Resampling.h"

#include <algorithm>

namespace quiv {

namespace {

bool inside(std::int64_t position, std::int64_t extent) noexcept
{
    return position >= 0 && position < extent;
}

AxisSample singlePixel(std::int64_t position, std::int64_t extent) noexcept
{
    AxisSample sample;
    sample.first = sample.last = position;
    sample.usable = inside(position, extent);
    return sample;
}

AxisSample linearSample(const StretchAxis& axis, std::int64_t u) noexcept
{
    const std::int64_t dt = axis.targetSize;
    const std::int64_t s0 = axis.sourceStart;
    // Source centre of target pixel u, in units of 1 / (2 × dt). Enlarging 2 pixels to 4, u = 1
    // gives c = 6, pixels 0 and 1, and weights 6 and 2 out of 8.
    const std::int64_t c = axis.sourceSize * (2 * u + 1);
    AxisSample sample;
    sample.first = s0 + (c - dt) / (2 * dt);
    sample.last = s0 + (c + dt) / (2 * dt);
    sample.divisor = 2 * dt;
    const std::int64_t first = sample.first - s0;
    const std::int64_t last = sample.last - s0;
    if ((2 * first + 1) * dt == c || first == last) {
        sample.firstWeight = 2 * dt;
    } else {
        sample.firstWeight = (2 * first + 3) * dt - c;
        sample.lastWeight = c - (2 * last - 1) * dt;
    }
    const std::int64_t extent = axis.sourceExtent;
    const bool enlarging = axis.targetSize > axis.sourceSize;
    const bool oneEndOutside = (sample.first < 0 && sample.last >= 0)
                               || (inside(sample.first, extent) && sample.last >= extent);
    // In the same stretch u = 3 reaches for pixels 1 and 2; with an extent of 2 the latter is
    // clamped to 1, and both weights merge below into 8 of 8.
    if (enlarging && oneEndOutside && extent > 0) {
        sample.first = std::clamp<std::int64_t>(sample.first, 0, extent - 1);
        sample.last = std::clamp<std::int64_t>(sample.last, 0, extent - 1);
        sample.usable = true;
    } else {
        sample.usable = inside(sample.first, extent) && inside(sample.last, extent);
    }
    if (sample.lastWeight == 0 || sample.first == sample.last) {
        sample.firstWeight += sample.lastWeight;
        sample.lastWeight = 0;
        sample.last = sample.first;
    }
    return sample;
}

AxisSample boxSample(const StretchAxis& axis, std::int64_t u) noexcept
{
    const std::int64_t dt = axis.targetSize;
    const std::int64_t ds = axis.sourceSize;
    const std::int64_t s0 = axis.sourceStart;
    const std::int64_t end = ds * (u + 1);
    AxisSample sample;
    sample.first = s0 + ds * u / dt;
    // A span ending exactly on a pixel boundary doesn't touch the next pixel.
    sample.last = s0 + end / dt - (end % dt == 0 ? 1 : 0);
    sample.divisor = ds;
    if (sample.first == sample.last) {
        sample.firstWeight = ds;
    } else {
        // Weights count the covered part of a pixel in units of 1 / dt. Shrinking 5 pixels to 2, u
        // = 0 weighs pixels 0, 1 and 2 by 2, 2 and 1, together 5.
        sample.firstWeight = dt * (sample.first - s0 + 1) - ds * u;
        sample.lastWeight = end - dt * (sample.last - s0);
        sample.middleWeight = dt;
    }
    sample.usable = inside(sample.first, axis.sourceExtent) && inside(sample.last, axis.sourceExtent);
    return sample;
}

} // namespace

AxisSample resampleAxis(const StretchAxis& axis, std::int64_t u) noexcept
{
    if (axis.targetSize == axis.sourceSize)
        return singlePixel(axis.sourceStart + u, axis.sourceExtent);
    if (axis.mode == smFast)
        return singlePixel(axis.sourceStart + axis.sourceSize * u / axis.targetSize, axis.sourceExtent);
    const bool shrinking = axis.targetSize < axis.sourceSize;
    // True for smMedium when shrinking and for the other remaining mode when enlarging.
    if ((axis.mode == smMedium) == shrinking)
        return linearSample(axis, u);
    return boxSample(axis, u);
}

} // namespace quiv
