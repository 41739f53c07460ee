/*
 * Implements tick arithmetic for durations and calendar dates. Dates are turned into a day count
 * and back by a pair of inverse functions, and everything else works on a single 64-bit tick
 * count. Input is checked before a value is built, so a DateTime's ticks stay between 0 and
 * MaxTicks, which lets the component getters use plain division. Failures throw
 * std::invalid_argument; only the conversion to UTC clamps instead.
 */
#include "engine/time/DateTime.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

// Days between 0001-01-01 and 1970-01-01.
constexpr std::int64_t EpochDays = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the very end. January and February
    // therefore belong to the previous year.
    y -= m <= 2 ? 1 : 0;
    // Integer division truncates toward zero, so subtracting 399 first makes it round down for
    // negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // The month becomes 0 for March up to 11 for February, and (153 * month + 2) / 5 gives the
    // days before it: 31 for April, 61 for May. The unsigned wraparound of adding -3 still yields
    // the right value.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days before dividing by 365. On the last day of an era, doe
    // 146096 becomes 145999 and gives year 399; without them it would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of DaysFromCivil: doy 306 gives 1532 / 153 = 10, which is January,
    // day 1.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

std::int64_t DateToTicks(int year, int month, int day) {
    // The year and month tests come before DaysInMonth, which throws by itself on a bad month, so
    // that the message here can name the whole date.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month)) {
        throw std::invalid_argument("DateTime: date out of range: " + std::to_string(year) + "-" +
                                    std::to_string(month) + "-" + std::to_string(day));
    }
    return (DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + EpochDays) *
           TimeSpan::TicksPerDay;
}

std::int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    // Seconds stop at 59 and hours at 23, so a leap second (60) or 24:00 is rejected.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::invalid_argument("DateTime: time of day out of range");
    }
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

void CheckTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::invalid_argument("DateTime: ticks out of range");
}

void CheckOffset(int offsetSeconds) {
    if (offsetSeconds < -DateTime::MaxOffsetSeconds || offsetSeconds > DateTime::MaxOffsetSeconds) {
        throw std::invalid_argument("DateTime: UTC offset out of range");
    }
}

// value * scale rounded to the nearest tick, half away from zero.
std::int64_t ScaledTicks(double value, double scale) {
    const double ticks = std::round(value * scale);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(ticks) || ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0) {
        throw std::invalid_argument("time value out of range");
    }
    // The range check has to come first, because converting NaN or a double that does not fit to
    // an integer is undefined. -2^63 does fit, hence the strict lower comparison.
    return static_cast<std::int64_t>(ticks);
}

std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) throw std::invalid_argument("TimeSpan: overflow");
    return r;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    const std::int64_t parts[][2] = {{days, TicksPerDay},
                                     {hours, TicksPerHour},
                                     {minutes, TicksPerMinute},
                                     {seconds, TicksPerSecond},
                                     {milliseconds, TicksPerMillisecond}};
    std::int64_t total = 0;
    for (const auto& part : parts) {
        std::int64_t ticks = 0;
        // An int count of days can overflow here: the limit is about 10,675,199 days. The running
        // sum is checked too, so it throws even when a later part of opposite sign would bring the
        // total back into range.
        if (__builtin_mul_overflow(part[0], part[1], &ticks)) throw std::invalid_argument("TimeSpan: overflow");
        total = CheckedAdd(total, ticks);
    }
    ticks_ = total;
}

TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(ScaledTicks(days, static_cast<double>(TicksPerDay))); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(ScaledTicks(hours, static_cast<double>(TicksPerHour))); }
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(ScaledTicks(minutes, static_cast<double>(TicksPerMinute)));
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(ScaledTicks(seconds, static_cast<double>(TicksPerSecond)));
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpan(ScaledTicks(milliseconds, static_cast<double>(TicksPerMillisecond)));
}

TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

TimeSpan TimeSpan::operator-() const {
    // INT64_MIN has no positive counterpart. Duration relies on this check as well.
    if (ticks_ == INT64_MIN) throw std::invalid_argument("TimeSpan: overflow");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const { return TimeSpan(CheckedAdd(ticks_, other.ticks_)); }

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t r = 0;
    // Subtracts directly rather than adding the negation, so that MinValue can be subtracted from
    // a negative span: -1 minus INT64_MIN is INT64_MAX.
    if (__builtin_sub_overflow(ticks_, other.ticks_, &r)) throw std::invalid_argument("TimeSpan: overflow");
    return TimeSpan(r);
}

DateTime::DateTime(int year, int month, int day) : ticks_(DateToTicks(year, month, day)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

// The offset stays 0 whatever the kind, so a Local value built from components has the same UTC
// ticks as clock ticks. LocalFromTicks is the way to attach an offset.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    CheckTicks(ticks);
    return DateTime(ticks, kind, 0);
}

DateTime DateTime::LocalFromTicks(std::int64_t localTicks, int offsetSeconds) {
    CheckTicks(localTicks);
    CheckOffset(offsetSeconds);
    return DateTime(localTicks, DateTimeKind::Local, offsetSeconds);
}

DateTime DateTime::LocalFromUniversalTicks(std::int64_t utcTicks, int offsetSeconds) {
    CheckOffset(offsetSeconds);
    // 12:00 UTC at offset 7200 reads 14:00. The range check applies to the local reading, so an
    // instant close to the end of the calendar can throw for a positive offset.
    return LocalFromTicks(CheckedAdd(utcTicks, static_cast<std::int64_t>(offsetSeconds) * TimeSpan::TicksPerSecond),
                          offsetSeconds);
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    constexpr std::int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    constexpr std::int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    // Checked before the multiplication below, which therefore cannot overflow.
    if (seconds < minSeconds || seconds > maxSeconds) throw std::invalid_argument("DateTime: Unix time out of range");
    return FromTicks(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t maxMs = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t minMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    if (milliseconds < minMs || milliseconds > maxMs) throw std::invalid_argument("DateTime: Unix time out of range");
    return FromTicks(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw std::invalid_argument("DateTime: year out of range");
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::invalid_argument("DateTime: month out of range");
    // A bad year is rejected only for February, the one month that asks IsLeapYear.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Rounds down where plain division truncates toward zero. One tick before the Unix epoch is second
// -1, not 0.
static std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::int64_t DateTime::ToUnixTimeSeconds() const {
    return FloorDiv(ToUniversalTicks() - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    return FloorDiv(ToUniversalTicks() - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::ToUniversalTime() const {
    // Midnight of 0001-01-01 at offset 3600 gives -36,000,000,000 ticks and becomes 0, so a
    // clamped result is no longer the same instant.
    const std::int64_t utc = ToUniversalTicks();
    // Near the ends of the calendar the instant may lie outside it; clamp as the clock reading would.
    return DateTime(utc < 0 ? 0 : (utc > MaxTicks ? MaxTicks : utc), DateTimeKind::Utc, 0);
}

DateTime DateTime::ToLocalTime(int offsetSeconds) const { return LocalFromUniversalTicks(ToUniversalTicks(), offsetSeconds); }

// Dropping a non-zero offset moves the instant: 14:00 at +2 hours is 12:00 UTC, but marked Utc it
// becomes 14:00 UTC.
DateTime DateTime::SpecifyKind(DateTimeKind kind) const { return DateTime(ticks_, kind, 0); }

void DateTime::Civil(int& year, int& month, int& day) const {
    // Ticks are never negative, so the division yields the whole days since 0001-01-01. Year,
    // Month and Day each repeat this conversion; AddMonths calls it once for all three.
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - EpochDays, year, month, day);
}

int DateTime::Year() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    const int y = Year();
    return static_cast<int>((ticks_ - DateToTicks(y, 1, 1)) / TimeSpan::TicksPerDay) + 1;
}

DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, offsetSeconds_);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t r = 0;
    // Overflow is tested first, since the wrapped sum could otherwise land inside the valid range.
    if (__builtin_add_overflow(ticks_, ticks, &r) || r < 0 || r > MaxTicks) {
        throw std::invalid_argument("DateTime: result out of range");
    }
    return DateTime(r, kind_, offsetSeconds_);
}

DateTime DateTime::operator-(TimeSpan span) const {
    if (span.Ticks() == INT64_MIN) throw std::invalid_argument("DateTime: result out of range");
    return AddTicks(-span.Ticks());
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(ScaledTicks(value, static_cast<double>(TimeSpan::TicksPerMillisecond)));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(ScaledTicks(value, static_cast<double>(TimeSpan::TicksPerSecond)));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(ScaledTicks(value, static_cast<double>(TimeSpan::TicksPerMinute)));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(ScaledTicks(value, static_cast<double>(TimeSpan::TicksPerHour)));
}
DateTime DateTime::AddDays(double value) const {
    // A day is exactly 24 hours and the offset is kept, so 1.5 adds 1,296,000,000,000 ticks.
    return AddTicks(ScaledTicks(value, static_cast<double>(TimeSpan::TicksPerDay)));
}

DateTime DateTime::AddMonths(int months) const {
    // The limit spans the whole calendar and keeps the int sum below from overflowing.
    if (months < -120000 || months > 120000) throw std::invalid_argument("DateTime: months out of range");
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    // Months are counted from year 0, with January as 0. 2024-01-31 plus one month gives 24289,
    // which is year 2024, month 2, and the day is clamped to 29.
    const int index = (y * 12 + (m - 1)) + months;
    const int ny = index / 12;
    const int nm = index % 12 + 1;
    // An index below 12 means year 0 or earlier. Negative values would give a wrong month, but
    // they are rejected before it is used.
    if (index < 12 || ny > 9999) throw std::invalid_argument("DateTime: result out of range");
    const int nd = d < DaysInMonth(ny, nm) ? d : DaysInMonth(ny, nm);  // clamp to the month's last day
    return DateTime(DateToTicks(ny, nm, nd) + ticks_ % TimeSpan::TicksPerDay, kind_, offsetSeconds_);
}

DateTime DateTime::AddYears(int years) const {
    // 10000 years are 120000 months, exactly what AddMonths accepts. February 29 plus one year
    // becomes February 28 through its clamping.
    if (years < -10000 || years > 10000) throw std::invalid_argument("DateTime: years out of range");
    return AddMonths(years * 12);
}

}  // namespace Engine
