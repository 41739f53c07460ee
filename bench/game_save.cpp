// What one full save costs the main thread: SaveData over 1,000 saves of the
// restaurant's full starting state into a file store, with latency
// percentiles and heap allocations per save counted on the calling thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FakeClock.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/save/SaveDataReader.h"
#include "game/scene/StartingSaveStateLoader.h"
#include "SourceDir.h"

namespace {

// Counted on the main thread only: the store's writer thread may allocate.
thread_local bool countThisThread = false;
std::atomic<long long> allocations{0};

}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (countThisThread) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int Saves = 1000;

Game::AllSaveDatas FullState() {
    auto state = Game::StartingSaveStateLoader::LoadFromFile(std::filesystem::path(RESTAURANT_SOURCE_DIR) / "data" /
                                                             "scenes" / "restaurant.json");
    return state ? *state : Game::AllSaveDatas{};
}

void BM_SaveDataFullState(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("bench-save-" + std::to_string(getpid()));
    Game::AllSaveDatas full = FullState();
    std::vector<double> micros;
    micros.reserve(Saves);
    long long counted = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        Engine::World world(std::make_unique<Engine::FakeClock>());
        world.SetPrefs(Engine::Prefs::OpenFile(folder / "prefs.db"));
        Game::SaveDatasManager* manager = nullptr;
        world.Build([&] { manager = &world.CreateGameObject("Save").AddComponent<Game::SaveDatasManager>(full); });
        manager->SaveData();  // warm-up: the first commit creates the table's pages
        micros.clear();
        long long before = allocations.load();
        for (int i = 0; i < Saves; ++i) {
            manager->allSaveDatas.totalFoodProduced = i;  // each save differs
            countThisThread = true;
            auto start = std::chrono::steady_clock::now();
            manager->SaveData();
            auto end = std::chrono::steady_clock::now();
            countThisThread = false;
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        counted = allocations.load() - before;
        bytes = Engine::Json::ToJson(manager->allSaveDatas).size();
    }
    std::filesystem::remove_all(folder);
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["allocs/save"] = static_cast<double>(counted) / Saves;
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Writing the full save's text alone.
void BM_WriteFullSave(benchmark::State& state) {
    const Game::AllSaveDatas full = FullState();
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = Engine::Json::ToJson(full);
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// Reading the full save back, as a launch does (damage checks included).
void BM_ReadFullSave(benchmark::State& state) {
    const Game::AllSaveDatas full = FullState();
    const std::string text = Engine::Json::ToJson(full);
    for (auto _ : state) benchmark::DoNotOptimize(Game::SaveDataReader::Read(text, full));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// An object of many unknown keys: the time per key must not grow with the count.
void BM_ReadManyKeys(benchmark::State& state) {
    std::string text = "{";
    for (std::int64_t i = 0; i < state.range(0); ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"totalFoodProduced\":1}";
    for (auto _ : state) {
        Game::AllSaveDatas read;
        benchmark::DoNotOptimize(Engine::Json::FromJson(text, read));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_SaveDataFullState)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFullSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadFullSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadManyKeys)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);
