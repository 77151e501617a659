#pragma once

#include <cstdint>
#include <optional>

namespace quiv {

// Sizes read from files are combined in 64-bit arithmetic. The try forms give
// nothing on overflow; the plain forms raise the library's size error.
std::optional<std::int64_t> tryCheckedMul(std::int64_t a, std::int64_t b) noexcept;
std::optional<std::int64_t> tryCheckedAdd(std::int64_t a, std::int64_t b) noexcept;

std::int64_t checkedMul(std::int64_t a, std::int64_t b);
std::int64_t checkedAdd(std::int64_t a, std::int64_t b);

} // namespace quiv
