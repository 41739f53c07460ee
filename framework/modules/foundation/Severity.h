#pragma once
#include <cstdint>

namespace Lumora::FilteredLogger {

// Bit set of message severities; a message carries exactly one bit.
enum class Severity : std::int32_t { None = 0, Info = 1, Warning = 2, Error = 4, All = 7 };

// Every bit but the sign: the default filter admits any severity.
inline constexpr Severity EverySeverity = static_cast<Severity>(2147483647);

constexpr bool Admits(Severity filter, Severity severity) {
    return (static_cast<std::int32_t>(filter) & static_cast<std::int32_t>(severity)) != 0;
}

}  // namespace Lumora::FilteredLogger
