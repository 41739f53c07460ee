/*
 * Runs the integer, floating-point and boolean parsers over tables of text and expected result.
 * Each parser returns whether the whole text was valid and writes the value through its second
 * argument; CheckTable compares both. Surrounding white space is accepted throughout, while
 * trailing characters make a parse fail. Out-of-range integers are failures, but out-of-range
 * floating-point text succeeds as infinity or zero.
 */
#include "engine/text/Parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Engine::TextFormat;

// One row of a table; the optional separates "must fail" from a legitimate zero or false.
template <class T>
struct ParseCase {
    const char* text;
    std::optional<T> expected;  // empty when parsing must fail
};

// Callers name T themselves because it can't be deduced from a braced list of rows; the parser's
// type is deduced.
template <class T, class Parser>
void CheckTable(const std::vector<ParseCase<T>>& cases, Parser parse) {
    for (const auto& c : cases) {
        // Adds the row's text to a failure message, since the checks below are shared by all rows.
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        T value{};
        const T sentinel = value;
        const bool ok = parse(c.text, value);
        // ASSERT leaves the function on a mismatch, so the dereferences of c.expected below are
        // reached only when it holds a value.
        ASSERT_EQ(ok, c.expected.has_value());
        if (ok) {
            if constexpr (std::is_floating_point_v<T>) {
                // NaN is unequal to itself, so it needs its own check and must skip the EXPECT_EQ
                // below.
                if (std::isnan(*c.expected)) {
                    EXPECT_TRUE(std::isnan(value));
                    continue;
                }
                // -0.0 == 0.0 is true, so only the sign bit shows that "-0" kept its sign.
                EXPECT_EQ(std::signbit(value), std::signbit(*c.expected));
            }
            EXPECT_EQ(value, *c.expected);
        } else {
            EXPECT_EQ(value, sentinel);  // untouched on failure
        }
    }
}

TEST(Parse, Integers) {
    // The lower limit must parse although its magnitude, 2147483648, doesn't fit the type: reading
    // the digits as a positive int32 and then negating would fail.
    CheckTable<std::int32_t>({{"42", 42},
                              {"  -17 ", -17},
                              {"+8", 8},
                              {"2147483647", 2147483647},
                              {"-2147483648", std::numeric_limits<std::int32_t>::min()},
                              {"2147483648", std::nullopt},
                              {"-2147483649", std::nullopt},
                              {"", std::nullopt},
                              {"-", std::nullopt},
                              {"1.0", std::nullopt},
                              {"1,000", std::nullopt},
                              {"12a", std::nullopt},
                              {"0x10", std::nullopt},
                              {"- 1", std::nullopt}},
                             TryParseInt32);
    // The last two rows are one past the maximum and a 20-digit number that overflows even an
    // unsigned 64-bit accumulator.
    CheckTable<std::int64_t>({{"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
                              {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
                              {"9223372036854775808", std::nullopt},
                              {"99999999999999999999", std::nullopt}},
                             TryParseInt64);
}

// Commas are skipped as group separators without checking group size, so "1,5" is 15, but a digit
// must come first, so ",5" fails. An exponent mark needs digits after it. The float table needs
// its own parser: 16777217 ties between 16777216 and 16777218 and goes to the even neighbour,
// 16777216.
TEST(Parse, FloatingPointInTheInvariantCulture) {
    CheckTable<double>({{"1.5", 1.5},
                        {" -0.25\t", -0.25},
                        {"+3", 3.0},
                        {".5", 0.5},
                        {"5.", 5.0},
                        {"1e3", 1000.0},
                        {"1.2E-2", 0.012},
                        {"1,234.5", 1234.5},
                        {"-0", -0.0},
                        {"0.1", 0.1},
                        {"1e400", std::numeric_limits<double>::infinity()},
                        {"-1e400", -std::numeric_limits<double>::infinity()},
                        {"1e-400", 0.0},
                        {"NaN", std::numeric_limits<double>::quiet_NaN()},
                        {"-infinity", -std::numeric_limits<double>::infinity()},
                        {"1,5", 15.0},  // a comma is a thousands separator, never a decimal point
                        {"", std::nullopt},
                        {".", std::nullopt},
                        {"1e", std::nullopt},
                        {"1.2.3", std::nullopt},
                        {",5", std::nullopt},
                        {"0x1p3", std::nullopt},
                        {"1 2", std::nullopt},
                        {"abc", std::nullopt}},
                       TryParseDouble);
    // Each type rounds once from the decimal text: 16777217 sits half-way between two floats.
    CheckTable<float>({{"0.1", 0.1f},
                       {"16777217", 16777216.0f},
                       {"3.4028235E+38", std::numeric_limits<float>::max()},
                       {"1e39", std::numeric_limits<float>::infinity()},
                       {"1e-50", 0.0f}},
                      TryParseFloat);
}

// Only the two words count, in any case; numbers, synonyms and shortened forms are refused.
TEST(Parse, BooleansFollowBoolParse) {
    CheckTable<bool>({{"True", true},
                      {"true", true},
                      {"FALSE", false},
                      {"  fAlSe \n", false},
                      {"1", std::nullopt},
                      {"yes", std::nullopt},
                      {"", std::nullopt},
                      {"Tru", std::nullopt}},
                     TryParseBool);
}

}  // namespace
