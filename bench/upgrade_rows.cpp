// What one cash change costs the open upgrade rows of the real scene: the
// machine panel's burger tab (three rows) and the staff panel's food-runner
// tab (three rows), each refreshing its labels, bar and price, with heap
// allocations per change counted alongside.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneWidgets.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace {

void BM_CashChangeWithMachineAndRunnerRowsOpen(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    Game::RestaurantScene::Register(*world);
    world->LoadScene(Game::RestaurantScene::BuildIndex);
    world->StepFrames(3);
    if (Engine::Button* kitchen = Game::SceneWidgets::HudButton(*world, "ProductionUpgrades")) kitchen->onClick.Invoke();
    // The staff panel beside it (a HUD press would close the machine panel):
    // shown, it opens on the food runners' tab.
    for (Game::SlideInAndOutUIPanel* panel : world->FindObjectsOfType<Game::SlideInAndOutUIPanel>(true))
        if (panel->gameObject().name() == "StaffsUpgradePanel") panel->gameObject().SetActive(true);
    world->StepFrames(30);
    std::size_t rows = 0;
    for (const Game::LevelledUpgradeRow* row : world->FindObjectsOfType<Game::LevelledUpgradeRow>()) rows += row != nullptr;
    Game::EconomyManager& economy = *Game::EconomyManager::Instance();
    economy.OnCashCountChanged.Invoke();  // warm-up
    const long long before = Bench::AllocationCount();
    for (auto _ : state) economy.OnCashCountChanged.Invoke();
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["allocs/change"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CashChangeWithMachineAndRunnerRowsOpen);

}  // namespace
