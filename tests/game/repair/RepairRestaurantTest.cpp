/*
 * Plays repairs through the whole restaurant, from a machine wearing out to its producing again,
 * and across a relaunch. The first test drives the burger machine by its button and by world taps,
 * the second moves saved state from one world into another with a later clock. The third covers
 * what wakes a sleeping runner: a tap or a newly hired manager, but not a drag of the camera.
 */
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "game/core/camera/CameraMover.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"
#include "game/kitchen/runners/ProductionWorkerMover.h"
#include "game/upgrades/RepairMachineUIElementsContainer.h"
#include "tests/game/repair/RepairWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Game::Testing {
namespace {

TEST(RepairRestaurantTest, ABatchBreaksTheBurgerMachineAndTheMechanicRepairsItOverHisRepairTime) {
    RepairWorld w;
    // One point of reliability is left, which a single batch uses up.
    w.k.state.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue = 1.0;
    w.Launch();
    std::vector<std::int32_t> broken;
    Engine::Subscription watch = FoodProductionMachine::OnMachineBroken.Subscribe([&](std::int32_t t) { broken.push_back(t); });
    w.k.Button(FoodType::Burger).OnTap();
    ASSERT_GT(w.k.RunUntilTrayHolds(FoodType::Burger, 1), 0.0);
    // The supply worker refills the storage; the next press finds the machine broken.
    for (int i = 0; i < 600 && (w.k.Machine(FoodType::Burger).producingFood ||
                                w.k.save->allFoodSupplies[0].stockLeftInStorage == 0); ++i)
        w.k.world->Advance(0.1f);
    EXPECT_EQ(w.k.Record(FoodType::Burger).reliabilityUpgradeDatas.currentValue, 0.0) << "worn out by the batch";
    // Wearing out does not break the machine by itself. This press finds the reliability at zero
    // and makes it broken.
    w.k.Button(FoodType::Burger).OnTap();
    w.k.world->StepFrames(2);
    // Comparing the whole list also shows that the event came once, with the burger's type number
    // 0.
    EXPECT_EQ(broken, std::vector<std::int32_t>{0});
    ASSERT_TRUE(w.k.Machine(FoodType::Burger).isBroken);

    bool shown = false;
    // Set before the tap, since the tap is what opens the panel and runs the hook.
    w.repair->AfterShowingBrokenUIFTUE = [&] { shown = true; };
    auto& taps = w.k.world->GetSystem<Engine::WorldTapDetector>();
    ASSERT_TRUE(taps.TapObject(w.k.Machine(FoodType::Burger).gameObject()));
    w.k.world->StepFrame();
    EXPECT_TRUE(shown) << "the tap opens the broken-machine panel";
    ASSERT_TRUE(w.repair->repairMachineUIElementsContainer);
    EXPECT_TRUE(w.repair->repairMachineUIElementsContainer->gameObject().activeInHierarchy());

    // Taken as a copy of the position, so it can be compared with where he stands during and after
    // the repair.
    const Engine::Vector3 home = w.mechanic->waitingPos->position();
    EXPECT_LT(Engine::Vector3::Distance(w.MechanicAt(), home), 0.1f);
    ASSERT_TRUE(w.repair->RepairMachine(w.k.Record(FoodType::Burger)));
    w.k.world->StepFrame();
    // The repair time lies between 29.4 and 29.7 s, as the two advances below show. After one
    // frame the whole seconds left are therefore 29.
    EXPECT_EQ(w.Bar(FoodType::Burger).timerText->text(), "29");
    EXPECT_GT(Engine::Vector3::Distance(w.MechanicAt(), home), 0.0f) << "he sets off from his spot";
    w.k.world->Advance(29.4f);
    EXPECT_TRUE(w.Mechanic().repairing);
    EXPECT_TRUE(w.mechanic->animator->GetBool(MechanicMover::RepairingParameter)) << "at work by now";
    w.k.world->Advance(0.3f);
    EXPECT_FALSE(w.Mechanic().repairing);
    EXPECT_EQ(w.k.Record(FoodType::Burger).reliabilityUpgradeDatas.currentValue, 20.0);
    EXPECT_FALSE(w.k.Machine(FoodType::Burger).isBroken);
    // A cleared broken flag alone would not show that the machine works, so another batch is made.
    w.k.Button(FoodType::Burger).OnTap();
    EXPECT_GT(w.k.RunUntilTrayHolds(FoodType::Burger, 1), 0.0) << "the machine produces again";
    w.k.world->Advance(10.0f);
    EXPECT_LT(Engine::Vector3::Distance(w.MechanicAt(), home), MechanicMover::ArriveDistance);
}

TEST(RepairRestaurantTest, ARelaunchMidRepairWithTheClockAMinuteOnEndsItAtOnce) {
    RepairWorld first;
    first.k.state.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue = 0.0;
    first.Launch();
    ASSERT_TRUE(first.repair->RepairMachine(first.k.Record(FoodType::Burger)));
    first.k.world->Advance(5.0f);
    // Saved while the first world is the only one, so the manager found here is the one whose
    // repair is running.
    SaveDatasManager::Instance()->SaveData();
    RepairWorld second;
    ASSERT_TRUE(Engine::Json::FromJson(
        std::string(first.k.world->prefs().GetString(SaveDatasManager::GameSaveKey, "")), second.k.state));
    // The repair started 5 s before the save and the clock is moved on by another 60 s. With 65 s
    // elapsed, the repair of about half a minute is over when the second world launches.
    second.k.world->fakeClock().SetNow(first.k.world->clock().Now() + Engine::TimeSpan::FromSeconds(60.0));
    // The first world's prefs and clock are read above, so it can go only now. It goes before the
    // second launch so that the Instance() lookups there do not meet two running restaurants.
    first.k.world.reset();
    // Makes sure the repair was saved as still running; otherwise its end below would prove
    // nothing.
    ASSERT_TRUE(second.k.state.mechanicDatas.repairing);
    second.Launch();
    second.k.world->StepFrames(2);
    EXPECT_FALSE(second.Mechanic().repairing);
    EXPECT_EQ(second.repair->repairsFinished, 1);
    EXPECT_FALSE(second.k.Machine(FoodType::Burger).isBroken);
}

TEST(RepairRestaurantTest, SleepersWakeByTapNotByDragAndAHiredManagerWakesItsRunner) {
    RepairWorld w;
    w.LaunchWithRunners();
    auto* runner = w.k.Machine(FoodType::Burger).productionWorkerMoverOfThisMachine.Get();
    ASSERT_NE(runner, nullptr);
    auto* sleep = runner->GetComponent<CharacterSleepManager>();
    ASSERT_NE(sleep, nullptr);
    sleep->ForceSleep();
    auto& taps = w.k.world->GetSystem<Engine::WorldTapDetector>();
    // Just above the threshold, so the tap counts as the end of a camera drag and is ignored.
    CameraMover::Instance()->moveDelta = CameraMover::Instance()->moveDeltaTapDetectThreshold + 1.0f;
    sleep->OnTap();
    EXPECT_TRUE(sleep->sleeping) << "a drag does not wake";
    CameraMover::Instance()->moveDelta = 0.0f;
    ASSERT_TRUE(taps.TapObject(*runner));
    EXPECT_FALSE(sleep->sleeping);
    // The ignored drag is not counted, only the tap.
    EXPECT_EQ(SleepingCharacterManager::Instance()->workersWoken, 1);

    // Asleep again, so that the waking below can come only from the manager and not from the
    // earlier tap.
    sleep->ForceSleep();
    ASSERT_NE(ManagersManager::Instance(), nullptr);
    ManagersManager::Instance()->UnlockOrUpgradeMangerProductionMachine(ManagerTypes::BurgerManager, "", false);
    w.k.world->Advance(2.0f);
    EXPECT_FALSE(sleep->sleeping) << "the hired manager wakes the runner";
}

}  // namespace
}  // namespace Game::Testing
