// Palette entries found by their exact colour, for the colour cache's cells that hold several.
#pragma once

#include "imaging/Color.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace quiv {

// An open-addressed table of a palette's colours, each with the lowest index
// that holds it. Only the red, green and blue bytes of a colour count.
class ExactColorIndex {
public:
    static constexpr int NotFound = -1;

    explicit ExactColorIndex(std::span<const Color> palette) noexcept
    {
        keys_.fill(Empty);
        const std::size_t count = std::min(palette.size(), MaxEntries);
        for (std::size_t entry = 0; entry < count; ++entry) {
            const std::uint32_t key = keyOf(palette[entry]);
            std::size_t slot = slotOf(key);
            while (keys_[slot] != Empty && keys_[slot] != key)
                slot = (slot + 1) & SlotMask;
            if (keys_[slot] == Empty) {
                keys_[slot] = key;
                indices_[slot] = static_cast<std::uint16_t>(entry);
            }
        }
    }

    int find(Color color) const noexcept
    {
        const std::uint32_t key = keyOf(color);
        for (std::size_t slot = slotOf(key);; slot = (slot + 1) & SlotMask) {
            if (keys_[slot] == key)
                return indices_[slot];
            if (keys_[slot] == Empty)
                return NotFound;
        }
    }

private:
    static constexpr int SlotBits = 10;
    static constexpr std::size_t Slots = std::size_t{1} << SlotBits;
    static constexpr std::size_t SlotMask = Slots - 1;
    // Half the slots at most stay filled, so that probes end soon.
    static constexpr std::size_t MaxEntries = Slots / 2;
    static constexpr std::uint32_t Empty = 0xFFFFFFFFu;

    static constexpr std::uint32_t keyOf(Color color) noexcept { return color & 0xFFFFFFu; }
    static constexpr std::size_t slotOf(std::uint32_t key) noexcept
    {
        return (key * 0x9E3779B1u) >> (32 - SlotBits);
    }

    std::array<std::uint32_t, Slots> keys_{};
    std::array<std::uint16_t, Slots> indices_{};
};

} // namespace quiv
