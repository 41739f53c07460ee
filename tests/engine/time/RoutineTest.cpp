/*
 * Checks coroutines that a component starts and the world's scheduler resumes as frames pass.
 * StartRoutine runs the body up to its first wait; later steps come from StepFrame, StepFrames or
 * Advance, at 60 frames a second. Routine bodies record what they did through Host, and the tests
 * compare those records and frame numbers. A routine ends by finishing, throwing, being stopped,
 * or losing its owner through deactivation or destruction.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/RoutineWaits.h"

namespace {

using Engine::Component;
using Engine::Routine;
using Engine::Testing::TestWorld;

struct Host : Component {
    std::vector<std::string> steps;
    // Frame count at each resume, so tests can read when a wait ended.
    std::vector<std::int64_t> frames;
    // Both lists grow together, so the same index in each describes one resume.
    void Mark(const std::string& s) {
        steps.push_back(s);
        frames.push_back(world().time().frameCount());
    }
};

class Routines : public ::testing::Test {
protected:
    TestWorld world;
    // Must stay declared after world: members are initialized in declaration order, and this one
    // is created from it.
    Host& host = world.CreateGameObject("Host").AddComponent<Host>();
};

// The coroutine keeps a copy of s but only a reference to h, so the host must outlive the routine.
Routine WaitScaled(Host& h, float s) {
    h.Mark("begin");
    co_await Engine::Seconds(s);
    h.Mark("end");
}

// Records nothing before the wait, so one entry in steps already means the wait has ended.
Routine WaitReal(Host& h, float s) {
    co_await Engine::RealSeconds(s);
    h.Mark("end");
}

TEST_F(Routines, FirstStepRunsAtOnce) {
    host.StartRoutine(WaitScaled(host, 1.0f));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, ScaledWaitFollowsTheTimeScale) {
    world.time().SetTimeScale(2.0f);
    host.StartRoutine(WaitScaled(host, 1.0f));
    // One scaled second at scale 2 lasts 0.5 s, or 30 frames; after 29 only "begin" may be there.
    world.StepFrames(29);
    EXPECT_EQ(host.steps.size(), 1u) << "not before 0.5 s of real time";
    world.StepFrame();
    ASSERT_EQ(host.steps.size(), 2u);
    EXPECT_EQ(host.frames.back(), 30) << "ends after exactly 0.5 s at scale 2";
}

TEST_F(Routines, ScaledWaitNeverEndsAtTimeScaleZeroButARealWaitDoes) {
    world.time().SetTimeScale(0.0f);
    // A second host keeps the two routines' records apart.
    Host& other = world.CreateGameObject("Other").AddComponent<Host>();
    host.StartRoutine(WaitScaled(host, 0.1f));
    other.StartRoutine(WaitReal(other, 1.0f));
    world.Advance(10.0f);
    EXPECT_EQ(host.steps.size(), 1u);
    ASSERT_EQ(other.steps.size(), 1u);
    EXPECT_EQ(other.frames.back(), 60);
}

TEST_F(Routines, ANaNWaitEndsTheRoutineWithAnErrorInsteadOfHangingSilently) {
    Engine::Testing::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto scaled = host.StartRoutine(WaitScaled(host, nan));
    auto real = host.StartRoutine(WaitReal(host, nan));
    // The first step runs inside StartRoutine, so the bad wait has already ended the routine when
    // the handle comes back.
    EXPECT_FALSE(scaled.IsRunning());
    EXPECT_FALSE(real.IsRunning());
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "NaN"), 2u);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(Routines, FrameWaitsAndEndOfFrame) {
    struct Late : Component {
        int lates = 0;
        void LateUpdate() override { ++lates; }
    };
    auto& late = world.CreateGameObject("Late").AddComponent<Late>();
    // This is frame 1, so lates is 1 and the routine below starts between frames 1 and 2.
    world.StepFrame();  // late.Start and first LateUpdate
    int lateAtEnd = -1;
    // Everything is passed as a parameter because a coroutine stores its parameters in its own
    // frame, while captures stay in the lambda object and would dangle if that died first.
    auto body = [](Host& h, Late& l, int& lateAtEnd) -> Routine {
        co_await Engine::NextFrame();
        h.Mark("next");
        co_await Engine::Frames(3);
        h.Mark("three");
        co_await Engine::EndOfFrame();
        lateAtEnd = l.lates;
        h.Mark("eof");
    };
    host.StartRoutine(body(host, late, lateAtEnd));
    world.StepFrames(5);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"next", "three", "eof"}));
    // NextFrame resumes in frame 2, Frames(3) in frame 5, and EndOfFrame later in that same frame
    // 5. Had it run before LateUpdate, lateAtEnd would be 4.
    EXPECT_EQ(host.frames, (std::vector<std::int64_t>{2, 5, 5}));
    EXPECT_EQ(lateAtEnd, 5) << "end of frame comes after LateUpdate";
}

TEST_F(Routines, UntilWhileAndNestedRoutines) {
    bool open = false;
    int ticks = 0;
    auto child = [](Host& h, int& ticks) -> Routine {
        h.Mark("child");
        co_await Engine::While([&ticks] { return ticks < 3; });
        h.Mark("child-done");
    };
    // This coroutine does use captures, so the closure has to outlive it; the named variable lives
    // until the test ends.
    auto parent = [&](Host& h) -> Routine {
        co_await Engine::Until([&open] { return open; });
        h.Mark("opened");
        co_await child(h, ticks);
        h.Mark("parent-done");
    };
    auto handle = host.StartRoutine(parent(host));
    world.StepFrames(2);
    EXPECT_TRUE(host.steps.empty());
    open = true;
    // The condition is met in this frame, and the child's first step runs in it too, without
    // waiting for another.
    world.StepFrame();
    EXPECT_EQ(host.steps, (std::vector<std::string>{"opened", "child"}));
    ticks = 3;
    // The child finishes and its waiting parent resumes within this single frame.
    world.StepFrame();
    EXPECT_EQ(host.steps, (std::vector<std::string>{"opened", "child", "child-done", "parent-done"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, StopsWhenTheObjectIsDeactivatedButNotWhenTheComponentIsDisabled) {
    host.StartRoutine(WaitScaled(host, 0.5f));
    host.SetEnabled(false);
    world.Advance(1.0f);
    EXPECT_EQ(host.steps.size(), 2u) << "a disabled component's routine goes on";

    auto handle = host.StartRoutine(WaitScaled(host, 0.5f));
    host.gameObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    host.gameObject().SetActive(true);
    world.Advance(1.0f);
    // The third entry is the second routine's "begin"; activating the object again doesn't bring
    // its "end".
    EXPECT_EQ(host.steps.size(), 3u) << "the stopped routine never resumes";

    Engine::Testing::LogCapture log;
    host.gameObject().SetActive(false);
    EXPECT_FALSE(host.StartRoutine(WaitScaled(host, 0.5f)).IsRunning());
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "inactive"), 1u);
}

TEST_F(Routines, StopByHandleOrAllAndStoppingAFinishedOneIsHarmless) {
    auto a = host.StartRoutine(WaitScaled(host, 0.1f));
    auto b = host.StartRoutine(WaitScaled(host, 0.1f));
    host.StopRoutine(a);
    world.Advance(0.5f);
    // Both routines began, but a was stopped before its wait ended, so the single "end" is b's.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin", "begin", "end"}));
    host.StopRoutine(a);
    host.StopRoutine(b);  // finished
    // An empty handle refers to no routine, and stopping it must do nothing.
    host.StopRoutine(Engine::RoutineHandle{});
    host.StartRoutine(WaitScaled(host, 0.1f));
    host.StartRoutine(WaitScaled(host, 0.1f));
    host.StopAllRoutines();
    world.Advance(0.5f);
    // Three earlier entries plus two new "begin"s; StopAllRoutines came before either "end".
    EXPECT_EQ(host.steps.size(), 5u);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(Routines, ARoutineMayStopItselfAndExceptionsAreLogged) {
    Engine::Testing::LogCapture log;
    auto selfStop = [](Host& h) -> Routine {
        // The routine is executing here, so its frame can't be destroyed yet; the stop takes
        // effect at the next co_await.
        h.StopAllRoutines();
        h.Mark("after-stop");  // runs on to the next wait
        co_await Engine::NextFrame();
        h.Mark("never");
    };
    auto thrower = [](Host& h) -> Routine {
        co_await Engine::NextFrame();
        h.Mark("throwing");
        throw std::runtime_error("routine broke");
    };
    host.StartRoutine(selfStop(host));
    // Started after the other routine's StopAllRoutines call, so that stop doesn't reach it.
    host.StartRoutine(thrower(host));
    world.StepFrames(3);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"after-stop", "throwing"}));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "routine broke"), 1u);
    // The error names the owning game object as its context.
    EXPECT_EQ(log.messages().front().context, "Host");
}

TEST_F(Routines, DestroyedOwnerStopsItsRoutines) {
    bool destroyedFrameSeen = false;
    auto body = [](bool& seen) -> Routine {
        // The loop has no exit, so only the owner's destruction can bring the running count to
        // zero.
        for (;;) {
            co_await Engine::NextFrame();
            seen = true;
        }
    };
    host.StartRoutine(body(destroyedFrameSeen));
    world.Destroy(host.gameObject());
    world.StepFrame();
    // Cleared after the frame in which Destroy takes effect, so the check covers only the three
    // frames that follow.
    destroyedFrameSeen = false;
    world.StepFrames(3);
    EXPECT_FALSE(destroyedFrameSeen);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

}  // namespace
