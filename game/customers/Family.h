#pragma once
#include "engine/core/BlockRecycler.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Game {

class Customer;

// One car load's passengers other than a VIP. It goes when the last of them
// has left the scene, so families do not pile up over a long session.
class Family : public Engine::Component {
public:
    // In recycled memory: a family is made for every car load.
    Engine::RecycledVector<Engine::Ref<Customer>> customers;
    std::int32_t thisFamilyParkingSlotIndex = 0;

    void Update() override;
    // Sends every passenger to the queues and removes the family.
    void StartMoveAllCustomer();
};

}  // namespace Game
