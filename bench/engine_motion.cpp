// Per-frame cost of walking characters: 200 navigation agents crossing a
// restaurant floor, each sent on to a new point by its own Update when it
// arrives (as the game's workers and customers do).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/testing/TestWorld.h"

namespace {

struct Walker final : Engine::Component {
    Engine::NavAgent* agent = nullptr;
    int leg = 0;
    void Update() override {
        if (agent->remainingDistance() > 0.0f) return;
        // Alternate between two points 6 to 14 units apart, with the walking rule of the workers.
        const int current = leg++;
        const float x = static_cast<float>((current % 2) * (6 + leg % 9));
        const Engine::Vector3 to{x, 0.0f, static_cast<float>(leg % 5)};
        const float d = Engine::Vector3::Distance(transform().position(), to);
        const float t = 2.0f;
        agent->SetSpeed(d / t + 1.5f);
        agent->SetAcceleration(10.0f * d / t);
        agent->SetDestination(to);
    }
};

void MovingAgents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::Testing::TestWorld world;
    for (int i = 0; i < count; ++i) {
        auto& object = world.CreateGameObject("walker");
        object.transform().SetPosition({0.0f, 0.0f, static_cast<float>(i % 20)});
        auto& walker = object.AddComponent<Walker>();
        walker.agent = &object.AddComponent<Engine::NavAgent>();
        walker.leg = i;
    }
    world.StepFrames(10);  // every agent under way
    for (auto _ : state) world.StepFrame();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
    state.counters["agents"] = count;
}
BENCHMARK(MovingAgents)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
