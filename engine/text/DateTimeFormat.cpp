/*
 * Writes and reads date-times and time spans as culture-independent text. Date-times are written
 * by FormatCustom, which walks a pattern and appends to a string; one-letter formats are first
 * turned into patterns by StandardPattern, and the round-trip form has a pattern of its own.
 * Reading uses Reader, a cursor that takes digit fields from left to right; for date-times,
 * MakeDateTime then checks the fields and builds ticks. The parsers assign their output argument
 * on success only, so a failed attempt in TryParseDateTime leaves nothing behind.
 */
#include "engine/text/DateTimeFormat.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/text/StringUtil.h"

namespace Engine::TextFormat {
namespace {

constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
constexpr const char* DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Pads with zeros on the left up to `width` and never cuts: 7 at width 2 gives "07", 2026 at width
// 2 stays "2026".
void AppendNumber(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out.append(digits);
}

// The sign is written from the seconds first, so the division works on a magnitude: -5400 seconds
// is 90 minutes and gives "-01:30". Seconds left over below a minute are dropped.
void AppendOffset(std::string& out, int offsetSeconds, bool withMinutes, int hourWidth) {
    out.push_back(offsetSeconds < 0 ? '-' : '+');
    const int minutes = (offsetSeconds < 0 ? -offsetSeconds : offsetSeconds) / 60;
    AppendNumber(out, minutes / 60, hourWidth);
    if (withMinutes) {
        out.push_back(':');
        AppendNumber(out, minutes % 60, 2);
    }
}

// A cursor over text that reads fixed-width digit fields.
struct Reader {
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    bool Peek(char c) const { return pos < text.size() && text[pos] == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++pos;
        return true;
    }
    // Between `minDigits` and `maxDigits` decimal digits.
    bool Digits(int minDigits, int maxDigits, std::int64_t& value, int* count = nullptr) {
        // Greedy up to maxDigits, and the cursor stays advanced even when too few digits were
        // found, so callers give up on false instead of retrying. The widest field asked for here
        // is 8 digits, far from overflowing 64 bits.
        value = 0;
        int n = 0;
        while (n < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos++] - '0');
            ++n;
        }
        if (count) *count = n;
        return n >= minDigits;
    }
};

// Fraction digits after a '.', as ticks (up to 7 digits).
bool ReadFraction(Reader& r, std::int64_t& ticks) {
    ticks = 0;
    if (!r.Take('.')) return true;
    int count = 0;
    if (!r.Digits(1, 7, ticks, &count)) return false;
    // Scales by the missing places: ".5" reads 5 with count 1 and is multiplied by ten six times,
    // to 5000000 ticks.
    for (int i = count; i < 7; ++i) ticks *= 10;
    return true;
}

bool MakeDateTime(std::int64_t y, std::int64_t mo, std::int64_t d, std::int64_t h, std::int64_t mi, std::int64_t s,
                  std::int64_t fractionTicks, std::int64_t& ticks) {
    // No upper day limit is tested here; a std::invalid_argument from the DateTime constructor is
    // turned into false below, so the parsers report failure instead of throwing.
    if (h > 23 || mi > 59 || s > 59 || y < 1 || mo < 1 || mo > 12 || d < 1) return false;
    try {
        ticks = DateTime(static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d), static_cast<int>(h),
                         static_cast<int>(mi), static_cast<int>(s))
                    .Ticks() +
                fractionTicks;
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

// yyyy-MM-ddTHH:mm:ss, then with `extended` an optional fraction and offset or Z.
bool ParseIso(std::string_view text, bool extended, DateTime& out) {
    Reader r{text};
    std::int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, fraction = 0;
    if (!(r.Digits(4, 4, y) && r.Take('-') && r.Digits(2, 2, mo) && r.Take('-') && r.Digits(2, 2, d) && r.Take('T') &&
          r.Digits(2, 2, h) && r.Take(':') && r.Digits(2, 2, mi) && r.Take(':') && r.Digits(2, 2, s))) {
        return false;
    }
    if (extended && !ReadFraction(r, fraction)) return false;
    std::int64_t ticks = 0;
    if (!MakeDateTime(y, mo, d, h, mi, s, fraction, ticks)) return false;
    if (extended && r.Take('Z')) {
        if (!r.AtEnd()) return false;
        out = DateTime::FromTicks(ticks, DateTimeKind::Utc);
        return true;
    }
    if (extended && (r.Peek('+') || r.Peek('-'))) {
        const bool negative = r.Peek('-');
        ++r.pos;
        std::int64_t oh = 0, om = 0;
        if (!(r.Digits(2, 2, oh) && r.Take(':') && r.Digits(2, 2, om)) || om > 59 || oh > 14) return false;
        // "+02:30" gives (2 * 60 + 30) * 60 = 9000 seconds. The sign is applied at the end, so the
        // limit check compares a magnitude.
        const auto offset = static_cast<int>((oh * 60 + om) * 60);
        if (!r.AtEnd() || offset > DateTime::MaxOffsetSeconds) return false;
        out = DateTime::LocalFromTicks(ticks, negative ? -offset : offset);
        return true;
    }
    // Without `extended`, a fraction, Z or offset is still unread at this point, so sortable text
    // carrying one is refused.
    if (!r.AtEnd()) return false;
    out = DateTime::FromTicks(ticks);
    return true;
}

void AppendFraction(std::string& out, std::int64_t ticks, int digits, bool trim) {
    std::string text;
    // Padding to seven digits first gives each digit its fixed place, then resize cuts without
    // rounding: 1234567 ticks at 3 digits gives "123". `digits` must not exceed 7, since resize
    // would then add null characters.
    AppendNumber(text, ticks % TimeSpan::TicksPerSecond, 7);
    text.resize(static_cast<std::size_t>(digits));
    if (trim) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        // An all-zero trimmed fraction also takes the point before it away.
        if (text.empty() && !out.empty() && out.back() == '.') out.pop_back();
    }
    out.append(text);
}

// Expands a one-letter standard format into its invariant pattern.
std::string_view StandardPattern(char letter) {
    // The views refer to string literals and outlive the call. An empty result marks an unknown
    // letter, which FormatDateTime tests for; "o" is absent here, as that function handles it
    // before asking for a pattern.
    switch (letter) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'm': case 'M': return "MMMM dd";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y': case 'Y': return "yyyy MMMM";
        default: return {};
    }
}

// Fills `out`; false when the pattern asks for something unsupported.
bool FormatCustom(const DateTime& value, std::string_view pattern, std::string& out) {
    // On false, `out` may already hold part of the text, so FormatDateTime drops it and returns
    // the round-trip form instead.
    const std::int64_t ticks = value.Ticks();
    int year = value.Year(), month = value.Month(), day = value.Day();
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            const auto close = pattern.find(c, i + 1);
            if (close == std::string_view::npos) return false;
            out.append(pattern.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 >= pattern.size()) return false;
            out.push_back(pattern[i + 1]);
            i += 2;
            continue;
        }
        if (c == '%') {  // "%d": one specifier on its own
            if (i + 1 >= pattern.size() || pattern[i + 1] == '%') return false;
            ++i;
            c = pattern[i];
        }
        // The run length chooses the form: for the 5th, "d" gives 5 and "dd" gives 05, while "ddd"
        // gives the short day name and "dddd" or more the full one.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const int n = static_cast<int>(run);
        switch (c) {
            case 'y':
                if (n <= 2) {
                    AppendNumber(out, year % 100, n);
                } else {
                    AppendNumber(out, year, n);
                }
                break;
            case 'M':
                if (n <= 2) {
                    AppendNumber(out, month, n);
                } else {
                    const std::string_view name = MonthNames[month - 1];
                    out.append(n == 3 ? name.substr(0, 3) : name);
                }
                break;
            case 'd':
                if (n <= 2) {
                    AppendNumber(out, day, n);
                } else {
                    const std::string_view name = DayNames[static_cast<int>(value.DayOfWeek())];
                    out.append(n == 3 ? name.substr(0, 3) : name);
                }
                break;
            case 'H': AppendNumber(out, value.Hour(), n > 2 ? 2 : n); break;
            // Twelve-hour clock: hours 0 and 12 both show 12, and 13 shows 1.
            case 'h': AppendNumber(out, value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, n > 2 ? 2 : n); break;
            case 'm': AppendNumber(out, value.Minute(), n > 2 ? 2 : n); break;
            case 's': AppendNumber(out, value.Second(), n > 2 ? 2 : n); break;
            case 'f':
            case 'F':
                if (n > 7) return false;
                AppendFraction(out, ticks, n, c == 'F');
                break;
            case 't':
                if (n == 1) {
                    out.push_back(value.Hour() < 12 ? 'A' : 'P');
                } else {
                    out.append(value.Hour() < 12 ? "AM" : "PM");
                }
                break;
            // For an offset of two hours "z" gives "+2", "zz" gives "+02" and "zzz" gives
            // "+02:00".
            case 'z': AppendOffset(out, value.OffsetSeconds(), n >= 3, n == 1 ? 1 : 2); break;
            case 'K':
                for (int k = 0; k < n; ++k) {
                    // An unspecified kind writes nothing, which is how ParseIso later tells it
                    // from UTC and local values.
                    if (value.Kind() == DateTimeKind::Utc) {
                        out.push_back('Z');
                    } else if (value.Kind() == DateTimeKind::Local) {
                        AppendOffset(out, value.OffsetSeconds(), true, 2);
                    }
                }
                break;
            default: out.append(run, c); break;
        }
        i += run;
    }
    return true;
}

}  // namespace

std::string FormatRoundTrip(const DateTime& value) {
    std::string out;
    // 33 characters is the length with a four-digit year and an offset: 19 for date and time, 8
    // for the point and fraction, 6 for the offset.
    out.reserve(33);
    FormatCustom(value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", out);
    return out;
}

bool TryParseRoundTrip(std::string_view text, DateTime& out) { return ParseIso(text, true, out); }

std::string FormatSortable(const DateTime& value) {
    std::string out;
    FormatCustom(value, StandardPattern('s'), out);
    return out;
}

bool TryParseSortable(std::string_view text, DateTime& out) { return ParseIso(text, false, out); }

std::string FormatInvariant(const DateTime& value) {
    std::string out;
    FormatCustom(value, StandardPattern('G'), out);
    return out;
}

bool TryParseInvariant(std::string_view text, DateTime& out) {
    // M/d/yyyy[ H:mm[:ss[.fffffff]]], one- or two-digit fields as the runtime reads them.
    Reader r{text};
    std::int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, fraction = 0;
    // Month comes first and the year needs exactly four digits, so text such as "2026-12-18" fails
    // at the first '/'.
    if (!(r.Digits(1, 2, mo) && r.Take('/') && r.Digits(1, 2, d) && r.Take('/') && r.Digits(4, 4, y))) return false;
    if (r.Take(' ')) {
        // Additional spaces before the time are skipped. Once a space was seen a time must follow,
        // so a date with trailing blanks is refused here and needs the Trim in TryParseDateTime.
        while (r.Take(' ')) {
        }
        if (!(r.Digits(1, 2, h) && r.Take(':') && r.Digits(2, 2, mi))) return false;
        if (r.Take(':') && !(r.Digits(2, 2, s) && ReadFraction(r, fraction))) return false;
    }
    std::int64_t ticks = 0;
    if (!r.AtEnd() || !MakeDateTime(y, mo, d, h, mi, s, fraction, ticks)) return false;
    out = DateTime::FromTicks(ticks);
    return true;
}

bool TryParseDateTime(std::string_view text, DateTime& out) {
    text = Trim(text);
    // Sortable text needs no attempt of its own: the round-trip parser treats fraction and offset
    // as optional and so accepts it.
    return TryParseRoundTrip(text, out) || TryParseInvariant(text, out);
}

std::string FormatDateTime(const DateTime& value, std::string_view format) {
    if (format.empty()) return FormatInvariant(value);
    if (format == "o" || format == "O") return FormatRoundTrip(value);
    std::string_view pattern = format;
    if (format.size() == 1) {
        pattern = StandardPattern(format[0]);
        if (pattern.empty()) {
            Log::Error("Unknown date-time format \"" + std::string(format) + "\"");
            return FormatRoundTrip(value);
        }
    }
    std::string out;
    if (!FormatCustom(value, pattern, out)) {
        Log::Error("Bad date-time format \"" + std::string(format) + "\"");
        return FormatRoundTrip(value);
    }
    return out;
}

std::string FormatTimeSpan(TimeSpan value) {
    const std::int64_t ticks = value.Ticks();
    // The magnitude is taken unsigned so that the smallest span does not overflow.
    const std::uint64_t magnitude = ticks < 0 ? ~static_cast<std::uint64_t>(ticks) + 1 : static_cast<std::uint64_t>(ticks);
    const auto perDay = static_cast<std::uint64_t>(TimeSpan::TicksPerDay);
    const std::uint64_t days = magnitude / perDay;
    const auto rest = static_cast<std::int64_t>(magnitude % perDay);
    std::string out;
    if (ticks < 0) out.push_back('-');
    // Days appear when there is at least one: 36 hours gives "1.12:00:00", 12 hours gives
    // "12:00:00".
    if (days > 0) {
        out.append(std::to_string(days));
        out.push_back('.');
    }
    AppendNumber(out, rest / TimeSpan::TicksPerHour, 2);
    out.push_back(':');
    AppendNumber(out, rest / TimeSpan::TicksPerMinute % 60, 2);
    out.push_back(':');
    AppendNumber(out, rest / TimeSpan::TicksPerSecond % 60, 2);
    // The fraction is left out when zero and otherwise has all seven digits, so 1.5 seconds gives
    // "00:00:01.5000000".
    if (rest % TimeSpan::TicksPerSecond != 0) {
        out.push_back('.');
        AppendNumber(out, rest % TimeSpan::TicksPerSecond, 7);
    }
    return out;
}

bool TryParseTimeSpan(std::string_view text, TimeSpan& out) {
    Reader r{Trim(text)};
    const bool negative = r.Take('-');
    std::int64_t first = 0;
    // What the first number means depends on what follows: "3" is three days, "3.04:00" is three
    // days and four hours, "3:04" is three hours and four minutes.
    if (!r.Digits(1, 8, first)) return false;
    std::int64_t days = 0, h = 0, mi = 0, s = 0, fraction = 0;
    if (r.AtEnd()) {
        days = first;  // a bare number is a day count
    } else {
        if (r.Take('.')) {
            days = first;
            if (!r.Digits(1, 2, h)) return false;
        } else {
            h = first;
        }
        if (!(r.Take(':') && r.Digits(2, 2, mi))) return false;
        if (r.Take(':') && !(r.Digits(2, 2, s) && ReadFraction(r, fraction))) return false;
        // Hours stop at 23, so a full day must be written as "1.00:00" and "24:00" is refused.
        if (!r.AtEnd() || h > 23 || mi > 59 || s > 59) return false;
    }
    const std::int64_t maxDays = INT64_MAX / TimeSpan::TicksPerDay;
    if (days > maxDays) return false;
    std::int64_t total = days * TimeSpan::TicksPerDay;  // fits: days is within the limit
    const std::int64_t rest =
        h * TimeSpan::TicksPerHour + mi * TimeSpan::TicksPerMinute + s * TimeSpan::TicksPerSecond + fraction;
    // On the last day within the limit, the time of day can still push the sum past the 64-bit
    // maximum.
    if (__builtin_add_overflow(total, rest, &total)) return false;
    out = TimeSpan(negative ? -total : total);
    return true;
}

}  // namespace Engine::TextFormat
