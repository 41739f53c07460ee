#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"

namespace Game {

// A tutorial object's spin-in: it grows from nothing while it turns.
class Test : public Engine::Component {
public:
    float duration = 1.0f;
    float loopDuration = 1.0f;
    Engine::Ref<Engine::ParticleSystem> rollEffect;

    void ActiveWithEffectforFTUE();
};

}  // namespace Game
