/*
 * Supplies neutral defaults, so that a subclass overrides only what it needs; the source is kept
 * as a bare pointer from SetSource to Done and must outlive that span.
 */
#include "imaging/ImageFilter.h"

namespace quiv {

ImageFilter::~ImageFilter() = default;

void ImageFilter::SetSource(const PixelGraphic& source)
{
    Source = &source;
}

Color ImageFilter::GetPixel(int, int)
{
    return clBlack;
}

void ImageFilter::Done() noexcept
{
    Source = nullptr;
}

bool ImageFilter::IsPointFilter() const
{
    return false;
}

Color ImageFilter::FilterColor(Color color)
{
    return color;
}

bool ImageFilter::HasRowForm() const noexcept
{
    return false;
}

void ImageFilter::FilterRow(const std::uint8_t*, std::uint8_t*, int) const noexcept {}

} // namespace quiv
