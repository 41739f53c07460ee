/*
 * Numbers the dine-in order kinds and gives each one a text name.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace Game {

// The kind of a dine-in order.
enum class OrderType : std::int32_t {
    OnlyFood = 0,
    FoodAndDrink = 1,
    OnlyDrink = 2,
};

constexpr std::string_view OrderTypeName(OrderType type) {
    switch (type) {
        case OrderType::OnlyFood: return "OnlyFood";
        case OrderType::FoodAndDrink: return "FoodAndDrink";
        case OrderType::OnlyDrink: return "OnlyDrink";
    }
    // Reached only by a value that matches none of the enumerators.
    return "OnlyFood";
}

}  // namespace Game
