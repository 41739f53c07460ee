#pragma once
#include <optional>

#include "engine/core/WorldSystem.h"

namespace Platform::Android {

// What the simulated display reports as its pixel densities. Unset, both
// follow the device's dpi; a test sets them apart (also to 0, an unknown density).
class DisplayMetricsSettings final : public Engine::WorldSystem {
public:
    explicit DisplayMetricsSettings(Engine::World& world) : WorldSystem(world) {}

    std::optional<float> xdpi;
    std::optional<float> ydpi;
};

}  // namespace Platform::Android
