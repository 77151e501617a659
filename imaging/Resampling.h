#pragma once

#include "imaging/PixelGraphic.h"

#include <cstdint>

namespace quiv {

// The source pixels that make up one target position on one axis of a stretch:
// first and last source position with their weights, every position between
// them weighing middleWeight, and the divisor of the weighted sum. One pixel
// alone when first equals last (with firstWeight). Unusable positions are left
// untouched in the target.
struct AxisSample {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t firstWeight = 1;
    std::int64_t lastWeight = 0;
    std::int64_t middleWeight = 0;
    std::int64_t divisor = 1;
    bool usable = false;
};

// The axis of a stretch: targetSize target pixels from targetStart take
// sourceSize source pixels from sourceStart; the source image holds
// sourceExtent pixels on this axis.
struct StretchAxis {
    StretchMode mode = smPrecise;
    std::int64_t targetSize = 1;
    std::int64_t sourceSize = 1;
    std::int64_t targetStart = 0;
    std::int64_t sourceStart = 0;
    std::int64_t sourceExtent = 0;
};

// The sample of target position targetStart + u: a copy for equal sizes, the
// nearest pixel with smFast, linear interpolation (smMedium shrinking, smPrecise
// enlarging) or a box average (smPrecise shrinking, smMedium enlarging), all in
// integer weights.
AxisSample resampleAxis(const StretchAxis& axis, std::int64_t u) noexcept;

} // namespace quiv
