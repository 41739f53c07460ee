#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Float-to-integer conversions for the whole project. A plain cast of NaN or
// of an out-of-range value is undefined behaviour in C++; here NaN gives 0 and
// anything beyond the range saturates at its end. Finite values in range
// truncate toward zero, as a C# cast does.
namespace Engine::TextFormat {

constexpr std::int32_t SaturatingToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

constexpr std::int64_t SaturatingToInt64(double value) {
    if (std::isnan(value)) return 0;
    // Both bounds are powers of two, so exact as doubles; 2^63 itself is out of range.
    if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    if (value >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(value);
}

// float widens to double exactly, so these overloads only spare callers a cast.
constexpr std::int32_t SaturatingToInt32(float value) { return SaturatingToInt32(static_cast<double>(value)); }
constexpr std::int64_t SaturatingToInt64(float value) { return SaturatingToInt64(static_cast<double>(value)); }

}  // namespace Engine::TextFormat
