/*
 * Snaps the object to zero scale, then runs a scale tween and a looping spin side by side.
 */
#include "game/core/devtools/Test.h"

#include "engine/tween/Tweens.h"

#include <cmath>

namespace Game {

void Test::ActiveWithEffectforFTUE() {
    Engine::Transform& self = transform();
    self.SetLocalScale({0.0f, 0.0f, 0.0f});
    if (rollEffect) rollEffect->Play();
    // Rounded up and held to 1 through 1000000 before the cast: 2.3 gives 3, NaN gives 1.
    const float loops = std::ceil(loopDuration);
    Engine::Tweens::DORotate(self, {0.0f, -180.0f, 0.0f}, duration, Engine::RotateMode::FastBeyond360)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(loops > 1.0f ? static_cast<int>(std::fmin(loops, 1.0e6f)) : 1, Engine::LoopType::Restart);
    Engine::Tweens::DOScale(self, 1.0f, duration);
}

}  // namespace Game
