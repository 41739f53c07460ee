#include "game/ftue/FTUEManager.h"

#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/ftue/MachineButtonHandManager.h"

namespace Game {
namespace {

// Reads the flag in its own Start, as the areas that depend on it do.
class ReadsOnboarding : public Engine::Component {
public:
    bool seen = false;
    void Start() override { seen = FTUEManager::InFTUE(); }
};

TEST(FTUEManager, OnboardingFlagIsReadBeforeAnyStartOfTheScene) {
    for (const int done : {0, 1}) {
        Engine::Testing::TestWorld world;
        world.prefs().SetInt(FTUEManager::OnBoardFTUEDone, done);
        ReadsOnboarding* reader = nullptr;
        world.Build([&] {
            // Created first, so its Start runs before the manager's would.
            reader = &world.CreateGameObject("Reader").AddComponent<ReadsOnboarding>();
            world.CreateGameObject("Tutorials").AddComponent<FTUEManager>();
        });
        world.StepFrame();
        EXPECT_EQ(reader->seen, done == 0) << done;
    }
}

TEST(FTUEManager, TheDroneTutorialIsMarkedOnceAndNotAfterItIsFinished) {
    for (const int finished : {0, 1}) {
        Engine::Testing::TestWorld world;
        world.prefs().SetInt(FTUEManager::DroneDeliveryFTUEFinished, finished);
        auto& ftue = world.CreateGameObject("Tutorials").AddComponent<FTUEManager>();
        Engine::Testing::LogCapture log;
        ftue.TriggerDroneDeliveryFTUE();
        ftue.TriggerDroneDeliveryFTUE();
        EXPECT_EQ(ftue.droneDeliveryFTUETriggered, finished == 0) << finished;
        EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "Drone delivery tutorial"), finished == 0 ? 1u : 0u) << finished;
    }
}

TEST(MachineButtonHandManager, StopCallsHideTheHandsAndEndTheirTimers) {
    Engine::Testing::TestWorld world;
    auto& hands = world.CreateGameObject("Hands").AddComponent<MachineButtonHandManager>();
    hands.foodMachineHand = world.CreateGameObject("FoodHand");
    hands.drinkMachineHand = world.CreateGameObject("DrinkHand");
    hands.drinkHandTimerRunning = true;
    ASSERT_EQ(MachineButtonHandManager::Instance, &hands);
    hands.StopHandOnFoodMachine();
    EXPECT_FALSE(hands.foodMachineHand->activeSelf());
    EXPECT_TRUE(hands.drinkMachineHand->activeSelf());
    hands.StopHandOnDrinkMachine();
    EXPECT_FALSE(hands.drinkMachineHand->activeSelf());
    EXPECT_FALSE(hands.drinkHandTimerRunning);
}

}  // namespace
}  // namespace Game
