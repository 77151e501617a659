#pragma once

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

class QIODevice;

namespace quiv {

// A random-access view of a stream from its current position, for readers
// whose files hold offsets: a seekable stream is used in place, a sequential
// one is copied into memory first. Offsets count from the position at which
// the view was made.
class SeekableInput {
public:
    explicit SeekableInput(QIODevice& stream);
    SeekableInput(const SeekableInput&) = delete;
    SeekableInput& operator=(const SeekableInput&) = delete;

    QIODevice& device() noexcept { return *device_; }
    // Bytes from the start of the view to the end of the stream.
    std::int64_t size() const noexcept { return size_; }
    std::int64_t pos() const noexcept;
    // Whether offset bytes from the start lie within the view: [0, size].
    bool contains(std::int64_t offset, std::int64_t length = 0) const noexcept;
    // False (and no move) when offset lies outside [0, size].
    bool seek(std::int64_t offset);

private:
    QByteArray copy_;
    QBuffer buffer_;
    QIODevice* device_;
    std::int64_t base_ = 0;
    std::int64_t size_ = 0;
};

} // namespace quiv
