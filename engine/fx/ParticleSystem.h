#pragma once
// A particle effect: plays when enabled (unless told not to), can be played
// and stopped by code, and reports whether it plays and how many particles
// are alive. Deactivating its object stops it and clears its particles, so a
// reused effect restarts when its object is activated again. Plays and stops
// are counted for tests.
#include "engine/core/Component.h"
#include "engine/fx/ParticleSimulation.h"

namespace Engine {

class ParticleSystem final : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) { simulation_.settings = settings; }
    ParticleSystem(const ParticleSystem& other)
        : Component(other), playOnAwake_(other.playOnAwake_), unscaledTime_(other.unscaledTime_) {
        simulation_.settings = other.simulation_.settings;
    }

    ParticleSettings& settings() { return simulation_.settings; }
    const ParticleSettings& settings() const { return simulation_.settings; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    bool unscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool value) { unscaledTime_ = value; }

    void Play();
    void Stop(bool clear = false);
    void Clear() { simulation_.Clear(); }
    bool isPlaying() const { return simulation_.IsPlaying(); }
    bool isEmitting() const { return simulation_.IsEmitting(); }
    int particleCount() const { return simulation_.ParticleCount(); }

    int playCount() const { return playCount_; }
    int stopCount() const { return stopCount_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ParticleSimulation simulation_;
    bool playOnAwake_ = true;
    bool unscaledTime_ = false;
    int playCount_ = 0;
    int stopCount_ = 0;
};

}  // namespace Engine
