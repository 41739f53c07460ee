// The booted restaurant: the cost of one whole idle frame (every system and
// component of the scene as the runner has it) with heap allocations per
// frame, and how fast an hour of play fast-forwards (simulated seconds per
// wall second, the runner's --seconds 3600).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/time/FakeClock.h"
#include "game/scene/BootScene.h"
#include "game/scene/RestaurantScene.h"
#include "SourceDir.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Boots through the boot scene and plays `settle` seconds so the start-up
// work (first frames, tweens, the first throttled save) is behind.
std::unique_ptr<Engine::World> BootedRestaurant(float settle) {
    auto world = std::make_unique<Engine::World>(std::make_unique<Engine::FakeClock>());
    world->paths().SetDataPath(std::filesystem::path(RESTAURANT_SOURCE_DIR) / "data");
    Game::BootScene::Register(*world);
    Game::RestaurantScene::Register(*world);
    world->LoadScene(Game::BootScene::BuildIndex);
    for (int i = 0; i < 600 && world->activeScene().buildIndex() != Game::RestaurantScene::BuildIndex; ++i)
        world->Step(Frame);
    world->Advance(settle, Frame);
    return world;
}

void BM_BootedRestaurantIdleFrame(benchmark::State& state) {
    auto world = BootedRestaurant(12.0f);
    if (world->activeScene().buildIndex() != Game::RestaurantScene::BuildIndex) {
        state.SkipWithError("the restaurant did not load");
        return;
    }
    const long long before = Bench::AllocationCount();
    for (auto _ : state) world->Step(Frame);
    const long long allocated = Bench::AllocationCount() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["objects"] = static_cast<double>(world->objectCount());
}

void BM_FastForwardOneHour(benchmark::State& state) {
    constexpr double Hour = 3600.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = BootedRestaurant(0.0f);
        state.ResumeTiming();
        double remaining = Hour;
        while (remaining > 1e-9) {
            const double dt = remaining < Frame ? remaining : Frame;
            world->Step(static_cast<float>(dt));
            remaining -= dt;
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["simulated s per wall s"] =
        benchmark::Counter(Hour * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_BootedRestaurantIdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FastForwardOneHour)->Unit(benchmark::kMillisecond)->Iterations(3);
