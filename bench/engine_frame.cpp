// Frame cost of the world loop: 10,000 components with an Update against
// 10,000 components without one (which should cost nothing per frame), with
// heap allocations per frame counted alongside.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include "engine/core/World.h"
#include "engine/time/FakeClock.h"

namespace {

constexpr int ComponentCount = 10000;
constexpr float Frame = 1.0f / 60.0f;

struct Ticking : Engine::Component {
    float elapsed = 0.0f;
    void Update() override { elapsed += world().time().deltaTime(); }
};

struct Idle : Engine::Component {
    int value = 0;
};

template <class T>
void StepWorld(benchmark::State& state) {
    Engine::World world(std::make_unique<Engine::FakeClock>());
    for (int i = 0; i < ComponentCount; ++i) world.CreateGameObject("c").AddComponent<T>();
    // Warm-up: Start, the first Update (which drops hook-less components) and
    // list compaction happen here, not in the measured frames.
    for (int i = 0; i < 3; ++i) world.Step(Frame);
    long long before = Bench::AllocationCount();
    for (auto _ : state) world.Step(Frame);
    long long allocated = Bench::AllocationCount() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["components"] = ComponentCount;
}

void BM_FrameWithUpdatingComponents(benchmark::State& state) { StepWorld<Ticking>(state); }
void BM_FrameWithIdleComponents(benchmark::State& state) { StepWorld<Idle>(state); }

}  // namespace

BENCHMARK(BM_FrameWithUpdatingComponents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithIdleComponents)->Unit(benchmark::kMicrosecond);
