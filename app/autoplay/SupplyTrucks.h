#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {
class World;
}

namespace App {

// The supply trucks and tankers a player sees on screen, as `screen` prints
// them ("truck Supplies/SupplyTruck0 at 212 1534 parked"): parked at an end of
// its road (a food truck beside its stack, a tanker at the road's start or
// end), else on its way with a load (driving, queued or pumping).
class SupplyTrucks {
public:
    struct Truck {
        std::string name;  // "Parent/Name"
        Engine::Vector2 point;
        bool parked = false;
    };
    static constexpr std::string_view FoodTruckPrefix = "SupplyTruck";
    static constexpr std::string_view TankerPrefix = "Tanker";

    static std::vector<Truck> List(Engine::World& world);
    // One line per truck on screen.
    static std::string Text(Engine::World& world);
    // The truck whose name ends with `name` ("/SupplyTruck0"), or null.
    static const Truck* Find(const std::vector<Truck>& trucks, std::string_view name);
};

}  // namespace App
