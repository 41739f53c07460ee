#pragma once
// The device's haptics: `world.GetSystem<Haptics>()`. Nothing vibrates here;
// each preset played is recorded for tests.
#include <vector>

#include "engine/core/WorldSystem.h"

namespace Engine {

enum class HapticPreset { LightImpact, MediumImpact, HeavyImpact };

class Haptics final : public WorldSystem {
public:
    explicit Haptics(World& world) : WorldSystem(world) {}

    void Play(HapticPreset preset) { played_.push_back(preset); }
    const std::vector<HapticPreset>& played() const { return played_; }
    void ClearRecord() { played_.clear(); }

private:
    std::vector<HapticPreset> played_;
};

}  // namespace Engine
