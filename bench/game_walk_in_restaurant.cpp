// The walk-in restaurant's hour: a new game on the real scene played by the
// autoplay for 60 simulated minutes. Reports simulated minutes per wall
// second, and over minutes 30 to 40 the heap allocations per frame and the
// share of frames that allocate nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/AllocationCounter.h"

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"
#include "game/scene/RestaurantScene.h"

namespace {

constexpr int FramesPerSecond = 60;
constexpr int Minutes = 60;

void BM_WalkInRestaurantHour(benchmark::State& state) {
    double minutesPerSecond = 0.0;
    double allocsPerFrame = 0.0;
    double quietShare = 0.0;
    double served = 0.0;
    for (auto _ : state) {
        const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("bench-hour");
        {
            Engine::Testing::TestWorld world;
            world.SetPrefs(Engine::Prefs::OpenFile(folder / "prefs.db"));
            Game::RestaurantScene::Register(world);
            world.LoadScene(Game::RestaurantScene::BuildIndex);
            world.StepFrame();
            App::AutoPlayer autoplay(true);
            App::RestaurantAutoplay::AddActions(autoplay);

            long long windowFrames = 0, windowAllocs = 0, quietFrames = 0;
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < Minutes * 60 * FramesPerSecond; ++frame) {
                const bool window = frame >= 30 * 60 * FramesPerSecond && frame < 40 * 60 * FramesPerSecond;
                if (frame == 30 * 60 * FramesPerSecond) Bench::StartRecordingAllocationStacks();
                if (frame == 40 * 60 * FramesPerSecond) Bench::PrintAllocationStacks();
                const long long before = Bench::AllocationCount();
                autoplay.BeforeFrame(world);
                world.StepFrame();
                if (window) {
                    const long long made = Bench::AllocationCount() - before;
                    ++windowFrames;
                    windowAllocs += made;
                    quietFrames += made == 0 ? 1 : 0;
                }
            }
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            minutesPerSecond = Minutes / wall;
            allocsPerFrame = static_cast<double>(windowAllocs) / static_cast<double>(windowFrames);
            quietShare = static_cast<double>(quietFrames) / static_cast<double>(windowFrames);
            const Game::AllSaveDatas& saved = Game::SaveDatasManager::Instance()->allSaveDatas;
            served = saved.diningcustomersServed + saved.vipCustomersServed;
        }
        std::filesystem::remove_all(folder);
    }
    state.counters["sim_min_per_wall_s"] = minutesPerSecond;
    state.counters["allocs/frame_30_40"] = allocsPerFrame;
    state.counters["quiet_frames_30_40"] = quietShare;
    state.counters["served"] = served;
}

}  // namespace

BENCHMARK(BM_WalkInRestaurantHour)->Unit(benchmark::kSecond)->Iterations(1);
