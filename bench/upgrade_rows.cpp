// What one cash change costs the open upgrade rows: the machine panel's three
// rows and the food runners' tab (three rows), each refreshing its labels,
// bar and price, with heap allocations per change counted alongside.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/scene/RestaurantScene.h"
#include "game/upgrades/FoodProductionMachineUpgradeUIElementsContainer.h"
#include "game/upgrades/ProductionWorkersUpgradeUIElementsContainer.h"

namespace {

template <class Row>
void AddUpgradeRowForBench(Engine::World& world, Engine::GameObject& panel, typename Row::UpgradeType type) {
    Engine::GameObject& object = world.CreateGameObject("Row", &panel.transform());
    object.SetActive(false);
    auto& widget = object.AddComponent<Game::UpgradeUIElementWithProgressBar>();
    widget.noHoldClick = true;
    for (auto* label : {&widget.fromText, &widget.toText, &widget.levelText, &widget.costText})
        *label = world.CreateGameObject("Label", &object.transform()).AddComponent<Engine::Text>();
    widget.progressFillBar = world.CreateGameObject("Bar", &object.transform()).AddComponent<Engine::Image>();
    widget.buyButton = world.CreateGameObject("BuyButton", &object.transform()).AddComponent<Engine::Button>();
    Row& row = object.AddComponent<Row>();
    row.upgradeType = type;
    row.upgradeUIElementWithProgressBar = widget;
    object.SetActive(true);
}

void BM_CashChangeWithMachineAndRunnerRowsOpen(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    Game::RestaurantScene::Register(*world);
    world->LoadScene(Game::RestaurantScene::BuildIndex);
    world->StepFrames(3);
    Engine::GameObject& panel = world->CreateGameObject("BenchPanel");
    using Machine = Game::FoodProductionMachineUpgradeUIElementsContainer;
    using Runners = Game::ProductionWorkersUpgradeUIElementsContainer;
    for (auto type : {Machine::UpgradeType::ProductionSpeed, Machine::UpgradeType::EaringsForProduction,
                      Machine::UpgradeType::MachineReliabilty})
        AddUpgradeRowForBench<Machine>(*world, panel, type);
    for (auto type : {Runners::UpgradeType::DeliverySpeed, Runners::UpgradeType::Downtime, Runners::UpgradeType::Capacity})
        AddUpgradeRowForBench<Runners>(*world, panel, type);
    Game::EconomyManager& economy = *Game::EconomyManager::Instance();
    economy.OnCashCountChanged.Invoke();  // warm-up
    const long long before = Bench::AllocationCount();
    for (auto _ : state) economy.OnCashCountChanged.Invoke();
    state.counters["allocs/change"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CashChangeWithMachineAndRunnerRowsOpen);

}  // namespace
