#pragma once

#include "imaging/Color.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quiv {

// Pixel counts of 32 red, 64 green and 32 blue steps; a count stops at 65,535.
class ColorHistogram {
public:
    static constexpr int Cells = 32 * 64 * 32;

    static constexpr int cellOf(int red, int green, int blue) noexcept
    {
        return (red >> 3) * 2048 + (green >> 2) * 32 + (blue >> 3);
    }

    void add(int red, int green, int blue) noexcept
    {
        std::uint16_t& count = counts_[static_cast<std::size_t>(cellOf(red, green, blue))];
        if (count < UINT16_MAX)
            ++count;
    }

    std::uint16_t at(int redStep, int greenStep, int blueStep) const noexcept
    {
        return counts_[static_cast<std::size_t>(redStep * 2048 + greenStep * 32 + blueStep)];
    }

private:
    std::array<std::uint16_t, Cells> counts_{};
};

// At most count colours for the histogram by median cut: boxes of cells are
// split until there are count of them or none can be split, and every box gives
// the count-weighted mean of its cell centres.
std::vector<Color> medianCutColors(const ColorHistogram& histogram, int count);

} // namespace quiv
