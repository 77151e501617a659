#pragma once

#include <cstdint>
#include <memory>

namespace quiv {

// The one gate through which pixel storage is allocated. A buffer larger than the
// limit (by default the largest signed 32-bit size) is refused with the library's
// size error before anything is allocated; tests lower the limit to try the
// refusal on small images.
inline constexpr std::int64_t DefaultPixelAllocationLimit = INT32_MAX;

std::int64_t pixelAllocationLimit() noexcept;
void setPixelAllocationLimit(std::int64_t bytes) noexcept;

class ScopedPixelAllocationLimit {
public:
    explicit ScopedPixelAllocationLimit(std::int64_t bytes) noexcept;
    ~ScopedPixelAllocationLimit();
    ScopedPixelAllocationLimit(const ScopedPixelAllocationLimit&) = delete;
    ScopedPixelAllocationLimit& operator=(const ScopedPixelAllocationLimit&) = delete;

private:
    std::int64_t previous_;
};

// Bytes of one stored line, padded to a multiple of 4: ((bitCount × width + 31) div 32) × 4.
std::int64_t storedLineBytes(std::int64_t width, int bitCount) noexcept;

// Raises the size error unless a buffer of that many bytes (0 allowed) passes the gate.
void checkPixelAllocation(std::int64_t bytes);

// A zero-filled buffer of that many bytes, through the gate; an allocation
// failure also raises the size error.
std::unique_ptr<std::uint8_t[]> allocatePixels(std::int64_t bytes);

} // namespace quiv
