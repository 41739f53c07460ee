/*
 * Checks clocks that pair a UTC instant with an offset, where the offset shapes only the local
 * reading. The fake clock moves by explicit calls or with the frames of a TestWorld, the simulated
 * clock with the frames its World steps, and the system clock is checked for agreement between its
 * two readings. Moves or offsets outside the allowed range must throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/testing/TestWorld.h"
#include "engine/time/FakeClock.h"
#include "engine/time/SimulatedClock.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::FakeClock;
using Engine::TimeSpan;

TEST(FakeClocks, LocalReadingCarriesTheOffsetAndDifferencesIgnoreOffsetChanges) {
    FakeClock clock(DateTime(2024, 3, 30, 23, 0, 0, DateTimeKind::Utc), 3600);
    DateTime before = clock.Now();
    EXPECT_EQ(before.Hour(), 0) << "23:00 UTC at +01:00 is midnight local";
    EXPECT_EQ(before.OffsetSeconds(), 3600);
    EXPECT_EQ(clock.UtcNow().Hour(), 23);

    clock.AdvanceSeconds(3 * 3600);
    // The instant is now 02:00 UTC, so the local reading goes from 00:00 to 04:00 although three
    // hours passed.
    clock.SetOffsetSeconds(7200);  // summer time starts in between
    DateTime after = clock.Now();
    EXPECT_EQ(after.Hour(), 4) << "the local reading jumps by the offset change";
    EXPECT_DOUBLE_EQ((after - before).TotalHours(), 3.0) << "the elapsed time does not";
    EXPECT_THROW(clock.SetOffsetSeconds(15 * 3600), std::invalid_argument);
}

TEST(FakeClocks, MovesWithWorldFramesAndCanJump) {
    Engine::Testing::TestWorld world;
    DateTime start = world.clock().UtcNow();
    world.Advance(60.0f);
    // Frames are float seconds (1/60 rounds up a hair): allow a millisecond.
    EXPECT_NEAR((world.clock().UtcNow() - start).TotalSeconds(), 60.0, 1e-3);
    // With frames no longer followed, the one-second Advance below adds nothing: the total is 60 s
    // plus five hours, not 61 s plus five hours.
    world.fakeClock().SetFollowsFrames(false);
    world.fakeClock().Advance(TimeSpan::FromHours(5));  // an offline jump
    world.Advance(1.0f);
    EXPECT_NEAR((world.clock().UtcNow() - start).TotalSeconds(), 60.0 + 5 * 3600.0, 1e-3);
}

TEST(FakeClocks, JumpsOutOfTheCalendarAreRefusedAndLeaveTheClock) {
    FakeClock clock(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc), 0);
    const DateTime start = clock.UtcNow();
    const double inf = std::numeric_limits<double>::infinity();
    // 1e12 seconds is over 31,000 years, so either sign leaves the years 1 to 9999; NaN and
    // infinity name no instant at all.
    for (double seconds : {std::nan(""), inf, -inf, -1e12, 1e12, 1e300})
        EXPECT_THROW(clock.AdvanceSeconds(seconds), std::invalid_argument) << seconds;
    // From 2024, 800,000 days back is before year 1 and 3,000,000 days on is after year 9999.
    for (TimeSpan span : {TimeSpan::FromDays(-800000), TimeSpan::FromDays(3000000), TimeSpan::MaxValue()})
        EXPECT_THROW(clock.Advance(span), std::invalid_argument) << span.Ticks();
    // A refused move must be detected before the stored time changes, so after nine refusals the
    // clock still reads its start.
    EXPECT_EQ(clock.UtcNow(), start);
    clock.AdvanceSeconds(-86400.0);  // a clock set back a day is fine
    EXPECT_EQ(clock.UtcNow(), DateTime(2023, 12, 31, 0, 0, 0, DateTimeKind::Utc));
}

TEST(SystemClocks, LocalAndUtcReadTheSameInstant) {
    Engine::SystemClock clock;
    DateTime local = clock.Now();
    DateTime utc = clock.UtcNow();
    // The readings are taken one after the other, so they differ slightly; subtraction compares
    // instants, which keeps the machine's time zone out of it.
    EXPECT_LT((utc - local).Duration().TotalSeconds(), 5.0);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
}

TEST(SimulatedClocks, StartAtTheReadingTheyAreGivenAndMoveOnlyWithTheFramesPlayed) {
    // A local reading at +02:00 gives both the instant and the offset.
    const DateTime start = DateTime::LocalFromTicks(DateTime(2025, 6, 1, 9, 30, 0).Ticks(), 7200);
    Engine::World world(std::make_unique<Engine::SimulatedClock>(start));
    EXPECT_EQ(world.clock().Now(), start);
    EXPECT_EQ(world.clock().Now().OffsetSeconds(), 7200);
    // 09:30 at +02:00 is 07:30 UTC.
    EXPECT_EQ(world.clock().UtcNow().Hour(), 7);

    // Frames in unscaled time: a paused game still lets the date run on.
    world.time().SetTimeScale(0.0f);
    for (int i = 0; i < 3600; ++i) world.Step(1.0f);
    world.time().SetTimeScale(2.0f);
    // These 3600 frames add 60 s; following scaled time would have given 120 s here and nothing in
    // the loop before.
    for (int i = 0; i < 60 * 60; ++i) world.Step(1.0f / 60.0f);
    EXPECT_NEAR((world.clock().Now() - start).TotalSeconds(), 3600.0 + 60.0, 1e-3);
    EXPECT_EQ(world.clock().Now().OffsetSeconds(), 7200);
}

TEST(SimulatedClocks, RefuseAnOffsetOutsideFourteenHours) {
    const DateTime utc(2025, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    // The limit itself is allowed, as the next line shows at -14 hours; one second more is not.
    EXPECT_THROW(Engine::SimulatedClock(utc, 14 * 3600 + 1), std::invalid_argument);
    EXPECT_NO_THROW(Engine::SimulatedClock(utc, -14 * 3600));
}

}  // namespace
