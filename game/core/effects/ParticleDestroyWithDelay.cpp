/*
 * Destroys its object after a wait that runs as a routine, whose handle lets the wait be
 * cancelled.
 */
#include "game/core/effects/ParticleDestroyWithDelay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/RoutineWaits.h"

namespace Game {

void ParticleDestroyWithDelay::StopParticle() {
    // An inactive object goes at once, without a routine.
    if (!gameObject().activeInHierarchy()) {
        world().Destroy(gameObject());
        return;
    }
    destruction_ = StartRoutine(DestroyLater());
}

void ParticleDestroyWithDelay::StartPlaying() {
    // The handle is kept: stopping a finished routine again does nothing.
    if (destruction_.IsRunning()) StopRoutine(destruction_);
}

Engine::Routine ParticleDestroyWithDelay::DestroyLater() {
    // A delayTime of 10 is 9 s here plus 1 s in Destroy.
    co_await Engine::Seconds(delayTime - 1.0f);
    world().Destroy(gameObject(), 1.0f);
}

}  // namespace Game
