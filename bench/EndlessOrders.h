#pragma once
// Endless dining orders for every food, so hired managers keep pressing.
#include "engine/core/Component.h"
#include "game/kitchen/IFoodOrders.h"

namespace Bench {

class EndlessOrders : public Engine::Component, public Game::IFoodOrders {
public:
    std::int32_t GetDroneOrdersCount(Game::FoodType) const override { return 0; }
    std::int32_t GetDriveThruOrdersCount(Game::FoodType) const override { return 0; }
    std::int32_t GetDiningOrdersCount(Game::FoodType) const override { return diningOrders; }
    void SetDrinkAvailable(bool) override {}

    // Open dining orders per food; the machines make items until those in the
    // kitchen cover them.
    std::int32_t diningOrders = 1'000'000;
};

}  // namespace Bench
