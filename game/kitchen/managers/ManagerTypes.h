#pragma once
#include <cstdint>

namespace Game {

// The manager kinds; the value is also the index of the manager characters.
// The names of 2 and 7 do not match their foods (2 is chicken, 7 soda).
enum class ManagerTypes : std::int32_t {
    BurgerManager = 0,
    FriesManager = 1,
    SodaManager = 2,
    DonutManager = 3,
    PizzaManager = 4,
    BurritoManager = 5,
    TacosManager = 6,
    CokeManager = 7,
    CoffeeManager = 8,
    MilkshakeManager = 9,
    CleanerManager = 10,
    DriveThruManager = 11,
    DroneManager = 12,
    DiningManager = 13,
};

inline constexpr std::int32_t ManagerTypesCount = 14;

}  // namespace Game
