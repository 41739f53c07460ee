#pragma once
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

namespace Game {

// Moves a shared effect onto the anchor's pose and scale (when there is an
// anchor) and plays it; an absent effect does nothing.
inline void PlayEffectAt(Engine::ParticleSystem* effect, const Engine::Transform* at) {
    if (!effect) return;
    if (at) {
        Engine::Transform& moved = effect->transform();
        moved.SetPositionAndRotation(at->position(), at->rotation());
        moved.SetLocalScale(at->localScale());
    }
    effect->Play();
}

}  // namespace Game
