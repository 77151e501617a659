// Filters that map every colour on its own: greyscale, channel tables, HSV tables, brightness/contrast/gamma.
#pragma once

#include "imaging/ImageFilter.h"

#include "foundation/core/Numbers.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quiv {

using TByteTable = std::array<std::uint8_t, 256>;

// The base of the point filters: GetPixel filters the source pixel at the same place.
class TPointFilter : public TPGFilter {
public:
    TColor GetPixel(int x, int y) override;
    bool IsPointFilter() const override;
};

// Grey of the colour's luminance, with or without the RGB weights.
class TGrayScaleFilter : public TPointFilter {
public:
    TColor FilterColor(TColor color) override;
    bool HasRowForm() const noexcept override;
    void FilterRow(const std::uint8_t* source, std::uint8_t* target, int width) const noexcept override;

    bool RGBWeighting = true;

private:
    TColor mapColor(TColor color) const noexcept;
};

// Three 256-entry tables, each the identity after construction.
class TXXXFilter : public TPointFilter {
public:
    TXXXFilter();

    TByteTable Table1;
    TByteTable Table2;
    TByteTable Table3;
};

// The tables map red, green and blue.
class TRGBFilter : public TXXXFilter {
public:
    TColor FilterColor(TColor color) override;
    bool HasRowForm() const noexcept override;
    void FilterRow(const std::uint8_t* source, std::uint8_t* target, int width) const noexcept override;

private:
    TColor mapColor(TColor color) const noexcept;
};

// The tables map hue (a turn in 256 steps), saturation and value, interpolated.
class THSVFilter : public TXXXFilter {
public:
    // Looks the saturation and value tables up once for every level, for FilterRow.
    void SetSource(const TPixelGraphic& source) override;
    TColor FilterColor(TColor color) override;
    bool HasRowForm() const noexcept override;
    void FilterRow(const std::uint8_t* source, std::uint8_t* target, int width) const noexcept override;

private:
    // The mapped value of every maximum channel, and the mapped saturation of
    // every maximum and minimum channel (maximum × 256 + minimum), as of SetSource.
    std::vector<Extended> values_;
    std::vector<Extended> saturations_;
};

// Brightness in percent, contrast and gamma factors through one tone table built
// by SetSource; with UseY the table acts on the luma alone.
class TBCGFilter : public TPointFilter {
public:
    TBCGFilter();
    void SetSource(const TPixelGraphic& source) override;
    TColor FilterColor(TColor color) override;
    bool HasRowForm() const noexcept override;
    void FilterRow(const std::uint8_t* source, std::uint8_t* target, int width) const noexcept override;

    std::int32_t Brightness = 1;
    Extended Contrast = 1.0L;
    Extended Gamma = 1.0L;
    bool UseY = false;

    // Rebuilds the tone table from the current settings (SetSource does this too).
    void BuildToneTable();
    const TByteTable& ToneTable() const noexcept { return tone_; }

private:
    TColor mapColor(TColor color) const noexcept;

    TByteTable tone_{};
};

} // namespace quiv
