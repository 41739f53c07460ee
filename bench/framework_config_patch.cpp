// Applying a 20 KB remote patch to a 200 KB live configuration: the
// counter-patch, the atomic store of both files and the merge, with the
// allocations each application makes. Two patches alternate, so every
// application first takes back the previous one.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "engine/storage/ApplicationPaths.h"
#include "bench/AllocationCounter.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/testing/TemporaryFolder.h"
#include "framework/modules/foundation/ConfigTools.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/ReflectionUtility.h"

using Bench::allocations;

namespace {

std::string Node(int node, int variant, bool all) {
    std::string out = "\"node" + std::to_string(node) + "\":{";
    for (int leaf = 0; leaf < 20; ++leaf) {
        if (!all && leaf % 10 != variant) continue;
        if (out.back() != '{') out += ',';
        out += "\"setting" + std::to_string(leaf) + "\":" + std::to_string(node * 31 + leaf + variant * 1000);
    }
    return out + "}";
}

// 200 KB of nodes with twenty numeric settings each.
std::string Configuration() {
    std::string out = "{";
    for (int node = 0; out.size() < 200 * 1024; ++node) {
        if (node > 0) out += ',';
        out += Node(node, 0, true);
    }
    return out + "}";
}

// About 20 KB: one setting in each of the first nodes; `variant` picks which.
std::string Patch(int variant) {
    std::string out = "{";
    for (int node = 0; out.size() < 20 * 1024; ++node) {
        if (node > 0) out += ',';
        out += Node(node, variant, false);
    }
    return out + "}";
}

void ApplyPatchToConfiguration(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    const auto root = Engine::Testing::MakeTemporaryFolder("bench-patch");
    Engine::ApplicationPaths paths;
    paths.SetPersistentDataPath(root / "persistent");
    Lumora::Host::Application::CacheRuntimeValues(paths);
    Engine::Resources resources(root / "resources");
    auto prefs = Engine::Prefs::InMemory();
    Lumora::Utility::ReflectionUtility types;
    Lumora::Config::ConfigTools tools(resources, *prefs, "bench", types);
    auto live = tools.LoadConfig(Configuration());
    const std::string patches[2] = {Patch(1), Patch(2)};
    int next = 0;
    long long allocated = 0;
    for (auto _ : state) {
        const long long before = allocations.load();
        benchmark::DoNotOptimize(tools.ApplyPatch(*live, patches[next], true));
        allocated += allocations.load() - before;
        next ^= 1;
    }
    state.counters["allocs/apply"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
    state.counters["patch_bytes"] = static_cast<double>(patches[0].size());
    std::filesystem::remove_all(root);
}

}  // namespace

BENCHMARK(ApplyPatchToConfiguration)->Unit(benchmark::kMillisecond);
