/*
 * Rounding, power and hit-test helpers; rounding truncates first, then corrects by the sign of the
 * part cut off.
 */
#include "imaging/ImagingMath.h"

#include "imaging/ImagingErrors.h"

#include <cmath>

namespace quiv {

// 2.1 leaves 0.1 and becomes 3; -2.1 leaves -0.1 and stays -2.
std::int64_t Ceil(ExtendedFloat x) noexcept
{
    const std::int64_t whole = truncToInt64(x);
    return x - static_cast<ExtendedFloat>(whole) > 0 ? whole + 1 : whole;
}

std::int64_t Floor(ExtendedFloat x) noexcept
{
    const std::int64_t whole = truncToInt64(x);
    return x - static_cast<ExtendedFloat>(whole) < 0 ? whole - 1 : whole;
}

ExtendedFloat Pow(ExtendedFloat base, ExtendedFloat exponent)
{
    // Tested first, so 0 to the power 0 is 1. The tests together keep zero and negative bases from
    // the logarithm.
    if (exponent == 0)
        return 1;
    if (base == 0)
        return 0;
    if (base == 1)
        return 1;
    if (base < 0)
        throw PixelGraphicError(QStringLiteral("Invalid Argument"));
    return std::exp2l(exponent * std::log2l(base));
}

bool PointInRect(const QPoint& point, const QRect& rect) noexcept
{
    const qint64 right = qint64(rect.left()) + rect.width();
    const qint64 bottom = qint64(rect.top()) + rect.height();
    return rect.left() <= point.x() && point.x() < right && rect.top() <= point.y()
           && point.y() < bottom;
}

} // namespace quiv
