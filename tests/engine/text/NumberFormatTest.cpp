#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/text/Parse.h"

namespace {

using Engine::TextFormat::Format;

struct NumberCase {
    std::variant<double, float, std::int64_t> value;
    const char* format;
    const char* expected;
};

std::string FormatCase(const NumberCase& c) {
    return std::visit([&](auto v) { return Format(v, c.format); }, c.value);
}

// One table for the standard and custom numeric formats. The rounding rule is
// the exact binary value rounded half away from zero, so the printf-style
// half-even answers and the "looks like a tie" decimals both differ from it.
const std::vector<NumberCase> kCases = {
    // midpoint rule: exact ties round away from zero...
    {1.125, "F2", "1.13"},
    {-1.125, "F2", "-1.13"},
    {2.5, "F0", "3"},
    {0.5, "F0", "1"},
    {-2.5, "F0", "-3"},
    {0.125f, "F2", "0.13"},
    {1.125, "G3", "1.13"},
    // ...and decimals that are not ties in binary follow their true value
    {1.005, "F2", "1.00"},   // stored as 1.00499999999999989...
    {2.675, "F2", "2.67"},   // stored as 2.67499999999999982...
    {0.1f, "F9", "0.100000001"},
    {1.005, "0.00", "1.01"},  // custom formats round 15 significant digits first
    // carries
    {9.995, "F2", "9.99"},
    {9.9951, "F2", "10.00"},
    {9.99499999999, "F2", "9.99"},   // decided by the first digit past the kept ones
    {999.9999999, "F2", "1000.00"},
    {0.0000015, "F6", "0.000002"},  // stored as 1.50000000000000004e-6
    {999.5, "N0", "1,000"},
    {0.05, "F1", "0.1"},
    {0.004, "F2", "0.00"},
    // negative zero keeps its sign in standard formats, not in custom ones
    {-0.0, "", "-0"},
    {-0.0, "F2", "-0.00"},
    {-0.001, "F2", "-0.00"},
    {-0.0f, "G", "-0"},
    {-0.001, "0.00", "0.00"},
    {-0.0, "00", "00"},
    // large and tiny values: F gives every integer digit of the binary value
    {1e300, "F2", "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160.00"},
    {3.4028235e38f, "F0", "340282346638528859811704183484516925440"},
    {1e16, "", "10000000000000000"},
    {1e17, "", "1E+17"},
    {123456789012345678.0, "", "1.2345678901234568E+17"},
    {0.0001, "", "0.0001"},
    {0.00001, "", "1E-05"},
    {5e-324, "R", "5E-324"},
    {1e8f, "", "100000000"},
    {1e9f, "", "1E+09"},
    {3.4028235e38f, "", "3.4028235E+38"},
    // shortest round trip
    {0.1, "", "0.1"},
    {0.1f, "", "0.1"},
    {1.0 / 3.0, "", "0.3333333333333333"},
    {1.0f / 3.0f, "G", "0.33333334"},
    {100.0, "G", "100"},
    {std::numeric_limits<double>::quiet_NaN(), "F2", "NaN"},
    {-std::numeric_limits<double>::infinity(), "", "-Infinity"},
    {std::numeric_limits<float>::infinity(), "N0", "Infinity"},
    // fixed and grouped
    {1234567.891, "F2", "1234567.89"},
    {1234567.891, "N0", "1,234,568"},
    {-1234567.891, "N2", "-1,234,567.89"},
    {12.0, "F", "12.00"},
    {12.3456, "N", "12.35"},
    {std::int64_t{1234567}, "N0", "1,234,567"},
    {std::int64_t{-5}, "F2", "-5.00"},
    // integers: D and zero-padding pictures
    {std::int64_t{7}, "D1", "7"},
    {std::int64_t{7}, "D2", "07"},
    {std::int64_t{123}, "D2", "123"},
    {std::int64_t{-7}, "D2", "-07"},
    {std::int64_t{0}, "D2", "00"},
    {std::int64_t{5}, "00", "05"},
    {std::int64_t{5}, "000", "005"},
    {std::int64_t{1234}, "00", "1234"},
    {std::int64_t{-5}, "00", "-05"},
    {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
    {std::numeric_limits<std::int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
    {std::int64_t{255}, "X2", "FF"},
    {std::int64_t{255}, "x4", "00ff"},
    // custom pictures on floating point
    {7.0, "00", "07"},
    {59.6, "00", "60"},
    {3.14159, "0.00", "3.14"},
    {1234567.5, "#,##0.##", "1,234,567.5"},
    {0.0, "#", ""},
    {0.5, "0.#", "0.5"},
    {12.5, ".00", "12.50"},
    {0.256, "0%", "26%"},
    {1234567.0, "#,##0,K", "1,235K"},
    {5.0, "'#'0", "#5"},
    {16777216.0f, "0", "16777220"},  // a float's picture keeps 7 significant digits
};

TEST(NumberFormat, TableOfCases) {
    for (const NumberCase& c : kCases) {
        SCOPED_TRACE(std::string("format \"") + c.format + "\"");
        EXPECT_EQ(FormatCase(c), c.expected);
    }
}

TEST(NumberFormat, IntegerTypesKeepTheirWidthInHexadecimal) {
    EXPECT_EQ(Format(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(Format(std::int16_t{-1}, "X"), "FFFF");
    EXPECT_EQ(Format(std::int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Format(std::numeric_limits<std::uint64_t>::max(), ""), "18446744073709551615");
}

TEST(NumberFormat, InvalidFormatsLogAndFallBackToTheDefaultText) {
    Engine::Testing::LogCapture capture;
    EXPECT_FALSE(Engine::TextFormat::TryFormat(1.5, "D2"));  // D is for integers only
    EXPECT_FALSE(Engine::TextFormat::TryFormat(7, "Q"));
    EXPECT_EQ(Format(1.5, "D2"), "1.5");
    EXPECT_EQ(Format(7, "Q"), "7");
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 2u);
}

TEST(NumberFormat, ShortestTextReadsBackExactlyThroughTheInvariantParser) {
    const double doubles[] = {0.1 + 0.2, 1e-7, 123.456, 2.0 / 3.0, 9007199254740993.0, 5e-324, 1.7976931348623157e308};
    for (double v : doubles) {
        double back = 0;
        ASSERT_TRUE(Engine::TextFormat::TryParseDouble(Engine::TextFormat::RoundTrip(v), back));
        EXPECT_EQ(back, v) << Engine::TextFormat::RoundTrip(v);
    }
    // A float's text must read back as that float, not as the nearest double.
    const float floats[] = {0.1f, 1.0f / 3.0f, 16777216.0f, 1e-45f, 3.4028235e38f, 0.3f};
    for (float v : floats) {
        float back = 0;
        ASSERT_TRUE(Engine::TextFormat::TryParseFloat(Engine::TextFormat::RoundTrip(v), back));
        EXPECT_EQ(back, v) << Engine::TextFormat::RoundTrip(v);
    }
}

}  // namespace
