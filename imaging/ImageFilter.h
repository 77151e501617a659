#pragma once

#include "imaging/Color.h"

#include <cstdint>

namespace quiv {

class TPixelGraphic;

// A filter computes the colour of a target pixel from a source image.
// ApplyFilter calls SetSource once, then GetPixel for every target pixel (or
// FilterColor for every palette entry when a point filter rewrites a palette),
// then Done, also when an exception passes. A point filter maps every colour
// on its own, so its GetPixel reads only the source pixel at the same position.
class TPGFilter {
public:
    TPGFilter() = default;
    virtual ~TPGFilter();
    TPGFilter(const TPGFilter&) = delete;
    TPGFilter& operator=(const TPGFilter&) = delete;

    virtual void SetSource(const TPixelGraphic& source);
    // The filtered colour of the target pixel (x, y); the base gives black.
    virtual TColor GetPixel(int x, int y);
    // Forgets the source.
    virtual void Done() noexcept;
    virtual bool IsPointFilter() const;
    // The base returns the colour unchanged.
    virtual TColor FilterColor(TColor color);
    // Whether FilterRow may stand in for FilterColor: a point filter that has
    // it maps rows of 24-bit pixels (blue, green, red bytes) to what
    // FilterColor gives, and after SetSource several threads may run it at
    // once on different rows. The base has none.
    virtual bool HasRowForm() const noexcept;
    // Maps width pixels of source into target, which may be the same row.
    virtual void FilterRow(const std::uint8_t* source, std::uint8_t* target, int width) const noexcept;

    const TPixelGraphic* GetSource() const noexcept { return Source; }

protected:
    // The image GetPixel reads; not owned.
    const TPixelGraphic* Source = nullptr;
};

} // namespace quiv
