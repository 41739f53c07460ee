/*
 * Runs one routine per enable that waits, clears old tweens, then starts the rise and both fades
 * together.
 */
#include "game/core/effects/RewardCountTextEffect.h"

#include "engine/core/GameObject.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"

namespace Game {

void RewardCountTextEffect::OnEnable() { StartRoutine(Show()); }

Engine::Routine RewardCountTextEffect::Show() {
    co_await Engine::Seconds(StartDelay);
    Engine::Transform& own = transform();
    if (rewardText) Engine::Tweens::Kill(*rewardText);
    Engine::Tweens::Kill(own);
    // The callback holds a Ref so it can test that the object still exists.
    Engine::Ref<Engine::GameObject> self(gameObject());
    if (rewardText) Engine::Tweens::DOFade(*rewardText, 1.0f, FadeIn);
    Engine::Tweens::DOMoveY(own, own.position().y + Rise, RiseTime);
    auto hide = [self] {
        if (self) self->SetActive(false);
    };
    if (rewardText) {
        Engine::Tweens::DOFade(*rewardText, 0.0f, FadeOut).SetDelay(FadeOutDelay).OnComplete(hide);
    } else {
        // Without a text, a timed call hides the object at the same 1.25 + 0.25 = 1.5 s.
        Engine::Tweens::DelayedCall(world(), FadeOutDelay + FadeOut, hide).SetTarget(own);
    }
}

}  // namespace Game
