#include "platform/device/DeviceSeed.h"

#include "engine/random/Xoshiro256.h"
#include "platform/device/GuidText.h"

namespace Platform {

DeviceSeed::DeviceSeed(Engine::World& world) : WorldSystem(world), seed_(Engine::Xoshiro256::FreshSeed()) {}

std::string DeviceSeed::GuidFor(std::string_view purpose) const {
    // FNV-1a keeps each purpose's identifier apart whatever order they are made in.
    std::uint64_t mixed = 14695981039346656037ull;
    for (const char c : purpose) mixed = (mixed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return GuidText(seed_ ^ mixed);
}

}  // namespace Platform
