#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/IMechanicUpgradeMissions.h"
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
    void UpdateMissionProgress(std::int32_t value) override { pushes += value; }
    bool CheckMissionActive() override { return true; }
    void ShowInfo() override {}
    void OnMissionStart() override {}
    void OnMissionComplete() override {}
    std::string GetMissionIcon() override { return {}; }
};

class RecordingRepair : public Engine::Component, public IMechanicUpgradeMissions {
public:
    int speed = 0;
    int downtime = 0;
    void CheckForRepairSpeedUpgradeMissions() override { ++speed; }
    void CheckForDowntimeMissions() override { ++downtime; }
};

using RowMaker = std::function<LevelledUpgradeRow*(Engine::GameObject&)>;

template <class Row>
RowMaker MakeRow(typename Row::UpgradeType type) {
    return [type](Engine::GameObject& o) {
        Row& row = o.AddComponent<Row>();
        row.upgradeType = type;
        return &row;
    };
}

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
    UpgradeRows() : state(*StartingSaveStateLoader::LoadFromFile(RestaurantScene::SceneFile(*world))) {}

    void Build(const RowMaker& make, const std::function<void(AllSaveDatas&)>& tune = {}) {
        if (tune) tune(state);
        world->Build([&] {
            Engine::GameObject& managers = world->CreateGameObject("Managers");
            save = &managers.AddComponent<SaveDatasManager>(state);
            economy = &managers.AddComponent<EconomyManager>();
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
            repair = &areas.AddComponent<RecordingRepair>();
            mission = &world->CreateGameObject("Mission").AddComponent<RecordingMission>();
            for (auto* list : {&packing->earningsUpgradeMissions, &packing->packingSpeedUpgradeMissions,
                               &packing->downtimeUpgradeMissions, &runners->deliverySpeedUpgradeMissions,
                               &runners->downTimeUpgradeMissions, &runners->capacityUpgradeMissions,
                               &cleaners->cleaningSpeedUpgradeMissions, &cleaners->downtimeUpgradeMissions,
                               &customers->customerEarningUpgradeMissions, &customers->customerEatingTimeUpgradeMissions,
                               &marketing->customerFlowUpgradeMissions})
                list->push_back(*mission);
            for (auto* list : {&driveThru->earningUpgradeMissions, &driveThru->arrivalRateUpgradeMissions,
                               &drones->earningUpgradeMissions, &drones->deliverySpeedUpgradeMissions})
                list->push_back(*mission);

            Engine::GameObject& rowObject = world->CreateGameObject("Row");
            rowObject.SetActive(false);
            widget = &rowObject.AddComponent<UpgradeUIElementWithProgressBar>();
            widget->noHoldClick = true;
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
            if (auto* p = dynamic_cast<ParkingUpgradeUiElementsContainer*>(row)) p->titleText = label("Title");
            if (auto* m = dynamic_cast<MarketingCustomerFlowUpgradeUIElementsContainer*>(row))
                m->customerFlowText = label("Flow");
            rowObject.SetActive(true);
        });
        world->StepFrame();
        save->saveTriggred = false;
    }

    double& Cash() { return save->allSaveDatas.economyDatas.cash; }
    std::string From() const { return widget->fromText->text(); }
    std::string To() const { return widget->toText->text(); }
    std::string Level() const { return widget->levelText->text(); }
    std::string Cost() const { return widget->costText->text(); }

    Engine::Testing::LogCapture log;
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    AllSaveDatas state;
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
    RecordingRepair* repair = nullptr;
    RecordingMission* mission = nullptr;
    UpgradeUIElementWithProgressBar* widget = nullptr;
    LevelledUpgradeRow* row = nullptr;
};

using Machine = FoodProductionMachineUpgradeUIElementsContainer::UpgradeType;

struct GoldenCase {
    const char* name;
    RowMaker make;
    std::function<void(AllSaveDatas&)> tune;
    std::string from, to, level;
    double price;
    std::string cost;
};

class UpgradeRowGolden : public UpgradeRows, public ::testing::WithParamInterface<GoldenCase> {};

UpgradeDatas& Burger(AllSaveDatas& s, Machine type) {
    FoodMachineDatasSO& burger = s.foodMachineDatas.burgerMachineDatas;
    return type == Machine::ProductionSpeed        ? burger.speedUpgradeDatas
           : type == Machine::EaringsForProduction ? burger.earningUpgradeDatas
                                                   : burger.reliabilityUpgradeDatas;
}

std::function<void(AllSaveDatas&)> BurgerAt(Machine type, int level) {
    return [type, level](AllSaveDatas& s) { Burger(s, type).level = level; };
}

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
    if (c.price >= 0) {
        EXPECT_DOUBLE_EQ(row->costOfThisButton, c.price);
    }
    if (!c.cost.empty()) {
        EXPECT_EQ(Cost(), c.cost);
    }
}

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

}  // namespace
}  // namespace Game
