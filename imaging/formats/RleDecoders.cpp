/*
 * Expands one Targa or PCX row from a buffered input, looping until the destination is full and
 * clipping the last run to the room left.
 */
#include "imaging/formats/RleDecoders.h"

#include "imaging/formats/CodecSupport.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quiv {

// bytesPerPixel must be from 1 to 4, the size of the pixel buffer. With part of a pixel left in
// destination, room would be 0 and filled would stop advancing.
void decodeTargaRleRow(BufferedInput& input, std::span<std::uint8_t> destination, int bytesPerPixel)
{
    const auto pixelBytes = static_cast<std::size_t>(bytesPerPixel);
    std::size_t filled = 0;
    while (filled < destination.size()) {
        const std::uint8_t packet = input.next();
        const std::size_t count = (packet & 0x7Fu) + 1u;
        const std::size_t room = (destination.size() - filled) / pixelBytes;
        const std::size_t kept = std::min(count, room);
        if (packet & 0x80u) {
            std::array<std::uint8_t, 4> pixel{};
            input.read(std::span(pixel).first(pixelBytes));
            for (std::size_t i = 0; i < kept; ++i, filled += pixelBytes)
                std::memcpy(destination.data() + filled, pixel.data(), pixelBytes);
        } else {
            input.read(destination.subspan(filled, kept * pixelBytes));
            filled += kept * pixelBytes;
            // With room for 3 pixels, a literal packet 0x04 holds 5: 3 are read and 2 skipped, so
            // the next row starts on a packet header.
            input.skip(static_cast<std::int64_t>((count - kept) * pixelBytes));
        }
    }
}

void decodePcxRleLine(BufferedInput& input, std::span<std::uint8_t> destination)
{
    std::size_t filled = 0;
    while (filled < destination.size()) {
        std::uint8_t value = input.next();
        std::size_t count = 1;
        if (value >= 0xC0) {
            // 0xC5 gives 5 copies; 0xC0 gives none, yet its value byte is still consumed.
            count = value & 0x3Fu;
            value = input.next();
        }
        const std::size_t kept = std::min(count, destination.size() - filled);
        std::memset(destination.data() + filled, value, kept);
        filled += kept;
    }
}

} // namespace quiv
