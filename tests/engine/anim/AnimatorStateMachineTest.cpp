/*
 * Checks the animation state machine on its own, with small hand-built controllers and no world or
 * component around it. The helpers build events, states, parameters and transitions; a test hands
 * them over with SetController, which has to come before any Play or trigger, and then steps time.
 * Driver does the stepping and logs every fired event, so the tests can compare counts and times.
 * They cover clip speed, waiting triggers, interrupted and looping clips, restarts, a paused
 * machine and faulty descriptions.
 */
#include "engine/anim/AnimatorStateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"

namespace Engine {
namespace {

// States and parameters are both addressed by the hash of their name, so one helper serves Play,
// SetFloat and SetTrigger.
int H(std::string_view name) { return AnimatorStateMachine::StringToHash(name); }

// The time is a fraction of the clip, not seconds: 0.5 on a 0.4 s clip fires 0.2 s into each pass.
AnimationEvent Ev(float time, std::string name) {
    AnimationEvent e;
    e.normalizedTime = time;
    e.functionName = std::move(name);
    return e;
}

// An empty speedParameter leaves the clip at its own speed. No controller here names a default
// state, so the machine starts in the first one listed.
AnimatorState State(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {},
                        std::string speedParameter = {}) {
    AnimatorState s;
    s.name = std::move(name);
    s.clipLength = length;
    s.loop = loop;
    s.events = std::move(events);
    s.speedParameter = std::move(speedParameter);
    return s;
}

AnimatorParameter Param(std::string name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

// An empty from makes the transition leave from any state. No exit time is set, so the trigger
// alone decides.
AnimatorTransition OnTrigger(std::string from, std::string to, std::string trigger) {
    AnimatorTransition t;
    t.fromState = std::move(from);
    t.toState = std::move(to);
    t.conditions.push_back({std::move(trigger), AnimatorConditionMode::If, 0.0f});
    return t;
}

// Without conditions, time alone takes this transition: exitTime 1 is one full pass of the clip.
AnimatorTransition AtEnd(std::string from, std::string to) {
    AnimatorTransition t;
    t.fromState = std::move(from);
    t.toState = std::move(to);
    t.hasExitTime = true;
    t.exitTime = 1.0f;
    return t;
}

// Steps a machine at 60 frames per second and records each event with the
// simulated time at which it fired.
struct Driver {
    AnimatorStateMachine machine;
    std::vector<std::pair<std::string, float>> fired;
    float now = 0.0f;
    // Called after the event is logged, so an event whose handler switches the state or the
    // controller is still counted.
    std::function<void(const AnimationEvent&)> extra;

    // Rounds to whole frames, so the simulated time can differ from the one asked for: 2 s at 0.35
    // gives 5.71 + 0.5, cut to 6 frames or 2.1 s. The clock moves before the step, so an event
    // carries the time at the end of its frame.
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            now += dt;
            machine.Step(dt, [&](const AnimationEvent& e) {
                fired.emplace_back(e.functionName, now);
                if (extra) extra(e);
            });
        }
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& [event, time] : fired) n += event == name ? 1 : 0;
        return n;
    }
};

TEST(AnimatorStateMachineTest, SpeedParameterScalesTheClipAndTheEndEventFiresOnce) {
    Driver d;
    AnimatorController c;
    c.parameters = {Param("PackSpeed", AnimatorParameterType::Float)};
    c.states = {State("Idle", 1.0f, true), State("Pack", 1.0f, false, {Ev(1.0f, "PackingComplete")}, "PackSpeed")};
    d.machine.SetController(c);
    d.machine.SetFloat(H("PackSpeed"), 2.0f);
    ASSERT_TRUE(d.machine.Play(H("Pack")));

    // 29 frames at double speed bring the clip to about 0.97, just short of its end event; the
    // 30th frame crosses it at 0.5 s.
    d.Run(0.5f - 1.0f / 60.0f);
    EXPECT_EQ(d.Count("PackingComplete"), 0);
    d.Run(1.0f / 60.0f);
    ASSERT_EQ(d.Count("PackingComplete"), 1);
    EXPECT_NEAR(d.fired[0].second, 0.5f, 1e-4f);
    // The clip does not loop, so it stays in Pack at its end and four more clip lengths fire
    // nothing.
    d.Run(2.0f);
    EXPECT_EQ(d.Count("PackingComplete"), 1);
    EXPECT_EQ(d.machine.CurrentStateName(), "Pack");
}

TEST(AnimatorStateMachineTest, TriggerStaysSetUntilAStateThatCanTakeItConsumesIt) {
    Driver d;
    AnimatorController c;
    c.parameters = {Param("PickUpFood", AnimatorParameterType::Trigger)};
    c.states = {State("Walk", 1.0f, false), State("Idle", 1.0f, true), State("PickUp", 0.5f, false)};
    c.transitions = {AtEnd("Walk", "Idle"), OnTrigger("Idle", "PickUp", "PickUpFood")};
    d.machine.SetController(c);

    // Walk has no transition that asks for this trigger, so it has to wait there instead of being
    // dropped at the end of the frame.
    d.machine.SetTrigger(H("PickUpFood"));
    d.Run(0.5f);
    EXPECT_EQ(d.machine.CurrentStateName(), "Walk");
    EXPECT_TRUE(d.machine.IsTriggerSet(H("PickUpFood")));

    d.Run(0.6f);  // Walk ends, Idle is entered and takes the waiting trigger
    EXPECT_EQ(d.machine.CurrentStateName(), "PickUp");
    EXPECT_FALSE(d.machine.IsTriggerSet(H("PickUpFood")));
}

TEST(AnimatorStateMachineTest, InterruptedClipFiresNoneOfItsLaterEvents) {
    AnimatorController c;
    c.states = {State("Eat", 1.0f, false, {Ev(0.2f, "Bite"), Ev(0.3f, "Chew"), Ev(0.9f, "DoneEating")}),
                State("Happy", 1.0f, false)};

    {  // stopped by code between two frames
        Driver d;
        d.machine.SetController(c);
        d.Run(0.5f);
        // At 0.5 s Bite and Chew have already fired and only DoneEating at 0.9 is ahead. The clip
        // being faded out must not reach it during the 0.15 blend.
        d.machine.CrossFade(H("Happy"), 0.15f);
        EXPECT_TRUE(d.machine.IsInTransition());
        d.Run(2.0f);
        EXPECT_EQ(d.Count("DoneEating"), 0);
        EXPECT_FALSE(d.machine.IsInTransition());
    }
    {  // stopped by a handler while one long frame crosses several events
        Driver d;
        d.machine.SetController(c);
        d.extra = [&](const AnimationEvent& e) {
            if (e.functionName == "Bite") d.machine.Play(H("Happy"));
        };
        // A single 1 s frame spans 0.2, 0.3 and 0.9 at once. After Bite's handler has changed the
        // state, the walk over the remaining events has to stop.
        d.Run(1.0f, 1.0f);
        EXPECT_EQ(d.Count("Bite"), 1);
        EXPECT_EQ(d.Count("Chew"), 0);
        EXPECT_EQ(d.Count("DoneEating"), 0);
        EXPECT_EQ(d.machine.CurrentStateName(), "Happy");
    }
    {  // a handler gives the machine another controller: the old one's tables
       // outlive the frame's walk over its events (the sanitized build sees a
       // use after free otherwise)
        Driver d;
        d.machine.SetController(c);
        AnimatorController other;
        other.states = {State("Sleep", 1.0f, true)};
        d.extra = [&](const AnimationEvent& e) {
            if (e.functionName == "Bite") d.machine.SetController(other);
        };
        d.Run(1.0f, 1.0f);
        EXPECT_EQ(d.Count("Bite"), 1);
        EXPECT_EQ(d.Count("Chew"), 0);
        EXPECT_EQ(d.machine.CurrentStateName(), "Sleep");
    }
}

TEST(AnimatorStateMachineTest, LoopingClipFiresEachEventOncePerLoopWhateverTheFrameLength) {
    AnimatorController c;
    c.states = {State("Run", 0.4f, true, {Ev(0.0f, "Start"), Ev(0.5f, "Step")})};
    // With dt 1.0 one frame covers two and a half loops and must fire the events of each. With dt
    // 0.35 the run lasts 2.1 s, past the sixth Start at 2.0 but before the next Step at 2.2, so
    // Step stays at 5.
    for (float dt : {1.0f / 60.0f, 0.1f, 0.35f, 1.0f}) {
        SCOPED_TRACE(dt);
        Driver d;
        d.machine.SetController(c);
        d.Run(2.0f, dt);  // five loops
        EXPECT_EQ(d.Count("Step"), 5);
        EXPECT_GE(d.Count("Start"), 5);
        EXPECT_LE(d.Count("Start"), 6);  // the sixth pass begins exactly at 2 s
    }
}

TEST(AnimatorStateMachineTest, PlayContinuesTheCurrentStateUnlessATimeIsGiven) {
    Driver d;
    AnimatorController c;
    c.states = {State("Press", 1.0f, false, {Ev(0.5f, "Pressed")})};
    d.machine.SetController(c);
    d.Run(0.75f);
    // Pressed fired at 0.5 and the clip stands at 0.75. Play without a time leaves it there, so
    // the next half second cannot fire it again.
    d.machine.Play(H("Press"));
    d.Run(0.5f);
    EXPECT_EQ(d.Count("Pressed"), 1);
    // An explicit 0 rewinds the clip, and 0.75 s then passes the event a second time.
    d.machine.Play(H("Press"), 0.0f);
    d.Run(0.75f);
    EXPECT_EQ(d.Count("Pressed"), 2);
}

TEST(AnimatorStateMachineTest, AnimatorSpeedZeroPausesButTriggersStillTransition) {
    Driver d;
    AnimatorController c;
    c.parameters = {Param("Build", AnimatorParameterType::Trigger)};
    c.states = {State("Idle", 1.0f, true), State("Build", 1.0f, false, {Ev(1.0f, "Built")})};
    c.transitions = {OnTrigger("", "Build", "Build")};
    d.machine.SetController(c);
    d.machine.SetTrigger(H("Build"));
    // A zero step adds no time, yet transitions are still tested; that is why the normalized time
    // can be compared with exactly 0.
    for (int i = 0; i < 10; ++i) d.machine.Step(0.0f, {});  // a paused animator (speed 0)
    EXPECT_EQ(d.machine.CurrentStateName(), "Build");
    EXPECT_EQ(d.machine.NormalizedTime(), 0.0f);
    d.Run(1.0f);
    EXPECT_EQ(d.Count("Built"), 1);
    // an any-state transition does not re-enter its own state while the trigger is set again
    d.machine.SetTrigger(H("Build"));
    d.Run(0.5f);
    EXPECT_EQ(d.Count("Built"), 1);
    EXPECT_TRUE(d.machine.IsTriggerSet(H("Build")));
}

TEST(AnimatorStateMachineTest, BadDescriptionsAreReportedAndLeftOut) {
    Testing::LogCapture log;
    AnimatorController c;
    c.parameters = {Param("Go", AnimatorParameterType::Trigger)};
    c.states = {State("A", 1.0f, true, {}, "Missing"), State("B", 1.0f, true)};
    AnimatorTransition never;  // neither a condition nor an exit time
    never.fromState = "A";
    never.toState = "B";
    c.transitions = {OnTrigger("A", "Nowhere", "Go"), OnTrigger("A", "B", "Unknown"), never};
    AnimatorStateMachine machine;
    machine.SetController(c, "Chef");
    // One error each for A's missing speed parameter, the unknown target Nowhere, the unknown
    // trigger and the transition that nothing could ever take. State A itself is kept and stays
    // usable.
    EXPECT_EQ(log.Count(LogType::Error), 4u);

    machine.SetTrigger(H("Go"));
    machine.Step(0.1f, {});
    EXPECT_EQ(machine.CurrentStateName(), "A");  // no broken transition was kept
    EXPECT_FALSE(machine.Play(H("Nowhere")));
    // The name is passed beside the hash so that the message can quote it.
    machine.SetFloat(H("Speed"), 1.0f, "Speed");
    EXPECT_TRUE(log.Contains("'Speed' does not exist"));
}

}  // namespace
}  // namespace Engine
