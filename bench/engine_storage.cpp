/*
 * Times two ways of keeping data: a 64 KB string in a preferences file, and a nested record turned
 * into JSON text and back. The preferences benchmarks each work in their own folder under the
 * system's temporary directory, with the process id in its name so that parallel runs do not share
 * a file, and remove it at the end. The record benchmarks stay in memory and use a default-built
 * save tree.
 */
#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A save-like tree: 8 top fields, a nested record and lists of records,
// about 400 values in all.
struct Level {
    std::int32_t level = 3;
    float speed = 1.25f;
    double earning = 1234.5678;
    bool unlocked = true;
    ENGINE_FIELDS(Level, level, speed, earning, unlocked)
};

struct Machine {
    std::int32_t foodType = 2;
    std::string name = "Burger";
    Level production;
    Level reliability;
    std::vector<std::int32_t> slots{1, 2, 3, 4};
    ENGINE_FIELDS(Machine, foodType, name, production, reliability, slots)
};

struct Save {
    // This is 2^53 + 1, which a double cannot hold exactly, so the number has to travel as a
    // 64-bit integer to keep its last digit.
    std::int64_t cash = 9'007'199'254'740'993;
    std::int32_t gems = 40;
    float rating = 4.5f;
    std::string restaurantName = "Blue Bistro";
    // Each machine holds 14 values (two levels of 4, two single fields and 4 slots), so 22
    // machines give 308 of the total.
    std::vector<Machine> machines = std::vector<Machine>(22);
    // The parentheses matter: braces would make a list of two floats, 40 and 0.1, instead of forty
    // times 0.1.
    std::vector<float> history = std::vector<float>(40, 0.1f);
    ENGINE_FIELDS(Save, cash, gems, rating, restaurantName, machines, history)
};

void PrefsWriteAndReadBack64KB(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / ("bench-prefs-" + std::to_string(getpid())) / "prefs.db";
    const std::string value(64 * 1024, 'g');
    {
        auto prefs = Engine::Prefs::OpenFile(file);
        for (auto _ : state) {
            prefs->SetString("GameSave", value);
            prefs->Flush();  // the whole commit, not only the hand-over
            benchmark::DoNotOptimize(prefs->GetString("GameSave"));
        }
    }
    {  // reading back from the file, as a restart does
        auto reopened = Engine::Prefs::OpenFile(file);
        if (reopened->GetString("GameSave") != value) state.SkipWithError("value did not survive");
    }
    std::filesystem::remove_all(file.parent_path());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64 * 1024);
}
BENCHMARK(PrefsWriteAndReadBack64KB)->Unit(benchmark::kMicrosecond);

void PrefsReopen64KB(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / ("bench-reopen-" + std::to_string(getpid())) / "prefs.db";
    // The store is a temporary that is destroyed at the end of this statement, before the timed
    // loop opens the same file.
    Engine::Prefs::OpenFile(file)->SetString("GameSave", std::string(64 * 1024, 'g'));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Prefs::OpenFile(file)->GetString("GameSave").size());
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(PrefsReopen64KB)->Unit(benchmark::kMicrosecond);

void RecordToJson(benchmark::State& state) {
    Save save;
    std::size_t size = 0;
    for (auto _ : state) {
        auto text = Engine::Json::ToJson(save);
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(RecordToJson)->Unit(benchmark::kMicrosecond);

void RecordFromJson(benchmark::State& state) {
    const std::string text = Engine::Json::ToJson(Save{});
    for (auto _ : state) {
        // A fresh record for each pass keeps earlier results out of the parse; building its 22
        // default machines is therefore part of the measured time.
        Save save;
        auto result = Engine::Json::FromJson(text, save);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(RecordFromJson)->Unit(benchmark::kMicrosecond);

}  // namespace
