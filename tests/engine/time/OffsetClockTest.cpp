/*
 * Checks a clock that owns another and shows its time moved by a fixed span, while frames still
 * drive the inner one.
 */
#include "engine/time/OffsetClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

TEST(OffsetClocks, ReadTheWrappedClockMovedByTheSpanAndPassFramesOn) {
    auto fake = std::make_unique<FakeClock>(DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc), 3600);
    // Taken before the pointer is moved away; the object itself stays put and lives as long as the
    // world that ends up owning it.
    FakeClock& inner = *fake;
    World world(std::make_unique<OffsetClock>(std::move(fake), TimeSpan::FromSeconds(10800.0)));
    const DateTime start = inner.Now();
    EXPECT_EQ((world.clock().Now() - start).TotalSeconds(), 10800.0);
    EXPECT_EQ((world.clock().UtcNow() - inner.UtcNow()).TotalSeconds(), 10800.0);
    // The local reading keeps the wrapped clock's zone.
    EXPECT_EQ(world.clock().Now().Hour(), 16);

    world.Advance(2.0f, 0.5f);
    EXPECT_EQ((inner.Now() - start).TotalSeconds(), 2.0);
    EXPECT_EQ((world.clock().Now() - start).TotalSeconds(), 10802.0);
}

TEST(OffsetClocks, NeedAClockToMove) {
    EXPECT_THROW(OffsetClock(nullptr, TimeSpan::FromSeconds(1.0)), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
