/*
 * Ties a particle simulation to its component's life: enabling may play it, each update steps it
 * on the chosen clock, and disabling clears it without raising stopCount_.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/World.h"

namespace Engine {

void ParticleSystem::Play() {
    ++playCount_;
    simulation_.Play();
}

void ParticleSystem::Stop(bool clear) {
    ++stopCount_;
    simulation_.Stop(clear);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) Play();
}

void ParticleSystem::OnDisable() { simulation_.Stop(true); }

void ParticleSystem::Update() {
    const Time& time = world().time();
    simulation_.Step(unscaledTime_ ? time.unscaledDeltaTime() : time.deltaTime());
}

}  // namespace Engine
