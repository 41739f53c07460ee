// The Orders panel's rebuild on the real restaurant scene: UpdateUIs of the
// drive-thru tab (shown) and of the drone tab (which rebuilds on every
// change, open or not) with 0, 50 and 200 completed records. The frame that
// lets the old cards go runs outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/OrdersPanel.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/scene/RestaurantScene.h"

namespace {

// Loads the scene, writes made-up completed records straight into the save data and times one
// tab's UpdateUIs over them. The three cases differ in the tab they rebuild and in whether the
// panel is opened first, and share RebuildLoop for the warm-up and the timing. Each run builds its
// own world, so records from one size do not carry over to the next.
std::unique_ptr<Engine::Testing::TestWorld> PanelsRestaurant() {
    Engine::Log::SetConsoleEnabled(false);
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    Game::RestaurantScene::Register(*world);
    world->LoadScene(Game::RestaurantScene::BuildIndex);
    world->StepFrames(3);
    return world;
}

std::vector<Game::CharacterOrders> PanelRecords(int count) {
    std::vector<Game::CharacterOrders> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Game::CharacterOrders& record = records[static_cast<std::size_t>(i)];
        // The index keeps the order IDs distinct, from bench:0 upwards, and the reward grows with
        // it: record 49 pays 61.
        record.orders.orderID = "bench:" + std::to_string(i);
        record.orders.foodOrders = {{Game::FoodType::Burger, 3}, {Game::FoodType::Fries, 2}};
        record.cashRewardWhenCompleted = 12.0 + i;
    }
    return records;
}

// Three untimed rounds come first, so the loop measures repeated rebuilds and not the first one.
// The records counter reads range(0), so a case that uses this must be registered with an Arg.
template <class Rebuild>
void RebuildLoop(benchmark::State& state, Engine::Testing::TestWorld& world, Rebuild rebuild) {
    for (int i = 0; i < 3; ++i) {
        rebuild();
        world.StepFrame();
    }
    for (auto _ : state) {
        rebuild();
        // A frame has to follow each rebuild, as in the warm-up, so every timed call starts from
        // the same state. Pausing and resuming adds a small cost of its own to each iteration,
        // which matters most at 0 records.
        state.PauseTiming();
        world.StepFrame();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(state.range(0));
}

void BM_DriveThruTabRebuild(benchmark::State& state) {
    auto world = PanelsRestaurant();
    Game::SaveDatasManager::Instance()->allSaveDatas.driveThruOrder.completedOrders =
        PanelRecords(static_cast<int>(state.range(0)));
    // The records are in place before the panel opens, so whatever opening builds already sees
    // them, and the 0.3 simulated seconds after it pass untimed.
    Game::OrdersPanel::Instance()->Open(Game::OrdersPanel::DriveThruTab);
    world->Advance(0.3f);
    Game::DriveThruOrderUIManger& panel = *Game::DriveThruOrderUIManger::Instance();
    RebuildLoop(state, *world, [&] { panel.UpdateUIs(); });
}

void BM_DroneTabRebuildClosed(benchmark::State& state) {
    auto world = PanelsRestaurant();
    Game::SaveDatasManager::Instance()->allSaveDatas.droneDeliveryOrder.completedCharacterOrders =
        PanelRecords(static_cast<int>(state.range(0)));
    // The panel is never opened here, so set against the open case at the same record count this
    // shows what being on screen adds.
    Game::DroneDeliveryOrderUIManager& panel = *Game::DroneDeliveryOrderUIManager::Instance();
    RebuildLoop(state, *world, [&] { panel.UpdateUIs(); });
}

void BM_DroneTabRebuildOpen(benchmark::State& state) {
    auto world = PanelsRestaurant();
    Game::SaveDatasManager::Instance()->allSaveDatas.droneDeliveryOrder.completedCharacterOrders =
        PanelRecords(static_cast<int>(state.range(0)));
    Game::OrdersPanel::Instance()->Open(Game::OrdersPanel::DroneTab);
    world->Advance(0.3f);
    Game::DroneDeliveryOrderUIManager& panel = *Game::DroneDeliveryOrderUIManager::Instance();
    RebuildLoop(state, *world, [&] { panel.UpdateUIs(); });
}

}  // namespace

BENCHMARK(BM_DriveThruTabRebuild)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DroneTabRebuildClosed)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DroneTabRebuildOpen)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
