/*
 * Gives readers offsets relative to the stream's starting position, adding base_ when seeking and
 * subtracting it when reporting.
 */
#include "imaging/formats/SeekableInput.h"

#include <algorithm>

namespace quiv {

SeekableInput::SeekableInput(QIODevice& stream) : device_(&stream)
{
    if (stream.isSequential()) {
        copy_ = stream.readAll();
        buffer_.setBuffer(&copy_);
        buffer_.open(QIODevice::ReadOnly);
        device_ = &buffer_;
    }
    base_ = device_->pos();
    // A position past the end gives an empty view, not a negative size.
    size_ = std::max<std::int64_t>(0, device_->size() - base_);
}

std::int64_t SeekableInput::pos() const noexcept
{
    return device_->pos() - base_;
}

bool SeekableInput::contains(std::int64_t offset, std::int64_t length) const noexcept
{
    // Subtracting from size_ avoids the overflow that offset + length could cause.
    return offset >= 0 && length >= 0 && offset <= size_ && length <= size_ - offset;
}

bool SeekableInput::seek(std::int64_t offset)
{
    return contains(offset) && device_->seek(base_ + offset);
}

} // namespace quiv
