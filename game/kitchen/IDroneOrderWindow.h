#pragma once
#include "game/core/save/Order.h"

namespace Game {

// What a food item asks of drone delivery: is a drone waiting, and the copy
// of its order that packing counts down. The drone delivery manager
// implements it.
class IDroneOrderWindow {
public:
    virtual ~IDroneOrderWindow() = default;
    virtual bool HasCurrentDrone() const = 0;
    // Null while there is no order copy.
    virtual const Order* currentOrderCopy() const = 0;
};

}  // namespace Game
