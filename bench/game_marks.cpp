// What the HUD marks cost: one evaluation over the real scene's rows (the
// machine panel closed, and open on its first tab so its rows are asked),
// and how often a balance change asks for one while the autoplay plays an hour.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "engine/log/Log.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/marks/ExclamationAndUpgradeMarkManger.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneWidgets.h"

namespace {

std::unique_ptr<Engine::Testing::TestWorld> LaunchMarksBenchRestaurant() {
    Engine::Log::SetConsoleEnabled(false);
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    Game::RestaurantScene::Register(*world);
    world->LoadScene(Game::RestaurantScene::BuildIndex);
    world->StepFrame();
    world->Advance(1.0f);  // past the marks' start-up
    return world;
}

void BM_HandleMarks(benchmark::State& state) {
    auto world = LaunchMarksBenchRestaurant();
    if (state.range(0) != 0) {
        if (Engine::Button* open = Game::SceneWidgets::HudButton(*world, "ProductionUpgrades")) open->onClick.Invoke();
        world->Advance(0.5f);
    }
    Game::EconomyManager::Instance()->SetCashCount(1000.0);
    Game::ExclamationAndUpgradeMarkManger* marks = Game::ExclamationAndUpgradeMarkManger::Instnace();
    if (marks == nullptr) {
        state.SkipWithError("no HUD marks in the scene");
        return;
    }
    for (auto _ : state) marks->HandleMarks();
    state.SetLabel(state.range(0) != 0 ? "machine panel open" : "panels closed");
}
BENCHMARK(BM_HandleMarks)->Arg(0)->Arg(1);

void BM_MarkEvaluationsInAnAutoplayedHour(benchmark::State& state) {
    constexpr int FramesPerSecond = 60;
    constexpr int Seconds = 3600;
    double perSecond = 0.0;
    for (auto _ : state) {
        auto world = LaunchMarksBenchRestaurant();
        App::AutoPlayer autoplay(true);
        App::RestaurantAutoplay::AddActions(autoplay, false);
        // Every balance change is one evaluation.
        long long evaluations = 0;
        Game::EconomyManager& wallet = *Game::EconomyManager::Instance();
        const auto count = [&evaluations] { ++evaluations; };
        Engine::Subscription cash = wallet.OnCashCountChanged.Subscribe(count);
        Engine::Subscription gems = wallet.OnGemsChanged.Subscribe(count);
        Engine::Subscription hats = wallet.OnChefsHatChanged.Subscribe(count);
        for (int frame = 0; frame < Seconds * FramesPerSecond; ++frame) {
            autoplay.BeforeFrame(*world);
            world->StepFrame();
        }
        perSecond = static_cast<double>(evaluations) / Seconds;
    }
    state.counters["evaluations/simulated s"] = perSecond;
}
BENCHMARK(BM_MarkEvaluationsInAnAutoplayedHour)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
