/*
 * Checks calls queued on a component or object to run after a delay in scaled or real time.
 * Advancing the world fires those that are due; cancelling a handle, CancelInvoke or destroying
 * the owner drops them first. Frame numbers in the expectations rest on steps of 1/60 s, so 0.5 s
 * of real time ends at frame 30.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"

namespace {

using Engine::Testing::TestWorld;

// An empty component, needed only as an owner on which to call Invoke.
struct DelayHost : Engine::Component {};

TEST(DelayedCalls, ScaledRealCancelledAndRepeating) {
    TestWorld world;
    DelayHost& host = world.CreateGameObject("Host").AddComponent<DelayHost>();
    world.time().SetTimeScale(0.5f);
    std::vector<std::pair<char, std::int64_t>> fired;
    // Returns a callback that logs its letter and the frame; c is copied because the parameter is
    // gone by the time the callback runs.
    auto note = [&](char c) { return [&, c] { fired.emplace_back(c, world.time().frameCount()); }; };
    host.Invoke(0.5f, note('s'));          // 0.5 scaled = 1 s real at scale 0.5
    host.InvokeRealtime(0.5f, note('r'));  // 0.5 s real
    auto cancelled = host.Invoke(0.1f, note('x'));
    auto repeating = host.InvokeRepeating(0.25f, 0.25f, note('p'));  // 0.5 s real, then every 0.5 s
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.IsPending());
    world.Advance(1.0f);
    repeating.Cancel();
    world.Advance(1.0f);
    // At half speed 0.25 scaled seconds take 30 frames, so 'p' fires at 30 and 60; cancelled after
    // that, it is missing from the second Advance. Calls due in the same frame appear in the order
    // they were scheduled.
    EXPECT_EQ(fired, (std::vector<std::pair<char, std::int64_t>>{{'r', 30}, {'p', 30}, {'s', 60}, {'p', 60}}));
}

// NaN compares false with every time, so a call due at NaN could wait forever; each entry point
// must throw and leave nothing queued, delayed Destroy included.
TEST(DelayedCalls, ANaNDelayOrIntervalIsRefused) {
    TestWorld world;
    DelayHost& host = world.CreateGameObject("Host").AddComponent<DelayHost>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(host.Invoke(nan, [] {}), std::invalid_argument);
    EXPECT_THROW(host.InvokeRealtime(nan, [] {}), std::invalid_argument);
    EXPECT_THROW(host.InvokeRepeating(nan, 1.0f, [] {}), std::invalid_argument);
    EXPECT_THROW(host.InvokeRepeating(1.0f, nan, [] {}), std::invalid_argument);
    EXPECT_THROW(world.Destroy(host.gameObject(), nan), std::invalid_argument);
    EXPECT_EQ(world.delayedCalls().PendingCount(), 0u);
}

TEST(DelayedCalls, DieWithTheirOwnerAndCancelInvokeDropsAll) {
    TestWorld world;
    DelayHost& a = world.CreateGameObject("A").AddComponent<DelayHost>();
    DelayHost& b = world.CreateGameObject("B").AddComponent<DelayHost>();
    int calls = 0;
    auto handle = a.Invoke(0.5f, [&] { ++calls; });
    b.Invoke(0.5f, [&] { ++calls; });
    b.Invoke(0.6f, [&] { ++calls; });
    // Destroying the owner drops a's call, and CancelInvoke below drops both of b's, so the
    // counter stays at 0.
    world.Destroy(a.gameObject());
    b.CancelInvoke();
    world.Advance(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(handle.IsPending());
    EXPECT_EQ(world.delayedCalls().PendingCount(), 0u);
}

TEST(DelayedCalls, DelayedDestroyAndInactiveOwnersStillCall) {
    TestWorld world;
    auto& go = world.CreateGameObject("Temp");
    DelayHost& host = go.AddComponent<DelayHost>();
    // The Ref turns false once the object is destroyed, which a plain C++ reference can't report.
    Engine::Ref<Engine::GameObject> ref(go);
    bool called = false;
    bool objectOwned = false;
    host.Invoke(0.2f, [&] { called = true; });
    world.Invoke(go, 0.3f, [&] { objectOwned = true; }, true);
    go.SetActive(false);
    world.Destroy(go, 0.5f);
    world.Advance(0.4f);
    EXPECT_TRUE(called) << "deactivation does not cancel delayed calls";
    EXPECT_TRUE(objectOwned);
    EXPECT_TRUE(ref);
    // 0.4 s plus 0.2 s passes the 0.5 s set for the destruction.
    world.Advance(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
