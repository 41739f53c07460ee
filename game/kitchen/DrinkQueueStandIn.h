#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kitchen/IDrinkMachineQueue.h"

namespace Game {

// A drink machine's customer queue until the customers arrive: nobody
// stands in it, so a dispensed drink stays there.
class DrinkQueueStandIn : public Engine::Component, public IDrinkMachineQueue {
public:
    Engine::GameObject* drink() const override { return drink_.Get(); }
    void SetDrink(Engine::GameObject* drink) override { drink_ = drink; }
    void GiveOrderToCustomer() override {}
    Engine::Event<>& OnGiveOrder() override { return onGiveOrder_; }

private:
    Engine::Ref<Engine::GameObject> drink_;
    Engine::Event<> onGiveOrder_;
};

}  // namespace Game
