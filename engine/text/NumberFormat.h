#pragma once
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Number texts with the invariant-culture semantics of the C# runtime:
//   ""/"G"      shortest text that reads back to the same value ("1E+17" style
//               exponent beyond 17 digits for double, 9 for float); "G<n>" n significant digits
//   "R"         same as "" for float and double
//   "F<n>"      n decimals (default 2); "N<n>" the same with ',' thousands separators
//   "D<n>"      integers only, at least n digits; "X<n>"/"x<n>" integers only, hexadecimal
//   custom      '0' and '#' placeholders, '.', ',' (grouping, or /1000 before the point),
//               '%', quoted and backslash-escaped literals, anything else literal ("00", "0.00")
// Rounding takes the exact decimal expansion of the binary value and rounds half
// away from zero (1.125 "F2" gives "1.13", 1.005 "F2" gives "1.00" because 1.005
// is stored as 1.00499...); "G<n>" rounds the same way. Custom formats first take
// 15 significant digits of a double (7 of a float), as the runtime does.
// In the standard formats a negative value keeps its sign even when it rounds to
// zero (-0.0 gives "-0", -0.001 "F2" gives "-0.00"); custom formats drop the sign
// of a zero result (-0.001 "0.00" gives "0.00").
namespace Engine::TextFormat {

// Empty when the format is not valid for the value (the runtime's FormatException).
std::optional<std::string> TryFormat(double value, std::string_view format);
std::optional<std::string> TryFormat(float value, std::string_view format);
// `bits` is the width of the source type, used by the hexadecimal format of negative values.
std::optional<std::string> TryFormatSigned(std::int64_t value, std::string_view format, int bits = 64);
std::optional<std::string> TryFormatUnsigned(std::uint64_t value, std::string_view format);

namespace detail {
// Logs the bad format and gives the fallback text.
std::string InvalidFormat(std::string_view format, std::string fallback);
}  // namespace detail

template <std::integral T>
    requires(!std::same_as<T, bool>)
std::optional<std::string> TryFormat(T value, std::string_view format) {
    if constexpr (std::is_signed_v<T>) {
        return TryFormatSigned(static_cast<std::int64_t>(value), format, static_cast<int>(sizeof(T) * 8));
    } else {
        return TryFormatUnsigned(static_cast<std::uint64_t>(value), format);
    }
}

// Never throws: an invalid format logs an error and gives the default text.
std::string Format(double value, std::string_view format = {});
std::string Format(float value, std::string_view format = {});

template <std::integral T>
    requires(!std::same_as<T, bool>)
std::string Format(T value, std::string_view format = {}) {
    if (auto text = TryFormat(value, format)) return std::move(*text);
    return detail::InvalidFormat(format, *TryFormat(value, std::string_view{}));
}

// The shortest text that reads back to exactly the same value ("0.1", "1E+17", "-0", "NaN").
std::string RoundTrip(double value);
std::string RoundTrip(float value);

// "True" / "False", as bool.ToString().
inline std::string_view BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace Engine::TextFormat
