/*
 * Multiplies and adds 64-bit sizes with overflow detected by compiler built-ins; the plain forms
 * call the try forms and turn an empty result into an exception.
 */
#include "imaging/CheckedMath.h"

#include "imaging/ImagingErrors.h"

namespace quiv {

std::optional<std::int64_t> tryCheckedMul(std::int64_t a, std::int64_t b) noexcept
{
    std::int64_t result = 0;
    // The built-in returns true when the exact product does not fit, for negative operands too, so
    // no range test is needed beforehand.
    if (__builtin_mul_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

std::optional<std::int64_t> tryCheckedAdd(std::int64_t a, std::int64_t b) noexcept
{
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

std::int64_t checkedMul(std::int64_t a, std::int64_t b)
{
    const auto result = tryCheckedMul(a, b);
    if (!result)
        raisePixelSizeError();
    return *result;
}

std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
{
    const auto result = tryCheckedAdd(a, b);
    if (!result)
        raisePixelSizeError();
    return *result;
}

} // namespace quiv
