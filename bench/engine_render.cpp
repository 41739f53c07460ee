// One full-screen picture (1080 x 1920) of the booted restaurant: drawing
// the frame alone and drawing it into PNG bytes, with heap allocations per
// picture counted alongside. Fonts are loaded in the warm-up picture.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/render/PngWriter.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/testing/TestWorld.h"
#include "game/scene/RestaurantScene.h"

namespace {

template <class Picture>
void RenderRestaurant(benchmark::State& state, Picture&& picture) {
    Engine::Testing::TestWorld world;
    Game::RestaurantScene::Register(world);
    world.LoadScene(Game::RestaurantScene::BuildIndex);
    world.Advance(1.0f);
    auto& renderer = world.GetSystem<Engine::Render::ScreenRenderer>();
    picture(renderer);  // warm-up: fonts, glyphs and buffers
    const long long before = BenchSupport::allocations.load();
    for (auto _ : state) picture(renderer);
    const long long allocated = BenchSupport::allocations.load() - before;
    state.counters["allocs/picture"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["pixels"] = static_cast<double>(renderer.image().width()) * renderer.image().height();
}

void BM_RestaurantFrame(benchmark::State& state) {
    RenderRestaurant(state, [](Engine::Render::ScreenRenderer& r) { benchmark::DoNotOptimize(&r.Render()); });
}

void BM_RestaurantFrameToPng(benchmark::State& state) {
    std::vector<std::uint8_t> png;
    RenderRestaurant(state, [&](Engine::Render::ScreenRenderer& r) {
        Engine::Render::PngWriter::Encode(r.Render(), png);
        benchmark::DoNotOptimize(png.data());
    });
}

}  // namespace

BENCHMARK(BM_RestaurantFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestaurantFrameToPng)->Unit(benchmark::kMillisecond);
