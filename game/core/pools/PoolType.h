#pragma once
#include <cstdint>
#include <optional>

namespace Game {

// The borrow-and-return pools of stackable items. 0 to 6 are the raw supply
// items of the food machines of the same food type; the drink cups sit one
// above their food type.
enum class PoolType : std::int32_t {
    BurgerSupply = 0,
    FriesSupply = 1,
    ChickenSupply = 2,
    DonutSupply = 3,
    PizzaSupply = 4,
    BurritoSupply = 5,
    TacosSupply = 6,
    PackagingMaterial = 7,
    soda = 8,
    coffee = 9,
    milkshake = 10,
};

inline constexpr std::int32_t PoolTypeCount = 11;

// The pool of a food type's item: its raw supply for foods 0 to 6, its cup
// for the drinks 7 to 9; nothing for any other number.
constexpr std::optional<PoolType> PoolTypeOfFood(std::int32_t foodType) {
    if (foodType >= 0 && foodType <= 6) return static_cast<PoolType>(foodType);
    if (foodType >= 7 && foodType <= 9) return static_cast<PoolType>(foodType + 1);
    return std::nullopt;
}

}  // namespace Game
