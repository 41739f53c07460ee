#pragma once
#include "engine/core/Component.h"
#include "game/kitchen/IFoodOrders.h"

namespace Game {

// The orders until the customers arrive: no open orders in any channel, the
// drink note kept, and the machines' demand badges refreshed every 1.5 s as
// the orders manager does.
class OrdersStandIn : public Engine::Component, public IFoodOrders {
public:
    static constexpr float BadgeRefreshSeconds = 1.5f;

    bool isDrinkAvailable = false;

    void Start() override;

    std::int32_t GetDroneOrdersCount(FoodType) const override { return 0; }
    std::int32_t GetDriveThruOrdersCount(FoodType) const override { return 0; }
    std::int32_t GetDiningOrdersCount(FoodType) const override { return 0; }
    void SetDrinkAvailable(bool available) override { isDrinkAvailable = available; }
};

}  // namespace Game
