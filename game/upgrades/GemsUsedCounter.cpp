/*
 * Keeps counts in the world's preferences, one per key, with a missing key read as 0.
 */
#include "game/upgrades/GemsUsedCounter.h"

#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"

namespace Game {

std::int32_t GemsUsedCounter::Read(Engine::World& world, std::string_view key) {
    const std::int32_t value = world.prefs().GetInt(key, 0);
    if (value >= 0) return value;
    Engine::Log::Warning("Upgrades: " + std::string(key) + " reads " + std::to_string(value) + "; counted as 0");
    return 0;
}

void GemsUsedCounter::AddOne(Engine::World& world, std::string_view key) {
    // Adding to the checked value turns a stored -4 into 1, not -3.
    world.prefs().SetInt(key, Read(world, key) + 1);
    world.prefs().Save();
}

}  // namespace Game
