/*
 * Pins the arithmetic of DateTime and TimeSpan, both counted in ticks. Dates are built from
 * calendar parts, Unix times or local readings with a UTC offset, then moved, subtracted and
 * compared, and out-of-range input must throw std::invalid_argument. A local value carries its
 * offset, so it still names one instant; an unspecified one has just its clock reading. Fractional
 * amounts round to the nearest tick, halves away from zero, at 10,000,000 ticks a second.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using namespace Engine;

TEST(DateTime, CalendarComponentsAndUnixTime) {
    const DateTime leap(2024, 2, 29, 13, 14, 15, 16, DateTimeKind::Utc);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Hour(), 13);
    EXPECT_EQ(leap.Minute(), 14);
    EXPECT_EQ(leap.Second(), 15);
    EXPECT_EQ(leap.Millisecond(), 16);
    EXPECT_EQ(leap.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(leap.DayOfYear(), 60);
    EXPECT_EQ(leap.Date().TimeOfDay(), TimeSpan(0));

    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1'700'000'000).ToUnixTimeSeconds(), 1'700'000'000);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-1).ToUnixTimeMilliseconds(), -1);
    // Half a second before the epoch is -0.5 s, which floors to -1; truncation towards zero would
    // give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeSeconds(), -1);  // floor
    // A local reading knows its instant.
    const DateTime local = DateTime::LocalFromUniversalTicks(DateTime::UnixEpochTicks, 5 * 3600 + 30 * 60);
    EXPECT_EQ(local.Hour(), 5);
    EXPECT_EQ(local.Minute(), 30);
    EXPECT_EQ(local.ToUnixTimeSeconds(), 0);
    EXPECT_EQ(local.ToUniversalTime().Hour(), 0);

    EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), DayOfWeek::Monday);
    EXPECT_THROW(DateTime(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(DateTime(2024, 13, 1), std::invalid_argument);
    // Hour 24 is refused, not rolled into the next day, unlike TimeSpan, where 25 hours become 1
    // day and 1 hour.
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::invalid_argument);
    EXPECT_THROW(DateTime::LocalFromTicks(0, 15 * 3600), std::invalid_argument);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::invalid_argument);
}

TEST(DateTime, DifferencesAreBetweenInstants) {
    const DateTime utcNoon(2026, 3, 29, 12, 0, 0, DateTimeKind::Utc);
    const DateTime atPlusOne = utcNoon.ToLocalTime(3600);
    const DateTime atPlusTwo = utcNoon.ToLocalTime(7200);
    EXPECT_EQ(atPlusOne.Hour(), 13);
    EXPECT_EQ(atPlusTwo.Hour(), 14);
    EXPECT_EQ(atPlusTwo - atPlusOne, TimeSpan(0));
    EXPECT_EQ(atPlusOne, atPlusTwo);
    // AddMinutes keeps the +02:00 offset: 14:01 there is 12:01 UTC, one minute after 13:00 at
    // +01:00.
    EXPECT_EQ(atPlusTwo.AddMinutes(1) - atPlusOne, TimeSpan(0, 1, 0));
    // Ordering goes by instant too: the left side reads 13:00 and the right 14:00, yet the left is
    // one tick later.
    EXPECT_GT(atPlusOne.AddTicks(1), atPlusTwo);
    // Against an unspecified value (no known instant) the clock readings are compared.
    const DateTime unspecified(2026, 3, 29, 13, 0, 0);
    EXPECT_EQ(atPlusOne - unspecified, TimeSpan(0));
    EXPECT_EQ(atPlusTwo - unspecified, TimeSpan(1, 0, 0));
}

TEST(DateTime, ArithmeticRoundsToTicksAndClampsMonths) {
    const DateTime start(2024, 1, 31, 10, 0, 0);
    // February has no 31st, so the day is cut to the last of the month, 29 in a leap year, and the
    // time of day stays.
    EXPECT_EQ(start.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(start.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(start.AddSeconds(0.00000005).Ticks() - start.Ticks(), 1);  // half a tick rounds away
    EXPECT_EQ(start.AddSeconds(-1.5), DateTime(2024, 1, 31, 9, 59, 58, 500));
    EXPECT_EQ(start.AddDays(1.5) - start, TimeSpan(1, 12, 0, 0));
    // The double has to be checked before it becomes an integer tick count, since C++ leaves an
    // out-of-range conversion undefined.
    EXPECT_THROW(start.AddDays(1e300), std::invalid_argument);
    EXPECT_THROW(DateTime().AddSeconds(-1), std::invalid_argument);
    const DateTime local = DateTime::LocalFromTicks(start.Ticks(), -7200);
    // Adding a span must keep both the offset and the kind, or the result would no longer name the
    // same instant.
    EXPECT_EQ((local + TimeSpan(2, 0, 0)).OffsetSeconds(), -7200);
    EXPECT_EQ((local + TimeSpan(2, 0, 0)).Kind(), DateTimeKind::Local);
}

TEST(TimeSpan, ComponentsTotalsAndRanges) {
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.005);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 90).TotalMinutes(), 1.5);
    EXPECT_EQ((-span).Hours(), -2);  // components carry the sign of the whole
    EXPECT_EQ((-span).Duration(), span);
    EXPECT_EQ(TimeSpan(0, 0, -30), -TimeSpan(0, 0, 30));
    EXPECT_EQ(TimeSpan(25, 0, 0), TimeSpan(1, 1, 0, 0));  // components may overflow their unit
    EXPECT_EQ(TimeSpan::FromSeconds(1.23456789).Ticks(), 12'345'679);  // to the nearest tick
    // -0.00005 ms is -0.5 tick, and the half goes away from zero to -1.
    EXPECT_EQ(TimeSpan::FromMilliseconds(-0.00005).Ticks(), -1);
    EXPECT_EQ(TimeSpan::FromDays(0.5), TimeSpan(12, 0, 0));
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::invalid_argument);
    EXPECT_THROW(TimeSpan(2'000'000'000, 0, 0, 0, 0) + TimeSpan(2'000'000'000, 0, 0, 0, 0), std::invalid_argument);
    // The lowest value has no positive counterpart, so negating it must throw, not wrap.
    EXPECT_THROW(-TimeSpan::MinValue(), std::invalid_argument);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::invalid_argument);
}

}  // namespace
