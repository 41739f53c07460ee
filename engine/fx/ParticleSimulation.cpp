/*
 * Tracks particles as a list of remaining lifetimes. Play opens a cycle with a burst, Step ages
 * the list and then emits for the elapsed time, and Emit caps each addition.
 */
#include "engine/fx/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ParticleSimulation::Play() {
    emitting_ = true;
    time_ = 0.0f;
    owed_ = 0.0;
    Emit(settings.burstCount);
}

void ParticleSimulation::Stop(bool clear) {
    emitting_ = false;
    if (clear) lifetimes_.clear();
}

void ParticleSimulation::Emit(int count) {
    const int room = std::max(0, settings.maxParticles - ParticleCount());
    // With maxParticles 1000 and 995 alive, a count of 20 adds 5; the other 15 are dropped, not
    // owed.
    count = std::min(std::max(count, 0), room);
    if (settings.startLifetime <= 0.0f) return;
    lifetimes_.insert(lifetimes_.end(), static_cast<std::size_t>(count), settings.startLifetime);
}

void ParticleSimulation::Step(float dt) {
    if (dt <= 0.0f) return;
    for (float& life : lifetimes_) life -= dt;
    std::erase_if(lifetimes_, [](float life) { return life <= 0.0f; });
    if (!emitting_) return;

    float remaining = dt;
    // Splits a long step at cycle ends: looping with duration 1, a step of 2.5 from time 0 runs
    // slices of 1, 1 and 0.5, with two bursts.
    while (emitting_ && remaining > 0.0f) {
        const float cycleLeft = std::max(0.0f, settings.duration - time_);
        const float slice = std::min(remaining, cycleLeft);
        owed_ += static_cast<double>(settings.rateOverTime) * slice;
        // At rate 10 a slice of 0.25 owes 2.5: two are emitted and 0.5 carries over.
        const double whole = std::floor(owed_);
        owed_ -= whole;
        Emit(static_cast<int>(whole));
        time_ += slice;
        remaining -= slice;
        if (time_ >= settings.duration) {
            if (!settings.looping) {
                emitting_ = false;
            } else if (settings.duration <= 0.0f) {
                break;  // a zero-length looping cycle would never advance
            } else {
                time_ = 0.0f;
                Emit(settings.burstCount);
            }
        }
    }
}

}  // namespace Engine
