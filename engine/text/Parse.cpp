/*
 * Turns text into integers, floating-point values and booleans, reporting failure through the
 * return value. The public functions are thin wrappers: the two integer ones share one template
 * and the two floating-point ones another, with the type of `out` choosing the instantiation. Both
 * templates trim first, check the grammar by hand and leave the conversion of the digits to
 * std::from_chars. `out` is written only on the paths that return true, so a caller may preload it
 * with a default.
 */
#include "engine/text/Parse.h"

#include <charconv>
#include <limits>
#include <string>

#include "engine/text/StringUtil.h"

namespace Engine::TextFormat {
namespace {

template <class T>
bool ParseInteger(std::string_view text, T& out) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // A digit must follow the sign directly, so "+", "- 5" and "--5" stop here.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    // Read the magnitude unsigned so that the most negative value parses too.
    std::uint64_t magnitude = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The error code catches magnitudes beyond 64 bits, the pointer check trailing characters as
    // in "12a".
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    using Limits = std::numeric_limits<T>;
    const auto maxPositive = static_cast<std::uint64_t>(Limits::max());
    if (negative) {
        // The negative range reaches one further: for int32, 2147483648 passes after '-' and maps
        // straight to min(), because T cannot hold that magnitude to negate it.
        if (magnitude > maxPositive + 1) return false;
        out = magnitude == maxPositive + 1 ? Limits::min() : -static_cast<T>(magnitude);
    } else {
        if (magnitude > maxPositive) return false;
        out = static_cast<T>(magnitude);
    }
    return true;
}

template <class T>
bool ParseFloating(std::string_view text, T& out) {
    text = Trim(text);
    using Limits = std::numeric_limits<T>;
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    // NaN is compared with the sign still on, so "-NaN" does not match and later fails the digit
    // grammar; Infinity is compared without it, so "+Infinity" passes too.
    if (EqualsIgnoreCase(text, "NaN")) {
        out = Limits::quiet_NaN();
        return true;
    }
    if (EqualsIgnoreCase(body, "Infinity")) {
        out = negative ? -Limits::infinity() : Limits::infinity();
        return true;
    }
    // Validate the invariant grammar and build a clean text for from_chars.
    std::string clean;
    clean.reserve(body.size() + 1);
    if (negative) clean.push_back('-');
    std::size_t i = 0;
    int intDigits = 0, fracDigits = 0, leadingZeros = 0;
    bool significant = false;
    for (; i < body.size(); ++i) {
        const char c = body[i];
        if (c >= '0' && c <= '9') {
            if (c != '0') significant = true;
            // Leading zeros are copied but not counted: "007" gives intDigits 1.
            if (significant) {
                ++intDigits;
            }
            clean.push_back(c);
        } else if (c == ',' && !clean.empty() && clean.back() != '-') {
            // thousands separators are accepted after the first digit
        } else {
            break;
        }
    }
    const bool hadInteger = i > 0;
    if (i < body.size() && body[i] == '.') {
        clean.push_back('.');
        for (++i; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i) {
            if (body[i] != '0') significant = true;
            // Counts only the zeros before the first non-zero digit: "0.001" gives 2.
            if (!significant) ++leadingZeros;
            clean.push_back(body[i]);
            ++fracDigits;
        }
    }
    if (!hadInteger && fracDigits == 0) return false;
    long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        clean.push_back('e');
        ++i;
        const std::size_t start = i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) clean.push_back(body[i++]);
        const std::size_t digitsStart = i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') clean.push_back(body[i++]);
        if (i == digitsStart) return false;
        std::string_view exponentText = body.substr(start, i - start);
        // from_chars rejects a leading '+' on integers.
        if (exponentText[0] == '+') exponentText.remove_prefix(1);
        if (std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent).ec !=
            std::errc()) {
            exponent = exponentText[0] == '-' ? -100000 : 100000;  // absurdly long exponent: just its direction
        }
    }
    if (i != body.size()) return false;
    T value{};
    auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small a signed zero.
        if (!significant) {
            value = 0;
        } else {
            // from_chars does not say in which direction the range was left, so the decimal order
            // decides: "1e400" gives 1 + 400 = 401 and infinity, "0.001e-400" gives -2 - 400 =
            // -402 and zero.
            const long magnitude = (intDigits > 0 ? intDigits : -leadingZeros) + exponent;
            value = magnitude > 0 ? Limits::infinity() : T(0);
        }
        // Both branches above set an unsigned result; on the normal path the '-' in `clean` has
        // already done this.
        if (negative) value = -value;
    } else if (ec != std::errc() || ptr != clean.data() + clean.size()) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

bool TryParseInt32(std::string_view text, std::int32_t& out) { return ParseInteger(text, out); }
bool TryParseInt64(std::string_view text, std::int64_t& out) { return ParseInteger(text, out); }
bool TryParseDouble(std::string_view text, double& out) { return ParseFloating(text, out); }
bool TryParseFloat(std::string_view text, float& out) { return ParseFloating(text, out); }

bool TryParseBool(std::string_view text, bool& out) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "True")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(text, "False")) {
        out = false;
        return true;
    }
    return false;
}

}  // namespace Engine::TextFormat
