#pragma once
#include <compare>
#include <cstdint>

namespace Engine {

// A signed duration in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Components may be of any sign and size; throws std::invalid_argument on overflow.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest tick; NaN or a value out of range throws std::invalid_argument.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Components, each carrying the sign of the whole span.
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    TimeSpan Duration() const;  // absolute value; throws for MinValue
    TimeSpan operator-() const;
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };
enum class DayOfWeek : std::uint8_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day in ticks of 100 ns since 0001-01-01T00:00:00
// on its own clock. A local value carries the UTC offset it was read with
// (there is no time-zone database), so it always knows its instant:
// UTC ticks = ticks - offset. Unspecified and UTC values have offset 0.
//
// Comparison and subtraction of two DateTimes work on instants, so a change
// of offset between two local readings (daylight saving, travel) does not
// shift the result. When either side is unspecified (text read without an
// offset) the clock readings are compared instead. Adding a span keeps the
// kind and offset.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01T00:00:00
    static constexpr int MaxOffsetSeconds = 14 * 3600;

    DateTime() = default;  // 0001-01-01T00:00:00, unspecified
    // Throws std::invalid_argument for components outside the calendar.
    DateTime(int year, int month, int day);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }
    // Ticks on the value's own clock. Throws std::invalid_argument when out of range.
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // A local reading: `localTicks` on a clock that is `offsetSeconds` ahead of UTC.
    static DateTime LocalFromTicks(std::int64_t localTicks, int offsetSeconds);
    // The local reading of the UTC instant `utcTicks` at the given offset.
    static DateTime LocalFromUniversalTicks(std::int64_t utcTicks, int offsetSeconds);
    static DateTime FromUnixTimeSeconds(std::int64_t seconds);            // UTC
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);  // UTC

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int OffsetSeconds() const { return offsetSeconds_; }
    TimeSpan Offset() const { return TimeSpan(static_cast<std::int64_t>(offsetSeconds_) * TimeSpan::TicksPerSecond); }
    std::int64_t ToUniversalTicks() const {
        return ticks_ - static_cast<std::int64_t>(offsetSeconds_) * TimeSpan::TicksPerSecond;
    }
    std::int64_t ToUnixTimeSeconds() const;       // floor
    std::int64_t ToUnixTimeMilliseconds() const;  // floor

    DateTime ToUniversalTime() const;                    // same instant, UTC
    DateTime ToLocalTime(int offsetSeconds) const;       // same instant, local at that offset
    DateTime SpecifyKind(DateTimeKind kind) const;       // same clock reading, new kind (offset 0)

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    int DayOfYear() const;
    Engine::DayOfWeek DayOfWeek() const;
    DateTime Date() const;  // midnight of the same day, same kind and offset
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Each throws std::invalid_argument when the result leaves the calendar.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(const DateTime& other) const {
        return TimeSpan(ComparableTicks(other) - other.ComparableTicks(*this));
    }

    bool operator==(const DateTime& other) const { return ComparableTicks(other) == other.ComparableTicks(*this); }
    std::strong_ordering operator<=>(const DateTime& other) const {
        return ComparableTicks(other) <=> other.ComparableTicks(*this);
    }

private:
    DateTime(std::int64_t ticks, DateTimeKind kind, int offsetSeconds)
        : ticks_(ticks), kind_(kind), offsetSeconds_(offsetSeconds) {}
    void Civil(int& year, int& month, int& day) const;
    // An unspecified value has no known instant: against one, clock readings are
    // compared (as C# always does); otherwise instants.
    std::int64_t ComparableTicks(const DateTime& other) const {
        return kind_ == DateTimeKind::Unspecified || other.kind_ == DateTimeKind::Unspecified ? ticks_
                                                                                              : ToUniversalTicks();
    }

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    int offsetSeconds_ = 0;
};

}  // namespace Engine
