/*
 * Checks that the starting save state kept in the restaurant's scene file makes a playable new
 * game. The fixture loads that section once, and its tests read the shared result for list
 * lengths, free first purchases, durations, prices and times. Two tests reopen the scene file to
 * compare the state with the raw JSON. The later ones send the state through JSON and the save
 * manager and back, and the last feeds the loader broken input without using the fixture.
 */
#include "game/scene/StartingSaveStateLoader.h"

#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/save/AllSaveDatas.h"
#include "game/core/save/SaveDataReader.h"
#include "game/core/save/SaveDataRepair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "SourceDir.h"

namespace Game {
namespace {

// The path starts at RESTAURANT_SOURCE_DIR and leads to the game's own data, not to a copy made
// for the test, so an edit to restaurant.json is held to every rule below.
std::filesystem::path SceneFile() { return std::filesystem::path(RESTAURANT_SOURCE_DIR) / "data" / "scenes" / "restaurant.json"; }

// Loads the state once for the whole suite, because parsing the scene for each test would only
// repeat the same result. The tests share one object, so a test that has to change something must
// work on a copy, or the outcome would depend on the order the tests run in.
class StartingSaveState : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto loaded = StartingSaveStateLoader::LoadFromFile(SceneFile());
        // A failed load returns here, before the empty result is dereferenced; state then stays
        // null, which the delete in the teardown accepts.
        ASSERT_TRUE(loaded.has_value());
        state = new AllSaveDatas(*loaded);
    }
    static void TearDownTestSuite() {
        delete state;
        state = nullptr;
    }
    static inline AllSaveDatas* state = nullptr;
};

// Lists the machines in the order of FoodType, so that position i is the machine whose foodType
// has the value i. The tests compare by that position, so a new machine must go in at its enum
// value. The pointers lead into the argument, which has to outlive the returned list.
std::vector<const FoodMachineDatasSO*> Machines(const FoodMachineDatas& m) {
    return {&m.burgerMachineDatas,  &m.frenchFriesMachineDatas, &m.drinkMachineDatas, &m.donutMachineDatas,
            &m.pizzaMachineDatas,   &m.burritoMachineDatas,     &m.tacosMachineDatas, &m.cokeMachineDatas,
            &m.coffeMachineDatas,   &m.milkshakeMachineDatas};
}

// The onboarding buys the first machine: a new game has none.
TEST_F(StartingSaveState, NoMachineIsUnlockedAndEveryMachineKnowsItsFood) {
    // These follow the order of Machines(), and the names in the data are not always those of the
    // members: entry 2, Chicken, is drinkMachineDatas, and entry 7, Soda, is cokeMachineDatas.
    const char* names[] = {"Burger", "Fries", "Chicken", "Donut", "Pizza", "Burrito", "Tacos", "Soda", "Coffee",
                           "Milkshake"};
    EXPECT_TRUE(state->foodMachineDatas.unlockedMachinesIndices.empty());
    auto machines = Machines(state->foodMachineDatas);
    for (int i = 0; i < FoodTypeCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(machines[i]->machineName, names[i]);
        EXPECT_EQ(machines[i]->foodType, static_cast<FoodType>(i));
        EXPECT_FALSE(machines[i]->machineUnlocked);
        EXPECT_GT(machines[i]->repairingCost, 0);
        EXPECT_GT(machines[i]->machineUpgradeCostLevel2, 0);
        EXPECT_GT(machines[i]->machineUpgradeCostLevel3, machines[i]->machineUpgradeCostLevel2);
    }
}

TEST_F(StartingSaveState, SuppliesAreIndexedByPositionWithThreeOffersThatCanGrow) {
    // The size is asserted, not just expected, because the loop indexes the list directly up to
    // FoodTypeCount. The offers are treated the same way below.
    ASSERT_EQ(state->allFoodSupplies.size(), static_cast<std::size_t>(FoodTypeCount));
    for (int i = 0; i < FoodTypeCount; ++i) {
        SCOPED_TRACE(i);
        const FoodSupplies& s = state->allFoodSupplies[i];
        // Position, supplyIndex and foodType must all agree, so a supply found by any one of them
        // is the same supply.
        EXPECT_EQ(s.supplyIndex, i);
        EXPECT_EQ(s.foodType, static_cast<FoodType>(i));
        EXPECT_FALSE(s.foodName.empty());
        EXPECT_GT(s.coolDownTime, 0.0f);
        EXPECT_LE(s.stockLeftInStorage, 3);  // a machine holds three items
        ASSERT_EQ(s.supplies.size(), 3u);
        for (const Supply& offer : s.supplies) {
            EXPECT_GT(offer.supplyCount, 0);
            EXPECT_GE(offer.previousPrice, 20);  // 5 % of less truncates to no rise
            // No price rise has happened yet in a new game, so both prices start out equal.
            EXPECT_EQ(offer.price, offer.previousPrice);
        }
    }
}

TEST_F(StartingSaveState, ListsCoverTheIndicesTheirReadersUse) {
    const Managers& m = state->managers;
    for (const ManagerDatas* d :
         {&m.burgerManagerDatas, &m.friesManagerDatas, &m.sodaManagerDatas, &m.donutManagerDatas, &m.pizzaManagerDatas,
          &m.driveThruManagerDatas, &m.droneManagerDatas, &m.cleanerManagerDatas, &m.diningManagerDatas,
          &m.burritoManagerDatas, &m.tacosManagerDatas, &m.cokeManagerDatas, &m.coffeeManagerDatas,
          &m.milkshakeManagerDatas}) {
        EXPECT_GE(d->maxLevel, 1);
        // One entry for each level and none spare: with maxLevel 3 the valid indices are 0 to 2. A
        // shorter list would be read past its end at the top level, and a longer one would hold
        // entries no level reaches.
        EXPECT_EQ(d->costs.size(), static_cast<std::size_t>(d->maxLevel));
        EXPECT_EQ(d->multipliers.size(), static_cast<std::size_t>(d->maxLevel));
        EXPECT_EQ(d->currentLevel, 0);
    }
    // Only a lower bound, unlike the manager lists: spare costs do no harm, but each drone that
    // can be hired needs one.
    EXPECT_GE(state->droneDatas.dronCosts.size(), static_cast<std::size_t>(state->droneDatas.maxDronesCanBeHired));
    EXPECT_GT(state->droneDatas.maxDronesCanBeHired, 0);
    // Three packing workers per table: room for three dining tables and two of each other kind.
    EXPECT_GE(state->packingAreaDatas.dinigPackingWorkersCosts.size(), 9u);
    EXPECT_GE(state->packingAreaDatas.driveThruPackingWorkersCosts.size(), 6u);
    EXPECT_GE(state->packingAreaDatas.dronPackingWorkersCosts.size(), 6u);
    EXPECT_GE(state->cleanerWorkerDatas.cleanerCosts.size(), 6u);
    EXPECT_EQ(state->marketing.adCampaigns.size(), 4u);
    EXPECT_GE(state->currentPrestigeLevel, 1);
    EXPECT_TRUE(state->missionsProgresses.empty());
    EXPECT_TRUE(state->completedMissionsIndices.empty());
}

// A new game is the empty restaurant the onboarding leads through, and every
// purchase it asks for with no cash in hand is free.
TEST_F(StartingSaveState, ANewGameIsEmptyAndTheOnboardingsPurchasesAreFree) {
    EXPECT_DOUBLE_EQ(state->economyDatas.cash, 0.0);
    EXPECT_EQ(state->parkingAreaDatas.slotUnlockedCount, 0);
    EXPECT_EQ(state->orderMachineDatas.orderMachineUnlockCount, 0);
    EXPECT_EQ(state->seatsSaveData.seatUnlockedCount, 0);
    EXPECT_EQ(state->packingAreaDatas.diningPackingWorkersHiredCount, 0);
    EXPECT_EQ(state->cleanerWorkerDatas.numberOfCleanersHired, 0);
    ASSERT_GE(state->packingAreaDatas.dinigPackingWorkersCosts.size(), 3u);
    // The first two packing workers are free and the third is the first to cost anything, so the
    // free ones end exactly there. The cleaners below follow the same pattern with a single free
    // one.
    EXPECT_EQ(state->packingAreaDatas.dinigPackingWorkersCosts[0], 0);
    EXPECT_EQ(state->packingAreaDatas.dinigPackingWorkersCosts[1], 0);
    EXPECT_GT(state->packingAreaDatas.dinigPackingWorkersCosts[2], 0);
    ASSERT_GE(state->cleanerWorkerDatas.cleanerCosts.size(), 2u);
    EXPECT_EQ(state->cleanerWorkerDatas.cleanerCosts[0], 0);
    EXPECT_GT(state->cleanerWorkerDatas.cleanerCosts[1], 0);
    // The seat after the onboarding's two costs twice the stored base.
    EXPECT_GT(state->seatsSaveData.currentCost, 0.0);
    // The machine it teaches is bought at its sign with the same empty wallet.
    std::ifstream in(SceneFile());
    // The sign's cost is read from the kitchen section of the scene, since it is not part of the
    // saved state.
    const Engine::Json::Tree scene = Engine::Json::Tree::parse(in);
    const auto taught = scene.at("tutorials").at("onboarding").at("veryFirstMachineIndex").get<std::size_t>();
    const Engine::Json::Tree& machines = scene.at("kitchen").at("machines");
    // Stops the test with a clear failure where at() would throw. A negative index is caught too,
    // as it becomes a huge number when converted to size_t.
    ASSERT_LT(taught, machines.size());
    EXPECT_EQ(machines.at(taught).at("unlockSign").at("cost").get<int>(), 0);
}

// Durations of the form base - step x level must stay positive up to the top level.
TEST_F(StartingSaveState, DurationsStayPositiveAtTheirTopLevel) {
    // Gives the duration left at the top level. levelShift says how many steps have been taken by
    // then: with base 10, step 0.5 and maxLevel 10, a shift of -1 takes nine steps and leaves 5.5,
    // while 0 takes ten and leaves 5.
    auto atTop = [](const UpgradeDatas& d, int levelShift) {
        return static_cast<float>(d.baseValue) -
               static_cast<float>(d.toIncreaseValue) * static_cast<float>(d.maxLevel + levelShift);
    };
    for (const FoodMachineDatasSO* machine : Machines(state->foodMachineDatas))
        EXPECT_GT(atTop(machine->speedUpgradeDatas, -1), 0.5f) << machine->machineName;
    const std::pair<const char*, const UpgradeDatas*> durations[] = {
        {"kiosk", &state->orderMachineDatas.processingSpeed},
        {"eating", &state->customerEatingSpeedData.eatingSpeedUpgradeDatas},
        {"packing", &state->packingAreaDatas.speedUpgradeDatas},
        {"drone", &state->droneDatas.speedUpgradeDatas},
        {"drive-thru", &state->driveThruDatas.arrivalRateUpgradeDatas},
        {"repair", &state->mechanicDatas.speedUpgradeDatas},
        {"runner", &state->productionWorkersDatas.speedUpgradeDatas},
        {"cleaner", &state->cleanerWorkerDatas.speedUpgradeDatas},
        {"flow", &state->marketing.customerFlowUpgrade},
    };
    for (const auto& [name, d] : durations) {
        EXPECT_GT(atTop(*d, 0), 0.5f) << name;
        EXPECT_LE(d->level, d->maxLevel) << name;
    }
    // A campaign shortens the flow time further, so the worst case is the fully upgraded flow with
    // the campaign on top. From a flow of 5, an effectPercent of 20 gives 5 + 5 x -0.2 = 4; an
    // effect of 100 would leave 0.
    const float flow = atTop(state->marketing.customerFlowUpgrade, 0);
    for (const AdCampaign& c : state->marketing.adCampaigns) {
        EXPECT_GT(flow + flow * (c.effectPercent / -100.0f), 0.5f) << c.campaignName;
        EXPECT_GT(c.time, 0.0f);
        EXPECT_GE(c.maxADNeedToBeWatched, 1);
    }
    EXPECT_GE(state->productionWorkersDatas.capacityUpgradeDatas.level, 1);  // a runner must carry something
}

TEST_F(StartingSaveState, TimedFeaturesStartReady) {
    // The free tiles and the drone offers read these times; they must parse.
    const FreeIAPPacksDatas& free = state->freeIAPPacksDatas;
    for (const std::string* t : {&free.freeCashClaimedTime, &free.freeCashRVClaimedTime, &free.freeGemsClaimedTime,
                                 &free.freeGemsRVClaimedTime})
        EXPECT_TRUE(SaveDataRepair::IsReadableTime(*t)) << *t;
    EXPECT_GT(free.freeCashRVWatchedCount, 0);
    EXPECT_GT(free.freeGemsRVWatchedCount, 0);
    EXPECT_TRUE(state->droneDeliveryOrder.nextOrderWaiting);
    EXPECT_TRUE(SaveDataRepair::IsReadableTime(state->droneDeliveryOrder.activatedDateTime));
    // The repair gets a copy, so it cannot alter the state the other tests share. A count of 0
    // means it found no unreadable time, including in fields not named above.
    AllSaveDatas copy = *state;
    EXPECT_EQ(SaveDataRepair::ClearUnreadableTimes(copy), 0u);
    EXPECT_FALSE(state->droneDeliveryOrder.orderAccepted);
}

TEST_F(StartingSaveState, PricesOutgrowEarningsAndTheFirstUpgradeCostsAboutAMinute) {
    for (const FoodMachineDatasSO* machine : Machines(state->foodMachineDatas)) {
        const UpgradeDatas& e = machine->earningUpgradeDatas;
        // Both values are percentages compounded over the maxLevel - 1 upgrades that lead from
        // level 1 to the top. At 10 % and maxLevel 3 the growth is 1.1 squared, or 1.21. Costs
        // have to grow by more than earnings over the same steps.
        const double earningGrowth = std::pow(1 + e.toIncreaseValue / 100, e.maxLevel - 1);
        const double costGrowth = std::pow(1 + e.upgradeCostPercentage / 100, e.maxLevel - 1);
        EXPECT_GT(costGrowth, earningGrowth) << machine->machineName;
    }
    const FoodMachineDatasSO& burger = state->foodMachineDatas.burgerMachineDatas;
    // Earnings for one item times the items made in 60 seconds. An item worth 5 that takes 3
    // seconds brings in 100 a minute, and each first upgrade would then have to cost between 40
    // and 200.
    const double perMinute = burger.earningUpgradeDatas.baseValue * 60 / burger.speedUpgradeDatas.baseValue;
    for (const UpgradeDatas* d : {&burger.speedUpgradeDatas, &burger.earningUpgradeDatas}) {
        EXPECT_GE(d->upgradeCost, 0.4 * perMinute);
        EXPECT_LE(d->upgradeCost, 2.0 * perMinute);
    }
}

TEST_F(StartingSaveState, SceneSectionIsExactlyTheRecordItDescribes) {
    // Every key of the section is a field (a misspelt key would be ignored
    // silently) and every field is given.
    std::ifstream in(SceneFile());
    Engine::Json::Tree scene = Engine::Json::Tree::parse(in);
    // Comparing parsed trees, not text, keeps spacing and number formatting out of the result.
    EXPECT_EQ(scene[std::string(StartingSaveStateLoader::SectionKey)], Engine::Json::Tree::parse(Engine::Json::ToJson(*state)));
}

TEST_F(StartingSaveState, FreshGameSavesAndReloadsWithoutDifference) {
    const SaveReadResult read = SaveDataReader::Read(Engine::Json::ToJson(*state), *state);
    EXPECT_FALSE(read.damaged) << read.problems;
    EXPECT_EQ(read.state, *state);

    // Through the save manager: a new game writes its state, the next launch reads it back.
    auto prefs = Engine::Prefs::InMemory();
    AllSaveDatas played;
    // Each pass is one launch with a world of its own, while prefs lives outside the loop and
    // carries the save across. Both managers are given the same starting state with no cash, so
    // the second can only match played, which holds 25.5, if it really read the save.
    for (int launch = 0; launch < 2; ++launch) {
        Engine::Testing::TestWorld world;
        SaveDatasManager* manager = nullptr;
        world.Build([&] { manager = &world.CreateGameObject("Save").AddComponent<SaveDatasManager>(*prefs, *state); });
        if (launch == 1) {
            // Compared before the frame is stepped, so nothing that runs during play can change
            // the loaded state first.
            EXPECT_EQ(manager->allSaveDatas, played);
        }
        world.StepFrame();
        manager->allSaveDatas.economyDatas.cash += 25.5;
        manager->SaveData();
        // Copied after SaveData, so any change made while saving is part of what the next launch
        // must give back.
        played = manager->allSaveDatas;
    }
    EXPECT_FALSE(prefs->HasKey(SaveDatasManager::CorruptGameSaveKey));
}

TEST(StartingSaveStateLoader, ReportsMissingOrBrokenData) {
    Engine::Testing::LogCapture log;
    EXPECT_FALSE(StartingSaveStateLoader::LoadFromSceneText("{"));
    EXPECT_FALSE(StartingSaveStateLoader::LoadFromSceneText(R"({"other":{}})"));
    EXPECT_FALSE(StartingSaveStateLoader::LoadFromSceneText(R"({"startingSaveState":{"missionIndex":"x"}})"));
    EXPECT_FALSE(StartingSaveStateLoader::LoadFromFile("/nonexistent/restaurant.json"));
    // Four failures, four errors: broken JSON, no section, a field of the wrong type and a file
    // that is not there each report exactly once.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 4u);
    // A section with a single key still loads, so the loader does not notice fields left out; the
    // exact comparison with the scene section above is what catches those.
    auto state = StartingSaveStateLoader::LoadFromSceneText(R"({"startingSaveState":{"missionIndex":4}})");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->missionIndex, 4);
}

}  // namespace
}  // namespace Game
