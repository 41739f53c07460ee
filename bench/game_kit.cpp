// The shared kit's per-frame cost on the real restaurant scene: pooled
// spawns and borrow-and-return pairs, and a camera frame under a pinch, with
// heap allocations per frame counted alongside.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <memory>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/testing/TestWorld.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/scene/RestaurantScene.h"

namespace {



// Times whole world frames on a restaurant scene loaded directly, without the boot scene. Both
// cases build the world, wrap one frame's work in a lambda and run it a few times untimed, so that
// first-use allocations are over. Only then do they read the running allocation total, enter the
// timed loop and let Report turn the growth into an average.
constexpr int SpawnsPerFrame = 1000;

std::unique_ptr<Engine::Testing::TestWorld> Restaurant() {
    Engine::Log::SetConsoleEnabled(false);
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    Game::RestaurantScene::Register(*world);
    world->LoadScene(Game::RestaurantScene::BuildIndex);
    world->StepFrames(3);
    return world;
}

// Call it straight after the timed loop with the total read just before it, as anything allocated
// in between counts too: 1,200 allocations over 400 iterations give 3 per frame.
void Report(benchmark::State& state, long long before) {
    const long long allocated = Bench::AllocationCount() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
}

void BM_PooledSpawnsAndReleasesPerFrame(benchmark::State& state) {
    auto world = Restaurant();
    Game::ObjectPooling& rings = *Game::ObjectPooling::Instance;
    Game::GenericObjectPooling& items = *Game::GenericObjectPooling::instance;
    auto frame = [&] {
        for (int i = 0; i < SpawnsPerFrame; ++i) {
            const float x = static_cast<float>(i % 40);
            rings.SpawnFromPool("PoofEffectFoodDestroy", {x, 0.0f, 2.0f}, Engine::Quaternion::identity());
            Engine::GameObject* cup = items.GetObject(Game::PoolType::coffee);
            cup->SetActive(true);
            cup->transform().SetPosition({x, 1.0f, 0.0f});
            // Returning the cup within the same pass means this loop holds one borrowed cup at a
            // time, not 1,000.
            items.ReleseObject(Game::PoolType::coffee, *cup);
        }
        world->StepFrame();
    };
    // Warm-up: every ring copy shown once, the cup made, lists at their size.
    for (int i = 0; i < 3; ++i) frame();
    {
        // One untimed pass reads the total between calls to show which call allocates; a2-a1, for
        // example, belongs to GetObject. It runs before the baseline is read, so its own
        // allocations stay out of the reported average.
        long long a0 = Bench::AllocationCount();
        rings.SpawnFromPool("PoofEffectFoodDestroy", {1.0f, 0.0f, 2.0f}, Engine::Quaternion::identity());
        long long a1 = Bench::AllocationCount();
        Engine::GameObject* cup = items.GetObject(Game::PoolType::coffee);
        long long a2 = Bench::AllocationCount();
        cup->SetActive(true);
        long long a3 = Bench::AllocationCount();
        cup->transform().SetPosition({1.0f, 1.0f, 0.0f});
        long long a4 = Bench::AllocationCount();
        items.ReleseObject(Game::PoolType::coffee, *cup);
        long long a5 = Bench::AllocationCount();
        fprintf(stderr, "spawn %lld get %lld act %lld pos %lld rel %lld\n", a1-a0, a2-a1, a3-a2, a4-a3, a5-a4);
    }
    const long long before = Bench::AllocationCount();
    for (auto _ : state) frame();
    Report(state, before);
    state.counters["spawns/frame"] = SpawnsPerFrame;
}

void BM_CameraFrameWithPinch(benchmark::State& state) {
    auto world = Restaurant();
    Game::CameraMover::Instance()->canMove = true;
    Engine::Input& input = world->GetSystem<Engine::Input>();
    // The fingers land 200 apart around x = 540, which matches the starting gap below, so the
    // first move makes no jump.
    input.InjectTouchDown(0, {440.0f, 700.0f});
    input.InjectTouchDown(1, {640.0f, 700.0f});
    world->StepFrame();
    float gap = 200.0f;
    float step = 4.0f;
    auto frame = [&] {
        // Spread and close in turn so the size never sits at a limit.
        gap += step;
        // The turn comes one step past each bound: the gap climbs 204, 208 and so on to 604, then
        // falls to 196 and climbs again. The midpoint stays at 540, so the fingers pinch without
        // dragging.
        if (gap > 600.0f || gap < 200.0f) step = -step;
        input.InjectTouchMove(0, {540.0f - gap / 2.0f, 700.0f});
        input.InjectTouchMove(1, {540.0f + gap / 2.0f, 700.0f});
        world->StepFrame();
    };
    for (int i = 0; i < 10; ++i) frame();
    const long long before = Bench::AllocationCount();
    for (auto _ : state) frame();
    Report(state, before);
}

}  // namespace

BENCHMARK(BM_PooledSpawnsAndReleasesPerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CameraFrameWithPinch)->Unit(benchmark::kMicrosecond);
