#pragma once
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace Game {

// A self-destruct timer for an effect object, driven by scene events: the
// object goes `delayTime` seconds after StopParticle unless StartPlaying
// comes first.
class ParticleDestroyWithDelay : public Engine::Component {
public:
    float delayTime = 10.0f;

    ParticleDestroyWithDelay() = default;
    ParticleDestroyWithDelay(const ParticleDestroyWithDelay& other) : Component(other), delayTime(other.delayTime) {}

    void StopParticle();
    void StartPlaying();

private:
    Engine::Routine DestroyLater();
    Engine::RoutineHandle destruction_;
};

}  // namespace Game
