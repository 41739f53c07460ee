/*
 * Checks single upgrade rows against the new game's save, using bare managers and labels instead
 * of the loaded restaurant scene. The fixture reads the save from the scene's data file, and Build
 * lets a test adjust it, creates the managers on top of it and wires one row to a widget. Tests
 * then call the row's buy handler or refresh and read back the labels, the wallet, the saved level
 * and the save request. Build has to run first, because the row, widget and manager pointers are
 * null until then. Parameterised suites cover shown values, purchases and out-of-range saves, and
 * the single tests take the special cases.
 */
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/CustomerDataManager.h"
#include "game/customers/MarketingManager.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/customers/ParkingManager.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"
#include "game/kitchen/delivery/DriveThruManager.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/runners/ProductionWorkersManager.h"
#include "game/missions/IMissions.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/StartingSaveStateLoader.h"
#include "game/upgrades/CleanerWorkerUpgradeUIElementsContainer.h"
#include "game/upgrades/DiningUpgradeUIElementsContainer.h"
#include "game/upgrades/DriveThruUpgradeUIElementsContainer.h"
#include "game/upgrades/DroneUpgradeUIElementsContainer.h"
#include "game/upgrades/FoodProductionMachineUpgradeUIElementsContainer.h"
#include "game/upgrades/MarketingCustomerFlowUpgradeUIElementsContainer.h"
#include "game/upgrades/MechanicUpgradeUIElementsContainer.h"
#include "game/upgrades/OrderMachineUpgradeUiElementContainer.h"
#include "game/upgrades/PackingUpgradeUIElementsContainer.h"
#include "game/upgrades/PackingWorkerUpgradeUIElements.h"
#include "game/upgrades/ParkingUpgradeUiElementsContainer.h"
#include "game/upgrades/ProductionWorkersUpgradeUIElementsContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Game {
namespace {

class RecordingMission : public Engine::Component, public IMissions {
public:
    int pushes = 0;
    MissionDatas* GetMissionDatas() override { return nullptr; }
    void ActivateMission() override {}
    // Adds up the reported values and does not count calls, so an expected 1 means a single report
    // of one and a single report of two would fail.
    void UpdateMissionProgress(std::int32_t value) override { pushes += value; }
    bool CheckMissionActive() override { return true; }
    void ShowInfo() override {}
    void OnMissionStart() override {}
    void OnMissionComplete() override {}
    std::string GetMissionIcon() override { return {}; }
};

using RowMaker = std::function<LevelledUpgradeRow*(Engine::GameObject&)>;

// Returns a maker that Build calls later, once the row's object exists. Row cannot be deduced from
// the nested enum type, so callers have to name it. The type is set right after the component is
// added, while the object is still inactive.
template <class Row>
RowMaker MakeRow(typename Row::UpgradeType type) {
    return [type](Engine::GameObject& o) {
        Row& row = o.AddComponent<Row>();
        row.upgradeType = type;
        return &row;
    };
}

// Machine rows need a food type besides the upgrade type, which MakeRow does not set. Every row
// made here is for the burger machine.
RowMaker MachineRow(FoodProductionMachineUpgradeUIElementsContainer::UpgradeType type) {
    return [type](Engine::GameObject& o) {
        auto& row = o.AddComponent<FoodProductionMachineUpgradeUIElementsContainer>();
        row.upgradeType = type;
        row.foodTypeOfThisUI = FoodType::Burger;
        return &row;
    };
}

// The new game's save from the data file, the wallet, the shared formulas and
// the area managers, and one row with its widget's labels.
class UpgradeRows : public ::testing::Test {
protected:
    // Uses world to find the scene's file, so world has to stay declared above state: members are
    // initialised in the order of their declaration, not in the order of this list.
    UpgradeRows() : state(*StartingSaveStateLoader::LoadFromFile(RestaurantScene::SceneFile(*world))) {}

    // Assembles the whole setup around one row. The order matters: the save is tuned before the
    // managers are created from it, and the row comes last, when the managers it works with are
    // there. After this call tests read and change the save through save->allSaveDatas, not
    // through state.
    void Build(const RowMaker& make, const std::function<void(AllSaveDatas&)>& tune = {}) {
        // An empty function is the default and means the new game's save is used as loaded.
        if (tune) tune(state);
        world->Build([&] {
            Engine::GameObject& managers = world->CreateGameObject("Managers");
            save = &managers.AddComponent<SaveDatasManager>(state);
            economy = &managers.AddComponent<EconomyManager>();
            // Linked by hand, as no scene is loaded here to fill in the reference.
            economy->saveDatasManager = save;
            managers.AddComponent<ValuesCalculator>();
            Engine::GameObject& areas = world->CreateGameObject("Areas");
            packing = &areas.AddComponent<PackingAreaDataManager>();
            runners = &areas.AddComponent<ProductionWorkersManager>();
            cleaners = &areas.AddComponent<CleanerWorkersManager>();
            customers = &areas.AddComponent<CustomerDataManager>();
            driveThru = &areas.AddComponent<DriveThruManager>();
            drones = &areas.AddComponent<DroneDeliveryManager>();
            kiosks = &areas.AddComponent<OrderAndPayMachineManager>();
            marketing = &areas.AddComponent<MarketingManager>();
            parking = &areas.AddComponent<ParkingManager>();
            food = &areas.AddComponent<FoodProductionManager>();
            repair = &areas.AddComponent<MachineRepairManager>();
            mission = &world->CreateGameObject("Mission").AddComponent<RecordingMission>();
            // The same mission goes into every list, so its total shows how much one purchase
            // reported in all, including a report sent to the wrong area. It cannot tell which
            // list was used.
            for (auto* list : {&packing->earningsUpgradeMissions, &packing->packingSpeedUpgradeMissions,
                               &packing->downtimeUpgradeMissions, &runners->deliverySpeedUpgradeMissions,
                               &runners->downTimeUpgradeMissions, &runners->capacityUpgradeMissions,
                               &cleaners->cleaningSpeedUpgradeMissions, &cleaners->downtimeUpgradeMissions,
                               &customers->customerEarningUpgradeMissions, &customers->customerEatingTimeUpgradeMissions,
                               &marketing->customerFlowUpgradeMissions, &repair->repairSpeedUpgradeMissions,
                               &repair->downtimeUpgradeMissions})
                list->push_back(*mission);
            // The elements of a braced list in a range-for must share one type, so lists of
            // another type need a loop of their own.
            for (auto* list : {&driveThru->earningUpgradeMissions, &driveThru->arrivalRateUpgradeMissions,
                               &drones->earningUpgradeMissions, &drones->deliverySpeedUpgradeMissions})
                list->push_back(*mission);

            Engine::GameObject& rowObject = world->CreateGameObject("Row");
            // Kept inactive while the labels, button and upgrade type are assigned. Activating the
            // object earlier could start the row before its widget is complete.
            rowObject.SetActive(false);
            widget = &rowObject.AddComponent<UpgradeUIElementWithProgressBar>();
            widget->noHoldClick = true;
            // Creates a named object with a text on it and returns the text. The world owns the
            // object, so the pointer is good for as long as the world lives.
            const auto label = [&](const char* name) {
                return &world->CreateGameObject(name).AddComponent<Engine::Text>();
            };
            widget->fromText = label("From");
            widget->toText = label("To");
            widget->levelText = label("Level");
            widget->costText = label("Cost");
            widget->progressFillBar = world->CreateGameObject("Bar").AddComponent<Engine::Image>();
            widget->buyButton = world->CreateGameObject("BuyButton").AddComponent<Engine::Button>();
            row = make(rowObject);
            row->upgradeUIElementWithProgressBar = widget;
            // Two kinds of row write to one more label than the rest. The casts find them and give
            // null for the others, which are left as they are.
            if (auto* p = dynamic_cast<ParkingUpgradeUiElementsContainer*>(row)) p->titleText = label("Title");
            if (auto* m = dynamic_cast<MarketingCustomerFlowUpgradeUIElementsContainer*>(row))
                m->customerFlowText = label("Flow");
            rowObject.SetActive(true);
        });
        // Gives the row a frame to start and fill its labels, so a test can read them straight
        // after Build.
        world->StepFrame();
        // Clears a request that building may have caused, so a set flag later on comes from what
        // the test did.
        save->saveTriggred = false;
    }

    // A reference into the save, so a test can also assign to it. Such a write raises no event,
    // and rows do not hear of the new amount until OnCashCountChanged is invoked.
    double& Cash() { return save->allSaveDatas.economyDatas.cash; }
    std::string From() const { return widget->fromText->text(); }
    std::string To() const { return widget->toText->text(); }
    std::string Level() const { return widget->levelText->text(); }
    std::string Cost() const { return widget->costText->text(); }

    // First of the members, so it is in place before the world is made and is destroyed after it.
    Engine::Testing::LogCapture log;
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    // The starting save, which Build tunes before handing it to the SaveDatasManager.
    AllSaveDatas state;
    // This pointer and those below refer to components the world owns; Build fills them in and
    // nothing here deletes them.
    SaveDatasManager* save = nullptr;
    EconomyManager* economy = nullptr;
    PackingAreaDataManager* packing = nullptr;
    ProductionWorkersManager* runners = nullptr;
    CleanerWorkersManager* cleaners = nullptr;
    CustomerDataManager* customers = nullptr;
    DriveThruManager* driveThru = nullptr;
    DroneDeliveryManager* drones = nullptr;
    OrderAndPayMachineManager* kiosks = nullptr;
    MarketingManager* marketing = nullptr;
    ParkingManager* parking = nullptr;
    FoodProductionManager* food = nullptr;
    MachineRepairManager* repair = nullptr;
    RecordingMission* mission = nullptr;
    UpgradeUIElementWithProgressBar* widget = nullptr;
    LevelledUpgradeRow* row = nullptr;
};

using Machine = FoodProductionMachineUpgradeUIElementsContainer::UpgradeType;

// One row at one level and what it must show. The to text is compared only when from is given, so
// a case cannot check it alone.
struct GoldenCase {
    const char* name;
    RowMaker make;
    std::function<void(AllSaveDatas&)> tune;
    std::string from, to, level;
    double price;
    std::string cost;
};

class UpgradeRowGolden : public UpgradeRows, public ::testing::WithParamInterface<GoldenCase> {};

// Picks the burger record that belongs to a machine upgrade type. Any type other than speed and
// earning ends up at reliability, so a new type would need its own branch.
UpgradeDatas& Burger(AllSaveDatas& s, Machine type) {
    FoodMachineDatasSO& burger = s.foodMachineDatas.burgerMachineDatas;
    return type == Machine::ProductionSpeed        ? burger.speedUpgradeDatas
           : type == Machine::EaringsForProduction ? burger.earningUpgradeDatas
                                                   : burger.reliabilityUpgradeDatas;
}

// Makes a tuning step that changes only the level, leaving the cost and maximum from the data file
// in place.
std::function<void(AllSaveDatas&)> BurgerAt(Machine type, int level) {
    return [type, level](AllSaveDatas& s) { Burger(s, type).level = level; };
}

// Only builds the row and reads it, without a purchase, so the values come from the save and the
// shared formulas alone.
TEST_P(UpgradeRowGolden, ShowsTheDataFilesValuesAndPrice) {
    const GoldenCase& c = GetParam();
    Build(c.make, c.tune);
    // Empty texts and a negative price are not part of the case.
    if (!c.from.empty()) {
        EXPECT_EQ(From(), c.from);
        EXPECT_EQ(To(), c.to);
    }
    if (!c.level.empty()) {
        EXPECT_EQ(Level(), c.level);
    }
    // The price is checked as a number here and as label text further down, so a case can test the
    // calculation and its formatting separately.
    if (c.price >= 0) {
        EXPECT_DOUBLE_EQ(row->costOfThisButton, c.price);
    }
    if (!c.cost.empty()) {
        EXPECT_EQ(Cost(), c.cost);
    }
}

// The from text is the value at the saved level and the to text the value one level up: the
// burger's earning shows $5 at level 1 and +$5.3 for level 2. Prices belong to the step being
// sold, 80 at level 1 and 95.05 at level 3. Each name becomes part of a gtest name, so it has to
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rows, UpgradeRowGolden,
    ::testing::Values(
        GoldenCase{"BurgerEarningLevel1", MachineRow(Machine::EaringsForProduction), BurgerAt(Machine::EaringsForProduction, 1),
                   "$5", "+$5.3", "LV.<color=#36A663>1</color>/25", 80, "80 "},
        GoldenCase{"BurgerEarningLevel3", MachineRow(Machine::EaringsForProduction), BurgerAt(Machine::EaringsForProduction, 3),
                   "$5.62", "+$5.96", "LV.<color=#36A663>3</color>/25", 95.05, "95.05 "},
        GoldenCase{"BurgerSpeedLevel1", MachineRow(Machine::ProductionSpeed), BurgerAt(Machine::ProductionSpeed, 1),
                   "3sec", "2.96sec", "", 60, "60 "},
        GoldenCase{"BurgerSpeedLevel3", MachineRow(Machine::ProductionSpeed), BurgerAt(Machine::ProductionSpeed, 3),
                   "", "", "", 69.98, ""},
        GoldenCase{"BurgerReliabilityLevel0", MachineRow(Machine::MachineReliabilty), BurgerAt(Machine::MachineReliabilty, 0),
                   "20 Item", "+21 Item", "", -1, ""},
        GoldenCase{"RunnerCapacityLevel1",
                   MakeRow<ProductionWorkersUpgradeUIElementsContainer>(ProductionWorkersUpgradeUIElementsContainer::UpgradeType::Capacity),
                   [](AllSaveDatas& s) { s.productionWorkersDatas.capacityUpgradeDatas.level = 1; }, "1 Item", "+2 Item", "", -1, ""},
        GoldenCase{"PackingDowntimeLevel0",
                   MakeRow<PackingWorkerUpgradeUIElements>(PackingWorkerUpgradeUIElements::UpgradeType::Downtime),
                   [](AllSaveDatas& s) { s.packingAreaDatas.downtimeUpgradeDatas.level = 0; }, "13.5sec", "+15sec", "", -1, ""},
        GoldenCase{"ParkingBarrierLevel0",
                   MakeRow<ParkingUpgradeUiElementsContainer>(ParkingUpgradeUiElementsContainer::UpgradeType::CarParkingBarrier),
                   [](AllSaveDatas& s) { s.parkingAreaDatas.carParkingBarrier.level = 0; }, "$0", "+$2", "", -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

using Packing = PackingWorkerUpgradeUIElements::UpgradeType;
using Runners = ProductionWorkersUpgradeUIElementsContainer::UpgradeType;
using Cleaners = CleanerWorkerUpgradeUIElementsContainer::UpgradeType;
using Dining = DiningUpgradeUIElementsContainer::UpgradeType;
using DriveThru = DriveThruUpgradeUIElementsContainer::UpgradeType;
using Drones = DroneUpgradeUIElementsContainer::UpgradeType;
using Kiosks = OrderMachineUpgradeUiElementContainer::UpgradeType;
using Mechanic = MechanicUpgradeUIElementsContainer::UpgradeType;
using Parking = ParkingUpgradeUiElementsContainer::UpgradeType;

// One row and the saved record it should raise.
struct PurchaseCase {
    const char* name;
    RowMaker make;
    // Called on the starting save to prepare the record and on the live save to check it. The
    // lambdas spell out their reference return type, because without it they would yield a copy
    // instead of the record itself.
    std::function<UpgradeDatas&(AllSaveDatas&)> record;
    int missionPushes;  // into the recording list; the kiosks and the car park keep none
};

class UpgradeRowPurchase : public UpgradeRows, public ::testing::WithParamInterface<PurchaseCase> {};

// Runs the same purchase for every listed row: one level up, the shown price taken from the
// wallet, the expected mission report and a save request.
TEST_P(UpgradeRowPurchase, ChargesRaisesOneLevelPushesItsMissionAndRequestsTheSave) {
    const PurchaseCase& c = GetParam();
    Build(c.make, [&](AllSaveDatas& s) {
        // Far above any price tested here, so no purchase fails for lack of cash.
        s.economyDatas.cash = 1e6;
        UpgradeDatas& d = c.record(s);
        d.level = 1;
        // Keeps a larger maximum from the data file and raises a smaller one to 10, so that level
        // 1 is never the last and the row has something to sell.
        d.maxLevel = std::max(d.maxLevel, 10);
    });
    // Read before the click, because the row refreshes after buying and then holds the price of
    // the following level.
    const double price = row->costOfThisButton;
    ASSERT_GT(price, 0);
    row->UpgradeOrBuyButtonClicked();
    EXPECT_EQ(c.record(save->allSaveDatas).level, 2);
    EXPECT_DOUBLE_EQ(Cash(), 1e6 - price);
    EXPECT_EQ(mission->pushes, c.missionPushes);
    // Build left the flag cleared, so it was the purchase that set it.
    EXPECT_TRUE(save->saveTriggred);
}

// Each entry pairs a row type with the record it must change, so a row wired to a neighbouring
// record, such as speed for downtime, fails on the level check. Machine rows are bought in the
// single tests further down.
INSTANTIATE_TEST_SUITE_P(
    Rows, UpgradeRowPurchase,
    ::testing::Values(
        PurchaseCase{"PackingEarning", MakeRow<PackingUpgradeUIElementsContainer>(PackingUpgradeUIElementsContainer::UpgradeType::Earning),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.packingAreaDatas.earningDatas; }, 1},
        PurchaseCase{"PackingSpeed", MakeRow<PackingWorkerUpgradeUIElements>(Packing::PackingSpeed),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.packingAreaDatas.speedUpgradeDatas; }, 1},
        PurchaseCase{"PackingDowntime", MakeRow<PackingWorkerUpgradeUIElements>(Packing::Downtime),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.packingAreaDatas.downtimeUpgradeDatas; }, 1},
        PurchaseCase{"RunnerSpeed", MakeRow<ProductionWorkersUpgradeUIElementsContainer>(Runners::DeliverySpeed),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.productionWorkersDatas.speedUpgradeDatas; }, 1},
        PurchaseCase{"RunnerDowntime", MakeRow<ProductionWorkersUpgradeUIElementsContainer>(Runners::Downtime),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.productionWorkersDatas.downtimeUpgradeDatas; }, 1},
        PurchaseCase{"RunnerCapacity", MakeRow<ProductionWorkersUpgradeUIElementsContainer>(Runners::Capacity),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.productionWorkersDatas.capacityUpgradeDatas; }, 1},
        PurchaseCase{"CleaningSpeed", MakeRow<CleanerWorkerUpgradeUIElementsContainer>(Cleaners::CleaningSpeed),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.cleanerWorkerDatas.speedUpgradeDatas; }, 1},
        PurchaseCase{"CleanerDowntime", MakeRow<CleanerWorkerUpgradeUIElementsContainer>(Cleaners::Downtime),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.cleanerWorkerDatas.downtimeUpgradeDatas; }, 1},
        PurchaseCase{"EatingTime", MakeRow<DiningUpgradeUIElementsContainer>(Dining::EatingTimeUpgrade),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.customerEatingSpeedData.eatingSpeedUpgradeDatas; }, 1},
        PurchaseCase{"DiningEarning", MakeRow<DiningUpgradeUIElementsContainer>(Dining::EarningUpgrade),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.customerEarningDatas.earningDatas; }, 1},
        PurchaseCase{"ArrivalRate", MakeRow<DriveThruUpgradeUIElementsContainer>(DriveThru::ArrivalRate),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.driveThruDatas.arrivalRateUpgradeDatas; }, 1},
        PurchaseCase{"DriveThruEarning", MakeRow<DriveThruUpgradeUIElementsContainer>(DriveThru::Earning),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.driveThruDatas.earningUpgradeDatas; }, 1},
        PurchaseCase{"DroneSpeed", MakeRow<DroneUpgradeUIElementsContainer>(Drones::DeliverySpeed),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.droneDatas.speedUpgradeDatas; }, 1},
        PurchaseCase{"DroneEarning", MakeRow<DroneUpgradeUIElementsContainer>(Drones::Earning),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.droneDatas.earningUpgradeDatas; }, 1},
        PurchaseCase{"KioskEarning", MakeRow<OrderMachineUpgradeUiElementContainer>(Kiosks::EarningUpgrade),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.orderMachineDatas.earningDatas; }, 0},
        PurchaseCase{"KioskSpeed", MakeRow<OrderMachineUpgradeUiElementContainer>(Kiosks::ProcessingSpeed),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.orderMachineDatas.processingSpeed; }, 0},
        PurchaseCase{"CustomerFlow",
                     MakeRow<MarketingCustomerFlowUpgradeUIElementsContainer>(
                         MarketingCustomerFlowUpgradeUIElementsContainer::UpgradeType::CustomerFlow),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.marketing.customerFlowUpgrade; }, 1},
        PurchaseCase{"RepairSpeed", MakeRow<MechanicUpgradeUIElementsContainer>(Mechanic::RepairSpeed),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.mechanicDatas.speedUpgradeDatas; }, 1},
        PurchaseCase{"RepairDowntime", MakeRow<MechanicUpgradeUIElementsContainer>(Mechanic::Downtime),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.mechanicDatas.downtimeUpgradeDatas; }, 1},
        PurchaseCase{"SecurityPost", MakeRow<ParkingUpgradeUiElementsContainer>(Parking::SecurityPost),
                     [](AllSaveDatas& s) -> UpgradeDatas& { return s.parkingAreaDatas.securityPost; }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Buying from level zero is an unlock: the level becomes 1, the earning of 2 is stored in the
// record, matching the "+$2" offered at level zero, and the title changes from "Unlock" to
// "Upgrade".
TEST_F(UpgradeRows, ParkingDecorationUnlocksFromZeroAndStoresItsEarning) {
    Build(MakeRow<ParkingUpgradeUiElementsContainer>(Parking::CarParkingBarrier), [](AllSaveDatas& s) {
        s.parkingAreaDatas.carParkingBarrier.level = 0;
        s.economyDatas.cash = 1e6;
    });
    // The cast is unchecked and relies on Build having been given the maker for this very row
    // type.
    auto* parkingRow = static_cast<ParkingUpgradeUiElementsContainer*>(row);
    EXPECT_EQ(parkingRow->titleText->text(), "Unlock");
    EXPECT_FALSE(row->CheckIfNeedToShowMark());  // the car park never marks
    row->UpgradeOrBuyButtonClicked();
    EXPECT_EQ(save->allSaveDatas.parkingAreaDatas.carParkingBarrier.level, 1);
    EXPECT_DOUBLE_EQ(save->allSaveDatas.parkingAreaDatas.carParkingBarrier.currentValue, 2);
    EXPECT_EQ(parkingRow->titleText->text(), "Upgrade");
}

// The title label starts with no text and the meter's row leaves it so, unlike the barrier's row,
// which writes its title on every state.
TEST_F(UpgradeRows, ParkingMeterKeepsItsTitle) {
    Build(MakeRow<ParkingUpgradeUiElementsContainer>(Parking::ParkingMeter));
    EXPECT_EQ(static_cast<ParkingUpgradeUiElementsContainer*>(row)->titleText->text(), "");
}

// The label names the current level and the next milestone, and the milestone moves left when it
// gets longer: level 9 aims at 25 and sits at 80%, level 60 aims at 100 and sits at 70%.
TEST_F(UpgradeRows, MarketingLevelLabelPositionFollowsTheMilestonesDigits) {
    const auto flow = MakeRow<MarketingCustomerFlowUpgradeUIElementsContainer>(
        MarketingCustomerFlowUpgradeUIElementsContainer::UpgradeType::CustomerFlow);
    Build(flow, [](AllSaveDatas& s) {
        s.marketing.customerFlowUpgrade.level = 9;
        // High enough that the milestone of 100 used further down lies below the maximum.
        s.marketing.customerFlowUpgrade.maxLevel = 200;
    });
    EXPECT_EQ(Level(), "Lv 9<pos=80%>Lv 25");
    EXPECT_EQ(static_cast<MarketingCustomerFlowUpgradeUIElementsContainer*>(row)->customerFlowText->text(),
              "9% more customers");
    // Only the layout between the two times is checked, so the test does not depend on the seconds
    // themselves.
    EXPECT_NE(From().find(" Sec<pos=70%><color=#009013>"), std::string::npos);
    EXPECT_FALSE(row->CheckIfNeedToShowMark());
    save->allSaveDatas.marketing.customerFlowUpgrade.level = 60;
    // The level was changed directly in the save, which tells the row nothing, so it is refreshed
    // by hand.
    row->UpdateUIElements();
    EXPECT_EQ(Level(), "Lv 60<pos=70%>Lv 100");
}

// A cost of zero shows a word in place of a price and must not be taken for something the player
// cannot afford: with no cash the button stays enabled, the level rises from 1 to 2 and the wallet
// stays at zero.
TEST_F(UpgradeRows, AFreePriceShowsFreeAndBuysWithNoCash) {
    Build(MachineRow(Machine::EaringsForProduction), [](AllSaveDatas& s) {
        s.economyDatas.cash = 0;
        UpgradeDatas& d = Burger(s, Machine::EaringsForProduction);
        d.upgradeCost = 0;
        d.level = 1;
    });
    EXPECT_EQ(Cost(), "FREE");
    EXPECT_TRUE(widget->buyButton->interactable());
    row->UpgradeOrBuyButtonClicked();
    EXPECT_EQ(save->allSaveDatas.foodMachineDatas.burgerMachineDatas.earningUpgradeDatas.level, 2);
    EXPECT_DOUBLE_EQ(Cash(), 0);
}

// At level 3 the price is 95.05, so 95.04 is short by a single cent. Rounding either amount to
// whole units would let the purchase through.
TEST_F(UpgradeRows, AFractionalPriceIsChargedToTheCentAndTooLittleCashBuysNothing) {
    Build(MachineRow(Machine::EaringsForProduction), [](AllSaveDatas& s) {
        s.economyDatas.cash = 95.04;
        Burger(s, Machine::EaringsForProduction).level = 3;
    });
    EXPECT_FALSE(widget->buyButton->interactable());
    // The handler is called although the button is disabled, which shows that it checks the cash
    // itself and does not lean on the button's state.
    row->UpgradeOrBuyButtonClicked();
    EXPECT_EQ(save->allSaveDatas.foodMachineDatas.burgerMachineDatas.earningUpgradeDatas.level, 3);
    EXPECT_FALSE(save->saveTriggred);
    // Written straight into the save without an event, so the next line has to announce the change
    // before the button can react.
    Cash() = 100;
    economy->OnCashCountChanged.Invoke();  // listening rows refresh
    EXPECT_TRUE(widget->buyButton->interactable());
    row->UpgradeOrBuyButtonClicked();
    // Leaves 4.95, which shows that the fraction is charged as well.
    EXPECT_DOUBLE_EQ(Cash(), 100 - 95.05);
}

// Starts one level below the maximum and buys the last one, so the state at the maximum is reached
// through a real purchase. The second click then has to leave level, cash and save request alone.
TEST_F(UpgradeRows, AtTheMaximumShowsMaxAFullBarNoMarkAndAPurchaseChangesNothing) {
    Build(MachineRow(Machine::EaringsForProduction), [](AllSaveDatas& s) {
        s.economyDatas.cash = 1e6;
        UpgradeDatas& d = Burger(s, Machine::EaringsForProduction);
        d.maxLevel = 5;
        d.level = 4;
    });
    row->UpgradeOrBuyButtonClicked();
    EXPECT_EQ(Cost(), "MAX");
    // Drops the "$" from one text and the "+$" from the other, so only the amounts are compared.
    EXPECT_EQ(From().substr(1), To().substr(2));  // both the maximum's value
    EXPECT_FLOAT_EQ(widget->progressFillBar->fillAmount(), 1.0f);
    EXPECT_FALSE(widget->buyButton->interactable());
    EXPECT_FALSE(row->CheckIfNeedToShowMark());
    const double cash = Cash();
    // The first purchase set the flag; it is cleared so that the check at the end concerns the
    // second click alone.
    save->saveTriggred = false;
    row->UpgradeOrBuyButtonClicked();
    EXPECT_EQ(save->allSaveDatas.foodMachineDatas.burgerMachineDatas.earningUpgradeDatas.level, 5);
    EXPECT_DOUBLE_EQ(Cash(), cash);
    EXPECT_FALSE(save->saveTriggred);
}

// A saved level or maximum outside the normal range, the label it should give and whether the row
// still sells.
struct DamagedCase {
    const char* name;
    int level;
    int maxLevel;
    const char* levelLabel;
    bool sells;
};

class DamagedSave : public UpgradeRows, public ::testing::WithParamInterface<DamagedCase> {};

// A level outside the range is clamped for display and purchase, while the saved value stays as it
// was until something is bought.
TEST_P(DamagedSave, ShowsAndActsOnTheClampedLevelAndLogsOnce) {
    const DamagedCase& c = GetParam();
    Build(MakeRow<ProductionWorkersUpgradeUIElementsContainer>(Runners::Downtime), [&](AllSaveDatas& s) {
        s.economyDatas.cash = 1e6;
        s.productionWorkersDatas.downtimeUpgradeDatas.level = c.level;
        s.productionWorkersDatas.downtimeUpgradeDatas.maxLevel = c.maxLevel;
    });
    // One more refresh on top of those made while building, so the single warning expected at the
    // end proves that the message is not repeated.
    row->UpdateUIElements();
    EXPECT_EQ(Level(), c.levelLabel);
    EXPECT_EQ(Cost() != "MAX", c.sells);
    row->UpgradeOrBuyButtonClicked();
    // A row that sells goes on from the clamped level: -4 counts as 0 and becomes 1, not -3. A row
    // that does not sell keeps the raw number, so 30 stays 30.
    EXPECT_EQ(save->allSaveDatas.productionWorkersDatas.downtimeUpgradeDatas.level, c.sells ? 1 : c.level);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "out of range"), 1u);
}

// Level 30 of 10 is shown as 10/10 and sells nothing, and -4 of 10 is shown as 0/10 and can be
// bought. With a maximum of 0, level 0 is already the top, so that row sells nothing either.
INSTANTIATE_TEST_SUITE_P(Rows, DamagedSave,
                         ::testing::Values(DamagedCase{"AboveTheMaximum", 30, 10, "Lv.10/10", false},
                                           DamagedCase{"BelowZero", -4, 10, "Lv.0/10", true},
                                           DamagedCase{"NoMaximum", 0, 0, "Lv.0/0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeRows, DiningWritesOneDebugLinePerRefresh) {
    Build(MakeRow<DiningUpgradeUIElementsContainer>(Dining::EarningUpgrade));
    // Building the row refreshes it too and may already have logged the line, so the test compares
    // with the count before its own refresh.
    const std::size_t before = log.CountContaining(Engine::LogType::Log, "earning upgrade");
    row->UpdateUIElements();
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "earning upgrade"), before + 1);
}

}  // namespace
}  // namespace Game
