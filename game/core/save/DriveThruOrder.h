#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/CharacterOrders.h"

#include <vector>

namespace Game {

// Delivered drive-thru orders awaiting their claim.
struct DriveThruOrder {
    std::vector<CharacterOrders> completedOrders;

    bool operator==(const DriveThruOrder&) const = default;

    ENGINE_FIELDS(DriveThruOrder, completedOrders)
};

}  // namespace Game
