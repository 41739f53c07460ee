/*
 * Removes a car load's family object once no passenger is left, or right after sending them all to
 * the order machine queue.
 */
#include "game/customers/Family.h"

#include "engine/core/World.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerMover.h"

#include <algorithm>

namespace Game {

void Family::Update() {
    // An empty list passes too, so a family nobody joined is also removed.
    if (std::none_of(customers.begin(), customers.end(), [](const Engine::Ref<Customer>& c) { return static_cast<bool>(c); }))
        world().Destroy(gameObject());
}

void Family::StartMoveAllCustomer() {
    for (const Engine::Ref<Customer>& customer : customers) {
        if (!customer) continue;
        customer->myFamily = Engine::Ref<Family>();
        if (customer->customerMover) customer->customerMover->GetSlotInOrderMachineQueue();
    }
    customers.clear();
    world().Destroy(gameObject());
}

}  // namespace Game
