#pragma once

#include "imaging/Color.h"

#include <cstdint>

namespace quiv {

class PixelGraphic;

// A filter computes the colour of a target pixel from a source image.
// ApplyFilter calls SetSource once, then GetPixel for every target pixel (or
// FilterColor for every palette entry when a point filter rewrites a palette),
// then Done, also when an exception passes. A point filter maps every colour
// on its own, so its GetPixel reads only the source pixel at the same position.
class ImageFilter {
public:
    ImageFilter() = default;
    virtual ~ImageFilter();
    ImageFilter(const ImageFilter&) = delete;
    ImageFilter& operator=(const ImageFilter&) = delete;

    virtual void SetSource(const PixelGraphic& source);
    // The filtered colour of the target pixel (x, y); the base gives black.
    virtual Color GetPixel(int x, int y);
    // Forgets the source.
    virtual void Done() noexcept;
    virtual bool IsPointFilter() const;
    // The base returns the colour unchanged.
    virtual Color FilterColor(Color color);
    // Whether FilterRow may stand in for FilterColor: a point filter that has
    // it maps rows of 24-bit pixels (blue, green, red bytes) to what
    // FilterColor gives, and after SetSource several threads may run it at
    // once on different rows. The base has none.
    virtual bool HasRowForm() const noexcept;
    // Maps width pixels of source into target, which may be the same row.
    virtual void FilterRow(const std::uint8_t* source, std::uint8_t* target, int width) const noexcept;

    const PixelGraphic* GetSource() const noexcept { return Source; }

protected:
    // The image GetPixel reads; not owned.
    const PixelGraphic* Source = nullptr;
};

} // namespace quiv
