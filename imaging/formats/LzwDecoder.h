#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace quiv {

// Reads the variable-length codes of a GIF image, least significant bit first,
// across its data sub-blocks (a length byte, that many bytes, ended by a zero
// length). Reading stops at the terminator or at the end of the data.
class GifSubBlockCodeReader {
public:
    // data starts at the first sub-block's length byte.
    explicit GifSubBlockCodeReader(std::span<const std::uint8_t> data) noexcept : data_(data) {}

    // The next code of that many bits; nothing when the data run out first.
    std::optional<unsigned> next(int width) noexcept;

private:
    bool loadByte() noexcept;

    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
    std::size_t blockLeft_ = 0;
    bool ended_ = false;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
};

// The GIF flavour of LZW: codes start one bit wider than the minimum code
// size and grow to 12 bits; once the table is full it stays so until the next
// clear code (a deferred clear).
class LzwDecoder {
public:
    static constexpr int MaxCodeWidth = 12;
    static constexpr unsigned TableSize = 1u << MaxCodeWidth;

    // The minimum code sizes decoding accepts.
    static bool validMinimumCodeSize(int size) noexcept { return size >= 1 && size <= 11; }

    // size must pass validMinimumCodeSize.
    explicit LzwDecoder(int minimumCodeSize) noexcept;

    enum class Step : std::uint8_t {
        Output, // the string of the code is in output()
        Clear,  // the table was reset; nothing to output
        End,    // the end code
        Broken, // a code the table cannot explain: decoding ends
    };

    // The width of the next code to read.
    int codeWidth() const noexcept { return width_; }
    Step take(unsigned code) noexcept;
    // The string of the last code taken with Step::Output.
    std::span<const std::uint8_t> output() const noexcept;

private:
    void reset() noexcept;
    void addEntry(unsigned previous, std::uint8_t lastByte) noexcept;
    std::size_t expand(unsigned code) noexcept;

    unsigned clearCode_;
    unsigned endCode_;
    int minimumWidth_;
    int width_ = 0;
    unsigned nextFree_ = 0;
    std::optional<unsigned> previous_;

    std::uint16_t prefix_[TableSize];
    std::uint8_t suffix_[TableSize];
    std::uint8_t first_[TableSize];
    std::uint16_t length_[TableSize];
    // Strings are built backwards from the end of this buffer.
    std::uint8_t stack_[TableSize];
    std::size_t outputStart_ = TableSize;
};

} // namespace quiv
