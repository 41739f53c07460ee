/*
 * Samples the length of a single frame once per real second and writes its reciprocal to the
 * label, beginning as soon as Start runs.
 */
#include "game/core/devtools/FPSText.h"

#include "engine/core/World.h"
#include "engine/text/Convert.h"
#include "engine/time/RoutineWaits.h"

#include <string>

namespace Game {

void FPSText::Start() { StartRoutine(Measure()); }

Engine::Routine FPSText::Measure() {
    for (;;) {
        const float frame = world().time().unscaledDeltaTime();
        // A zero-length frame reads as 0 instead of dividing by zero.
        fps = frame > 0.0f ? 1.0f / frame : 0.0f;
        if (fpsText) fpsText->SetText("FPS: " + std::to_string(Engine::TextFormat::SaturatingToInt32(fps)));
        co_await Engine::RealSeconds(1.0f);
    }
}

}  // namespace Game
