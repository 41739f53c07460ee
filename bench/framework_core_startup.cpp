// The service host's start from the packaged configuration with every
// registered framework service: configuration load, discovery, ordering,
// creation and initialisation, with the allocations one start makes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/ConfigHash.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"
#include "SourceDir.h"

namespace {

using Bench::allocations;

// Every pass is a whole start and stop, but the clock runs only for the start and the check after
// it. Paths and type registration are prepared once and shared by all the starts, so they are not
// part of the result.
void CoreStartUp(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::World world;
    Lumora::Host::Application::CacheRuntimeValues(world.paths());
    auto types = std::make_shared<Lumora::Utility::ReflectionUtility>();
    Lumora::RegisterFrameworkTypes(*types);
    const std::filesystem::path resources = std::filesystem::path(RESTAURANT_SOURCE_DIR) / "data/resources";
    long long allocated = 0;
    for (auto _ : state) {
        // The difference is taken around SetUp alone, which keeps allocations made while stopping
        // out of the sum; kAvgIterations later divides that sum by the number of starts.
        const long long before = allocations.load();
        Core::SetUp({&world, types, resources, Lumora::Data::Config::ConfigHash::HashValue});
        allocated += allocations.load() - before;
        if (!Core::IsInitialized()) state.SkipWithError("the framework did not start");
        state.PauseTiming();
        // The next pass needs a stopped host. The world runs one frame of zero length between
        // deinitialising and tearing down.
        Core::Deinitialize();
        world.Step(0.0f);
        Core::TearDown();
        state.ResumeTiming();
    }
    state.counters["allocs/start"] = benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(CoreStartUp)->Unit(benchmark::kMicrosecond);
