// Frame cost of the front of house: 60 customers of the real scene queueing
// at six kiosks and standing in the waiting area, with heap allocations per
// frame counted alongside.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/scene/RestaurantScene.h"

namespace {

constexpr int CustomerCount = 60;
constexpr float Frame = 1.0f / 60.0f;

void BM_SixtyCustomersQueueingAndWaiting(benchmark::State& state) {
    Engine::Testing::TestWorld world;
    world.prefs().SetInt(Game::OrderAndPayMachineManager::OnBoardFTUEDoneKey, 1);
    Game::RestaurantScene::Register(world);
    world.LoadScene(Game::RestaurantScene::BuildIndex);
    world.StepFrame();
    Game::SaveDatasManager::Instance()->allSaveDatas.orderMachineDatas.orderMachineUnlockCount = 6;
    Game::OrderAndPayMachineManager::Instance()->EnableUnlockedOrderMachines();
    auto* spawner = Game::CustomerSpawner::Instance();
    // Patient customers, so the measured frames keep all sixty in play.
    spawner->customerTemplate->GetComponent<Game::CustomerMover>()->seatQueueSlotWaitingTime = 1.0e6f;
    for (int i = 0; i < CustomerCount; ++i) spawner->SpawnSingleCustomer();
    // Warm-up: the queues fill, the kiosks start taking orders.
    for (int i = 0; i < 60 * 30; ++i) world.Step(Frame);

    long long before = Bench::AllocationCount();
    for (auto _ : state) world.Step(Frame);
    long long allocated = Bench::AllocationCount() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["customers"] = static_cast<double>(spawner->spawnedCustomers.size());
}

}  // namespace

BENCHMARK(BM_SixtyCustomersQueueingAndWaiting)->Unit(benchmark::kMicrosecond);
