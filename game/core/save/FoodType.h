#pragma once
#include <cstdint>

namespace Game {

// The ten dishes and drinks; the value is the index of every per-food table.
// Types 0 to 6 are food machines, 7 to 9 drink machines.
enum class FoodType : std::int32_t {
    Burger = 0,
    Fries = 1,
    Chicken = 2,
    Donut = 3,
    Pizza = 4,
    Burrito = 5,
    Tacos = 6,
    Soda = 7,
    Coffee = 8,
    Milkshake = 9,
};

inline constexpr int FoodTypeCount = 10;

}  // namespace Game
