// The FPS graph's cost: a frame of the started framework with the graph
// measured but hidden, the same frame with the graph shown (painted ten times
// a second and drawn in every GUI pass), heap allocations per frame counted
// alongside, and one repaint of the default 240 x 40 picture. Other services
// of the framework allocate now and then in a frame too (the cross-promotion
// providers' ready polls); "graph allocs/frame" is what showing the graph adds
// to them over as many frames on the same fixed-step clock (goal 0).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/imgui/Gui.h"
#include "engine/time/Time.h"
#include "engine/time/FakeClock.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "framework/modules/tester_gui/fps_counter/FpsCounterService.h"
#include "SourceDir.h"

namespace {

constexpr float FpsBenchFrame = 1.0f / 60.0f;

std::unique_ptr<Engine::World> FpsBenchFramework() {
    auto world = std::make_unique<Engine::World>(std::make_unique<Engine::FakeClock>());
    world->paths().SetDataPath(std::filesystem::path(RESTAURANT_SOURCE_DIR) / "data");
    Lumora::FrameworkBoot::AfterFirstSceneLoaded(*world);
    for (int i = 0; i < 900 && Core::IsInitializing(); ++i) {
        Lumora::FrameworkBoot::LetStartAnswersArrive(*world);
        world->Step(FpsBenchFrame);
    }
    return world;
}

void RunFpsBenchFrames(benchmark::State& state, bool shown) {
    auto world = FpsBenchFramework();
    auto fps = Core::GetService<Lumora::TesterGUI::FpsCounter::FpsCounterService>();
    if (!fps || !fps->isMeasuring()) {
        state.SkipWithError("the FPS counter is not measuring");
        return;
    }
    fps->SetVisbile(shown);
    // Past the first repaints and the first passes, which size what later ones reuse.
    world->Advance(1.0f, FpsBenchFrame);
    Bench::StartRecordingAllocationStacks();
    const long long before = Bench::AllocationCount();
    for (auto _ : state) world->Step(FpsBenchFrame);
    const long long allocated = Bench::AllocationCount() - before;
    Bench::PrintAllocationStacks();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocated) / frames);
    if (shown) {
        fps->SetVisbile(false);
        const long long hiddenBefore = Bench::AllocationCount();
        for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) world->Step(FpsBenchFrame);
        const long long hidden = Bench::AllocationCount() - hiddenBefore;
        state.counters["graph allocs/frame"] = benchmark::Counter(static_cast<double>(allocated - hidden) / frames);
    }
    Lumora::FrameworkBoot::Quit(*world);
}

void BM_FrameWithFpsGraphHidden(benchmark::State& state) { RunFpsBenchFrames(state, false); }
void BM_FrameWithFpsGraphShown(benchmark::State& state) { RunFpsBenchFrames(state, true); }

// The graph's own frame without the rest of the framework: a sample, the
// repaint when due, the texture and both figure lines in the GUI pass.
void BM_FpsGraphFrameAlone(benchmark::State& state) {
    using namespace Lumora::TesterGUI;
    Engine::World world(std::make_unique<Engine::FakeClock>());
    auto settings = std::make_shared<Configuration::FPSCounterSettings>();
    auto samples = std::make_shared<FpsCounter::FrameTimeBuffer>(settings->sampleCount);
    FpsCounter::FpsGraphDisplayer displayer(settings, samples, world);
    auto& gui = world.GetSystem<Engine::Gui>();
    auto drawing = gui.onGuiPass.Subscribe([&] { displayer.OnGUI(); });
    const auto frame = [&] {
        samples->Add(world.time().unscaledDeltaTime());
        displayer.RedrawTexture();
        world.Step(FpsBenchFrame);
    };
    for (int i = 0; i < 60; ++i) frame();
    const long long before = Bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                                                        static_cast<double>(state.iterations()));
}

void BM_FpsGraphRepaint(benchmark::State& state) {
    using namespace Lumora::TesterGUI;
    Engine::World world(std::make_unique<Engine::FakeClock>());
    auto settings = std::make_shared<Configuration::FPSCounterSettings>();
    settings->textureRefreshInterval = 0.0f;  // every call repaints
    auto samples = std::make_shared<FpsCounter::FrameTimeBuffer>(settings->sampleCount);
    for (int i = 0; i < settings->sampleCount; ++i) samples->Add(i % 40 == 0 ? -1.0f : 0.01f + 0.0004f * static_cast<float>(i % 250));
    FpsCounter::FpsGraphDisplayer displayer(settings, samples, world);
    displayer.RedrawTexture();
    const long long before = Bench::AllocationCount();
    for (auto _ : state) {
        displayer.RedrawTexture();
        benchmark::DoNotOptimize(displayer.texture()->Pixels().data());
    }
    state.counters["allocs/repaint"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                                                          static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_FrameWithFpsGraphHidden)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithFpsGraphShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FpsGraphFrameAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FpsGraphRepaint)->Unit(benchmark::kMicrosecond);
