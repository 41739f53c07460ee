// The walk-in restaurant's hour: a new game on the real scene played by the
// autoplay for 60 simulated minutes. Reports simulated minutes per wall
// second, and over minutes 30 to 40 the game's heap allocations per frame
// (the autoplay's own, made while it reads the screen, left out) and the
// share of frames that allocate nothing, with those frames' time (p50, p99)
// without the autoplay's turn. A second case plays the same hour
// with the drive-thru bought in its first second and served by the autoplay,
// and reports its frame time beside the walk-in one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/AllocationCounter.h"
#include "bench/FrameTimes.h"

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/scene/RestaurantScene.h"

namespace {

constexpr int FramesPerSecond = 60;
constexpr int Minutes = 60;

double ServedSoFar() {
    const Game::AllSaveDatas& saved = Game::SaveDatasManager::Instance()->allSaveDatas;
    return saved.diningcustomersServed + saved.vipCustomersServed;
}

double FrameMicroseconds(double minutesPerSecond) { return 1e6 / (minutesPerSecond * 60.0 * FramesPerSecond); }

// The real scene on a store in the folder, with everything started.
void LaunchBenchRestaurant(Engine::Testing::TestWorld& world, const std::filesystem::path& folder) {
    world.SetPrefs(Engine::Prefs::OpenFile(folder / "prefs.db"));
    Game::RestaurantScene::Register(world);
    world.LoadScene(Game::RestaurantScene::BuildIndex);
    world.StepFrame();
}

void BM_WalkInRestaurantHour(benchmark::State& state) {
    double minutesPerSecond = 0.0;
    double allocsPerFrame = 0.0;
    double quietShare = 0.0;
    double served = 0.0;
    constexpr int WindowFrames = 10 * 60 * FramesPerSecond;
    Bench::FrameTimes frameTimes(WindowFrames);
    for (auto _ : state) {
        frameTimes.Clear();
        const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("bench-hour");
        {
            Engine::Testing::TestWorld world;
            LaunchBenchRestaurant(world, folder);
            App::AutoPlayer autoplay(true);
            App::RestaurantAutoplay::AddActions(autoplay, false);

            long long windowFrames = 0, windowAllocs = 0, quietFrames = 0;
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < Minutes * 60 * FramesPerSecond; ++frame) {
                const bool window = frame >= 30 * 60 * FramesPerSecond && frame < 40 * 60 * FramesPerSecond;
                if (frame == 30 * 60 * FramesPerSecond) Bench::StartRecordingAllocationStacks();
                if (frame == 40 * 60 * FramesPerSecond) Bench::PrintAllocationStacks();
                {
                    // The player's looking at the screen is not the game's frame.
                    Bench::UncountedScope player;
                    autoplay.BeforeFrame(world);
                }
                const long long before = Bench::AllocationCount();
                const auto frameStart = std::chrono::steady_clock::now();
                world.StepFrame();
                if (window) {
                    frameTimes.Add(frameStart, std::chrono::steady_clock::now());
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
            served = ServedSoFar();
        }
        std::filesystem::remove_all(folder);
    }
    state.counters["sim_min_per_wall_s"] = minutesPerSecond;
    state.counters["frame_us"] = FrameMicroseconds(minutesPerSecond);
    state.counters["allocs/frame_30_40"] = allocsPerFrame;
    state.counters["quiet_frames_30_40"] = quietShare;
    state.counters["frame_us_p50_30_40"] = frameTimes.Percentile(0.50);
    state.counters["frame_us_p99_30_40"] = frameTimes.Percentile(0.99);
    state.counters["served"] = served;
}

// The same hour with the drive-thru running from its first second: the
// autoplay buys it with the cash given and accepts, serves and claims.
void BM_DriveThruRestaurantHour(benchmark::State& state) {
    double minutesPerSecond = 0.0;
    double completed = 0.0;
    double served = 0.0;
    for (auto _ : state) {
        const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("bench-drive-thru");
        {
            Engine::Testing::TestWorld world;
            LaunchBenchRestaurant(world, folder);
            Game::EconomyManager::Instance()->SetCashCount(2000.0);
            App::AutoPlayer autoplay(true);
            App::RestaurantAutoplay::AddActions(autoplay);
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < Minutes * 60 * FramesPerSecond; ++frame) {
                autoplay.BeforeFrame(world);
                world.StepFrame();
            }
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            minutesPerSecond = Minutes / wall;
            completed = Game::DriveThruOrderUIManger::Instance()->completedCount();
            served = ServedSoFar();
        }
        std::filesystem::remove_all(folder);
    }
    state.counters["sim_min_per_wall_s"] = minutesPerSecond;
    state.counters["frame_us"] = FrameMicroseconds(minutesPerSecond);
    state.counters["drive_thru_completed"] = completed;
    state.counters["served"] = served;
}

}  // namespace

BENCHMARK(BM_DriveThruRestaurantHour)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_WalkInRestaurantHour)->Unit(benchmark::kSecond)->Iterations(1);
