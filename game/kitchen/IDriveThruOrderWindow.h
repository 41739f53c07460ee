#pragma once
#include "game/core/save/Order.h"

namespace Game {

// What a food item asks of the drive-thru window: is a car there, and the
// copy of its order that packing counts down. The drive-thru manager
// implements it.
class IDriveThruOrderWindow {
public:
    virtual ~IDriveThruOrderWindow() = default;
    virtual bool HasCurrentCarInDriveThru() const = 0;
    // Null while the window has no order copy.
    virtual const Order* currentOrderCopy() const = 0;
};

}  // namespace Game
