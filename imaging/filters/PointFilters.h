// Filters that map every colour on its own: greyscale, channel tables, HSV tables, brightness/contrast/gamma.
#pragma once

#include "imaging/ImageFilter.h"

#include "foundation/core/Numbers.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quiv {

using ByteLookupTable = std::array<std::uint8_t, 256>;

// The base of the point filters: GetPixel filters the source pixel at the same place.
class PointFilter : public ImageFilter {
public:
    Color GetPixel(int x, int y) override;
    bool IsPointFilter() const override;
};

// Grey of the colour's luminance, with or without the RGB weights.
class GrayLevelFilter : public PointFilter {
public:
    Color FilterColor(Color color) override;
    bool HasRowForm() const noexcept override;
    void FilterRow(const std::uint8_t* source, std::uint8_t* target, int width) const noexcept override;

    bool RGBWeighting = true;

private:
    Color mapColor(Color color) const noexcept;
};

// Three 256-entry tables, each the identity after construction.
class ThreeTableFilter : public PointFilter {
public:
    ThreeTableFilter();

    ByteLookupTable Table1;
    ByteLookupTable Table2;
    ByteLookupTable Table3;
};

// The tables map red, green and blue.
class RGBTableFilter : public ThreeTableFilter {
public:
    Color FilterColor(Color color) override;
    bool HasRowForm() const noexcept override;
    void FilterRow(const std::uint8_t* source, std::uint8_t* target, int width) const noexcept override;

private:
    Color mapColor(Color color) const noexcept;
};

// The tables map hue (a turn in 256 steps), saturation and value, interpolated.
class HSVTableFilter : public ThreeTableFilter {
public:
    // Looks the saturation and value tables up once for every level, for FilterRow.
    void SetSource(const PixelGraphic& source) override;
    Color FilterColor(Color color) override;
    bool HasRowForm() const noexcept override;
    void FilterRow(const std::uint8_t* source, std::uint8_t* target, int width) const noexcept override;

private:
    // The mapped value of every maximum channel, and the mapped saturation of
    // every maximum and minimum channel (maximum × 256 + minimum), as of SetSource.
    std::vector<ExtendedFloat> values_;
    std::vector<ExtendedFloat> saturations_;
};

// Brightness in percent, contrast and gamma factors through one tone table built
// by SetSource; with UseY the table acts on the luma alone.
class BrightnessContrastGammaFilter : public PointFilter {
public:
    BrightnessContrastGammaFilter();
    void SetSource(const PixelGraphic& source) override;
    Color FilterColor(Color color) override;
    bool HasRowForm() const noexcept override;
    void FilterRow(const std::uint8_t* source, std::uint8_t* target, int width) const noexcept override;

    std::int32_t Brightness = 1;
    ExtendedFloat Contrast = 1.0L;
    ExtendedFloat Gamma = 1.0L;
    bool UseY = false;

    // Rebuilds the tone table from the current settings (SetSource does this too).
    void BuildToneTable();
    const ByteLookupTable& ToneTable() const noexcept { return tone_; }

private:
    Color mapColor(Color color) const noexcept;

    ByteLookupTable tone_{};
};

} // namespace quiv
