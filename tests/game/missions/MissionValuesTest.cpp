/*
 * Checks how mission records are rewritten before play: names and foods after a change of machine,
 * whole mission lists after the first machine choice, and cash multipliers by place in a group.
 * Every test builds bare components in a TestWorld, sets their fields, triggers the rewrite and
 * compares the result with a table. The first two call ModifyMission directly, while the last
 * relies on activating the group. No mission chain or save takes part.
 */
#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "game/missions/CustomersMissions.h"
#include "game/missions/FoodProductionMachineUpgradeMissions.h"
#include "game/missions/MachineMissionsModifier.h"
#include "game/missions/ProduceFoodMission.h"
#include "game/missions/SettingValueInMissions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game::Testing {
namespace {

// ModifyMission(2) turns both kinds of mission to Chicken and writes a new name from the target,
// so the target and upgrade type must be set before the call. A target of 10 prints without
// decimals and 2.5 keeps its one. Just 1 takes the singular, so 2.5 gives "Chickens".
TEST(MissionValues, RetargetingRenamesAfterTheMachineWithTheTargetInShortestForm) {
    Engine::Testing::TestWorld world;
    struct Case {
        float target;
        FoodProductionMachineUpgradeMissions::UpgradeType upgrade;
        bool produce;
        std::string name;
    };
    using U = FoodProductionMachineUpgradeMissions::UpgradeType;
    // In the produce rows the upgrade value merely fills the field and is not read.
    for (const Case& c : {Case{1, U::ProductionSpeed, true, "Produce 1 Chicken"}, Case{10, U::ProductionSpeed, true, "Produce 10 Chickens"},
                          Case{2.5f, U::ProductionSpeed, true, "Produce 2.5 Chickens"},
                          Case{5, U::ProductionSpeed, false, "Upgrade Chicken Machine Speed to Level 5"},
                          Case{5, U::EaringsForProduction, false, "Upgrade Chicken Machine Earnings to Level 5"},
                          Case{5, U::MachineReliabilty, false, "Upgrade Chicken Machine Reliabilty to Level 5"},
                          Case{1, U::Research, false, "Research Chicken Machine One More Time"},
                          Case{30, U::TotalSupplies, false, "Purchase 30 Chicken supplies"}}) {
        Engine::GameObject& object = world.CreateGameObject("Mission");
        if (c.produce) {
            auto& kind = object.AddComponent<ProduceFoodMission>();
            kind.missionDatas.toValue = c.target;
            kind.ModifyMission(2);
            EXPECT_EQ(kind.foodType, FoodType::Chicken);
            EXPECT_EQ(kind.missionDatas.missionName, c.name);
        } else {
            auto& kind = object.AddComponent<FoodProductionMachineUpgradeMissions>();
            kind.upgradeType = c.upgrade;
            kind.missionDatas.toValue = c.target;
            kind.ModifyMission(2);
            EXPECT_EQ(kind.foodType, FoodType::Chicken);
            EXPECT_EQ(kind.missionDatas.missionName, c.name);
        }
    }
}

// Choice 0 leaves the foods as they were, choice 1 swaps burger and fries, and choice 2 moves all
// three: the burger list becomes Chicken, the fries list Burger and the drink list Fries. Produce
// and upgrade lists follow the same mapping.
TEST(MissionValues, TheFirstMachineChoiceRetargetsTheListsAsItsTableSays) {
    Engine::Testing::TestWorld world;
    struct Case {
        std::int32_t choice;
        std::vector<FoodType> foods;  // burger, fries, drink produce; burger, fries, drink upgrade
    };
    using F = FoodType;
    for (const Case& c : {Case{0, {F::Burger, F::Fries, F::Chicken, F::Burger, F::Fries, F::Chicken}},
                          Case{1, {F::Fries, F::Burger, F::Chicken, F::Fries, F::Burger, F::Chicken}},
                          Case{2, {F::Chicken, F::Burger, F::Fries, F::Chicken, F::Burger, F::Fries}}}) {
        // A new modifier and new missions for each case, because ModifyMission changes the
        // missions in place and a second choice would start from the first one's result.
        auto& modifier = world.CreateGameObject("Modifier").AddComponent<MachineMissionsModifier>();
        std::vector<ProduceFoodMission*> produce;
        std::vector<FoodProductionMachineUpgradeMissions*> upgrade;
        for (F food : {F::Burger, F::Fries, F::Chicken}) {
            auto& p = world.CreateGameObject("Produce").AddComponent<ProduceFoodMission>();
            p.foodType = food;
            p.missionDatas.missionName = "authored";
            produce.push_back(&p);
            auto& u = world.CreateGameObject("Upgrade").AddComponent<FoodProductionMachineUpgradeMissions>();
            u.foodType = food;
            upgrade.push_back(&u);
        }
        // Index 0, 1 and 2 follow the food order of the loop above, which is also the order of the
        // expected foods.
        modifier.burgerProduceFoodMissions = {produce[0]};
        modifier.friesProduceFoodMission = {produce[1]};
        modifier.drinkProduceFoodMissions = {produce[2]};
        modifier.burgerProductionMachineUpgradeMissions = {upgrade[0]};
        modifier.friesProductionMachineUpgradeMissions = {upgrade[1]};
        modifier.drinkProductionMachineUpgradeMissions = {upgrade[2]};
        modifier.ModifyMission(c.choice);
        const std::vector<FoodType> got{produce[0]->foodType, produce[1]->foodType, produce[2]->foodType,
                                        upgrade[0]->foodType, upgrade[1]->foodType, upgrade[2]->foodType};
        EXPECT_EQ(got, c.foods) << c.choice;
        // Choice 0 must not even rename: a rewrite to the same food would replace the authored
        // name and go unseen in the food list.
        if (c.choice == 0) {
            EXPECT_EQ(produce[0]->missionDatas.missionName, "authored");
        }
    }
}

// The children take consecutive places counted from startId. From 48 they stand at 48, 49, 50 and
// 51, and the multiplier drops from 5 to 3 between the second and the third. From 103 it drops
// from 2 to 1 after 104, and from 198 the third child, at 200, is left alone.
TEST(MissionValues, TheCashMultiplierFallsWithTheChildsPositionNotItsId) {
    Engine::Testing::TestWorld world;
    struct Case {
        std::int32_t startId;
        int children;
        bool canUpdate;
        std::vector<std::int32_t> multipliers;
    };
    for (const Case& c : {Case{48, 4, true, {5, 5, 3, 3}}, Case{103, 3, true, {2, 2, 1}}, Case{198, 3, true, {1, 1, 9}},
                          Case{48, 4, false, {9, 9, 9, 9}}}) {
        Engine::GameObject& group = world.CreateGameObject("Group");
        // Kept inactive while children and settings are put in place. Nothing here calls the
        // component directly, so activating the group is what applies the values; doing it earlier
        // would use an unset startId and miss children.
        group.SetActive(false);
        std::vector<CustomersMissions*> kinds;
        for (int i = 0; i < c.children; ++i) {
            auto& kind = world.CreateGameObject("Mission", &group.transform()).AddComponent<CustomersMissions>();
            kind.missionDatas.missionID = 1000 - i;  // ids play no part
            // No expected tier is 9, so a 9 in the result means the record was not touched, as for
            // all four children when canUpdate is false.
            kind.missionDatas.cashMultiplier = 9;
            kinds.push_back(&kind);
        }
        auto& values = group.AddComponent<SettingValueInMissions>();
        values.startId = c.startId;
        values.canUpdate = c.canUpdate;
        group.SetActive(true);
        std::vector<std::int32_t> got;
        for (const CustomersMissions* kind : kinds) got.push_back(kind->missionDatas.cashMultiplier);
        EXPECT_EQ(got, c.multipliers) << c.startId;
    }
}

}  // namespace
}  // namespace Game::Testing
