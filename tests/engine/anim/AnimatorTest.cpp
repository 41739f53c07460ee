/*
 * Checks the Animator component inside a simulated world, where advancing the world plays the
 * clips. The tests share one packing controller: a trigger starts the Pack clip, its end event
 * goes to handlers registered under the event's name, and the machine then falls back to Idle.
 * They cover scaled and unscaled time, speed, disabling, changing handlers during an event, and
 * what a copied object takes over from its original.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

// A packing table's clip: its end event reports the finished pack.
AnimatorController PackingController() {
    AnimatorController c;
    AnimatorParameter packSpeed;
    packSpeed.name = "PackSpeed";
    // 1 plays the clip at its own speed. A copy starts from this default, not from the value its
    // original was given.
    packSpeed.defaultFloat = 1.0f;
    AnimatorParameter packFood;
    packFood.name = "PackFood";
    packFood.type = AnimatorParameterType::Trigger;
    c.parameters = {packSpeed, packFood};
    AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    AnimatorState pack;
    pack.name = "Pack";
    pack.clipLength = 1.0f;
    pack.speedParameter = "PackSpeed";
    AnimationEvent complete;
    complete.normalizedTime = 1.0f;
    complete.functionName = "PackingComplete";
    pack.events = {complete};
    // Idle comes first and no default state is named, so a new animator starts in Idle.
    c.states = {idle, pack};
    AnimatorTransition toPack;
    // No fromState is given, so PackFood can start the clip from any other state.
    toPack.toState = "Pack";
    AnimatorCondition packFoodSet;
    packFoodSet.parameter = "PackFood";
    toPack.conditions = {packFoodSet};
    AnimatorTransition back;
    back.fromState = "Pack";
    back.toState = "Idle";
    back.hasExitTime = true;
    c.transitions = {toPack, back};
    return c;
}

// A component rather than a plain counter, so that copying the object gives the copy a counter of
// its own. A completedAt of -1 means nothing has completed yet.
struct PackingRelay final : Component {
    int completed = 0;
    double completedAt = -1.0;
};

TEST(AnimatorTest, ClipEndEventReachesTheHandlerOnceAtTheScaledTime) {
    Testing::TestWorld world;
    GameObject& table = world.CreateGameObject("PackingTable");
    auto& animator = table.AddComponent<Animator>(PackingController());
    auto& relay = table.AddComponent<PackingRelay>();
    Ref<PackingRelay> target(&relay);
    animator.OnEvent("PackingComplete", [target, &world](const AnimationEvent&) {
        target->completed++;
        target->completedAt = world.time().time();
    });

    // the clip length divided by the wanted time: 1 s of clip in 0.5 s
    animator.SetFloat("PackSpeed", animator.ClipLength("Pack") / 0.5f);
    animator.SetTrigger("PackFood");
    // PackSpeed is 1 / 0.5 = 2, so the 1 s clip ends exactly within this half second.
    world.Advance(0.5f);
    EXPECT_EQ(relay.completed, 1);
    EXPECT_NEAR(relay.completedAt, 0.5, 1e-3);
    world.Advance(2.0f);
    EXPECT_EQ(relay.completed, 1);
    EXPECT_EQ(animator.currentStateName(), "Idle");

    // scaled time: at time scale 0 nothing plays; unscaled animators still do
    animator.SetTrigger("PackFood");
    // The trigger is set but scaled time stands still, so the clip cannot advance. PackSpeed is
    // still 2, which is why half a second is enough once the animator runs on unscaled time.
    world.time().SetTimeScale(0.0f);
    world.Advance(1.0f);
    EXPECT_EQ(relay.completed, 1);
    animator.SetUnscaledTime(true);
    world.Advance(0.5f);
    EXPECT_EQ(relay.completed, 2);
}

TEST(AnimatorTest, CopiesCallTheirOwnObjectsAndMissingReceiversAreReported) {
    Testing::TestWorld world;
    GameObject& machine = world.CreateGameObject("Machine");
    auto& animator = machine.AddComponent<Animator>(PackingController());
    Ref<PackingRelay> relay(&machine.AddComponent<PackingRelay>());
    // The handler captures a Ref to the original's relay. In the copy that Ref has to lead to the
    // copy's own relay, or the pack would be counted on the wrong machine.
    animator.OnEvent("PackingComplete", [relay](const AnimationEvent&) { relay->completed++; });

    GameObject& copy = world.Instantiate(machine);
    copy.GetComponent<Animator>()->SetTrigger("PackFood");
    world.Advance(1.1f);
    EXPECT_EQ(copy.GetComponent<PackingRelay>()->completed, 1);
    EXPECT_EQ(machine.GetComponent<PackingRelay>()->completed, 0);

    // Capturing starts only here, so the single expected error comes from the pack that ends
    // without a handler.
    Testing::LogCapture log;
    animator.RemoveEventHandlers("PackingComplete");
    animator.SetTrigger("PackFood");
    world.Advance(1.1f);
    EXPECT_EQ(log.CountContaining(LogType::Error, "PackingComplete"), 1u);
}

TEST(AnimatorTest, DisabledAnimatorHoldsItsClipAndSpeedScalesIt) {
    Testing::TestWorld world;
    GameObject& o = world.CreateGameObject("Model");
    auto& animator = o.AddComponent<Animator>(PackingController());
    animator.Play("Pack");
    animator.SetSpeed(0.5f);
    world.Advance(1.0f);
    // Animator speed 0.5 times PackSpeed 1 plays half of the 1 s clip in one second.
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 0.02f);
    animator.SetEnabled(false);
    world.Advance(1.0f);
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 0.02f);
}

// Handlers run over the list of the event's moment: one that clears the
// handlers does not cut off the rest, and one added during the event hears
// only the next.
TEST(AnimatorTest, HandlersChangedDuringAnEventTakeEffectFromTheNext) {
    Testing::TestWorld world;
    GameObject& table = world.CreateGameObject("PackingTable");
    auto& animator = table.AddComponent<Animator>(PackingController());
    std::vector<std::string> heard;
    Ref<Animator> self(&animator);
    animator.OnEvent("PackingComplete", [&heard, self](const AnimationEvent&) {
        heard.push_back("first");
        // The handler removes itself while it runs and afterwards still uses its captured self and
        // heard, so the running function must outlive its removal from the list.
        self->RemoveEventHandlers("PackingComplete");
        self->OnEvent("PackingComplete", [&heard](const AnimationEvent&) { heard.push_back("added"); });
    });
    animator.OnEvent("PackingComplete", [&heard](const AnimationEvent&) { heard.push_back("second"); });

    animator.SetTrigger("PackFood");
    world.Advance(1.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    animator.SetTrigger("PackFood");
    world.Advance(1.1f);
    // The second pack adds only "added": both earlier handlers were removed during the first.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "added"}));
}

TEST(AnimatorTest, CopiesStartFreshAndKeepTheirOwnParameters) {
    Testing::TestWorld world;
    GameObject& machine = world.CreateGameObject("Machine");
    auto& animator = machine.AddComponent<Animator>(PackingController());
    animator.SetFloat("PackSpeed", 3.0f);
    animator.SetTrigger("PackFood");
    // One frame is needed for the trigger to be taken, so that the original is in Pack with speed
    // 3 when it is copied.
    world.StepFrame();
    ASSERT_TRUE(animator.IsInState("Pack"));

    // The second round shows that changing and destroying one copy leaves nothing behind for the
    // next.
    for (int round = 0; round < 2; ++round) {
        GameObject& copy = world.Instantiate(machine);
        auto& copied = *copy.GetComponent<Animator>();
        EXPECT_TRUE(copied.IsInState("Idle")) << "a copy starts in the default state";
        EXPECT_FLOAT_EQ(copied.GetFloat("PackSpeed"), 1.0f) << "and with the default values";
        copied.SetFloat("PackSpeed", 0.5f);
        EXPECT_FLOAT_EQ(animator.GetFloat("PackSpeed"), 3.0f);
        // ClipLength is the clip's own length, not divided by the PackSpeed of 0.5 just set.
        EXPECT_FLOAT_EQ(copied.ClipLength("Pack"), 1.0f);
        world.Destroy(copy);
        world.StepFrame();
    }
}

TEST(AnimatorTest, EveryCopyReportsTheControllerProblemsAgain) {
    Testing::TestWorld world;
    AnimatorController broken = PackingController();
    broken.defaultState = "Missing";
    Testing::LogCapture log;
    GameObject& machine = world.CreateGameObject("Machine");
    machine.AddComponent<Animator>(broken);
    // The error is there as soon as the component is added, before any frame. Each of the two
    // copies then checks the controller for itself, which makes 1 + 2 = 3.
    EXPECT_EQ(log.CountContaining(LogType::Error, "'Missing' is unknown"), 1u);
    world.Instantiate(machine);
    world.Instantiate(machine);
    EXPECT_EQ(log.CountContaining(LogType::Error, "'Missing' is unknown"), 3u);
}

}  // namespace
}  // namespace Engine
