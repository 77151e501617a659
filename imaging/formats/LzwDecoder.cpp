/*
 * Turns the packed codes of a GIF image into strings of bytes, in two stages that the caller
 * alternates. For each code the caller asks codeWidth(), has next() gather that many bits from the
 * sub-blocks and hands the result to take(); the width must be asked afresh because take() may
 * widen or reset it. On Step::Output, output() shows the string until a later take() overwrites
 * the shared buffer. The table is rebuilt from the codes themselves, the previous string plus one
 * byte at a time, until it is full.
 */
#include "imaging/formats/LzwDecoder.h"

#include <algorithm>

namespace quiv {

bool GifSubBlockCodeReader::loadByte() noexcept
{
    if (ended_)
        return false;
    while (blockLeft_ == 0) {
        if (position_ >= data_.size() || data_[position_] == 0) {
            // Steps over the terminator; std::min keeps position_ within the data when they end
            // without one.
            position_ = std::min(position_ + 1, data_.size());
            ended_ = true;
            return false;
        }
        blockLeft_ = data_[position_++];
    }
    if (position_ >= data_.size()) {
        ended_ = true;
        return false;
    }
    // New bytes go above the bits still waiting, so the oldest bits stay lowest.
    bits_ |= std::uint32_t(data_[position_++]) << bitCount_;
    bitCount_ += 8;
    --blockLeft_;
    return true;
}

std::optional<unsigned> GifSubBlockCodeReader::next(int width) noexcept
{
    while (bitCount_ < width) {
        if (!loadByte())
            return std::nullopt;
    }
    const unsigned code = bits_ & ((1u << width) - 1);
    bits_ >>= width;
    bitCount_ -= width;
    return code;
}

LzwDecoder::LzwDecoder(int minimumCodeSize) noexcept
    : clearCode_(1u << minimumCodeSize), endCode_(clearCode_ + 1), minimumWidth_(minimumCodeSize)
{
    for (unsigned code = 0; code < clearCode_; ++code) {
        prefix_[code] = 0;
        suffix_[code] = static_cast<std::uint8_t>(code);
        first_[code] = static_cast<std::uint8_t>(code);
        length_[code] = 1;
    }
    reset();
}

void LzwDecoder::reset() noexcept
{
    width_ = minimumWidth_ + 1;
    nextFree_ = clearCode_ + 2;
    previous_.reset();
}

LzwDecoder::Step LzwDecoder::take(unsigned code) noexcept
{
    if (code == clearCode_) {
        reset();
        return Step::Clear;
    }
    if (code == endCode_)
        return Step::End;
    if (!previous_) {
        // The first code after a reset must be a plain byte, as no string has been added yet.
        if (code >= clearCode_)
            return Step::Broken;
    } else if (code > nextFree_) {
        return Step::Broken;
    } else {
        // A code equal to nextFree_ names the very entry added here, whose last byte is the
        // previous string's first: after A it means AA. This must precede expand(), which reads
        // that entry.
        addEntry(*previous_, code < nextFree_ ? first_[code] : first_[*previous_]);
    }
    // The encoder widens its codes once it has handed out code 2^width; with a
    // minimum code size of 1 that happens right after the first code.
    if (nextFree_ >= (1u << width_) && width_ < MaxCodeWidth)
        ++width_;
    outputStart_ = expand(code);
    previous_ = code;
    return Step::Output;
}

void LzwDecoder::addEntry(unsigned previous, std::uint8_t lastByte) noexcept
{
    if (nextFree_ == TableSize)
        return;
    prefix_[nextFree_] = static_cast<std::uint16_t>(previous);
    suffix_[nextFree_] = lastByte;
    first_[nextFree_] = first_[previous];
    length_[nextFree_] = static_cast<std::uint16_t>(length_[previous] + 1);
    ++nextFree_;
}

std::size_t LzwDecoder::expand(unsigned code) noexcept
{
    // Each added string is at most one byte longer than an earlier one, so no string outgrows the
    // TableSize bytes of the buffer.
    std::size_t start = TableSize;
    for (std::size_t left = length_[code]; left > 0; --left) {
        stack_[--start] = suffix_[code];
        code = prefix_[code];
    }
    return start;
}

std::span<const std::uint8_t> LzwDecoder::output() const noexcept
{
    return {stack_ + outputStart_, TableSize - outputStart_};
}

} // namespace quiv
