/*
 * Exercises the PackBits row encoder and decoder on byte vectors in memory: fixed rows against
 * exact packets, fixed packets against exact rows, then random rows through both. packed() wraps
 * the encoder, while MemorySource feeds the decoder and counts what it took, so a test can also
 * see where reading stopped. In the packets a header of 0 to 127 announces that many plus one
 * literal bytes, and a header n above 128 repeats the next byte 257 - n times.
 */
#include "imaging/formats/PackBits.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

namespace quiv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// PackBits input from memory; a short input throws.
class MemorySource {
public:
    explicit MemorySource(const Bytes& bytes) : bytes_(bytes) {}

    std::uint8_t next()
    {
        if (at_ >= bytes_.size())
            throw std::out_of_range("short input");
        return bytes_[at_++];
    }
    void read(std::span<std::uint8_t> destination)
    {
        for (std::uint8_t& b : destination)
            b = next();
    }
    std::size_t consumed() const { return at_; }

private:
    // A reference, not a copy: the vector must outlive the source, and a temporary passed to the
    // constructor would leave this dangling.
    const Bytes& bytes_;
    std::size_t at_ = 0;
};

Bytes packed(const Bytes& row)
{
    Bytes out;
    packBitsRow(row, out);
    return out;
}

Bytes repeated(std::size_t count, std::uint8_t value)
{
    return Bytes(count, value);
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(PackBitsEncoder, WritesTheShortestPacketsForEachKindOfRun)
{
    Bytes literal130(130);
    for (std::size_t i = 0; i < literal130.size(); ++i)
        literal130[i] = static_cast<std::uint8_t>(i);
    struct Case {
        const char* what;
        Bytes row;
        Bytes wanted;
    };
    // A pair joins a neighbouring literal where a packet of its own would cost more: 1 5 5 2 takes
    // five bytes as one literal, but six as 00 1, FF 5, 00 2. Between two longer runs the pair
    // stays apart, two bytes against three. Both packet kinds end at 128 bytes; 0x81 is 129, and
    // 257 - 129 = 128.
    const Case cases[] = {
        {"empty row", {}, {}},
        {"one byte", {7}, {0x00, 7}},
        {"literal", {1, 2, 3}, {0x02, 1, 2, 3}},
        {"run of three", {5, 5, 5}, {0xFE, 5}},
        {"run of two alone", {5, 5}, {0xFF, 5}},
        {"run of two between single bytes", {1, 5, 5, 2}, {0x03, 1, 5, 5, 2}},
        {"run of two after a single byte", {1, 5, 5}, {0x02, 1, 5, 5}},
        {"run of two before a single byte", {5, 5, 1}, {0x02, 5, 5, 1}},
        {"runs of two between runs", {3, 3, 3, 5, 5, 4, 4, 4}, {0xFE, 3, 0xFF, 5, 0xFE, 4}},
        {"chain of twos joins a following literal", {3, 3, 3, 5, 5, 6, 6, 2}, {0xFE, 3, 0x04, 5, 5, 6, 6, 2}},
        {"chain of twos joins a preceding literal", {2, 5, 5, 6, 6, 3, 3, 3}, {0x04, 2, 5, 5, 6, 6, 0xFE, 3}},
        {"run of 128", repeated(128, 9), {0x81, 9}},
        {"run of 129", repeated(129, 9), {0x81, 9, 0x00, 9}},
        {"run of 130", repeated(130, 9), {0x81, 9, 0xFF, 9}},
        {"literal of 130", literal130,
         concat({{0x7F}, Bytes(literal130.begin(), literal130.begin() + 128), {0x01, 128, 129}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(packed(c.row), c.wanted) << c.what;
}

TEST(PackBitsDecoder, ExpandsLiteralsRepeatsAndSkipsTheNoOp)
{
    // The packets give 3 literals, 9 four times (257 - 253), nothing for 0x80, which has no data
    // byte, 1 literal and 8 twice: 3 + 4 + 1 + 2 = 10, the row's exact length.
    const Bytes input = {0x02, 1, 2, 3, 0xFD, 9, 0x80, 0x00, 4, 0xFF, 8};
    Bytes row(10);
    MemorySource source(input);
    EXPECT_EQ(unpackBitsRow(source, row), PackBitsStatus::Complete);
    EXPECT_EQ(row, (Bytes{1, 2, 3, 9, 9, 9, 9, 4, 8, 8}));
    EXPECT_EQ(source.consumed(), input.size()) << "nothing read past the row";
}

TEST(PackBitsDecoder, RefusesPacketsThatOverrunTheRow)
{
    // The first input announces four literals for a row of three. The second fills one byte and
    // then repeats four times into the two that are left.
    for (const Bytes& input : {Bytes{0x03, 1, 2, 3, 4}, Bytes{0x00, 1, 0xFD, 7}}) {
        Bytes row(3);
        MemorySource source(input);
        EXPECT_EQ(unpackBitsRow(source, row), PackBitsStatus::Overrun);
    }
}

TEST(PackBitsDecoder, ShortInputIsTheSourcesError)
{
    const Bytes input = {0xFD};
    Bytes row(4);
    MemorySource source(input);
    EXPECT_THROW(unpackBitsRow(source, row), std::out_of_range);
}

TEST(PackBits, EncodedRowsDecodeToThemselves)
{
    std::mt19937 random(12345);
    for (int trial = 0; trial < 300; ++trial) {
        Bytes row(random() % 700);
        // One to four distinct values: with 1 the whole row is a single run of zeros, with more it
        // mixes runs, pairs and literals.
        const unsigned spread = 1 + random() % 4;
        for (std::uint8_t& b : row)
            b = static_cast<std::uint8_t>(random() % spread);
        const Bytes code = packed(row);
        // The worst case is one header for each 128 bytes begun: a row of 129 may take 129 + 2 =
        // 131 bytes, and an empty row must give no output.
        EXPECT_LE(code.size(), row.size() + (row.size() + 127) / 128) << trial;
        Bytes back(row.size());
        MemorySource source(code);
        ASSERT_EQ(unpackBitsRow(source, back), PackBitsStatus::Complete) << trial;
        EXPECT_EQ(back, row) << trial;
        EXPECT_EQ(source.consumed(), code.size()) << trial;
    }
}

} // namespace
} // namespace quiv
