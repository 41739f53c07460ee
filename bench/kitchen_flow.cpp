// The frame cost of a saturated kitchen on the restaurant built from the
// scene data: every food machine pressed by its manager while orders are open
// (as many as keep the kitchen full without piling items up), the seven
// runners carrying to a belt that is full and retrying, the carousel's slots
// going round and nine packers at their tables; and the frame of an idle
// kitchen (runners waiting at empty trays, the carousel turning empty), which
// should allocate nothing. In both every worker's sleep and idle parts run
// (the sleeping-worker flag set, so idle ones try to fall asleep) and all ten
// machines' repair bars are shown.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/EndlessOrders.h"
#include "bench/FrameTimes.h"

#include <chrono>
#include <memory>

#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/IFoodOrders.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/DiningAreaFoodSlot.h"
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packing/PackagingWorker.h"
#include "game/kitchen/repair/RepairTimerProgressBar.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/runners/ProductionWorkerMover.h"
#include "game/kitchen/runners/ProductionWorkersManager.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/StartingSaveStateLoader.h"

namespace {

using namespace Game;

using Bench::EndlessOrders;

std::unique_ptr<Engine::Testing::TestWorld> Launch(bool saturated) {
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    AllSaveDatas state = *StartingSaveStateLoader::LoadFromFile(RestaurantScene::SceneFile(*world));
    state.foodMachineDatas.unlockedMachinesIndices = {0, 1, 2, 3, 4, 5, 6};
    for (FoodSupplies& supplies : state.allFoodSupplies) {
        supplies.stockLeftInStorage = 3;
        supplies.currentStockLeftCount = 1'000'000;
    }
    if (saturated) {
        Managers& m = state.managers;
        for (ManagerDatas* manager : {&m.burgerManagerDatas, &m.friesManagerDatas, &m.sodaManagerDatas,
                                      &m.donutManagerDatas, &m.pizzaManagerDatas, &m.burritoManagerDatas,
                                      &m.tacosManagerDatas})
            manager->currentLevel = 1;
        // Runners that carry a whole batch; three packers at each of the three tables.
        state.productionWorkersDatas.capacityUpgradeDatas.level = 3;
        state.packingAreaDatas.diningPackingWorkersHiredCount = 3;
        state.packingAreaDatas.driveThruPackingWorkersHiredCount = 3;
        state.packingAreaDatas.dronePackingWorkersHiredCount = 3;
        // Packaging that does not run out.
        world->prefs().SetString(StorageRoomManager::StorageDataKey,
                                 R"({"currentSupplyinMainStack":1000000,"currentSupplyInWorkerStack":[1,1,1,1,1,1,1,1,1]})");
    }
    world->prefs().SetInt("OnBoardFTUEDone", 1);
    world->prefs().SetInt("SleepingWorkerFTUE", 1);
    // The drink machines too, for their bars.
    state.foodMachineDatas.unlockedMachinesIndices = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    world->prefs().SetString(SaveDatasManager::GameSaveKey, Engine::Json::ToJson(state));
    RestaurantScene::Register(*world);
    world->LoadScene(RestaurantScene::BuildIndex);
    world->StepFrames(2);
    if (saturated) {
        auto& orders = world->CreateGameObject("Orders").AddComponent<EndlessOrders>();
        // Enough for trays, belt and tables to stay full, few enough that the
        // kitchen holds a steady number of items instead of piling them up.
        orders.diningOrders = 20;
        for (const auto& machine : FoodProductionManager::Instance()->allMachines)
            if (machine) machine->ordersManger = Engine::Ref<IFoodOrders>(static_cast<IFoodOrders*>(&orders));
    }
    // Shown as for a broken machine; they count nothing while no repair runs.
    for (const auto& machine : FoodProductionManager::Instance()->allMachines)
        if (machine && machine->repairTimerProgressBar) machine->repairTimerProgressBar->SetActive(true);
    // Saturated: long enough for the belt to fill up behind the packers.
    world->Advance(saturated ? 240.0f : 10.0f);
    return world;
}

void Measure(benchmark::State& state, bool saturated) {
    Engine::Testing::LogCapture quiet;
    auto world = Launch(saturated);
    const auto itemsBefore = static_cast<double>(world->FindObjectsOfType<Food>(true).size());
    Bench::FrameTimes frameTimes(static_cast<std::size_t>(state.max_iterations));
    Bench::StartRecordingAllocationStacks();
    const long long before = Bench::AllocationCount();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world->StepFrame();
        frameTimes.Add(start, std::chrono::steady_clock::now());
    }
    const long long allocated = Bench::AllocationCount() - before;
    Bench::PrintAllocationStacks();
    state.counters["frame_us_p50"] = frameTimes.Percentile(0.50);
    state.counters["frame_us_p99"] = frameTimes.Percentile(0.99);
    // A steady kitchen ends with about as many items as it started with.
    state.counters["itemsGrowth"] = static_cast<double>(world->FindObjectsOfType<Food>(true).size()) - itemsBefore;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));

    const ProductionWorkersManager* runners = ProductionWorkersManager::Instance();
    int active = 0, carrying = 0;
    for (const auto& runner : runners->allProductionWorkerMovers) {
        if (!runner || !runner->isActiveAndEnabled()) continue;
        ++active;
        if (runner->pickedUpFood) ++carrying;
    }
    int packers = 0;
    for (auto* packer : world->FindObjectsOfType<PackagingWorker>()) packers += packer->isActiveAndEnabled() ? 1 : 0;
    int onBelt = 0, ringSlots = 0;
    for (auto* mover : world->FindObjectsOfType<FoodMoverInConveyorBelt>())
        if (mover->inConveyorBelt && mover->arrowSlotInConveyor) ++onBelt;
    ringSlots = static_cast<int>(world->FindObjectsOfType<DiningAreaFoodSlot>().size());
    state.counters["runners"] = active;
    state.counters["carrying"] = carrying;
    state.counters["itemsOnBelt"] = onBelt;
    state.counters["carouselSlots"] = ringSlots;
    state.counters["packers"] = packers;
    int slots = 0, full = 0;
    for (auto* slot : world->FindObjectsOfType<ArrowSlotInConveyorBelt>()) {
        ++slots;
        full += slot->foodInThisSlot ? 1 : 0;
    }
    state.counters["beltSlotsFull"] = full;
    int bars = 0;
    for (auto* bar : world->FindObjectsOfType<RepairTimerProgressBar>()) bars += bar->isActiveAndEnabled() ? 1 : 0;
    state.counters["repairBars"] = bars;
    state.counters["sleepParts"] = static_cast<double>(world->FindObjectsOfType<CharacterSleepManager>().size());
    state.counters["beltSlots"] = slots;
}

void BM_KitchenFlowSaturatedFrame(benchmark::State& state) { Measure(state, true); }
void BM_KitchenFlowIdleFrame(benchmark::State& state) { Measure(state, false); }

BENCHMARK(BM_KitchenFlowSaturatedFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KitchenFlowIdleFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
