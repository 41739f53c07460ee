#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {
class World;
}

namespace Game {

// The preference counters of purchases paid in gems ("GemsUsedSeatAdding",
// "GemsUsedDiningWorkers", ...): never reset, they raise the next gem price.
class GemsUsedCounter {
public:
    static constexpr std::string_view SeatAdding = "GemsUsedSeatAdding";
    static constexpr std::string_view DiningWorkers = "GemsUsedDiningWorkers";
    static constexpr std::string_view DrivingWorkers = "GemsUsedDrivingWorkers";
    static constexpr std::string_view DroneWorkers = "GemsUsedDroneWorkers";

    // A damaged negative value reads as 0 (logged).
    static std::int32_t Read(Engine::World& world, std::string_view key);
    static void AddOne(Engine::World& world, std::string_view key);
};

}  // namespace Game
