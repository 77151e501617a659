/*
 * Holds one process-wide byte limit and tests a requested pixel buffer size against it before
 * memory is taken. ScopedPixelAllocationLimit saves the limit it finds and puts it back on
 * destruction, so nested scopes must end in reverse order.
 */
#include "imaging/ImageAllocation.h"

#include "imaging/CheckedMath.h"
#include "imaging/ImagingErrors.h"

#include <atomic>
#include <new>

namespace quiv {

namespace {
// Relaxed access is enough, because the limit is a lone number that publishes no other data.
std::atomic<std::int64_t> allocationLimit{DefaultPixelAllocationLimit};
}

std::int64_t pixelAllocationLimit() noexcept
{
    return allocationLimit.load(std::memory_order_relaxed);
}

void setPixelAllocationLimit(std::int64_t bytes) noexcept
{
    allocationLimit.store(bytes, std::memory_order_relaxed);
}

ScopedPixelAllocationLimit::ScopedPixelAllocationLimit(std::int64_t bytes) noexcept
    : previous_(pixelAllocationLimit())
{
    setPixelAllocationLimit(bytes);
}

ScopedPixelAllocationLimit::~ScopedPixelAllocationLimit()
{
    setPixelAllocationLimit(previous_);
}

// Five 24-bit pixels take 120 bits: (120 + 31) / 32 is 4, times 4 gives 16 bytes.
std::int64_t storedLineBytes(std::int64_t width, int bitCount) noexcept
{
    // Widths are at most 2^31, so the product stays far inside 64 bits.
    return (bitCount * width + 31) / 32 * 4;
}

void checkPixelAllocation(std::int64_t bytes)
{
    if (bytes < 0 || bytes > pixelAllocationLimit())
        raisePixelSizeError();
}

std::unique_ptr<std::uint8_t[]> allocatePixels(std::int64_t bytes)
{
    checkPixelAllocation(bytes);
    try {
        // make_unique value-initializes the array, which gives the zero fill.
        return std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(bytes));
    } catch (const std::bad_alloc&) {
        raisePixelSizeError();
    }
}

} // namespace quiv
