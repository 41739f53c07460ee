/*
 * Checks that converting floating-point values to 32-bit and 64-bit integers drops the fraction,
 * clamps values out of range to the nearest limit and turns NaN into 0. A plain C++ cast has
 * undefined behaviour for such values, so the limits matter most here.
 */
#include "engine/text/Convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using Engine::TextFormat::SaturatingToInt32;
using Engine::TextFormat::SaturatingToInt64;

TEST(Convert, FloatToIntegerTruncatesAndSaturates) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr auto i32min = std::numeric_limits<std::int32_t>::min();
    constexpr auto i32max = std::numeric_limits<std::int32_t>::max();
    constexpr auto i64min = std::numeric_limits<std::int64_t>::min();
    constexpr auto i64max = std::numeric_limits<std::int64_t>::max();
    struct Case {
        double value;
        std::int32_t as32;
        std::int64_t as64;
    };
    // The rows around the limits pair a value that still fits once truncated with one that does
    // not: -2147483648.9 becomes the 32-bit minimum by truncation, -2147483649.0 by clamping.
    const Case cases[] = {
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {-0.0, 0, 0},
        {nan, 0, 0},
        {inf, i32max, i64max},
        {-inf, i32min, i64min},
        {2147483647.9, i32max, 2147483647},
        {2147483648.0, i32max, 2147483648},
        {-2147483648.9, i32min, -2147483648},
        {-2147483649.0, i32min, -2147483649},
        {9223372036854775807.0, i32max, i64max},  // this double is 2^63, just out of range
        {-9223372036854775808.0, i32min, i64min},
        {9223372036854774784.0, i32max, 9223372036854774784},  // the largest double below 2^63
        {1e300, i32max, i64max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SaturatingToInt32(c.value), c.as32);
        EXPECT_EQ(SaturatingToInt64(c.value), c.as64);
    }
    // Float arguments follow the same rules: 3e9 exceeds 2147483647 and is clamped.
    EXPECT_EQ(SaturatingToInt32(3e9f), i32max);
    EXPECT_EQ(SaturatingToInt64(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
