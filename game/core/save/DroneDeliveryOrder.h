#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/CharacterOrders.h"

#include <string>
#include <vector>

namespace Game {

// Drone-order state. acceptedOrder is always present; orderAccepted says
// whether it holds an order in work.
struct DroneDeliveryOrder {
    bool orderAccepted = false;
    bool nextOrderWaiting = false;
    std::vector<CharacterOrders> randomCharacterOrders;
    CharacterOrders acceptedOrder;
    std::vector<CharacterOrders> completedCharacterOrders;
    std::string activatedDateTime;
    float elapsedTime = 0;

    bool operator==(const DroneDeliveryOrder&) const = default;

    ENGINE_FIELDS(DroneDeliveryOrder, orderAccepted, nextOrderWaiting, randomCharacterOrders, acceptedOrder,
                  completedCharacterOrders, activatedDateTime, elapsedTime)
};

}  // namespace Game
