#include "imaging/ImageFilter.h"

namespace quiv {

TPGFilter::~TPGFilter() = default;

void TPGFilter::SetSource(const TPixelGraphic& source)
{
    Source = &source;
}

TColor TPGFilter::GetPixel(int, int)
{
    return clBlack;
}

void TPGFilter::Done() noexcept
{
    Source = nullptr;
}

bool TPGFilter::IsPointFilter() const
{
    return false;
}

TColor TPGFilter::FilterColor(TColor color)
{
    return color;
}

bool TPGFilter::HasRowForm() const noexcept
{
    return false;
}

void TPGFilter::FilterRow(const std::uint8_t*, std::uint8_t*, int) const noexcept {}

} // namespace quiv
