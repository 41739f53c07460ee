/*
 * Checks how saved text is turned back into game state. The tests change a known save, write it as
 * JSON and read it together with a starting state, which supplies values for damaged fields,
 * missing list entries and the limits of upgrade levels; an absent key takes the type's own
 * default instead. The result reports damage, warnings and clamps separately, so the tests check
 * both the repaired state and where the repair was reported. What was readable has to survive next
 * to what was mended.
 */
#include "game/core/save/SaveDataReader.h"

#include "engine/json/RecordJson.h"
#include "game/core/save/AllSaveDatas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

namespace Game {
namespace {

// A small starting state with the lists that readers index into.
AllSaveDatas StartingForReader() {
    // Built anew on each call, so a test can change its copy and still compare with an untouched
    // starting state.
    AllSaveDatas s;
    s.foodMachineDatas.unlockedMachinesIndices = {0};
    s.foodMachineDatas.burgerMachineDatas.machineName = "Burger";
    // Three entries with three offers each, so that a shortened list can be told from a complete
    // one at both levels.
    for (int i = 0; i < 3; ++i) {
        FoodSupplies supply;
        supply.supplyIndex = i;
        supply.foodType = static_cast<FoodType>(i);
        supply.supplies = {{20, 21, 0, 21}, {30, 31, 1, 31}, {40, 41, 2, 41}};
        s.allFoodSupplies.push_back(supply);
    }
    // Three costs and three multipliers, so level 2 is the last index the lists allow.
    s.managers.burgerManagerDatas = {0, 3, {10, 20, 30}, {1.5f, 2.0f, 3.0f}, 0};
    s.cleanerWorkerDatas.cleanerCosts = {100, 200};
    // These two fields differ from the type's defaults on purpose: the missing-key test could not
    // tell the defaults from the starting state otherwise.
    s.freeIAPPacksDatas.freeCashClaimedTime = "2024-01-01T00:00:00.0000000+00:00";
    s.freeIAPPacksDatas.freeCashRVWatchedCount = 3;
    return s;
}

TEST(SaveDataReader, RoundTripsExactlyWithKeysInDeclarationOrder) {
    AllSaveDatas save = StartingForReader();
    save.economyDatas.cash = 1234567.5;
    // 2147483648 + 5 = 2147483653 does not fit in 32 bits, so a reader that narrows the gems would
    // fail the comparison.
    save.economyDatas.gems = (std::int64_t{1} << 31) + 5;
    save.economyDatas.chefsHat = 7;
    save.orderMachineDatas.currentCost = 0.1f;
    save.managers.burgerManagerDatas.multipliers = {1.1f, 2.3f, 1e-7f};
    // The neighbouring double prints as 0.3, so the text must carry all 17 digits for the value to
    // come back exactly. The floats above test the same for their own type.
    save.foodMachineDatas.drinkMachineDatas.earningUpgradeDatas.baseValue = 0.30000000000000004;
    save.droneDeliveryOrder.completedCharacterOrders.push_back({{"id-1", {{FoodType::Pizza, 2}}}, 1, 2, 99.25, true});

    const std::string text = Engine::Json::ToJson(save);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind(R"({"totalNormalCustomers":0,"diningcustomersServed":0,"vipCustomersServed":0,)", 0), 0u);
    EXPECT_NE(text.find(R"("economyDatas":{"cash":1234567.5,"gems":2147483653,"chefsHat":7})"), std::string::npos);
    // The chicken machine and its manager keep their historical key names.
    EXPECT_LT(text.find(R"("frenchFriesMachineDatas")"), text.find(R"("drinkMachineDatas")"));
    EXPECT_LT(text.find(R"("drinkMachineDatas")"), text.find(R"("donutMachineDatas")"));
    EXPECT_LT(text.find(R"("friesManagerDatas")"), text.find(R"("sodaManagerDatas")"));
    EXPECT_LT(text.find(R"("droneDeliveryOrder")"), text.find(R"("freeIAPPacksDatas")"));

    const SaveReadResult read = SaveDataReader::Read(text, StartingForReader());
    EXPECT_FALSE(read.damaged) << read.problems;
    EXPECT_EQ(read.state, save);
    // Equal states alone would not reveal a changed key order or number format; writing the state
    // again and comparing the text does.
    EXPECT_EQ(Engine::Json::ToJson(read.state), text);
}

TEST(SaveDataReader, MissingKeysReadAsDefaultsNotAsTheStartingState) {
    AllSaveDatas save = StartingForReader();
    save.economyDatas.cash = 50;
    Engine::Json::Tree tree = Engine::Json::Tree::parse(Engine::Json::ToJson(save));
    // The whole record is removed, not just emptied. The starting state holds a claim time and a
    // count of 3 there, so equality with a default record proves that neither was copied.
    tree.erase("freeIAPPacksDatas");  // an older layout
    // A key the reader does not know is skipped and does not count as damage.
    tree["someFutureField"] = 12;

    const SaveReadResult read = SaveDataReader::Read(Engine::Json::Dump(tree), StartingForReader());
    EXPECT_FALSE(read.damaged) << read.problems;
    EXPECT_EQ(read.state.freeIAPPacksDatas, FreeIAPPacksDatas{});
    EXPECT_EQ(read.state.economyDatas.cash, 50);
}

TEST(SaveDataReader, ClearedAcceptedOrderReadsBackAsAnEmptyRecord) {
    AllSaveDatas save = StartingForReader();
    // Assigning an empty value resets the record to its defaults. After the round trip the id and
    // the food list must still be empty, or a cleared order would return with the next load.
    save.droneDeliveryOrder.acceptedOrder = {};
    save.droneDeliveryOrder.orderAccepted = false;
    const SaveReadResult read = SaveDataReader::Read(Engine::Json::ToJson(save), StartingForReader());
    EXPECT_TRUE(read.state.droneDeliveryOrder.acceptedOrder.orders.orderID.empty());
    EXPECT_TRUE(read.state.droneDeliveryOrder.acceptedOrder.orders.foodOrders.empty());
    EXPECT_FALSE(read.state.droneDeliveryOrder.orderAccepted);
}

TEST(SaveDataReader, UnusableTextGivesTheStartingState) {
    // A cut-off object, plain words, and two texts that are valid JSON but not an object. With no
    // fields to rescue, the complete starting state is returned and marked as damaged.
    for (const char* text : {"{\"totalNormalCustomers\":", "not json", "[1,2]", "42"}) {
        SCOPED_TRACE(text);
        const SaveReadResult read = SaveDataReader::Read(text, StartingForReader());
        EXPECT_TRUE(read.damaged);
        EXPECT_FALSE(read.problems.empty());
        EXPECT_EQ(read.state, StartingForReader());
    }
}

TEST(SaveDataReader, ShortListsOfAnEarlierBuildArePaddedAsAWarningNotDamage) {
    AllSaveDatas save = StartingForReader();
    save.totalFoodProduced = 77;
    // Three lists end up short, matching the "3 short list(s)" below: the supplies with 2 of 3
    // entries, the offers of entry 1 with 1 of 3, and the costs with 0 of 3.
    save.allFoodSupplies.resize(2);              // a supply entry lost
    save.allFoodSupplies[1].supplies.resize(1);  // two offers lost
    // Set on an entry that survives, to show that padding adds what is missing and does not
    // overwrite what is there.
    save.allFoodSupplies[0].currentStockLeftCount = 9;
    save.managers.burgerManagerDatas.costs.clear();
    save.managers.burgerManagerDatas.currentLevel = 2;
    // Not a time at all, so it is emptied with a warning; the next one is valid with its seven
    // decimals and its offset and must stay exactly as written.
    save.freeIAPPacksDatas.freeGemsClaimedTime = "yesterday";
    save.mechanicDatas.repairStartDateTime = "2024-05-01T13:45:10.1234567+02:00";

    const SaveReadResult read = SaveDataReader::Read(Engine::Json::ToJson(save), StartingForReader());
    EXPECT_FALSE(read.damaged) << read.problems;
    EXPECT_NE(read.warnings.find("3 short list(s)"), std::string::npos) << read.warnings;
    EXPECT_NE(read.warnings.find("1 unreadable time(s)"), std::string::npos) << read.warnings;

    const AllSaveDatas& s = read.state;
    EXPECT_EQ(s.totalFoodProduced, 77);
    ASSERT_EQ(s.allFoodSupplies.size(), 3u);
    EXPECT_EQ(s.allFoodSupplies[0].currentStockLeftCount, 9);
    // The missing offers come from the same entry of the starting state, so entry 1 gets back its
    // own 30s and 40s and not those of a neighbour.
    EXPECT_EQ(s.allFoodSupplies[1].supplies, StartingForReader().allFoodSupplies[1].supplies);
    EXPECT_EQ(s.allFoodSupplies[2], StartingForReader().allFoodSupplies[2]);
    EXPECT_EQ(s.managers.burgerManagerDatas.costs, (std::vector<std::int32_t>{10, 20, 30}));
    // Level 2 can be kept because the padded list has three costs again, the last of them 30.
    EXPECT_EQ(s.managers.burgerManagerDatas.currentLevel, 2);
    EXPECT_TRUE(s.freeIAPPacksDatas.freeGemsClaimedTime.empty());
    EXPECT_EQ(s.mechanicDatas.repairStartDateTime, "2024-05-01T13:45:10.1234567+02:00");
    // Lists longer than the starting state's are the player's progress: kept.
    EXPECT_EQ(s.foodMachineDatas.unlockedMachinesIndices, std::vector<std::int32_t>{0});
}

// Each kind of damage costs only its field, which takes the starting state's value.
TEST(SaveDataReader, DamagedValuesTakeTheStartingStateAndTheRestIsKept) {
    AllSaveDatas starting = StartingForReader();
    // Values other than the type's defaults, so a field reset to its default would not pass as
    // mended.
    starting.economyDatas = {500.0, 10, 2};
    starting.orderMachineDatas.currentCost = 75.5f;
    starting.foodMachineDatas.burgerMachineDatas.speedUpgradeDatas.maxLevel = 40;
    starting.cleanerWorkerDatas.numberOfCleanersHired = 1;
    // The save starts as a copy, which puts the texts that the cases search for, such as
    // "cash":500.0, into the JSON. Only the two values changed next differ from the starting state
    // and show what was kept.
    AllSaveDatas save = starting;
    save.totalFoodProduced = 77;
    // Sits in the same record as the damaged cash: reading 40 and not the starting 10 proves that
    // the repair stops at the single field.
    save.economyDatas.gems = 40;
    const std::string clean = Engine::Json::ToJson(save);
    struct Case {
        const char* name;
        std::string from, to;  // the damage made to the clean text
        const char* problem;
        // Receives the state that was read, then the starting state. The lambdas capture nothing,
        // so they convert to this plain function pointer.
        bool (*fieldIsMended)(const AllSaveDatas&, const AllSaveDatas&);
    };
    // 1e999 is beyond the range of a double. 1e39 fits a double but exceeds the largest float,
    // about 3.4e38, so it is noticed only if the range of the field's own type is checked.
    const Case cases[] = {
        {"null cash", R"("cash":500.0)", R"("cash":null)", "economyDatas.cash",
         [](const AllSaveDatas& s, const AllSaveDatas& st) { return s.economyDatas.cash == st.economyDatas.cash; }},
        {"cash too large for a double", R"("cash":500.0)", R"("cash":1e999)", "economyDatas.cash",
         [](const AllSaveDatas& s, const AllSaveDatas& st) { return s.economyDatas.cash == st.economyDatas.cash; }},
        {"float too large for a float", R"("currentCost":75.5)", R"("currentCost":1e39)", "orderMachineDatas.currentCost",
         [](const AllSaveDatas& s, const AllSaveDatas& st) {
             return s.orderMachineDatas.currentCost == st.orderMachineDatas.currentCost;
         }},
        {"wrong kind", R"("numberOfCleanersHired":1)", R"("numberOfCleanersHired":"two")", "numberOfCleanersHired",
         [](const AllSaveDatas& s, const AllSaveDatas&) { return s.cleanerWorkerDatas.numberOfCleanersHired == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = clean;
        const auto at = text.find(c.from);
        // Stops before replace is called with npos, which would throw, should the written form of
        // a value change.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const SaveReadResult read = SaveDataReader::Read(text, starting);
        EXPECT_TRUE(read.damaged);
        EXPECT_NE(read.problems.find(c.problem), std::string::npos) << read.problems;
        EXPECT_TRUE(c.fieldIsMended(read.state, starting));
        // These two stay readable in each case, so damage elsewhere must not cost the player
        // either of them.
        EXPECT_EQ(read.state.totalFoodProduced, 77);
        EXPECT_EQ(read.state.economyDatas.gems, 40);
    }
}

TEST(SaveDataReader, UpgradeLevelsAreClampedToTheStartingMaximum) {
    // A level is held between 0 and the maximum in the starting state: 2147483647 becomes 40 and
    // -5 becomes 0. The save's own maximum is ignored, since it may be as wrong as the level.
    AllSaveDatas starting = StartingForReader();
    starting.foodMachineDatas.burgerMachineDatas.speedUpgradeDatas.maxLevel = 40;
    starting.marketing.customerFlowUpgrade.maxLevel = 12;
    AllSaveDatas save = starting;
    save.foodMachineDatas.burgerMachineDatas.speedUpgradeDatas.level = 2147483647;
    save.foodMachineDatas.burgerMachineDatas.speedUpgradeDatas.maxLevel = 2147483647;  // its own maximum is no guide
    save.marketing.customerFlowUpgrade.level = -5;
    save.parkingAreaDatas.bushes.level = 3;  // the starting maximum is 0
    save.customerEarningDatas.earningDatas.level = 0;

    const SaveReadResult read = SaveDataReader::Read(Engine::Json::ToJson(save), starting);
    EXPECT_TRUE(read.damaged);
    // The list is compared whole and in order. The bushes come before the marketing although they
    // were set after it above, and the level of 0 that lies within its range adds no entry.
    EXPECT_EQ(read.clamps, (std::vector<std::string>{
                               "foodMachineDatas.burgerMachineDatas.speedUpgradeDatas.level 2147483647 clamped to 40",
                               "parkingAreaDatas.bushes.level 3 clamped to 0",
                               "marketing.customerFlowUpgrade.level -5 clamped to 0",
                           }));
    EXPECT_EQ(read.state.foodMachineDatas.burgerMachineDatas.speedUpgradeDatas.level, 40);
    EXPECT_EQ(read.state.marketing.customerFlowUpgrade.level, 0);
    EXPECT_EQ(read.state.parkingAreaDatas.bushes.level, 0);
}

// Counts at -1 (an earlier build's wrap-around) read as 0, all named in one
// warning; at the maximum they are the player's and stay.
TEST(SaveDataReader, NegativeCountsReadAsZeroInOneWarningAndCountsAtTheMaximumStay) {
    // The accessor returns a reference, so the same table both writes the test value into a save
    // and reads it back from the result. The path is the name expected in the warning.
    struct Count {
        const char* path;
        std::int32_t& (*of)(AllSaveDatas&);
    };
    const Count counts[] = {
        {"totalNormalCustomers", [](AllSaveDatas& s) -> std::int32_t& { return s.totalNormalCustomers; }},
        {"diningcustomersServed", [](AllSaveDatas& s) -> std::int32_t& { return s.diningcustomersServed; }},
        {"vipCustomersServed", [](AllSaveDatas& s) -> std::int32_t& { return s.vipCustomersServed; }},
        {"drivethruCustomersServed", [](AllSaveDatas& s) -> std::int32_t& { return s.drivethruCustomersServed; }},
        {"droneCustomersServed", [](AllSaveDatas& s) -> std::int32_t& { return s.droneCustomersServed; }},
        {"totalOfSuppliesPurchased", [](AllSaveDatas& s) -> std::int32_t& { return s.totalOfSuppliesPurchased; }},
        {"totalFoodProduced", [](AllSaveDatas& s) -> std::int32_t& { return s.totalFoodProduced; }},
        {"allFoodSupplies[0].stockLeftInStorage",
         [](AllSaveDatas& s) -> std::int32_t& { return s.allFoodSupplies[0].stockLeftInStorage; }},
        {"allFoodSupplies[1].currentStockLeftCount",
         [](AllSaveDatas& s) -> std::int32_t& { return s.allFoodSupplies[1].currentStockLeftCount; }},
        {"freeIAPPacksDatas.freeCashRVWatchedCount",
         [](AllSaveDatas& s) -> std::int32_t& { return s.freeIAPPacksDatas.freeCashRVWatchedCount; }},
    };
    // A contrast to the table: this count is not mended by the reader, so -1 has to come back
    // unchanged.
    AllSaveDatas hires = StartingForReader();
    hires.cleanerWorkerDatas.numberOfCleanersHired = -1;  // its area clamps it on use and keeps the saved value
    EXPECT_EQ(SaveDataReader::Read(Engine::Json::ToJson(hires), StartingForReader()).state.cleanerWorkerDatas.numberOfCleanersHired, -1);
    // Two rounds with the same ten fields: -1 must turn into 0, and 2147483647 must come through
    // untouched.
    for (const std::int32_t stored : {-1, std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(stored);
        AllSaveDatas save = StartingForReader();
        for (const Count& count : counts) count.of(save) = stored;
        SaveReadResult read = SaveDataReader::Read(Engine::Json::ToJson(save), StartingForReader());
        // Negative counts are reported as a warning and do not mark the save as damaged.
        EXPECT_FALSE(read.damaged) << read.problems;
        for (const Count& count : counts) EXPECT_EQ(count.of(read.state), stored < 0 ? 0 : stored) << count.path;
        if (stored < 0) {
            // The number comes from the table's size, now "10 negative count(s) read as 0", so a
            // new entry in the table raises the expectation by itself.
            EXPECT_NE(read.warnings.find(std::to_string(std::size(counts)) + " negative count(s) read as 0"),
                      std::string::npos)
                << read.warnings;
            for (const Count& count : counts) EXPECT_NE(read.warnings.find(count.path), std::string::npos) << count.path;
        } else {
            // An exact comparison with the empty text: a count at the maximum must not raise a
            // warning of any kind.
            EXPECT_EQ(read.warnings, "");
        }
    }
}

}  // namespace
}  // namespace Game
