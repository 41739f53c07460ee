/*
 * Tests how one worker's sleep and idle components behave over long stretches of simulated time.
 * The fixture builds a save with a known downtime and a worker whose animator has just the
 * parameters these components set, then runs one frame so that they start. The tests call the
 * components directly, advance the clock in quarter-second steps and read the outcome from public
 * fields, animator parameters and the effect's child object.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Game::Testing {
namespace {

// One looping state without transitions is enough, because the tests read parameters and not the
// pose being played. With no transition to use up a trigger, a fired one stays set until a test
// clears it.
Engine::AnimatorController WorkerController() {
    Engine::AnimatorController controller;
    const auto add = [&](const char* name, Engine::AnimatorParameterType type) {
        Engine::AnimatorParameter p;
        p.name = name;
        p.type = type;
        controller.parameters.push_back(p);
    };
    // Sleep and the two poses are lasting states, so they are bools; the two activities further
    // down are one-off events, so they are triggers. The names come from the components' own
    // constants.
    add(CharacterSleepManager::SleepingParameter, Engine::AnimatorParameterType::Bool);
    add(CharactersIdleAnimationManager::IdlePose1, Engine::AnimatorParameterType::Bool);
    add(CharactersIdleAnimationManager::IdlePose2, Engine::AnimatorParameterType::Bool);
    add(CharactersIdleAnimationManager::IdleActivity1, Engine::AnimatorParameterType::Trigger);
    add(CharactersIdleAnimationManager::IdleActivity2, Engine::AnimatorParameterType::Trigger);
    Engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    controller.states = {idle};
    return controller;
}

// One kitchen worker with its sleep and idle parts and a packing downtime of 15 s.
class WorkerRestTest : public ::testing::Test {
protected:
    WorkerRestTest() {
        AllSaveDatas state;
        state.packingAreaDatas.downtimeUpgradeDatas.baseValue = 15.0;
        state.packingAreaDatas.downtimeUpgradeDatas.toIncreaseValue = 1.5;
        // The downtime grows by 1.5 s for each level, so level 2 gives 15 + 2 * 1.5 = 18 s, the
        // figure the first test expects.
        state.packingAreaDatas.downtimeUpgradeDatas.level = 2;
        world->Build([&] {
            world->CreateGameObject("Save").AddComponent<SaveDatasManager>(*prefs, state);
            Engine::GameObject& worker = world->CreateGameObject("Worker");
            animator = &worker.AddComponent<Engine::Animator>(WorkerController());
            Engine::GameObject& effect = world->CreateGameObject("Zzz", &worker.transform());
            // The tests watch this child of the effect, not the effect object itself, to see
            // whether sleep is being shown.
            zzz = &world->CreateGameObject("Bubble", &effect.transform());
            sleep = &worker.AddComponent<CharacterSleepManager>();
            // A drone packer takes its downtime from the packing area's data, which is why the
            // values set above apply to it.
            sleep->workerType = CharacterSleepManager::WorkerType::dronePackingWorker;
            sleep->sleepingEffect = effect.AddComponent<Engine::ParticleSystem>();
            idle = &worker.AddComponent<CharactersIdleAnimationManager>();
        });
        world->StepFrame();
    }
    ~WorkerRestTest() override { world.reset(); }

    std::unique_ptr<Engine::Prefs> prefs = Engine::Prefs::InMemory();
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    Engine::Animator* animator = nullptr;
    Engine::GameObject* zzz = nullptr;
    CharacterSleepManager* sleep = nullptr;
    CharactersIdleAnimationManager* idle = nullptr;
};

TEST_F(WorkerRestTest, AnIdleWorkerNeverFallsAsleepByHimselfAndEachRefusalRestartsTheDowntime) {
    EXPECT_FLOAT_EQ(sleep->GetDownTime(), 18.0f);
    EXPECT_FALSE(zzz->activeSelf()) << "the effect's bubble is hidden when the scene starts";
    // The flag is on, so the hour awake that follows cannot be put down to sleep being switched
    // off.
    EXPECT_TRUE(sleep->canSleep);
    world->Advance(3600.0f, 0.25f);
    EXPECT_FALSE(sleep->sleeping);
    // 18 s downtimes since the start: the count began again at the last refusal.
    world->Advance(17.0f - std::fmod(3600.0f, 18.0f), 0.25f);
    // 3600 s holds exactly 200 downtimes of 18 s, so the remainder is 0 and the step above is a
    // full 17 s. The tolerance of 0.3 leaves room for one quarter-second step and the fixture's
    // first frame.
    EXPECT_NEAR(sleep->currentTime, 17.0f, 0.3f);
    // This brings the count to about 18.5 s, past the 18 s downtime, so it starts over and about
    // half a second is left on it.
    world->Advance(1.5f, 0.25f);
    EXPECT_LT(sleep->currentTime, 1.0f);
}

TEST_F(WorkerRestTest, AForcedSleepShowsAndAWakeUpClearsAndRunsTheTutorialHookOnce) {
    sleep->ForceSleep();
    EXPECT_TRUE(sleep->sleeping);
    EXPECT_TRUE(zzz->activeSelf());
    EXPECT_TRUE(sleep->sleepingEffect->isPlaying());
    EXPECT_TRUE(animator->GetBool(CharacterSleepManager::SleepingParameter));
    // A minute covers more than three downtimes, so a timer that ended the sleep by itself would
    // show here.
    world->Advance(60.0f, 0.25f);
    EXPECT_TRUE(sleep->sleeping) << "a sleeper stays asleep until woken";

    int hooks = 0;
    sleep->OnWakeUpFTUE = [&] { ++hooks; };
    sleep->WakeUpButtonClicked();
    EXPECT_FALSE(sleep->sleeping);
    EXPECT_FALSE(zzz->activeSelf());
    EXPECT_FALSE(animator->GetBool(CharacterSleepManager::SleepingParameter));
    EXPECT_FLOAT_EQ(sleep->currentTime, 0.0f);
    // The second round does not set the hook again. The count staying at 1 shows that waking used
    // the hook up the first time.
    sleep->ForceSleep();
    sleep->WakeUpButtonClicked();
    EXPECT_EQ(hooks, 1);
}

TEST_F(WorkerRestTest, IdleActivitiesPlayOnlyWhileAllowedAndThePosesCanBeTurnedOffAndReset) {
    // Reads both triggers and then clears them, so each call reports only the activities fired
    // since the previous one.
    const auto activityFired = [&] {
        const bool fired = animator->IsTriggerSet(CharactersIdleAnimationManager::IdleActivity1) ||
                           animator->IsTriggerSet(CharactersIdleAnimationManager::IdleActivity2);
        animator->ResetTrigger(CharactersIdleAnimationManager::IdleActivity1);
        animator->ResetTrigger(CharactersIdleAnimationManager::IdleActivity2);
        return fired;
    };
    idle->AllowIdleActivities(false);
    // Two minutes is four times the 30 s within which an activity is due, so silence here comes
    // from the ban and not from a short wait.
    world->Advance(120.0f, 0.25f);
    EXPECT_FALSE(activityFired());
    const bool pose1 = animator->GetBool(CharactersIdleAnimationManager::IdlePose1);
    EXPECT_NE(pose1, animator->GetBool(CharactersIdleAnimationManager::IdlePose2)) << "exactly one idle pose";

    idle->AllowIdleActivities(true);
    // One second more than the 30 s limit, to allow for step rounding.
    world->Advance(31.0f, 0.25f);
    EXPECT_TRUE(activityFired()) << "an activity comes within 30 s";

    idle->TurnOffIdelAnimation();
    EXPECT_FALSE(animator->GetBool(CharactersIdleAnimationManager::IdlePose1));
    EXPECT_FALSE(animator->GetBool(CharactersIdleAnimationManager::IdlePose2));
    // Both poses are off at this point, so pose 1 can only have been set by this call.
    idle->ForceToIdleOneAnimation();
    EXPECT_TRUE(animator->GetBool(CharactersIdleAnimationManager::IdlePose1));
    EXPECT_FALSE(animator->GetBool(CharactersIdleAnimationManager::IdlePose2));
    EXPECT_GE(idle->animationIdleTimeOut, 25.0f);
}

}  // namespace
}  // namespace Game::Testing
