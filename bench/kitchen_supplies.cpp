// The raw-supply chain's frame cost on the restaurant built from the scene
// data: seven food machines run by their managers, their seven workers
// walking, seven trucks driving and seven stacks stacking one load after
// another; a frame of the three tankers queued on their road, wobbling and
// pumping one after another; and a frame of the same chain at rest, which
// should allocate nothing.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/EndlessOrders.h"

#include <memory>

#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/IFoodOrders.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/StartingSaveStateLoader.h"

namespace {

using namespace Game;

constexpr int FramesPerLoad = 240;  // a load of 40 stacks for 4 s

std::unique_ptr<Engine::Testing::TestWorld> LaunchSupplies(bool busy, bool drinks = false) {
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    AllSaveDatas state = *StartingSaveStateLoader::LoadFromFile(RestaurantScene::SceneFile(*world));
    state.foodMachineDatas.unlockedMachinesIndices = {0, 1, 2, 3, 4, 5, 6};
    if (drinks)
        for (std::int32_t drink : {7, 8, 9}) state.foodMachineDatas.unlockedMachinesIndices.push_back(drink);
    for (FoodSupplies& supplies : state.allFoodSupplies) {
        supplies.stockLeftInStorage = busy ? 0 : 3;
        supplies.currentStockLeftCount = busy ? 1'000'000 : 0;
    }
    if (busy) {
        Managers& m = state.managers;
        for (ManagerDatas* manager : {&m.burgerManagerDatas, &m.friesManagerDatas, &m.sodaManagerDatas,
                                      &m.donutManagerDatas, &m.pizzaManagerDatas, &m.burritoManagerDatas,
                                      &m.tacosManagerDatas})
            manager->currentLevel = 1;
    }
    world->prefs().SetInt("OnBoardFTUEDone", 1);
    world->prefs().SetInt("MissionFTUEDone", 1);
    world->prefs().SetInt("SuppliesFTUEFinished", 1);
    world->prefs().SetString(SaveDatasManager::GameSaveKey, Engine::Json::ToJson(state));
    RestaurantScene::Register(*world);
    world->LoadScene(RestaurantScene::BuildIndex);
    world->StepFrames(2);
    if (busy) {
        auto& orders = world->CreateGameObject("Orders").AddComponent<Bench::EndlessOrders>();
        for (const auto& machine : FoodProductionManager::Instance()->allMachines)
            machine->ordersManger = Engine::Ref<IFoodOrders>(static_cast<IFoodOrders*>(&orders));
    }
    // The supply systems come up, the workers start and the piles are built.
    world->Advance(6.0f);
    return world;
}

void LoadEveryStack(SuppliesManagementManager& supplies, bool callTrucks) {
    for (std::int32_t i = 0; i < SuppliesManagementManager::FoodStackCount; ++i) {
        if (callTrucks) supplies.CallSupplyTruck(i, 40);
        if (FoodSupplyStack* stack = supplies.Stack(i)) stack->GotSupply(40);
    }
}

void BM_SuppliesBusyFrame(benchmark::State& state) {
    Engine::Testing::LogCapture quiet;
    auto world = LaunchSupplies(true);
    SuppliesManagementManager& supplies = *SuppliesManagementManager::Instance();
    int frame = 0;
    for (auto _ : state) {
        if (frame % FramesPerLoad == 0) LoadEveryStack(supplies, true);
        world->StepFrame();
        ++frame;
    }
}

// The tankers are called again as soon as they are free: three on the road
// most of the time.
void BM_SuppliesTankersFrame(benchmark::State& state) {
    Engine::Testing::LogCapture quiet;
    auto world = LaunchSupplies(false, true);
    SuppliesManagementManager& supplies = *SuppliesManagementManager::Instance();
    for (auto _ : state) {
        for (std::int32_t i = 7; i < SuppliesManagementManager::TruckCount; ++i)
            if (supplies.CanCallSupplyTruck(i, 20)) supplies.CallSupplyTruck(i, 20);
        world->StepFrame();
    }
}

void BM_SuppliesIdleFrame(benchmark::State& state) {
    Engine::Testing::LogCapture quiet;
    auto world = LaunchSupplies(false);
    world->StepFrames(60);
    const long long before = Bench::AllocationCount();
    for (auto _ : state) world->StepFrame();
    const long long allocated = Bench::AllocationCount() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_SuppliesBusyFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SuppliesTankersFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SuppliesIdleFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
