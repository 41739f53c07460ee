#pragma once
#include "game/core/save/FoodType.h"

#include <cstdint>

namespace Game {

// What the machines ask of the orders: the items of a food still owed in
// each channel, and the note that a drink machine runs. The orders manager
// implements it.
class IFoodOrders {
public:
    virtual ~IFoodOrders() = default;
    virtual std::int32_t GetDroneOrdersCount(FoodType foodType) const = 0;
    virtual std::int32_t GetDriveThruOrdersCount(FoodType foodType) const = 0;
    virtual std::int32_t GetDiningOrdersCount(FoodType foodType) const = 0;
    // isDrinkAvailable
    virtual void SetDrinkAvailable(bool available) = 0;
};

}  // namespace Game
