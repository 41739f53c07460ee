#pragma once
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

// Date-time and time-span texts of the invariant culture.
namespace Engine::TextFormat {

// "o": 2026-12-18T08:18:07.1234567+02:00 for local values, ...Z for UTC, no
// suffix for unspecified ones.
std::string FormatRoundTrip(const DateTime& value);
// Reads "o" text; also takes 0 to 7 fraction digits. An offset gives a local
// value at that offset, "Z" a UTC value, neither an unspecified value.
bool TryParseRoundTrip(std::string_view text, DateTime& out);

// "s": 2026-12-18T08:18:07 (kind and offset not written).
std::string FormatSortable(const DateTime& value);
bool TryParseSortable(std::string_view text, DateTime& out);

// The invariant general text "MM/dd/yyyy HH:mm:ss" (DateTime.ToString() in the invariant culture).
std::string FormatInvariant(const DateTime& value);
bool TryParseInvariant(std::string_view text, DateTime& out);

// Any of the three forms above, with surrounding white space, as an invariant
// DateTime.Parse of the texts this system writes.
bool TryParseDateTime(std::string_view text, DateTime& out);

// Standard "o"/"O", "s", "G" or "" (invariant), or a custom pattern of
// yyyy yy MM M dd d HH H hh h mm m ss s f..fffffff tt zzz K with '...' "..." and
// \x literals; any other character is copied. Never throws; a format this cannot
// honour is logged and the round-trip text is given.
std::string FormatDateTime(const DateTime& value, std::string_view format);

// "c": [-][d.]hh:mm:ss[.fffffff]
std::string FormatTimeSpan(TimeSpan value);
// Reads [ws][-]{d | [d.]hh:mm[:ss[.f...]]}[ws], hours 0-23, minutes and seconds 0-59.
bool TryParseTimeSpan(std::string_view text, TimeSpan& out);

}  // namespace Engine::TextFormat
