#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/core/save/Order.h"

#include <optional>

namespace Game {

// One delivery drone as far as the drone table needs it: it receives the
// items landing on the pile and counts its order down. The narrow real
// drone: flights, the hover queue and the order panel grow it when they come.
class DroneMover : public Engine::Component {
public:
    // The drone's own copy of the accepted order; counted down per item.
    std::optional<Order> thisCustomersFoodOrder;
    // Raised after every item received.
    Engine::Event<> UpdateOrderUI;

    // One item has landed on the pile: it leaves production's list and its
    // order line loses one; a line at 0 goes, and the order with its last line.
    void ReceivedFood(Engine::GameObject& food);

    // Items received since the drone came to the table.
    int receivedCount() const { return receivedCount_; }

private:
    int receivedCount_ = 0;
};

}  // namespace Game
