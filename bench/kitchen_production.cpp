// The kitchen's frame cost on the restaurant built from the scene data: ten
// machines pressed by their managers while 300 items are alive, with every
// machine's demand refreshed each frame; and an idle kitchen's frame, which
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
#include "game/kitchen/Food.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/IFoodOrders.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/StartingSaveStateLoader.h"

namespace {

using namespace Game;

// Spread by remainder over seven food types and three areas: types 0 to 5 get 43 items each, type
// 6 gets 42, and each area gets 100.
constexpr int LiveItems = 300;

using Bench::EndlessOrders;

// Builds the world for both cases. The edited save and the tutorial flag go into the prefs before
// LoadScene, so that the scene starts from them; the orders and the loose items need the built
// scene, so they come after it.
std::unique_ptr<Engine::Testing::TestWorld> Launch(bool producing) {
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    AllSaveDatas state = *StartingSaveStateLoader::LoadFromFile(RestaurantScene::SceneFile(*world));
    state.foodMachineDatas.unlockedMachinesIndices = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // A million of each supply keeps stock from running out and changing the load midway through
    // the measured frames.
    for (FoodSupplies& supplies : state.allFoodSupplies) {
        supplies.stockLeftInStorage = 3;
        supplies.currentStockLeftCount = 1'000'000;
    }
    if (producing) {
        Managers& m = state.managers;
        for (ManagerDatas* manager : {&m.burgerManagerDatas, &m.friesManagerDatas, &m.sodaManagerDatas,
                                      &m.donutManagerDatas, &m.pizzaManagerDatas, &m.burritoManagerDatas,
                                      &m.tacosManagerDatas, &m.cokeManagerDatas, &m.coffeeManagerDatas,
                                      &m.milkshakeManagerDatas})
            manager->currentLevel = 1;
    }
    world->prefs().SetInt("OnBoardFTUEDone", 1);
    world->prefs().SetString(SaveDatasManager::GameSaveKey, Engine::Json::ToJson(state));
    RestaurantScene::Register(*world);
    world->LoadScene(RestaurantScene::BuildIndex);
    world->StepFrames(2);
    FoodProductionManager* registry = FoodProductionManager::Instance();
    // Only the producing case swaps in the endless orders; the idle one keeps whatever the scene
    // wired up.
    if (producing) {
        auto& orders = world->CreateGameObject("Orders").AddComponent<EndlessOrders>();
        for (const auto& machine : registry->allMachines)
            machine->ordersManger = Engine::Ref<IFoodOrders>(static_cast<IFoodOrders*>(&orders));
    }
    // Both cases get these items, so the idle frame carries them too. Item 10, for example, has
    // type 3 and area 1.
    for (int i = 0; i < LiveItems; ++i) {
        auto& food = world->CreateGameObject("Item").AddComponent<Food>();
        food.foodType = static_cast<FoodType>(i % 7);
        food.foodInWhichAreaIndex = i % 3;
    }
    // Starts, first presses, the drinks made and waiting, lists warmed up.
    world->Advance(6.0f);
    return world;
}

// The log capture is declared before the world, so it is destroyed after it and also covers the
// world's teardown.
void Measure(benchmark::State& state, bool producing) {
    Engine::Testing::LogCapture quiet;
    auto world = Launch(producing);
    FoodProductionManager* registry = FoodProductionManager::Instance();
    // Read after Launch, so that start-up and warm-up allocations stay out of the difference taken
    // after the loop.
    const long long before = Bench::AllocationCount();
    for (auto _ : state) {
        // Timed and counted together with the frame, in the idle case too.
        registry->UpdateAllMachinesOrderUI();
        world->StepFrame();
    }
    const long long allocated = Bench::AllocationCount() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    // Summed from the registry's own lists after the count is taken, so food made by the machines
    // can move the total away from 300.
    std::size_t items = 0;
    for (int type = 0; type < FoodTypeCount; ++type) items += registry->FoodList(static_cast<FoodType>(type))->size();
    state.counters["liveItems"] = static_cast<double>(items);
}

void BM_KitchenProducingFrame(benchmark::State& state) { Measure(state, true); }
void BM_KitchenIdleFrame(benchmark::State& state) { Measure(state, false); }

// A fixed iteration count gives both cases the same number of frames to average over.
BENCHMARK(BM_KitchenProducingFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KitchenIdleFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
