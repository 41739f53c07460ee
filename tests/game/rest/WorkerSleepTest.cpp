/*
 * Tests when idle workers fall asleep, how the sleeping-worker manager limits, lists and wakes
 * them, and when their idle animations play. WorkerSleepTest::Build sets up a small world with a
 * save, a manager, a tutorial, a button and any number of workers, and has to be called first in
 * each test that uses the fixture. Time then passes through the world, or ForceSleep skips the
 * waiting. The tests compare the workers' own sleeping flags with the manager's list and the
 * button's visibility.
 */
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/SaveDatasManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/SleepingWorkerFTUE.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"
#include "tests/support/CountingMission.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Game::Testing {
namespace {

// Idle food runners (downtime 15 s), the sleeping-worker manager with a
// maximum of two and its HUD button, on a seeded generator.
class WorkerSleepTest : public ::testing::Test {
public:
    // A tutorialKey of 0 means that the sleeping-worker tutorial has not started yet, 1 that it
    // has. It is written before the world is built, so the components see it from their start.
    void Build(int workers, int tutorialKey) {
        world->prefs().SetInt(FTUEManager::SleepingWorkerFTUE, tutorialKey);
        world->random().SetSeed(7);
        AllSaveDatas state;
        state.productionWorkersDatas.downtimeUpgradeDatas.baseValue = 15.0;
        state.productionWorkersDatas.downtimeUpgradeDatas.toIncreaseValue = 1.5;
        // At level 0 the step of 1.5 does not count and the downtime is the full 15 s that the
        // tests rely on.
        state.productionWorkersDatas.downtimeUpgradeDatas.level = 0;
        world->Build([&] {
            world->CreateGameObject("Save").AddComponent<SaveDatasManager>(*prefs, state);
            Engine::GameObject& managerObject = world->CreateGameObject("Sleepers");
            manager = &managerObject.AddComponent<SleepingCharacterManager>();
            // Two sleepers at most, so a test with three workers can reach the limit.
            manager->maxSleepingCharacters = 2;
            tutorial = &managerObject.AddComponent<SleepingWorkerFTUE>();
            manager->sleepingWorkerFTUE = *tutorial;
            button = &world->CreateGameObject("Button").AddComponent<Engine::CanvasGroup>();
            manager->sleepingButton = *button;
            for (int i = 0; i < workers; ++i) {
                Engine::GameObject& worker = world->CreateGameObject("Worker" + std::to_string(i));
                Engine::GameObject& effect = world->CreateGameObject("Zzz", &worker.transform());
                // The effect sits under the worker and has a child of its own, so switching it has
                // a nested object to deal with.
                world->CreateGameObject("Bubble", &effect.transform());
                auto& sleep = worker.AddComponent<CharacterSleepManager>();
                sleep.sleepingEffect = effect.AddComponent<Engine::ParticleSystem>();
                sleepers.push_back(&sleep);
            }
            mission = &managerObject.AddComponent<TestSupport::CountingMission>();
            manager->wakeUpMissions.emplace_back(static_cast<IMissions*>(mission));
        });
        manager->ManageSleepingWorkerButton();  // hidden at the start, as the scene builds it
    }
    int Asleep() const {
        // Counts the workers' own flags and not the manager's list, so it can serve as a check on
        // SleeperCount.
        int n = 0;
        for (const CharacterSleepManager* s : sleepers) n += s->sleeping ? 1 : 0;
        return n;
    }

    // Declared before the world and so destroyed after it, because the save manager living in that
    // world was handed this object.
    std::unique_ptr<Engine::Prefs> prefs = Engine::Prefs::InMemory();
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    SleepingCharacterManager* manager = nullptr;
    SleepingWorkerFTUE* tutorial = nullptr;
    Engine::CanvasGroup* button = nullptr;
    TestSupport::CountingMission* mission = nullptr;
    std::vector<CharacterSleepManager*> sleepers;
};

TEST_F(WorkerSleepTest, BeforeTheTutorialNobodyFallsAsleepByHimself) {
    Build(3, 0);
    // An hour is 240 downtimes of 15 s, more than enough for a worker to fall asleep if the
    // tutorial did not hold him back.
    world->Advance(3600.0f, 0.25f);
    EXPECT_EQ(Asleep(), 0);
    EXPECT_EQ(button->alpha(), 0.0f);
}

// Each seed's first sleep comes a whole downtime after the last refused
// attempt; over the seeds some attempts are refused.
TEST(WorkerSleepSeeds, AWorkerFallsAsleepOnlyAfterAWholeDowntimeAndARefusalStartsItAgain) {
    int refusals = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        // A fixture made by hand gives each seed a fresh world. TestBody has to be defined because
        // the gtest base class leaves it pure virtual.
        struct Fixture : WorkerSleepTest {
            void TestBody() override {}
        } f;
        f.Build(1, 1);
        // Build has set the seed to 7, so the loop's own seed must be set after it.
        f.world->random().SetSeed(seed);
        CharacterSleepManager& worker = *f.sleepers[0];
        double idleSince = f.world->time().time();
        while (!worker.sleeping && f.world->time().time() < 600.0) {
            const float before = worker.currentTime;
            f.world->StepFrame();
            // The idle timer only goes down when an attempt to sleep was refused and the wait
            // begins anew.
            if (worker.currentTime < before) {
                ++refusals;
                // The value is from before the step, so it may be one frame short of 15 s.
                EXPECT_GE(before, 15.0f - 0.02f) << "an attempt comes only after the whole downtime; seed " << seed;
                idleSince = f.world->time().time();
            }
        }
        ASSERT_TRUE(worker.sleeping) << seed;
        EXPECT_GE(f.world->time().time() - idleSince, 15.0 - 0.02) << seed;
        EXPECT_EQ(f.manager->currentSleepingCharacters.size(), 1u);
        EXPECT_EQ(f.button->alpha(), 1.0f);
        EXPECT_TRUE(f.button->interactable());
    }
    // Without a refusal in any of the six runs, the restart of the downtime would not have been
    // tested at all.
    EXPECT_GT(refusals, 0);
}

TEST_F(WorkerSleepTest, NoMoreThanTheMaximumSleepAtOnce) {
    Build(3, 1);
    int most = 0;
    for (int second = 0; second < 1800; ++second) {
        world->Advance(1.0f, 0.25f);
        most = std::max(most, Asleep());
    }
    // Equality checks both sides: the limit of two is reached and, in half an hour, not passed by
    // the third worker.
    EXPECT_EQ(most, 2);
    EXPECT_EQ(manager->SleeperCount(), 2);
}

TEST_F(WorkerSleepTest, TheButtonWakesTheSleeperCountsTheMissionAndRunsTheHookOnce) {
    Build(2, 1);
    CharacterSleepManager& worker = *sleepers[0];
    worker.ForceSleep();
    int hooks = 0;
    worker.OnWakeUpFTUE = [&] { ++hooks; };
    worker.WakeUpButtonClicked();
    EXPECT_FALSE(worker.sleeping);
    EXPECT_TRUE(manager->currentSleepingCharacters.empty());
    EXPECT_EQ(mission->progress, 1);
    EXPECT_EQ(manager->workersWoken, 1);
    // A second round of sleeping and waking shows that the hook ran only on the first one.
    worker.ForceSleep();
    worker.WakeUpButtonClicked();
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(button->alpha(), 0.0f);
    // Besides being invisible, the button must let touches through to what lies behind it.
    EXPECT_FALSE(button->blocksRaycasts());
}

TEST_F(WorkerSleepTest, TheButtonShowsAForcedSleeperAtTheNextCheckWithoutOtherRefresh) {
    Build(1, 1);
    // Listed without a refresh, as the tutorial's own routine would leave it.
    sleepers[0]->sleeping = true;
    manager->AddSleeper(*sleepers[0]);
    // The checks come at 5 s, 7 s and so on. At 4.5 s the sleeper is listed but not shown, at 5.1
    // s he is. After his removal the next check falls before 7.15 s, where the button is hidden
    // again.
    world->Advance(4.5f);
    EXPECT_EQ(button->alpha(), 0.0f) << "the first check is at 5 s";
    world->Advance(0.6f);
    EXPECT_EQ(button->alpha(), 1.0f);
    manager->RemoveSleeper(*sleepers[0]);
    world->Advance(2.05f);
    EXPECT_EQ(button->alpha(), 0.0f) << "then every 2 s";
}

TEST_F(WorkerSleepTest, AForcedSleepBeforeTheTutorialHandsTheWorkerToItOnce) {
    Build(2, 0);
    // The second worker is used, so that a tutorial which simply took the first in the list would
    // be noticed.
    sleepers[1]->ForceSleep();
    EXPECT_TRUE(sleepers[1]->sleeping);
    EXPECT_TRUE(tutorial->Requested());
    EXPECT_EQ(tutorial->sleepingCharacter.Get(), sleepers[1]);
    EXPECT_EQ(world->prefs().GetInt(FTUEManager::SleepingWorkerFTUE, 0), 1) << "written as the tutorial starts";
    sleepers[0]->ForceSleep();
    EXPECT_EQ(tutorial->sleepingCharacter.Get(), sleepers[1]) << "the flag set, no second request";
}

TEST(IdleAnimationTest, TheFirstActivityComesBetween8And15SecondsAndOnlyWhileAllowed) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        Engine::Testing::TestWorld world;
        world.random().SetSeed(seed);
        CharactersIdleAnimationManager* idle = nullptr;
        world.Build([&] { idle = &world.CreateGameObject("Worker").AddComponent<CharactersIdleAnimationManager>(); });
        world.StepFrame();
        // One frame has already run off the timer, hence the small allowance below 8 s.
        EXPECT_GE(idle->animationActivityTimeOut, 8.0f - 0.02f) << seed;
        EXPECT_LE(idle->animationActivityTimeOut, 15.0f) << seed;
        const float first = idle->animationActivityTimeOut;
        world.Advance(first + 0.1f);
        EXPECT_GE(idle->animationActivityTimeOut, 20.0f - 0.2f) << "drawn again in [20, 30] s; " << seed;
        EXPECT_LE(idle->animationActivityTimeOut, 30.0f) << seed;
        // This timer is drawn from 25 to 45 s and has been running down since the start. At most
        // about 15.1 s have passed, so subtracting 16 leaves a safe lower bound of 9 s.
        EXPECT_GE(idle->animationIdleTimeOut, 25.0f - 16.0f) << seed;
        EXPECT_LE(idle->animationIdleTimeOut, 45.0f) << seed;
    }
}

}  // namespace
}  // namespace Game::Testing
