#pragma once
// How many particles a system has alive: bursts at the start of each cycle,
// a steady emission rate while emitting, and a fixed lifetime per particle.
// Positions are not simulated; games ask only whether a system plays and how
// many particles it shows.
#include <cstdint>
#include <vector>

#include "engine/core/BlockRecycler.h"

namespace Engine {

struct ParticleSettings {
    float duration = 1.0f;       // seconds of one emission cycle
    bool looping = false;        // start a new cycle when one ends
    float startLifetime = 1.0f;  // seconds each particle lives
    float rateOverTime = 0.0f;   // particles per second while emitting
    int burstCount = 0;          // particles emitted at the start of each cycle
    int maxParticles = 1000;     // emission stops while this many are alive
};

class ParticleSimulation {
public:
    ParticleSettings settings;

    // Starts emitting from the beginning of a cycle; already live particles stay.
    void Play();
    // Stops emitting; live particles fade out over their lifetime unless `clear`.
    void Stop(bool clear = false);
    void Clear() { lifetimes_.clear(); }
    void Step(float dt);

    // Playing: emitting, or particles still alive after a stop.
    bool IsPlaying() const { return emitting_ || !lifetimes_.empty(); }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(lifetimes_.size()); }
    float Time() const { return time_; }

private:
    void Emit(int count);

    bool emitting_ = false;
    float time_ = 0.0f;
    double owed_ = 0.0;  // fractional particles carried between steps
    // Remaining life of each live particle; in recycled memory, since effects
    // come with objects the game keeps making.
    std::vector<float, Detail::RecyclingAllocator<float>> lifetimes_;
};

}  // namespace Engine
