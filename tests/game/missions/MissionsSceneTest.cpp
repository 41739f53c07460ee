/*
 * Checks the mission chain at three levels: the records in the scene data file, the rows a running
 * restaurant hands out and saves, and the renaming of burger missions after another machine is
 * chosen. The first test reads the data without loading the restaurant scene, while the others run
 * it through MissionsRestaurant. The relaunch test carries the save text from one world into the
 * next as a plain string.
 */
#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/missions/MachineMissionsModifier.h"
#include "game/missions/MissionsManager.h"
#include "game/missions/ProduceFoodMission.h"
#include "game/scene/MissionsSceneBuilder.h"
#include "game/scene/MissionsSceneData.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/StartingSaveStateLoader.h"
#include "tests/game/missions/MissionsRestaurant.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace Game::Testing {
namespace {

// A function that returns a value can't use the ASSERT macros, so a failed load is only recorded
// and the default data is returned. The && keeps ReadSection from being called when there is no
// file.
MissionsSceneData ReadMissionsData() {
    Engine::Testing::TestWorld world;
    const std::optional<SceneDataFile> file = SceneDataFile::Load(RestaurantScene::SceneFile(world));
    MissionsSceneData data;
    EXPECT_TRUE(file && file->ReadSection("missions", data));
    return data;
}

TEST(MissionsData, TheChainHolds200MissionsInIdOrderEachOfAKnownKindAndCoveredByTheGroups) {
    const MissionsSceneData data = ReadMissionsData();
    EXPECT_GT(data.missionReavelTime, 0);
    // The test stops here on a wrong size, because the checks on chain[0] after the loop need at
    // least one entry.
    ASSERT_EQ(data.chain.size(), 200u);
    const std::set<std::string> firstHour{"ProduceFoodMission", "FoodProductionMachineUpgradeMissions", "CustomersMissions",
                                          "DiningUpgradeMission", "PackagingWorkerUpgradeMission", "ProductionWorkerMissions",
                                          "SelfOrderMachineMission", "HireWorkersMission"};
    for (std::size_t i = 0; i < data.chain.size(); ++i) {
        const MissionChainEntry& entry = data.chain[i];
        const std::string at = "id " + std::to_string(i);
        EXPECT_EQ(entry.record.missionID, static_cast<std::int32_t>(i)) << at;
        // A count of zero or less marks an unknown kind. Stopping here means TypeValueOf is asked
        // only about known kinds, and the upper bound below makes sense.
        ASSERT_GT(MissionsSceneBuilder::TypeValueCount(entry.kind), 0) << at << " " << entry.kind;
        const int type = MissionsSceneBuilder::TypeValueOf(entry);
        EXPECT_GE(type, 0) << at;
        EXPECT_LT(type, MissionsSceneBuilder::TypeValueCount(entry.kind)) << at;
        EXPECT_GT(entry.record.toValue, 0.0f) << at;
        EXPECT_FALSE(entry.record.missionName.empty()) << at;
        EXPECT_GT(entry.record.cashMultiplier, 0) << at;
        EXPECT_FALSE(entry.icon.empty()) << at;
        EXPECT_FALSE(entry.info.operation.empty()) << at;
        // The first thirty missions, ids 0 to 29, are held to a narrower set of kinds and types
        // than the rest of the chain.
        if (i < 30) {
            EXPECT_TRUE(firstHour.contains(entry.kind)) << at << " " << entry.kind;
            if (entry.kind == "ProduceFoodMission" || entry.kind == "FoodProductionMachineUpgradeMissions") {
                EXPECT_EQ(entry.foodType, 0) << at << " uses the burger machine only";
                // A limit of 1 leaves only type 0 for a produce mission, while an upgrade mission
                // may have type 0 or 1.
                EXPECT_LT(type, entry.kind == "ProduceFoodMission" ? 1 : 2) << at;
            }
            if (entry.kind == "CustomersMissions") {
                EXPECT_LT(type, 2) << at;
            }
            if (entry.kind == "HireWorkersMission") {
                EXPECT_TRUE(type == 0 || type == 3) << at;
            }
            if (entry.kind == "ProductionWorkerMissions") {
                EXPECT_LT(type, 2) << at;
            }
        }
        // Ids 0 to 149 must not use these kinds and types; from id 150 on they are allowed. For
        // managers the barred range is 5 to 9 inclusive, so 4 and 10 pass.
        if (i < 150) {
            EXPECT_NE(entry.kind, "CustomizeAreaMission") << at;
            EXPECT_FALSE(entry.kind == "DroneUpgradeMissions" && type == 2) << at;
            EXPECT_FALSE(entry.kind == "HireManagerAndUpgradeMissions" && entry.managerTypes >= 5 && entry.managerTypes <= 9) << at;
        }
    }
    EXPECT_EQ(data.chain[0].kind, "ProduceFoodMission");
    EXPECT_LE(data.chain[0].record.toValue, 10.0f);
    EXPECT_EQ(data.chain[0].record.gemsRewardCount, 5);

    // The set's insert reports false for an id it already holds, which catches a mission listed in
    // two groups. With 200 different ids, a lowest of 0 and a highest of 199, the groups must
    // cover each id of the chain exactly once.
    std::set<std::int32_t> grouped;
    for (const MissionValueGroup& group : data.valueGroups)
        for (std::int32_t id : group.missions) EXPECT_TRUE(grouped.insert(id).second) << "id " << id << " in two groups";
    EXPECT_EQ(grouped.size(), 200u);
    EXPECT_EQ(*grouped.begin(), 0);
    EXPECT_EQ(*grouped.rbegin(), 199);
}

TEST(MissionsScene, PastTheOnboardingMissionsOneToThreeAreGivenAndARelaunchKeepsItsRows) {
    std::string stored;
    {
        // The first game lives only inside this block, so its world is gone before the relaunch is
        // built. Just the stored text survives.
        MissionsRestaurant game(true);
        ASSERT_NE(game.chain, nullptr);
        // The missions tutorial's start (0.5 s after the onboarding's end, applied 0.2 s in) sets the chain going.
        game.world->Advance(0.7f);
        EXPECT_EQ(game.chain->missionDataContainers.size(), 200u);
        EXPECT_EQ(game.RowIds(), (std::vector<std::int32_t>{0, 1, 2}));
        EXPECT_EQ(game.world->prefs().GetInt(FTUEManager::MissionFTUEDone, 0), 0) << "the key stays for the missions tutorial";
        EXPECT_EQ(game.chain->missionReavelTime, 300);
        // The group of the first missions pays 5 per customer served.
        EXPECT_EQ(game.save->allSaveDatas.missionsProgresses[0].missionDatas.cashMultiplier, 5);
        auto& first = game.save->allSaveDatas.missionsProgresses[0];
        // Skipping and then claiming finishes mission 0: its row goes and mission 3 joins at the
        // end, so the rows 0, 1, 2 become 1, 2, 3.
        game.chain->SkipMissionButtonClicked(first);
        game.chain->ClaimReward1x(game.save->allSaveDatas.missionsProgresses[0]);
        EXPECT_EQ(game.RowIds(), (std::vector<std::int32_t>{1, 2, 3}));
        // The save is written explicitly so that the text read next includes the claim just made.
        game.save->SaveData();
        stored = game.world->prefs().GetString(SaveDatasManager::GameSaveKey, "");
    }
    MissionsRestaurant again(true, stored);
    // The rows are already there after the constructor's short run, without the extra 0.7 s the
    // first launch needed.
    EXPECT_EQ(again.RowIds(), (std::vector<std::int32_t>{1, 2, 3})) << "a relaunch continues the saved rows";
    // Missions 0 to 3 have been handed out by now, so the index stands at 4.
    EXPECT_EQ(again.save->allSaveDatas.missionIndex, 4);
}

TEST(MissionsScene, ChoosingChickenFirstRenamesTheBurgerProduceMissionsAfterTheChickenMachine) {
    MissionsRestaurant game(true);
    ASSERT_NE(game.chain, nullptr);
    // The modifier is looked up on the game object that carries the chain.
    auto* modifier = game.chain->gameObject().GetComponent<MachineMissionsModifier>();
    ASSERT_NE(modifier, nullptr);
    ASSERT_FALSE(modifier->burgerProduceFoodMissions.empty());
    ProduceFoodMission& first = *modifier->burgerProduceFoodMissions.front();
    EXPECT_EQ(first.missionDatas.missionName, "Produce 3 Burgers");
    // Choice 0 leaves the burger mission as it is. Choice 2 changes both the food type and the
    // name but keeps the amount, so 3 burgers become 3 chickens.
    modifier->ModifyMission(0);
    EXPECT_EQ(first.missionDatas.missionName, "Produce 3 Burgers");
    modifier->ModifyMission(2);
    EXPECT_EQ(first.foodType, FoodType::Chicken);
    EXPECT_EQ(first.missionDatas.missionName, "Produce 3 Chickens");
}

}  // namespace
}  // namespace Game::Testing
