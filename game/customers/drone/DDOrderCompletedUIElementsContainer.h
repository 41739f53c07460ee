#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/customers/CompletedOrderCard.h"

namespace Game {

class DroneDeliveryManager;

// A completed drone order waiting for its claim, with its customer's
// portrait; the claim buttons show the plain amounts.
class DDOrderCompletedUIElementsContainer : public CompletedOrderCard {
public:
    Engine::Ref<Engine::Image> characterIconBG;
    Engine::Ref<Engine::Image> characterIcon;
    Engine::Ref<DroneDeliveryManager> droneDeliveryManager;

    void OnEnable() override;
    void UpdateUIElements(const CharacterOrders& record) override;

protected:
    ClaimCall Claimer() const override;
    const char* GemsClaimEvent() const override { return "gems:drone_delivery_5x_reward"; }
    const char* VideoClaimEvent() const override { return "rv:drone_delivery_3x_reward"; }
    std::string ClaimAmountText(float amount) const override;
};

}  // namespace Game
