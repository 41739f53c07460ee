// The restaurant an eight-hour autoplayed game leaves (every area open), as
// the runner boots it: boot to the first frame with the framework started
// and every service initialised; autoplayed play, in a warm-up window and a
// steady one, with each frame's time (p50, p99), the game's heap allocations per frame (the
// autoplay's own, made while it reads the screen, left out) and simulated
// minutes per wall second with the autoplay; and the main thread's part of
// a full save (p50, p99).
//
// The store is made once by scripts/bench.sh (a seeded runner run, see
// scripts/bench-store.sh) under build/bench-store/hour8; BENCH_HOUR8_STORE
// names another folder. Each case plays on a copy, so the store stays as made.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/FrameTimes.h"

#include "app/AdsCommand.h"
#include "app/AutoPlayer.h"
#include "app/FrameworkHost.h"
#include "app/RestaurantAutoplay.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Prefs.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/SimulatedClock.h"
#include "game/core/SaveDatasManager.h"
#include "game/scene/BootScene.h"
#include "game/scene/RestaurantScene.h"
#include "SourceDir.h"

namespace {

constexpr float HourEightFrame = 1.0f / 60.0f;
constexpr double HourEightMaxBootSeconds = 10.0;
// The seeded run that made the store goes on from here.
constexpr std::uint64_t HourEightSeed = 8;
constexpr const char* HourEightStart = "2026-12-27T17:00:00.0000000+00:00";

std::filesystem::path HourEightStore() {
    if (const char* named = std::getenv("BENCH_HOUR8_STORE")) return named;
    return std::filesystem::path(RESTAURANT_SOURCE_DIR) / "build" / "bench-store" / "hour8";
}

// A copy of the store in a fresh folder, removed when done.
struct HourEightCopy {
    std::filesystem::path folder;
    HourEightCopy() {
        folder = std::filesystem::temp_directory_path() / ("bench-hour8-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::copy(HourEightStore(), folder, std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(folder / "logs");
    }
    ~HourEightCopy() { std::filesystem::remove_all(folder); }
    HourEightCopy(const HourEightCopy&) = delete;
    HourEightCopy& operator=(const HourEightCopy&) = delete;
};

// The runner's world on the copied store, booted as the runner boots it.
struct HourEightGame {
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<App::FrameworkHost> framework;
    double bootWallMs = 0.0;
    double bootSimulatedSeconds = 0.0;
    bool booted = false;

    explicit HourEightGame(const std::filesystem::path& folder) {
        Engine::DateTime start;
        Engine::TextFormat::TryParseDateTime(HourEightStart, start);
        const auto began = std::chrono::steady_clock::now();
        world = std::make_unique<Engine::World>(std::make_unique<Engine::SimulatedClock>(start));
        App::AdsCommand::SetMode(*world, "none");
        Engine::ApplicationPaths& paths = world->paths();
        paths = Engine::ApplicationPaths::Defaults("restaurant");
        paths.RedirectTo(folder);
        paths.SetBatchMode(true);
        world->random().SetSeed(HourEightSeed);
        world->SetPrefs(Engine::Prefs::OpenFile(paths.PersistentDataPath() / "prefs.db"));
        Game::BootScene::Register(*world);
        Game::RestaurantScene::Register(*world);
        world->LoadScene(Game::BootScene::BuildIndex);
        framework = std::make_unique<App::FrameworkHost>(*world);
        while ((world->activeScene().buildIndex() != Game::RestaurantScene::BuildIndex || framework->IsStarting()) &&
               bootSimulatedSeconds < HourEightMaxBootSeconds) {
            framework->LetStartAnswersArrive();
            world->Step(HourEightFrame);
            bootSimulatedSeconds += HourEightFrame;
        }
        booted = world->activeScene().buildIndex() == Game::RestaurantScene::BuildIndex;
        if (booted) world->Step(HourEightFrame);  // the restaurant's first frame
        bootWallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        booted = booted && Game::SaveDatasManager::Instance() != nullptr;
    }
    ~HourEightGame() {
        framework.reset();
        world.reset();
    }
    HourEightGame(const HourEightGame&) = delete;
    HourEightGame& operator=(const HourEightGame&) = delete;
};

// The copied store and the game booted on it.
struct HourEightRun {
    HourEightCopy copy;
    HourEightGame game{copy.folder};
};

bool HourEightBootFailed(benchmark::State& state, const HourEightRun& run) {
    if (run.game.booted) return false;
    state.SkipWithError("the restaurant did not boot");
    return true;
}

bool HourEightStoreMissing(benchmark::State& state) {
    if (std::filesystem::exists(HourEightStore() / "persistent" / "prefs.db")) return false;
    state.SkipWithError(("no hour-8 store at " + HourEightStore().string() + "; scripts/bench-store.sh makes it").c_str());
    return true;
}

// Boot to the first frame. The boot scene's hand-over and the framework's
// waits are designed waits; they pass in simulated time, so the wall time is
// all cost beyond them.
void BM_HourEightBoot(benchmark::State& state) {
    if (HourEightStoreMissing(state)) return;
    Engine::Log::SetConsoleEnabled(false);
    std::vector<double> wall;
    double simulated = 0.0;
    for (auto _ : state) {
        HourEightRun run;
        if (HourEightBootFailed(state, run)) return;
        wall.push_back(run.game.bootWallMs);
        simulated = run.game.bootSimulatedSeconds;
    }
    std::sort(wall.begin(), wall.end());
    state.counters["boot_ms_p50"] = wall.empty() ? 0.0 : wall[(wall.size() - 1) / 2];
    state.counters["boot_ms_max"] = wall.empty() ? 0.0 : wall.back();
    state.counters["designed_wait_s"] = simulated;
}

// One measured stretch of autoplayed play: each frame's time and the game's
// allocations (the autoplay's turn left out of both).
struct PlayWindow {
    explicit PlayWindow(int frames) : frames(frames), frameTimes(static_cast<std::size_t>(frames)) {}
    int frames;
    Bench::FrameTimes frameTimes;
    long long allocated = 0;
    long long quiet = 0;
    double playMicros = 0.0;
    double stepMicros = 0.0;

    void Play(App::AutoPlayer& autoplay, Engine::World& world) {
        frameTimes.Clear();
        allocated = quiet = 0;
        stepMicros = 0.0;
        const auto began = std::chrono::steady_clock::now();
        for (int frame = 0; frame < frames; ++frame) {
            {
                // The player's looking at the screen is not the game's frame.
                Bench::UncountedScope player;
                autoplay.BeforeFrame(world);
            }
            const long long before = Bench::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            world.Step(HourEightFrame);
            const auto end = std::chrono::steady_clock::now();
            const long long made = Bench::AllocationCount() - before;
            allocated += made;
            quiet += made == 0 ? 1 : 0;
            frameTimes.Add(start, end);
            stepMicros += std::chrono::duration<double, std::micro>(end - start).count();
        }
        playMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count();
    }
    double AllocationsPerFrame() const { return static_cast<double>(allocated) / frames; }
};

void PlayUnmeasured(App::AutoPlayer& autoplay, Engine::World& world, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        autoplay.BeforeFrame(world);
        world.Step(HourEightFrame);
    }
}

// Autoplayed play in two five-minute windows after the boot. Minutes 2 to 7
// are the warm-up: a boot starts with an empty restaurant, and while the
// crowd builds up new customers, their names and their orders still take
// fresh memory. Minutes 12 to 17 are steady play, the goal's figures (and
// where BENCH_ALLOC_STACKS records); the warm-up's carry the suffix _2_7.
void BM_HourEightSteadyPlay(benchmark::State& state) {
    if (HourEightStoreMissing(state)) return;
    Engine::Log::SetConsoleEnabled(false);
    constexpr int Minute = 60 * 60;
    constexpr int WindowFrames = 5 * Minute;
    PlayWindow warmUp(WindowFrames);
    PlayWindow steady(WindowFrames);
    for (auto _ : state) {
        HourEightRun run;
        if (HourEightBootFailed(state, run)) return;
        Engine::World& world = *run.game.world;
        App::AutoPlayer autoplay(true);
        App::RestaurantAutoplay::AddActions(autoplay, true, false);
        PlayUnmeasured(autoplay, world, 2 * Minute);
        warmUp.Play(autoplay, world);
        PlayUnmeasured(autoplay, world, 5 * Minute);
        Bench::StartRecordingAllocationStacks();
        steady.Play(autoplay, world);
        Bench::PrintAllocationStacks();
    }
    state.counters["frame_us_p50"] = steady.frameTimes.Percentile(0.50);
    state.counters["frame_us_p99"] = steady.frameTimes.Percentile(0.99);
    state.counters["allocs/frame"] = steady.AllocationsPerFrame();
    state.counters["quiet_frames"] = static_cast<double>(steady.quiet) / WindowFrames;
    state.counters["sim_min_per_wall_s"] = (WindowFrames * HourEightFrame / 60.0) / (steady.playMicros / 1e6);
    state.counters["with_autoplay_us"] = steady.playMicros / WindowFrames;
    // The split: the world's frame on average, and the rest (the autoplay's turn).
    state.counters["frame_us_mean"] = steady.stepMicros / WindowFrames;
    state.counters["outside_frame_us"] = (steady.playMicros - steady.stepMicros) / WindowFrames;
    state.counters["frame_us_p50_2_7"] = warmUp.frameTimes.Percentile(0.50);
    state.counters["frame_us_p99_2_7"] = warmUp.frameTimes.Percentile(0.99);
    state.counters["allocs/frame_2_7"] = warmUp.AllocationsPerFrame();
}

// The main thread's part of a full save of the hour-8 game (the store's
// writer thread commits it), 1,000 times, each save a little different.
void BM_HourEightSave(benchmark::State& state) {
    if (HourEightStoreMissing(state)) return;
    Engine::Log::SetConsoleEnabled(false);
    constexpr int Saves = 1000;
    Bench::FrameTimes saveTimes(Saves);
    for (auto _ : state) {
        HourEightRun run;
        if (HourEightBootFailed(state, run)) return;
        Game::SaveDatasManager* manager = Game::SaveDatasManager::Instance();
        saveTimes.Clear();
        const std::int32_t produced = manager->allSaveDatas.totalFoodProduced;
        for (int i = 0; i < Saves; ++i) {
            manager->allSaveDatas.totalFoodProduced = produced + i;
            const auto start = std::chrono::steady_clock::now();
            manager->SaveData();
            const auto end = std::chrono::steady_clock::now();
            saveTimes.Add(start, end);
        }
    }
    state.counters["save_us_p50"] = saveTimes.Percentile(0.50);
    state.counters["save_us_p99"] = saveTimes.Percentile(0.99);
}

}  // namespace

BENCHMARK(BM_HourEightBoot)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HourEightSteadyPlay)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_HourEightSave)->Unit(benchmark::kMillisecond)->Iterations(1);
