// Per-frame cost of running tweens: 1,000 endless yoyo moves on 1,000 objects,
// a mixed set (moves, scales, fades and sequences), and the same world idle.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace {

// Also the number of objects in each world, so that the three benchmarks can be compared with one
// another.
constexpr int kTweens = 1000;

void BM_Frame1000MoveTweens(benchmark::State& state) {
    Engine::Testing::TestWorld world;
    for (int i = 0; i < kTweens; ++i) {
        auto& object = world.CreateGameObject("Mover");
        // Durations run from 0.5 to 1.1 seconds in seven steps (i = 6 gives 0.5 + 0.6), which
        // spreads the turning points over different frames.
        Engine::Tweens::DOMove(object.transform(), {static_cast<float>(i), 5.0f, 0.0f}, 0.5f + (i % 7) * 0.1f)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetEase(Engine::Ease::InOutSine);
    }
    for (auto _ : state) world.StepFrame();
    // Read after the timed frames, so the counter shows how many tweens were still running at the
    // end.
    state.counters["tweens"] = static_cast<double>(world.GetSystem<Engine::TweenSystem>().ActiveCount());
}
BENCHMARK(BM_Frame1000MoveTweens);

void BM_Frame1000MixedTweens(benchmark::State& state) {
    Engine::Testing::TestWorld world;
    for (int i = 0; i < kTweens; ++i) {
        auto& object = world.CreateGameObject("Thing");
        auto& transform = object.transform();
        // The remainder deals the 1,000 objects out evenly, 250 to each kind of tween.
        switch (i % 4) {
            case 0: Engine::Tweens::DOScale(transform, 1.1f, 0.8f).SetLoops(-1, Engine::LoopType::Yoyo); break;
            case 1:
                // A fade works on a canvas group, so only these objects get that component.
                Engine::Tweens::DOFade(object.AddComponent<Engine::CanvasGroup>(), 0.0f, 0.15f)
                    .SetLoops(-1, Engine::LoopType::Yoyo);
                break;
            case 2:
                Engine::Tweens::DOLocalJump(transform, {1.0f, 0.0f, 1.0f}, 2.0f, 1, 0.2f).SetLoops(-1);
                break;
            default: {
                auto sequence = Engine::Tweens::MakeSequence(world);
                // The two moves follow each other, to 1 and back to 0 in one second, so a new
                // round starts where the last one ended. The loop count is set on the sequence,
                // not on its parts.
                sequence.Append(Engine::Tweens::DOLocalMoveX(transform, 1.0f, 0.5f))
                    .Append(Engine::Tweens::DOLocalMoveX(transform, 0.0f, 0.5f));
                sequence.SetLoops(-1);
            }
        }
    }
    for (auto _ : state) world.StepFrame();
}
BENCHMARK(BM_Frame1000MixedTweens);

// The baseline for the other two: the same number of objects without a tween, so the difference in
// frame time is what the tweens cost.
void BM_FrameIdleTweenSystem(benchmark::State& state) {
    Engine::Testing::TestWorld world;
    for (int i = 0; i < kTweens; ++i) world.CreateGameObject("Still");
    // No tween is made here, so the system is asked for explicitly before the timed frames; the
    // returned reference is not needed.
    world.GetSystem<Engine::TweenSystem>();
    for (auto _ : state) world.StepFrame();
}
BENCHMARK(BM_FrameIdleTweenSystem);

}  // namespace
