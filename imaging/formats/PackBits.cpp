#include "imaging/formats/PackBits.h"

namespace quiv {

namespace {

constexpr std::size_t MaxPacket = 128;

struct Segment {
    std::size_t length; // a run of equal bytes
    bool literal;       // written inside a literal packet
};

std::vector<Segment> segmentRow(std::span<const std::uint8_t> row)
{
    std::vector<Segment> segments;
    for (std::size_t start = 0; start < row.size();) {
        std::size_t end = start + 1;
        while (end < row.size() && row[end] == row[start])
            ++end;
        segments.push_back({end - start, end - start == 1});
        start = end;
    }
    for (std::size_t i = 1; i < segments.size(); ++i) {
        if (segments[i].length == 2 && segments[i - 1].literal)
            segments[i].literal = true;
    }
    for (std::size_t i = segments.size(); i-- > 1;) {
        if (segments[i - 1].length == 2 && segments[i].literal)
            segments[i - 1].literal = true;
    }
    return segments;
}

void appendLiteral(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out)
{
    for (std::size_t start = 0; start < bytes.size(); start += MaxPacket) {
        const std::size_t count = std::min(MaxPacket, bytes.size() - start);
        out.push_back(static_cast<std::uint8_t>(count - 1));
        out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(start),
                   bytes.begin() + static_cast<std::ptrdiff_t>(start + count));
    }
}

void appendRepeat(std::uint8_t value, std::size_t length, std::vector<std::uint8_t>& out)
{
    while (length > 0) {
        const std::size_t count = std::min(MaxPacket, length);
        out.push_back(static_cast<std::uint8_t>(1 - static_cast<int>(count)));
        out.push_back(value);
        length -= count;
    }
}

} // namespace

void packBitsRow(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& out)
{
    const std::vector<Segment> segments = segmentRow(row);
    std::size_t position = 0;
    for (std::size_t i = 0; i < segments.size();) {
        if (!segments[i].literal) {
            appendRepeat(row[position], segments[i].length, out);
            position += segments[i].length;
            ++i;
            continue;
        }
        std::size_t literalLength = 0;
        for (; i < segments.size() && segments[i].literal; ++i)
            literalLength += segments[i].length;
        appendLiteral(row.subspan(position, literalLength), out);
        position += literalLength;
    }
}

} // namespace quiv
