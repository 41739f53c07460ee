#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/FoodOrder.h"

#include <string>
#include <vector>

namespace Game {

// One order: its identity and its lines in the order they were drawn.
struct Order {
    std::string orderID;
    std::vector<FoodOrder> foodOrders;

    bool operator==(const Order&) const = default;

    ENGINE_FIELDS(Order, orderID, foodOrders)
};

}  // namespace Game
