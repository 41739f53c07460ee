#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/FoodType.h"

#include <cstdint>

namespace Game {

// One order line: the items of one food still owed.
struct FoodOrder {
    FoodType foodType = FoodType::Burger;
    std::int32_t foodCount = 0;

    bool operator==(const FoodOrder&) const = default;

    ENGINE_FIELDS(FoodOrder, foodType, foodCount)
};

}  // namespace Game
