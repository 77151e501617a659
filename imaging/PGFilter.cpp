/*
 * Gives the filter base its defaults: a borrowed source pointer, cleared by Done, and neutral
 * answers for derived filters to override.
 */
#include "imaging/PGFilter.h"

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

} // namespace quiv
