// One full-screen picture (1080 x 1920) of the booted restaurant: drawing
// the frame alone and drawing it into PNG bytes, with heap allocations per
// picture counted alongside; then the same with a camera over a floor of 400
// boxes, for the cost of the world as the scene grows. Fonts are loaded in
// the warm-up picture.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/fx/Renderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/testing/TestWorld.h"
#include "game/scene/RestaurantScene.h"

namespace {

// A camera looking down at a 20 x 20 grid of boxes under the HUD.
void AddWorld(Engine::World& world) {
    Engine::GameObject& eye = world.CreateGameObject("Main Camera");
    eye.SetTag(Engine::Camera::kMainCameraTag);
    eye.transform().SetPositionAndRotation({0, 20, -20}, Engine::Quaternion::Euler(40, 30, 0));
    eye.AddComponent<Engine::Camera>().SetOrthographicSize(12);
    for (int i = 0; i < 400; ++i) {
        Engine::GameObject& box = world.CreateGameObject("Box" + std::to_string(i % 7));
        box.transform().SetPosition({static_cast<float>(i % 20) - 10.0f, 0.0f, static_cast<float>(i / 20) - 10.0f});
        box.AddComponent<Engine::Renderer>().SetLocalBounds({}, {0.8f, 0.5f + static_cast<float>(i % 3), 0.8f});
    }
}

template <class Picture>
void RenderRestaurant(benchmark::State& state, bool withWorld, Picture&& picture) {
    Engine::Testing::TestWorld world;
    Game::RestaurantScene::Register(world);
    world.LoadScene(Game::RestaurantScene::BuildIndex);
    if (withWorld) AddWorld(world);
    world.Advance(1.0f);
    auto& renderer = world.GetSystem<Engine::Render::ScreenRenderer>();
    picture(renderer);  // warm-up: fonts, glyphs and buffers
    const long long before = Bench::AllocationCount();
    for (auto _ : state) picture(renderer);
    const long long allocated = Bench::AllocationCount() - before;
    state.counters["allocs/picture"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["pixels"] = static_cast<double>(renderer.image().width()) * renderer.image().height();
}

void BM_RestaurantFrame(benchmark::State& state) {
    RenderRestaurant(state, false, [](Engine::Render::ScreenRenderer& r) { benchmark::DoNotOptimize(&r.Render()); });
}

void BM_RestaurantFrameToPng(benchmark::State& state) {
    std::vector<std::uint8_t> png;
    RenderRestaurant(state, false, [&](Engine::Render::ScreenRenderer& r) {
        Engine::Render::PngWriter::Encode(r.Render(), png);
        benchmark::DoNotOptimize(png.data());
    });
}

void BM_RestaurantFrameWith400Boxes(benchmark::State& state) {
    RenderRestaurant(state, true, [](Engine::Render::ScreenRenderer& r) { benchmark::DoNotOptimize(&r.Render()); });
}

}  // namespace

BENCHMARK(BM_RestaurantFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestaurantFrameToPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestaurantFrameWith400Boxes)->Unit(benchmark::kMillisecond);
