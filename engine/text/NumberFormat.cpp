/*
 * Formats numbers as text without using the locale, for standard one-letter formats and for custom
 * pictures. Most paths first turn the value into a Decimal, a digit string with a power of ten,
 * then round and lay out those digits, so rounding works on decimal digits and not on binary
 * values. FormatFloating and FormatInteger choose the path from the parsed format and return an
 * empty optional for a letter they do not support. The floating-point Format overloads then log
 * that and fall back to round-trip text.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/log/Log.h"

namespace Engine::TextFormat {
namespace {

// A decimal number: 0.d1d2d3... x 10^scale. `digits` has no leading or trailing
// zeros; it is empty for zero (whose sign is still kept).
struct Decimal {
    bool negative = false;
    std::string digits;
    // Position of the point relative to the first digit: 123.45 is "12345" with scale 3, and 0.05
    // is "5" with scale -1.
    int scale = 0;
};

void Normalize(Decimal& d) {
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    // Each leading zero dropped brings the first digit one place closer to the point's left edge,
    // hence the lower scale: 0.0123 arrives as "00123" with scale 1 and leaves as "123" with scale
    // -1. Trailing zeros can go without touching it.
    d.scale -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// Reads to_chars output: fixed "123.456" or scientific "1.23e+05".
Decimal FromChars(std::string_view text, bool negative) {
    Decimal d;
    d.negative = negative;
    int pointAt = -1;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            pointAt = static_cast<int>(d.digits.size());
        } else {
            d.digits.push_back(text[i]);
        }
    }
    d.scale = pointAt < 0 ? static_cast<int>(d.digits.size()) : pointAt;
    if (i < text.size()) {
        int exponent = 0;
        const char* begin = text.data() + i + 1;
        // std::from_chars does not accept a leading '+'. For "1.23e+05" the point gives scale 1
        // and the exponent adds 5, so "123" with scale 6 is 123000.
        if (*begin == '+') ++begin;
        std::from_chars(begin, text.data() + text.size(), exponent);
        d.scale += exponent;
    }
    Normalize(d);
    return d;
}

// The exact decimal expansion of a finite double; with `fractionDigits`, cut
// after that many digits past the point (what rounding to fewer needs: it
// looks at the digit after the last one kept), so a short result stays
// within the string's inline buffer.
Decimal ExactDecimal(double value, int fractionDigits = -1) {
    const bool negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0.0) return Decimal{negative, {}, 0};
    int exponent = 0;
    std::frexp(value, &exponent);
    // value = m * 2^(exponent - 53) with an integer m, so this many fraction digits are exact.
    const int precision = exponent >= 53 ? 0 : 53 - exponent;
    // Large enough for the worst case: the smallest subnormal asks for 1126 fraction digits, and
    // the largest double has 309 integer digits and no fraction.
    char buffer[1600];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t point = text.find('.');
    if (fractionDigits >= 0 && point != std::string_view::npos)
        text = text.substr(0, std::min(text.size(), point + 1 + static_cast<std::size_t>(fractionDigits)));
    return FromChars(text, negative);
}

// T stays the caller's type because the shortest text depends on it: 0.1f gives "1" with scale 0,
// while the same value widened to double would need many more digits.
template <class T>
Decimal ShortestDecimal(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return FromChars(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), std::signbit(value));
}

Decimal IntegerDecimal(std::uint64_t magnitude, bool negative) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    Decimal d{negative, std::string(buffer, result.ptr), 0};
    d.scale = static_cast<int>(d.digits.size());
    Normalize(d);
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero on the digit after.
void RoundDigits(Decimal& d, int keep) {
    // A negative count means the first digit lies more than one place below the last one kept, so
    // the value rounds to zero: 0.004 to one decimal has keep = -2 + 1.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    if (static_cast<std::size_t>(keep) >= d.digits.size()) return;
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // Carries through nines: 9.96 kept to 2 digits turns "99" into "00", gets a 1 in front and
        // a scale of 2, which is 10. With `keep` 0 the loop does not run and 0.6 becomes 1 the
        // same way.
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    Normalize(d);
}

// `count` significant digits of the exact value, half away from zero.
Decimal SignificantDecimal(double value, int count) {
    Decimal d = ExactDecimal(value);
    RoundDigits(d, count);
    return d;
}

// Positions outside the stored digits read as zero, which gives back the zeros Normalize removed
// and those between the point and the first digit.
char DigitAt(const Decimal& d, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < d.digits.size() ? d.digits[static_cast<std::size_t>(index)]
                                                                            : '0';
}

// Integer digits (with optional ',' groups), then `decimals` fraction digits.
std::string FixedText(Decimal d, int decimals, bool grouping) {
    // `keep` counts from the first digit, so the scale is added: 123.456 with 2 decimals keeps 3 +
    // 2 digits. The sign survives rounding, and -0.001 gives "-0.00".
    RoundDigits(d, d.scale + decimals);
    std::string out;
    if (d.negative) out.push_back('-');
    const int intDigits = d.scale > 0 ? d.scale : 0;
    if (intDigits == 0) out.push_back('0');
    for (int i = 0; i < intDigits; ++i) {
        if (grouping && i > 0 && (intDigits - i) % 3 == 0) out.push_back(',');
        out.push_back(DigitAt(d, i));
    }
    if (decimals > 0) {
        out.push_back('.');
        for (int j = 0; j < decimals; ++j) out.push_back(DigitAt(d, d.scale + j));
    }
    return out;
}

// The general format: plain digits unless the exponent is beyond `maxDigits` or below -5.
std::string GeneralText(const Decimal& d, int maxDigits) {
    std::string out;
    if (d.negative) out.push_back('-');
    if (d.digits.empty()) {
        out.push_back('0');
        return out;
    }
    const int size = static_cast<int>(d.digits.size());
    // Scale is one more than the scientific exponent. 0.0001 has scale -3 and stays plain; 0.00001
    // has scale -4 and gives "1E-05".
    if (d.scale > maxDigits || d.scale < -3) {
        out.push_back(d.digits[0]);
        if (size > 1) {
            out.push_back('.');
            out.append(d.digits, 1);
        }
        int exponent = d.scale - 1;
        out.append(exponent < 0 ? "E-" : "E+");
        if (exponent < 0) exponent = -exponent;
        if (exponent < 10) out.push_back('0');
        out.append(std::to_string(exponent));
        return out;
    }
    if (d.scale <= 0) {
        out.append("0.");
        out.append(static_cast<std::size_t>(-d.scale), '0');
        out.append(d.digits);
        return out;
    }
    for (int i = 0; i < d.scale; ++i) out.push_back(DigitAt(d, i));
    if (size > d.scale) {
        out.push_back('.');
        out.append(d.digits, static_cast<std::size_t>(d.scale));
    }
    return out;
}

// A standard format is one letter and up to two digits of precision.
struct Standard {
    char letter = 0;
    int precision = -1;  // -1 when not given
};

std::optional<Standard> ParseStandard(std::string_view format) {
    // No format means the general one. An empty optional is no error: callers then read the text
    // as a custom picture, as with "0.00" or "F123".
    if (format.empty()) return Standard{'G', -1};
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    if (format.size() > 3) return std::nullopt;
    Standard s{c, -1};
    if (format.size() > 1) {
        s.precision = 0;
        for (char digit : format.substr(1)) {
            if (digit < '0' || digit > '9') return std::nullopt;
            s.precision = s.precision * 10 + (digit - '0');
        }
    }
    return s;
}

char UpperFormatLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The custom format: a subset of the runtime's picture language.
std::string CustomText(Decimal d, std::string_view format) {
    // First pass: count placeholders and find where the point and the forced zeros are.
    int intPlaces = 0, firstZeroInt = -1, fracPlaces = 0, lastZeroFrac = 0;
    bool seenPoint = false, grouping = false, pendingComma = false;
    int scaleAdjust = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Literals must be skipped exactly as in the second pass, or the two would disagree on the
        // placeholder count. An unclosed quote runs to the end.
        if (c == '\'' || c == '"') {
            const auto close = format.find(c, i + 1);
            i = close == std::string_view::npos ? format.size() : close;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '0' || c == '#') {
            if (seenPoint) {
                ++fracPlaces;
                if (c == '0') lastZeroFrac = fracPlaces;
            } else {
                // The comma is held back until a later character shows its meaning: in "#,##0" a
                // digit follows and it groups, in "0,." the point follows and it divides by 1000.
                if (pendingComma) grouping = true;
                pendingComma = false;
                if (c == '0' && firstZeroInt < 0) firstZeroInt = intPlaces;
                ++intPlaces;
            }
        } else if (c == '.' && !seenPoint) {
            if (pendingComma) scaleAdjust -= 3;
            pendingComma = false;
            seenPoint = true;
        } else if (c == ',' && !seenPoint && intPlaces > 0) {
            // A comma between placeholders groups; commas right before the point divide by 1000.
            if (pendingComma) scaleAdjust -= 3;
            pendingComma = true;
        } else if (c == '%') {
            scaleAdjust += 2;
        }
    }
    if (pendingComma) scaleAdjust -= 3;
    // Scaling just moves the point, and has to happen before rounding: 0.125 under "0.0%" gets
    // scale 2 and is written as "12.5%". Zero keeps scale 0.
    if (!d.digits.empty()) d.scale += scaleAdjust;
    RoundDigits(d, d.scale + fracPlaces);

    // Integer places from the first '0' to the point are forced: "#,##0" has 4 places with the
    // zero at index 3, so at least one digit is written.
    const int minIntDigits = firstZeroInt < 0 ? 0 : intPlaces - firstZeroInt;
    const int intDigits = d.scale > 0 ? d.scale : 0;
    std::string out;
    if (d.negative && !d.digits.empty()) out.push_back('-');  // a zero result drops the sign here
    auto emitInt = [&](int place) {
        // place counts from the point: 1 is the units digit.
        if (place <= intDigits) {
            out.push_back(DigitAt(d, intDigits - place));
        } else if (place <= minIntDigits) {
            out.push_back('0');
        } else {
            return;
        }
        if (grouping && place > 1 && (place - 1) % 3 == 0) out.push_back(',');
    };
    auto emitLeading = [&] {  // integer digits beyond the placeholders go before the first one
        // 1234567 under "#,##0" has 7 digits for 4 places, so places 7 to 5 are written here and
        // the placeholders write 4 to 1.
        for (int place = intDigits; place > intPlaces; --place) emitInt(place);
    };
    // Computed after rounding, so 3.001 under "0.##" has no digits left past the point and gives
    // "3".
    const bool showFraction = lastZeroFrac > 0 || static_cast<int>(d.digits.size()) > d.scale;
    int place = intPlaces, fracIndex = 0;
    bool pointDone = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            const auto close = format.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? format.size() : close;
            out.append(format.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\') {
            if (i + 1 < format.size()) out.push_back(format[++i]);
        } else if ((c == '0' || c == '#') && !pointDone) {
            if (place == intPlaces) emitLeading();
            emitInt(place--);
        } else if (c == '0' || c == '#') {
            if (fracIndex < lastZeroFrac || d.scale + fracIndex < static_cast<int>(d.digits.size())) {
                out.push_back(DigitAt(d, d.scale + fracIndex));
            }
            ++fracIndex;
        } else if (c == '.' && !pointDone) {
            // A picture with no integer placeholder, such as ".00", writes its integer digits
            // before the point: 12.5 gives "12.50".
            if (intPlaces == 0) emitLeading();
            pointDone = true;
            if (showFraction && fracPlaces > 0) out.push_back('.');
        } else if (c == ',' || c == '.') {
            // grouping and scaling were applied above
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

template <class T>
std::optional<std::string> FormatFloating(T value, std::string_view format) {
    // Enough digits to read the same value back, 17 for double and 9 for float; custom pictures
    // use 15 and 7, so binary noise past those is rounded away.
    constexpr int roundTripDigits = sizeof(T) == 8 ? 17 : 9;
    constexpr int customDigits = sizeof(T) == 8 ? 15 : 7;
    const auto standard = ParseStandard(format);
    if (standard) {
        switch (UpperFormatLetter(standard->letter)) {
            case 'F': case 'N': case 'G': case 'R': break;
            default: return std::nullopt;
        }
    }
    if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
    if (!standard) return CustomText(SignificantDecimal(static_cast<double>(value), customDigits), format);
    const int precision = standard->precision;
    switch (UpperFormatLetter(standard->letter)) {
        case 'F':
        case 'N': {
            const int decimals = precision < 0 ? 2 : precision;
            // One digit past the wanted ones is enough for the rounding in FixedText. The
            // expansion is exact: 2.675 is stored slightly below that, is cut to 2.674 and gives
            // "2.67".
            return FixedText(ExactDecimal(static_cast<double>(value), decimals + 1), decimals,
                             UpperFormatLetter(standard->letter) == 'N');
        }
        case 'G':
            if (precision > 0) return GeneralText(SignificantDecimal(static_cast<double>(value), precision), precision);
            [[fallthrough]];
        default: {
            Decimal d = ShortestDecimal(value);
            const int size = static_cast<int>(d.digits.size());
            // Values stay plain up to the round-trip digit count: for double, 1e16 has scale 17
            // and is written out, 1e17 has scale 18 and gives "1E+17".
            return GeneralText(d, size > roundTripDigits ? size : roundTripDigits);
        }
    }
}

std::optional<std::string> FormatInteger(std::uint64_t magnitude, bool negative, std::string_view format, int bits) {
    const auto standard = ParseStandard(format);
    if (!standard) return CustomText(IntegerDecimal(magnitude, negative), format);
    const int precision = standard->precision;
    switch (UpperFormatLetter(standard->letter)) {
        case 'D': {
            std::string digits = std::to_string(magnitude);
            if (precision > static_cast<int>(digits.size())) {
                // Padding counts digits only and the sign goes in front afterwards: -5 with "D3"
                // gives "-005".
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            }
            return negative ? "-" + digits : digits;
        }
        case 'G': {
            Decimal d = IntegerDecimal(magnitude, negative);
            // With its own scale as the limit an integer is never written with an exponent; with a
            // precision it can be: 12345 with "G2" gives "1.2E+04".
            if (precision <= 0) return GeneralText(d, d.scale);
            RoundDigits(d, precision);
            return GeneralText(d, precision);
        }
        case 'F': return FixedText(IntegerDecimal(magnitude, negative), precision < 0 ? 2 : precision, false);
        case 'N': return FixedText(IntegerDecimal(magnitude, negative), precision < 0 ? 2 : precision, true);
        case 'X': {
            std::uint64_t bitsValue = negative ? ~magnitude + 1 : magnitude;  // two's complement
            // Cuts the sign extension to the type's width: -1 at 8 bits gives "FF", not sixteen
            // digits. The test is needed because a shift by 64 is undefined.
            if (bits < 64) bitsValue &= (std::uint64_t{1} << bits) - 1;
            char buffer[24];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, bitsValue, 16);
            std::string digits(buffer, result.ptr);
            if (standard->letter == 'X') {
                for (char& c : digits) c = UpperFormatLetter(c);
            }
            if (precision > static_cast<int>(digits.size())) {
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            }
            return digits;
        }
        default: return std::nullopt;
    }
}

}  // namespace

namespace detail {
std::string InvalidFormat(std::string_view format, std::string fallback) {
    Log::Error("Format string \"" + std::string(format) + "\" is not valid for this value");
    return fallback;
}
}  // namespace detail

std::optional<std::string> TryFormat(double value, std::string_view format) { return FormatFloating(value, format); }
std::optional<std::string> TryFormat(float value, std::string_view format) { return FormatFloating(value, format); }

std::optional<std::string> TryFormatSigned(std::int64_t value, std::string_view format, int bits) {
    // Negating INT64_MIN overflows; its magnitude is computed unsigned.
    const std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    return FormatInteger(magnitude, value < 0, format, bits);
}

std::optional<std::string> TryFormatUnsigned(std::uint64_t value, std::string_view format) {
    return FormatInteger(value, false, format, 64);
}

std::string Format(double value, std::string_view format) {
    if (auto text = TryFormat(value, format)) return std::move(*text);
    return detail::InvalidFormat(format, RoundTrip(value));
}

std::string Format(float value, std::string_view format) {
    if (auto text = TryFormat(value, format)) return std::move(*text);
    return detail::InvalidFormat(format, RoundTrip(value));
}

// Dereferencing is valid because an empty format parses as 'G', which FormatFloating does not
// refuse; the fallback in Format depends on this.
std::string RoundTrip(double value) { return *FormatFloating(value, {}); }
std::string RoundTrip(float value) { return *FormatFloating(value, {}); }

}  // namespace Engine::TextFormat
