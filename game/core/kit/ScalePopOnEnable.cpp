/*
 * Grows the object from zero to its own scale at start, and leaves it alone when there is no
 * tutorial manager or no onboarding.
 */
#include "game/core/kit/ScalePopOnEnable.h"

#include "engine/tween/Tweens.h"
#include "game/ftue/FTUEManager.h"

namespace Game {

void ScalePopOnEnable::Start() {
    const FTUEManager* tutorials = FTUEManager::Instance();
    if (tutorials == nullptr || !tutorials->inFTUE) return;
    // Read before the scale is zeroed, since it is the tween's target.
    const Engine::Vector3 scale = transform().localScale();
    transform().SetLocalScale(Engine::Vector3{});
    Engine::Tweens::DOScale(transform(), scale, duration).SetEase(Engine::Ease::OutBack);
}

}  // namespace Game
