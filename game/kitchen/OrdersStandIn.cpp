/*
 * Starts a repeating timer that has the machine registry refresh its order badges, skipping ticks
 * without a registry.
 */
#include "game/kitchen/OrdersStandIn.h"

#include "game/kitchen/FoodProductionManager.h"

namespace Game {

void OrdersStandIn::Start() {
    InvokeRepeating(BadgeRefreshSeconds, BadgeRefreshSeconds, [] {
        if (FoodProductionManager* registry = FoodProductionManager::Instance()) registry->UpdateAllMachinesOrderUI();
    });
}

}  // namespace Game
