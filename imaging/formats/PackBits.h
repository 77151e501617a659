#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quiv {

// PackBits, the byte-oriented run-length code of TIFF and Macintosh files. A
// header byte n from 0 to 127 is followed by n + 1 literal bytes; n from -127
// to -1 by one byte repeated 1 - n times; -128 is a no-op.

enum class PackBitsStatus : std::uint8_t {
    Complete, // the row is full
    Overrun,  // a packet would run past the end of the row
};

// Decodes packets from source until row is full. Source provides
// std::uint8_t next() and void read(std::span<std::uint8_t>) and reports a short
// input itself (normally by throwing the codec's error).
template <class Source>
PackBitsStatus unpackBitsRow(Source& source, std::span<std::uint8_t> row)
{
    std::size_t filled = 0;
    while (filled < row.size()) {
        const auto header = static_cast<std::int8_t>(source.next());
        if (header >= 0) {
            const std::size_t count = static_cast<std::size_t>(header) + 1;
            if (count > row.size() - filled)
                return PackBitsStatus::Overrun;
            source.read(row.subspan(filled, count));
            filled += count;
        } else if (header != -128) {
            const std::size_t count = static_cast<std::size_t>(1 - header);
            if (count > row.size() - filled)
                return PackBitsStatus::Overrun;
            const std::uint8_t value = source.next();
            std::fill_n(row.begin() + static_cast<std::ptrdiff_t>(filled), count, value);
            filled += count;
        }
    }
    return PackBitsStatus::Complete;
}

// Encodes one row, appending the packets to out. Runs of three or more equal
// bytes become repeat packets; a run of two becomes part of a literal when it
// stands next to a literal byte, since a repeat there would cost a byte more.
void packBitsRow(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& out);

} // namespace quiv
