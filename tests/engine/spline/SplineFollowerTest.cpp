/*
 * Lets followers drive along splines in a test world and checks their events, their placing and
 * facing, and what an instantiated copy keeps. Path builds a spline on an object of its own and
 * Follower puts a new object on it; a test then sets a speed and advances the world, which moves
 * the follower frame by frame. Handlers count into the test's own variables or components, so the
 * checks come after the clock has run.
 */
#include "engine/spline/SplineFollower.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

class SplineFollowerTest : public ::testing::Test {
protected:
    Testing::TestWorld world;

    // The points are relative to the object's position: a road placed at {0, 0, 5} runs along z =
    // 5.
    SplinePath& Path(std::vector<Vector3> points, bool closed, Vector3 at = {}) {
        GameObject& o = world.CreateGameObject("path");
        o.transform().SetPosition(at);
        return o.AddComponent<SplinePath>(std::move(points), closed);
    }
    SplineFollower& Follower(SplinePath& path) {
        auto& f = world.CreateGameObject("car").AddComponent<SplineFollower>();
        f.SetPath(&path);
        return f;
    }
};

TEST_F(SplineFollowerTest, CarouselSlotLoadsOncePerLapAtAnySpeed) {
    // a 4 x 4 ring: 16 units around
    SplinePath& ring = Path({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true);
    const float speeds[] = {1.0f, 37.0f, 250.0f, -90.0f};  // 250 u/s: over 4 units a frame
    int loads[4] = {};
    for (int i = 0; i < 4; ++i) {
        SplineFollower& slot = Follower(ring);
        slot.pointEvent(slot.AddPointEvent(0.3f)).AddPersistent([&loads, i] { ++loads[i]; });
        slot.SetSpeed(speeds[i]);
    }
    // five laps of the slowest, or more: each slot loads once per lap it makes
    world.Advance(16.0f * 5.0f + 0.001f);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(speeds[i]);
        // The extra 0.001 s costs one whole frame more, so the time driven is 80 s plus 1/60 s. At
        // speed 1 that is 5.001 laps.
        const double laps = std::fabs(speeds[i]) * (16.0f * 5.0f + 1.0f / 60.0f) / 16.0f;
        // forwards the point comes 0.3 into a lap, backwards 0.7 into it
        const double offset = speeds[i] > 0 ? 0.3 : 0.7;
        // The first load comes after offset laps and one more follows per full lap: for 5.001 laps
        // forwards, floor(4.701) + 1 = 5.
        EXPECT_EQ(loads[i], static_cast<int>(std::floor(laps - offset)) + 1);
    }
}

TEST_F(SplineFollowerTest, BackwardsFollowerEndsAtTheStartThenStandsStill) {
    SplinePath& road = Path({{0, 0, 0}, {10, 0, 0}}, false, {0, 0, 5});
    SplineFollower& truck = Follower(road);
    truck.SetLookAt(SplineFollower::LookAt::Forward);
    truck.SetPercent(0.99);
    // SetPercent moves the object at once, before the world has run a frame.
    EXPECT_EQ(truck.transform().position(), (Vector3{9.9f, 0, 5}));
    int ends = 0;
    double endedAt = -1.0;
    truck.onEndReached.AddPersistent([&] {
        ++ends;
        // Read inside the handler to show that the position is already exactly 0 when the event
        // fires.
        endedAt = truck.GetPercent();
    });
    truck.SetSpeed(-10.0f);
    world.Advance(0.5f);
    EXPECT_GT(truck.GetPercent(), 0.0);
    EXPECT_LT(Vector3::Distance(truck.transform().forward(), {-1, 0, 0}), 1e-4f);  // faces the way it drives
    // Half a second took the truck from 9.9 to about 4.9, so two more seconds would carry it far
    // past the start. It has to stop there and report the end once.
    world.Advance(2.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endedAt, 0.0);
    EXPECT_EQ(truck.transform().position(), (Vector3{0, 0, 5}));

    // switched off it stays; the scene then parks it elsewhere at speed 0
    truck.SetFollow(false);
    truck.SetSpeed(10.0f);
    world.Advance(1.0f);
    EXPECT_EQ(truck.GetPercent(), 0.0);
    // The speed goes to 0 before following is switched on again, otherwise the truck would drive
    // off from where it is parked.
    truck.SetSpeed(0.0f);
    truck.SetFollow(true);
    truck.SetPercent(0.5);
    world.Advance(1.0f);
    EXPECT_EQ(truck.transform().position(), (Vector3{5, 0, 5}));
    EXPECT_EQ(ends, 1);
    // The bad value is refused before anything changes, so the percentage stays at 0.5.
    EXPECT_THROW(truck.SetPercent(std::nan("")), std::invalid_argument);
    EXPECT_EQ(truck.GetPercent(), 0.5);
}

TEST_F(SplineFollowerTest, InstantiatedFollowerKeepsItsWiredEventsForTheCopy) {
    struct Counter final : Component {
        int count = 0;
    };
    SplinePath& road = Path({{0, 0, 0}, {2, 0, 0}}, false);
    SplineFollower& original = Follower(road);
    auto& counter = original.gameObject().AddComponent<Counter>();
    // The handler holds its counter through a Ref, which Instantiate redirects to the copy's own
    // Counter. The road lies outside the copied object, so both followers share it.
    Ref<Counter> own(&counter);
    original.onEndReached.AddPersistent([own] { own->count++; });

    GameObject& copyObject = world.Instantiate(original.gameObject());
    auto& copy = *copyObject.GetComponent<SplineFollower>();
    EXPECT_EQ(copy.path(), &road);
    copy.SetSpeed(10.0f);
    world.Advance(1.0f);
    EXPECT_EQ(copyObject.GetComponent<Counter>()->count, 1);
    EXPECT_EQ(counter.count, 0);
}

}  // namespace
}  // namespace Engine
