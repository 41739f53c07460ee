/*
 * Checks the text forms of dates and time spans in both directions: round-trip, sortable,
 * invariant and custom patterns for dates, and the constant form for spans. A date carries
 * wall-clock ticks, a kind and an offset in seconds; the round-trip text keeps all three, which is
 * why most checks compare them separately. The parsers report bad text by returning false, while
 * the formatter answers a bad pattern with the round-trip text and a logged error.
 */
#include "engine/text/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"

namespace {

using namespace Engine;
using namespace Engine::TextFormat;

constexpr int PlusTwo = 2 * 3600;
constexpr int MinusThreeThirty = -(3 * 3600 + 30 * 60);

// 2026-12-18T08:18:07.1234567 on a clock 2 h ahead of UTC.
DateTime LocalSample() {
    // A tick is 100 ns, so the added 1,234,567 ticks are the fraction .1234567. The ticks are
    // those of the local clock, not of UTC.
    return DateTime::LocalFromTicks(DateTime(2026, 12, 18, 8, 18, 7).Ticks() + 1'234'567, PlusTwo);
}

TEST(DateTimeFormat, RoundTripTextKeepsSevenDigitsAndTheOffset) {
    const DateTime local = LocalSample();
    const std::string text = FormatRoundTrip(local);
    EXPECT_EQ(text, "2026-12-18T08:18:07.1234567+02:00");
    DateTime back;
    ASSERT_TRUE(TryParseRoundTrip(text, back));
    EXPECT_EQ(back.Ticks(), local.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back.OffsetSeconds(), PlusTwo);
    EXPECT_EQ(FormatRoundTrip(back), text);

    // The same wall-clock ticks with another offset change only the suffix. Converting to UTC, by
    // contrast, moves the clock back two hours and ends in Z, and an unspecified kind has no
    // suffix at all.
    EXPECT_EQ(FormatRoundTrip(DateTime::LocalFromTicks(local.Ticks(), MinusThreeThirty)),
              "2026-12-18T08:18:07.1234567-03:30");
    EXPECT_EQ(FormatRoundTrip(local.ToUniversalTime()), "2026-12-18T06:18:07.1234567Z");
    EXPECT_EQ(FormatRoundTrip(DateTime(2026, 1, 2)), "2026-01-02T00:00:00.0000000");
}

TEST(DateTimeFormat, RoundTripParserTable) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> fractionTicks;  // empty when the text must be rejected
        DateTimeKind kind;
        int offsetSeconds;
    };
    // Fraction digits count from the left: .5 is 5,000,000 ticks and .123 is 1,230,000. An offset
    // of +00:00 still gives a Local value; only Z gives Utc.
    const std::vector<Case> cases = {
        {"2026-12-18T08:18:07.1234567+02:00", 1'234'567, DateTimeKind::Local, PlusTwo},
        {"2026-12-18T08:18:07.5-03:30", 5'000'000, DateTimeKind::Local, MinusThreeThirty},
        {"2026-12-18T08:18:07.123Z", 1'230'000, DateTimeKind::Utc, 0},
        {"2026-12-18T08:18:07Z", 0, DateTimeKind::Utc, 0},
        {"2026-12-18T08:18:07+00:00", 0, DateTimeKind::Local, 0},
        {"2026-12-18T08:18:07.0000001", 1, DateTimeKind::Unspecified, 0},
        {"2026-12-18T08:18:07.12345678+02:00", std::nullopt, {}, 0},  // 8 digits
        {"2026-12-18T08:18:07.+02:00", std::nullopt, {}, 0},
        {"2026-12-18 08:18:07", std::nullopt, {}, 0},
        {"2026-12-18T08:18", std::nullopt, {}, 0},
        {"2026-02-30T08:18:07Z", std::nullopt, {}, 0},
        {"2026-12-18T24:00:00Z", std::nullopt, {}, 0},
        {"2026-12-18T08:18:07+15:00", std::nullopt, {}, 0},
        {"2026-12-18T08:18:07+0200", std::nullopt, {}, 0},
        {"2026-12-18T08:18:07Zjunk", std::nullopt, {}, 0},
        {"", std::nullopt, {}, 0},
    };
    // The accepted rows all share this date and time, so they differ only in fraction, kind and
    // offset.
    const std::int64_t base = DateTime(2026, 12, 18, 8, 18, 7).Ticks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime value;
        ASSERT_EQ(TryParseRoundTrip(c.text, value), c.fractionTicks.has_value());
        if (!c.fractionTicks) continue;
        EXPECT_EQ(value.Ticks(), base + *c.fractionTicks);
        EXPECT_EQ(value.Kind(), c.kind);
        EXPECT_EQ(value.OffsetSeconds(), c.offsetSeconds);
    }
}

TEST(DateTimeFormat, ElapsedTimeSinceStoredTextIgnoresAnOffsetChange) {
    // Stored in summer at +02:00; read back in winter at +01:00, 3 h of real time later.
    DateTime stored;
    ASSERT_TRUE(TryParseRoundTrip("2026-10-25T02:30:00.0000000+02:00", stored));
    // 02:30 at +02:00 is 00:30 UTC, which reads 01:30 at +01:00, and three hours later 04:30.
    // Subtracting wall clocks would give 2 h, so the difference has to be taken in UTC.
    const DateTime now = DateTime::LocalFromUniversalTicks(stored.ToUniversalTicks(), 3600).AddHours(3);
    EXPECT_EQ(now.Hour(), 4);  // the wall clock moved only 2 h
    EXPECT_DOUBLE_EQ((now - stored).TotalSeconds(), 3 * 3600.0);
    EXPECT_LT(stored, now);
}

TEST(DateTimeFormat, SortableInvariantAndCustomPatterns) {
    const DateTime local = LocalSample();
    EXPECT_EQ(FormatSortable(local), "2026-12-18T08:18:07");
    EXPECT_EQ(FormatInvariant(local), "12/18/2026 08:18:07");
    EXPECT_EQ(FormatDateTime(local, ""), "12/18/2026 08:18:07");
    EXPECT_EQ(FormatDateTime(local, "o"), "2026-12-18T08:18:07.1234567+02:00");
    EXPECT_EQ(FormatDateTime(local, "s"), "2026-12-18T08:18:07");
    EXPECT_EQ(FormatDateTime(local, "yy-MM-dd HH-mm-ss"), "26-12-18 08-18-07");
    // The fraction is cut to three digits, not rounded.
    EXPECT_EQ(FormatDateTime(local, "yyyyMMdd_HHmmss.fff"), "20261218_081807.123");
    EXPECT_EQ(FormatDateTime(local, "d/M/yy h:mm tt zzz"), "18/12/26 8:18 AM +02:00");
    // Quoted text and a character after a backslash are copied as they stand.
    EXPECT_EQ(FormatDateTime(local, "ddd dd MMM 'at' HH\\h"), "Fri 18 Dec at 08h");
    // The percent sign makes a single d a custom pattern. F leaves out trailing zeros, so a zero
    // fraction prints nothing and takes the dot before it along.
    EXPECT_EQ(FormatDateTime(DateTime(2026, 1, 2, 3, 4, 5), "%d|F|.FFF"), "2||");

    Engine::Testing::LogCapture capture;
    // An unknown single letter and an unclosed quote each log one error, which makes the two
    // counted below.
    EXPECT_EQ(FormatDateTime(local, "Q"), "2026-12-18T08:18:07.1234567+02:00");
    EXPECT_EQ(FormatDateTime(local, "'open"), "2026-12-18T08:18:07.1234567+02:00");
    EXPECT_EQ(capture.Count(LogType::Error), 2u);
}

TEST(DateTimeFormat, SortableAndInvariantParsers) {
    DateTime value;
    ASSERT_TRUE(TryParseSortable("2026-12-18T08:18:07", value));
    EXPECT_EQ(value.Ticks(), DateTime(2026, 12, 18, 8, 18, 7).Ticks());
    EXPECT_FALSE(TryParseSortable("2026-12-18T08:18:07Z", value));

    ASSERT_TRUE(TryParseInvariant("12/18/2026 08:18:07", value));
    EXPECT_EQ(value.Ticks(), DateTime(2026, 12, 18, 8, 18, 7).Ticks());
    EXPECT_EQ(value.Kind(), DateTimeKind::Unspecified);
    // Month, day and hour may have one digit, and the seconds may be missing. A date alone means
    // midnight.
    ASSERT_TRUE(TryParseInvariant("1/2/2026 3:04", value));
    EXPECT_EQ(value.Ticks(), DateTime(2026, 1, 2, 3, 4, 0).Ticks());
    ASSERT_TRUE(TryParseInvariant("01/02/2026", value));
    EXPECT_EQ(value.Ticks(), DateTime(2026, 1, 2).Ticks());
    EXPECT_FALSE(TryParseInvariant("18/12/2026 08:18:07", value));  // month first
    EXPECT_FALSE(TryParseInvariant("12/18/26 08:18:07", value));
    EXPECT_FALSE(TryParseInvariant("12/18/2026 08:18:07 PM", value));

    // The general parser accepts both the invariant and the round-trip form, and ignores spaces
    // around the text.
    ASSERT_TRUE(TryParseDateTime("  12/18/2026 08:18:07 ", value));
    ASSERT_TRUE(TryParseDateTime("2026-12-18T08:18:07.5Z", value));
    EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
    EXPECT_FALSE(TryParseDateTime("yesterday", value));
}

TEST(DateTimeFormat, ConstantTimeSpanTable) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // One constructor argument counts ticks, three are hours, minutes and seconds, and five run
    // from days to milliseconds. The fraction is left out when zero and otherwise has seven
    // digits. A leading minus applies to the whole span, days and fraction alike.
    const std::vector<Case> cases = {
        {TimeSpan(0), "00:00:00"},
        {TimeSpan(1, 2, 3), "01:02:03"},
        {TimeSpan(3, 4, 5, 6, 7), "3.04:05:06.0070000"},
        {TimeSpan(1), "00:00:00.0000001"},
        {-TimeSpan(1, 0, 0, 0, 500), "-1.00:00:00.5000000"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatTimeSpan(c.span), c.text);
        TimeSpan back;
        if (c.span != TimeSpan::MinValue()) {  // its magnitude has no positive span to negate
            ASSERT_TRUE(TryParseTimeSpan(c.text, back));
            EXPECT_EQ(back, c.span);
        }
    }
    TimeSpan value;
    // A lone number counts days, while two parts are hours and minutes.
    ASSERT_TRUE(TryParseTimeSpan(" 7 ", value));
    EXPECT_EQ(value, TimeSpan(7, 0, 0, 0));
    ASSERT_TRUE(TryParseTimeSpan("1:30", value));
    EXPECT_EQ(value, TimeSpan(1, 30, 0));
    ASSERT_TRUE(TryParseTimeSpan("00:00:01.5", value));
    EXPECT_EQ(value, TimeSpan::FromMilliseconds(1500));
    // Hours stop at 23, minutes and seconds at 59. 1:2 fails where 1:30 passes, since minutes need
    // two digits, and 99999999 days exceed the largest span of about 10,675,199 days.
    for (const char* bad : {"", "24:00:00", "00:60:00", "00:00:60", "1.", "1:2", "00:00:00.12345678", "abc",
                            "99999999.00:00:00", "00:00:00x"}) {
        EXPECT_FALSE(TryParseTimeSpan(bad, value)) << bad;
    }
}

}  // namespace
