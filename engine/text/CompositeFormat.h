#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/time/DateTime.h"

namespace Engine::TextFormat {

// One argument of a composite format. Numbers take the placeholder's format
// string ("{0:F2}"); texts and booleans ignore it, as in C#. A default-made
// argument stands for null and prints as nothing. A text given as a pointer,
// a view or a named string is borrowed, not copied (an argument lives for the
// call it is made for); a temporary string is kept inside.
class FormatArg {
public:
    using Value = std::variant<std::monostate, std::int64_t, std::uint64_t, double, float, bool, std::string,
                               std::string_view, DateTime, TimeSpan>;

    FormatArg() = default;
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) : bits_(static_cast<int>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            value_ = static_cast<std::int64_t>(value);
        } else {
            value_ = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(bool value) : value_(value) {}
    FormatArg(char value) : value_(std::string(1, value)) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(const char* value) : value_(std::string_view(value ? value : "")) {}
    FormatArg(std::string_view value) : value_(value) {}
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}
    FormatArg(std::string&& value) : value_(std::move(value)) {}
    FormatArg(DateTime value) : value_(value) {}
    FormatArg(TimeSpan value) : value_(value) {}

    const Value& Get() const { return value_; }
    // The text of a text argument (kept or borrowed); null for any other value.
    std::optional<std::string_view> Text() const;
    // The text of this argument under a placeholder format; false when the
    // format does not suit the value.
    bool TryFormat(std::string_view format, std::string& out) const;

private:
    Value value_;
    int bits_ = 64;
};

// C# String.Format: "{index[,alignment][:format]}", "{{" and "}}" for braces.
// Never throws: a malformed format or a missing argument logs an error and
// gives the format text unchanged.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);
// The same without the error log: nothing when the format cannot be honoured.
std::optional<std::string> TryFormatComposite(std::string_view format, std::span<const FormatArg> args);

// The same written over `out`, reusing its storage (for labels rewritten often).
void FormatCompositeInto(std::string& out, std::string_view format, std::span<const FormatArg> args);
// Without the error log, over `out`: false (and `out` unspecified) when the format cannot be honoured.
bool TryFormatCompositeInto(std::string& out, std::string_view format, std::span<const FormatArg> args);

// An array of arguments goes to the span overloads: taken here it would decay
// to a pointer and print as a bool.
template <class... Args>
    requires((std::constructible_from<FormatArg, const Args&> && !std::is_array_v<Args>) && ...)
void FormatCompositeInto(std::string& out, std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    FormatCompositeInto(out, format, std::span<const FormatArg>(list));
}

// An array of arguments goes to the span overloads: taken here it would decay
// to a pointer and print as a bool.
template <class... Args>
    requires((std::constructible_from<FormatArg, const Args&> && !std::is_array_v<Args>) && ...)
std::string FormatComposite(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatComposite(format, std::span<const FormatArg>(list));
}

}  // namespace Engine::TextFormat
