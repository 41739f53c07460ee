#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"

namespace Platform {

// Where the simulated device draws its identifiers (advertising, analytics
// and attribution ids) from: `world.GetSystem<DeviceSeed>()`. Fresh by
// default, as a new device's; a seeded run sets its seed so that two runs
// with one seed and one starting folder store the same identifiers. Read it
// on the main thread (the stand-ins take their identifier when made).
class DeviceSeed final : public Engine::WorldSystem {
public:
    explicit DeviceSeed(Engine::World& world);

    void Set(std::uint64_t seed) { seed_ = seed; }
    // One GUID text per purpose: the same seed and purpose give the same text.
    std::string GuidFor(std::string_view purpose) const;

private:
    std::uint64_t seed_;
};

}  // namespace Platform
