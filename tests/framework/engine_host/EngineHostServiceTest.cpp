/*
 * Tests the service that gives framework code its place in the engine's frame loop: delayed calls,
 * routines, update events and callbacks posted by other threads. The tests step a simulated world
 * frame by frame and count what ran in which frame. The service does its work through an object
 * named EngineHost, which exists between Initialize and Deinitialize, so most tests call Start
 * first. Callbacks from other threads pass through the static ThreadUtility, whose state has to be
 * reset around each test.
 */
#include "framework/modules/engine_host/EngineHostService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/RoutineWaits.h"
#include "framework/modules/foundation/ThreadUtility.h"

namespace {

using Lumora::Host::EngineHostService;
using Lumora::Utility::ThreadUtility;

// The host is declared after the world it refers to and is therefore destroyed before it. The log
// capture comes first, so it also records what the other two write while they are built or torn
// down.
class EngineHostServiceTest : public ::testing::Test {
protected:
    // ThreadUtility is static and would carry its main thread and queue over from an earlier test.
    // After the reset, the thread that runs the test is registered as the main one.
    EngineHostServiceTest() : host(world) {
        ThreadUtility::Reset();
        ThreadUtility::SetMainThreadId();
    }
    ~EngineHostServiceTest() override { ThreadUtility::Reset(); }
    void Start() { static_cast<Lumora::ICoreServiceBase&>(host).Initialize(); }
    // Frames until the counter moves, at most `limit`; -1 when it never does.
    int FramesUntil(const int& counter, int limit, float dt = Engine::Testing::TestWorld::FrameSeconds) {
        // The counter is taken by reference and compared with its value on entry, so an earlier
        // count does not matter. A callback that runs in the first stepped frame gives 1.
        const int before = counter;
        for (int frame = 1; frame <= limit; ++frame) {
            world.Step(dt);
            if (counter != before) return frame;
        }
        return -1;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    EngineHostService host;
};

TEST_F(EngineHostServiceTest, DelayedCallsFireInTheFirstFrameThatBeginsPastTheirTime) {
    Start();
    ASSERT_NE(world.Find("EngineHost"), nullptr);
    world.time().SetTimeScale(2.0f);
    world.Step(0.25f);  // the frame of the call: 0.5 scaled seconds
    int fired = 0;
    // Each 0.25 second frame counts as 0.5 scaled seconds at scale 2. The frame of the call and
    // the first stepped frame make 1.0 together, so the call fires in the second stepped frame.
    host.InvokeAfter([&] { ++fired; }, 1.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(FramesUntil(fired, 10, 0.25f), 2);

    world.time().SetTimeScale(0.0f);
    world.StepFrame();  // the call frame's own duration counts: make it a paused one
    int paused = 0;
    int immediate = 0;
    int realtime = 0;
    host.InvokeAfter([&] { ++paused; }, 0.1f);
    host.InvokeAfter([&] { ++immediate; }, 0.0f);
    host.InvokeAfterRealtime([&] { ++realtime; }, 0.0f);
    EXPECT_EQ(realtime + immediate, 0);  // never at once
    world.StepFrame();
    EXPECT_EQ(immediate, 1);
    EXPECT_EQ(realtime, 1);
    // Scaled time stands still at scale 0, so even 120 frames do not bring the 0.1 second delay
    // closer. It is not lost, though: once the scale is 1 again it fires, and only once.
    EXPECT_EQ(FramesUntil(paused, 120), -1);
    world.time().SetTimeScale(1.0f);
    EXPECT_GT(FramesUntil(paused, 120), 0);
    EXPECT_EQ(paused, 1);
}

TEST_F(EngineHostServiceTest, CancellingTheSecondDelayOfOneCallbackLeavesTheFirst) {
    Start();
    int fired = 0;
    auto callback = [&] { ++fired; };
    auto first = host.InvokeAfter(callback, 0.1f);
    auto second = host.InvokeAfter(callback, 0.1f);
    // Both delays hold the same callable, so the token alone tells them apart. One call remains
    // and the count ends at 1.
    host.CancelInvokeAfter(second);
    world.Advance(0.5f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "Could not find delegate"), 0u);
    host.CancelInvokeAfter(first);  // already fired
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "Could not find delegate. Impossible to cancel invokation."), 1u);

    // Cancelling in the very frame of the call, from the callback or after it, is late too.
    Lumora::Host::InvokeToken token;
    // The callback captures the token by reference and reads it when it runs. That is in a later
    // frame, so the assignment has been made by then.
    token = host.InvokeAfter([&] {
        ++fired;
        host.CancelInvokeAfter(token);
    }, 0.1f);
    const auto late = host.InvokeAfter([&] { ++fired; }, 0.1f);
    // The frame limit keeps a call that never fires from hanging the test; the assertion after the
    // loop then reports it.
    int frames = 0;
    while (fired < 3 && frames++ < 60) world.StepFrame();
    ASSERT_EQ(fired, 3);
    host.CancelInvokeAfter(late);
    // One warning came from cancelling the first delay after it had fired, one from inside the
    // callback and one from the late token, which makes 3.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "Could not find delegate. Impossible to cancel invokation."), 3u);
}

TEST_F(EngineHostServiceTest, ADelayThatIsNotANumberIsAnErrorNotAThrow) {
    Start();
    int fired = 0;
    Lumora::Host::InvokeToken token;
    // A comparison with NaN is false either way, so such a delay would have no frame in which it
    // falls due. It is refused with an empty token and one logged error, and the negative NaN is
    // treated alike.
    EXPECT_NO_THROW(token = host.InvokeAfter([&] { ++fired; }, std::nanf("")));
    EXPECT_EQ(token, Lumora::Host::InvokeToken{});
    EXPECT_NO_THROW(host.InvokeAfterRealtime([&] { ++fired; }, -std::nanf("")));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    world.StepFrames(5);
    EXPECT_EQ(fired, 0);
}

TEST_F(EngineHostServiceTest, ARoutineCallbackRunsOnceAfterItsLastStep) {
    Start();
    int steps = 0;
    int callbacks = 0;
    // A coroutine made from a lambda reads its captures through the lambda object. The routine
    // must therefore stay a named local that outlives the frames, as a temporary with captures
    // would leave the running steps with dangling references.
    auto routine = [&]() -> Engine::Routine {
        for (int i = 0; i < 3; ++i) {
            ++steps;
            co_await Engine::NextFrame();
        }
    };
    Engine::RoutineHandle started = host.StartRoutine(routine(), [&](const Engine::RoutineHandle& handle) {
        EXPECT_EQ(steps, 3);
        EXPECT_FALSE(handle.IsRunning());
        ++callbacks;
    });
    EXPECT_TRUE(started.IsRunning());
    world.StepFrames(10);
    EXPECT_EQ(callbacks, 1);

    // A routine that ends in its first step, and one stopped before its end.
    host.StartRoutine([]() -> Engine::Routine { co_return; }(), [&](const Engine::RoutineHandle&) { ++callbacks; });
    // No frame was stepped in between, so the callback of a routine that ends in its first step
    // has already run inside StartRoutine. The stopped routine below adds nothing, so the count
    // stays at 2.
    EXPECT_EQ(callbacks, 2);
    auto stopped = host.StartRoutine(routine(), [&](const Engine::RoutineHandle&) { ++callbacks; });
    host.StopRoutine(stopped);
    world.StepFrames(5);
    EXPECT_EQ(callbacks, 2);

    // Deinitializing removes the host object by the next frame. A routine started afterwards has
    // nothing to run on, and its handle reports that it is not running.
    static_cast<Lumora::ICoreServiceBase&>(host).Deinitialize();
    world.StepFrame();
    EXPECT_EQ(world.Find("EngineHost"), nullptr);
    EXPECT_FALSE(host.StartRoutine(routine()).IsRunning());
}

// A failed start must leave the service harmless to call: delayed calls return an empty token, and
// the later Deinitialize only logs that there was nothing to undo.
TEST(EngineHostServiceStartTest, WithoutAWorldTheStartFailsAndNothingRuns) {
    Engine::Testing::LogCapture log;
    EngineHostService host;
    auto& service = static_cast<Lumora::ICoreServiceBase&>(host);
    service.Initialize();
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_TRUE(log.Contains("EngineHostService has no world to run in"));
    EXPECT_FALSE(host.InvokeAfter([] {}, 1.0f));
    service.Deinitialize();
    EXPECT_TRUE(log.Contains("Cannot deinitialize service of type 'Lumora.Host.EngineHostService'. It is not initialized."));
}

TEST_F(EngineHostServiceTest, OtherThreadsCallbacksRunAfterTheUpdateEventAndBeforeLateUpdate) {
    std::vector<std::string> order;
    // Subscribing before the host object exists is fine.
    auto update = host.Update().Subscribe([&] { order.push_back("update"); });
    auto late = host.LateUpdate().Subscribe([&] { order.push_back("late"); });
    Start();
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i)
        threads.emplace_back([&order, i] { ThreadUtility::ExecuteOnMainThread([&order, i] { order.push_back("t" + std::to_string(i)); }); });
    // Joining before the frame makes sure that all three callbacks are queued, and that a callback
    // run too early on its own thread would already show in the list.
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(order.empty());
    world.StepFrame();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order.front(), "update");
    EXPECT_EQ(order.back(), "late");
    std::vector<std::string> posted(order.begin() + 1, order.end() - 1);
    // The threads queue in no fixed order, so the middle part is sorted before the comparison.
    // Only the places of "update" and "late" are fixed.
    std::sort(posted.begin(), posted.end());
    EXPECT_EQ(posted, (std::vector<std::string>{"t0", "t1", "t2"}));
    world.StepFrame();
    EXPECT_EQ(order.size(), 7u);  // each ran once

    bool paused = false;
    auto pause = host.ApplicationPause().Subscribe([&](bool value) { paused = value; });
    world.SetApplicationPaused(true);
    EXPECT_TRUE(paused);
}

TEST_F(EngineHostServiceTest, AThrowingCallbackDoesNotDropTheRestOfItsBatch) {
    Start();
    std::vector<int> ran;
    // Posting from a second thread puts the callbacks in the queue; on the main thread they would
    // run at once. The third callback also waits for a thread that posts, which would hang if the
    // drain held a lock needed for posting while it runs callbacks.
    std::thread([&] {
        ThreadUtility::ExecuteOnMainThread([&] { ran.push_back(1); });
        ThreadUtility::ExecuteOnMainThread([] { throw std::runtime_error("broken callback"); });
        ThreadUtility::ExecuteOnMainThread([&] {
            ran.push_back(3);
            // Queued during the drain: next frame.
            std::thread([&] { ThreadUtility::ExecuteOnMainThread([&] { ran.push_back(4); }); }).join();
        });
    }).join();
    world.StepFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains("broken callback"));
    world.StepFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

}  // namespace
