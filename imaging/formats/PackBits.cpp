/*
 * Encodes one row of bytes as PackBits packets. packBitsRow hands the row and the output vector to
 * a RowPacker, which walks the row run by run and keeps one literal open for as long as the runs
 * that follow join it. A repeat closes the open literal first, so packets come out in row order,
 * and the end of the row closes the last one.
 */
#include "imaging/formats/PackBits.h"

namespace quiv {

namespace {

constexpr std::size_t MaxPacket = 128;

// Splits at 128 bytes, the longest a header can express: 130 bytes become a packet with header 127
// and one with header 1.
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
        // A count of 128 gives -127, stored as 0x81. A remainder of one gives 0, which reads back
        // as a one-byte literal, so a run of 129 still decodes.
        out.push_back(static_cast<std::uint8_t>(1 - static_cast<int>(count)));
        out.push_back(value);
        length -= count;
    }
}

// Splits a row into maximal runs of equal bytes and decides for each whether it
// goes into a literal packet: single bytes do, runs of three or more do not, and
// a chain of runs of two does when a literal byte stands on either side of it.
class RowPacker {
public:
    RowPacker(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& out) noexcept
        : row_(row), out_(out)
    {
    }

    void pack()
    {
        // Tells twoRunChain whether the byte just before the chain is in a literal.
        bool previousLiteral = false;
        for (std::size_t at = 0; at < row_.size();) {
            const std::size_t end = runEnd(at);
            if (end - at == 1) {
                literalFrom(at);
                previousLiteral = true;
                at = end;
            } else if (end - at > 2) {
                repeat(at, end);
                previousLiteral = false;
                at = end;
            } else {
                at = twoRunChain(at, previousLiteral);
            }
        }
        flushLiteral(row_.size());
    }

private:
    std::size_t runEnd(std::size_t at) const noexcept
    {
        std::size_t end = at + 1;
        while (end < row_.size() && row_[end] == row_[at])
            ++end;
        return end;
    }

    // Handles the runs of two from at on; returns where the chain ends.
    std::size_t twoRunChain(std::size_t at, bool& previousLiteral)
    {
        // The whole chain is measured before the choice, because the byte after it counts too: in
        // A B B C the pair joins the literal, 5 bytes in all instead of 6 as three packets.
        std::size_t chainEnd = at;
        bool singleAfter = false;
        while (chainEnd < row_.size()) {
            const std::size_t next = runEnd(chainEnd);
            if (next - chainEnd != 2) {
                singleAfter = next - chainEnd == 1;
                break;
            }
            chainEnd = next;
        }
        previousLiteral = previousLiteral || singleAfter;
        if (previousLiteral) {
            literalFrom(at);
        } else {
            for (std::size_t run = at; run < chainEnd; run += 2)
                repeat(run, run + 2);
        }
        return chainEnd;
    }

    void literalFrom(std::size_t at) noexcept
    {
        // An open literal keeps its first start, so later runs extend it without copying.
        if (!literalPending_) {
            literalStart_ = at;
            literalPending_ = true;
        }
    }

    void flushLiteral(std::size_t end)
    {
        if (literalPending_)
            appendLiteral(row_.subspan(literalStart_, end - literalStart_), out_);
        literalPending_ = false;
    }

    void repeat(std::size_t at, std::size_t end)
    {
        flushLiteral(at);
        appendRepeat(row_[at], end - at, out_);
    }

    std::span<const std::uint8_t> row_;
    std::vector<std::uint8_t>& out_;
    bool literalPending_ = false;
    std::size_t literalStart_ = 0;
};

} // namespace

void packBitsRow(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& out)
{
    // Room for a row of nothing but literals, with one header per 128 bytes: 256 bytes need 258,
    // and 259 are reserved.
    out.reserve(out.size() + row.size() + row.size() / MaxPacket + 1);
    RowPacker(row, out).pack();
}

} // namespace quiv
