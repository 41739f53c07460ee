// The asset service's start-up cleaning over a cache of 5,000 temporary
// entries, half of them unread for longer than the retention: listing the
// sidecars, reading each, testing the access times and removing the expired.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/FileUtility.h"
#include "framework/modules/assets/AssetsService.h"
#include "framework/modules/foundation/Application.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCacheEntries = 5000;

// Writes entry `i` ("Temp/creative<i>_<i>.png" and its sidecar); odd ones were last read 8 days ago.
void WriteCleaningEntry(const fs::path& persistent, int i) {
    const std::string base = "Temp/creative" + std::to_string(i) + "_" + std::to_string(i);
    Engine::FileUtility::WriteText(persistent / (base + ".png"), "pixels");
    Engine::FileUtility::WriteText(persistent / (base + ".meta"),
                                   R"({"fileVersion":1,"mimeType":"image/png","fileExtension":".png"})");
    if (i % 2 == 0) return;
    const auto then = std::chrono::system_clock::now() - std::chrono::hours(24 * 8);
    const struct timespec times[2] = {
        {static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(then.time_since_epoch()).count()), 0},
        {0, UTIME_OMIT}};
    utimensat(AT_FDCWD, (persistent / (base + ".png")).c_str(), times, 0);
}

void AssetCacheStartUpCleaning(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    const fs::path root = fs::temp_directory_path() / ("bench-asset-cache-" + std::to_string(::getpid()));
    Engine::World world;
    world.paths().RedirectTo(root);
    Lumora::Host::Application::CacheRuntimeValues(world.paths());
    const fs::path persistent = world.paths().PersistentDataPath();
    for (int i = 0; i < kCacheEntries; ++i) WriteCleaningEntry(persistent, i);
    Lumora::Assets::AssetsService service;
    for (auto _ : state) {
        service.ClearCache();
        state.PauseTiming();
        for (int i = 1; i < kCacheEntries; i += 2) WriteCleaningEntry(persistent, i);
        state.ResumeTiming();
    }
    state.counters["entries"] = kCacheEntries;
    Engine::Log::SetConsoleEnabled(true);
    fs::remove_all(root);
}
BENCHMARK(AssetCacheStartUpCleaning)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
