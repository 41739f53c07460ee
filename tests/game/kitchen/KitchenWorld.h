#pragma once
// The real restaurant built from the scene data, with a save state and
// tutorial flags of the test's choosing written before launch, as a
// returning player's device would hold them. The onboarding is done unless
// a test says otherwise.
#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/IFoodOrders.h"
#include "game/kitchen/supplies/SupplyManagementUIManager.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/StartingSaveStateLoader.h"
#include "tests/support/RestaurantWorld.h"
#include "tests/support/ReturningPlayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game::Testing {

// Orders of a chosen size per channel, in place of the orders manager.
class OrdersDouble : public Engine::Component, public IFoodOrders {
public:
    std::int32_t drone = 0, driveThru = 0, dining = 0;
    std::int32_t GetDroneOrdersCount(FoodType) const override { return drone; }
    std::int32_t GetDriveThruOrdersCount(FoodType) const override { return driveThru; }
    std::int32_t GetDiningOrdersCount(FoodType) const override { return dining; }
    void SetDrinkAvailable(bool) override {}

    // Puts this double in place of the machine's orders.
    void ServeAs(FoodProductionMachine& machine) {
        machine.ordersManger = Engine::Ref<IFoodOrders>(static_cast<IFoodOrders*>(this));
    }
};

class KitchenWorld {
public:
    static constexpr float Frame = Engine::Testing::TestWorld::FrameSeconds;

    KitchenWorld() : state(TestSupport::FirstMachineSave()) {
        SetFlag("OnBoardFTUEDone");
    }

    void SetFlag(const char* key, int value = 1) { world->prefs().SetInt(key, value); }
    // Writes `state` as the stored save and builds the restaurant; two frames
    // let the registry start the saved machines and the machines start.
    void Launch() {
        Load();
        Start();
    }
    // Builds the scene without stepping it: machines are not running yet, so
    // a test can put its doubles in their place.
    void Load() {
        world->prefs().SetString(SaveDatasManager::GameSaveKey, Engine::Json::ToJson(state));
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        // The kitchen's stories are told before the missions tutorial ends, unless they set its flag.
        if (world->prefs().GetInt(FTUEManager::MissionFTUEDone, 0) == 0) TestSupport::HoldMissionsTutorial(*world);
        // And the burger machine keeps its stored reliability: the mechanic tutorial does not arm.
        if (world->prefs().GetInt(FTUEManager::MechanicFTUEFinished, 0) == 0)
            TestSupport::HoldTutorial(*world, FTUEManager::Mechanic);
        registry = FoodProductionManager::Instance();
        HoldRunnersOff(*registry);
    }
    // The machine tests watch the tray: no food runner carries it off. Call
    // before the machines are enabled (they show their runner then).
    static void HoldRunnersOff(FoodProductionManager& machines) {
        for (const Engine::Ref<FoodProductionMachine>& machine : machines.allMachines)
            if (machine) machine->productionWorkerMoverOfThisMachine = nullptr;
    }
    // Then past the tutorial sequencer's start, where the onboarding's end is
    // applied (camera, HUD buttons, the booth, the offers).
    void Start() {
        world->StepFrames(2);
        TestSupport::PassTutorialStart(*world);
        registry = FoodProductionManager::Instance();
        ASSERT_NE(registry, nullptr);
        save = &SaveDatasManager::Instance()->allSaveDatas;
        wallet = EconomyManager::Instance();
    }

    FoodProductionMachine& Machine(FoodType type) const { return *registry->Machine(type); }
    FoodProductionMachineButton& Button(FoodType type) const { return *Machine(type).foodProductionMachineButton; }
    // The supply panel's page, or -1 while the panel is closed.
    std::int32_t SupplyPanelShowing() const {
        const SupplyManagementUIManager* panel = SuppliesManagementManager::Instance()->supplyManagementUIManager.Get();
        return panel && panel->gameObject().activeInHierarchy() ? panel->currentSupplyIndexShowing : -1;
    }
    FoodMachineDatasSO& Record(FoodType type) const { return *registry->GetFoodMachineData(type); }
    double now() const { return world->time().unscaledTime(); }

    // Steps until the machine's tray holds `items` more items than at the
    // call, at most `limit` seconds; returns the seconds since the batch
    // started (after the button's press), or -1.
    double RunUntilTrayHolds(FoodType type, std::size_t items, double limit = 30.0) {
        const std::size_t target = Machine(type).producedFoods.size() + items;
        const double called = now();
        double started = Machine(type).producingFood ? called : -1.0;
        while (now() - called < limit) {
            world->StepFrame();
            if (started < 0.0 && Machine(type).producingFood) started = now();
            if (Machine(type).producedFoods.size() >= target) return now() - started;
        }
        return -1.0;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    AllSaveDatas state;
    FoodProductionManager* registry = nullptr;
    AllSaveDatas* save = nullptr;
    EconomyManager* wallet = nullptr;
};

}  // namespace Game::Testing
