#include "game/customers/drivethru/DriveThruInDeliveryOrderUIElementsContainer.h"

#include "engine/core/Transform.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/drivethru/CarMover.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/kitchen/delivery/DriveThruManager.h"

#include <cmath>

namespace Game {

void DriveThruInDeliveryOrderUIElementsContainer::OnEnable() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!valuesCalculator) valuesCalculator = ValuesCalculator::Instance();
    if (!economyManager) economyManager = EconomyManager::Instance();
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    if (!driveThruManager) driveThruManager = DriveThruManager::Instance();
    UpdateUIElements();
    carChanged_.Reset();
    if (const DriveThruManager* manager = driveThruManager.Get())
        if (CarMover* car = manager->currentCarInDriveThru.Get())
            carChanged_ = car->UpdateOrderUI.Subscribe([this] { UpdateUIElements(); });
}

void DriveThruInDeliveryOrderUIElementsContainer::OnDisable() { carChanged_.Reset(); }

float DriveThruInDeliveryOrderUIElementsContainer::DeliveredFill(std::int32_t delivered, std::int32_t ordered) {
    if (ordered == 0) return 0.0f;
    const float percent = static_cast<float>(delivered) / static_cast<float>(ordered) * 100.0f;
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(percent) / 100.0f;
}

std::int32_t DriveThruInDeliveryOrderUIElementsContainer::Delivered(const Order* remaining, FoodType food,
                                                                    std::int32_t count) {
    if (remaining != nullptr)
        for (const FoodOrder& line : remaining->foodOrders)
            if (line.foodType == food) return count - line.foodCount;
    return count;
}

void DriveThruInDeliveryOrderUIElementsContainer::UpdateUIElements() {
    const DriveThruManager* manager = driveThruManager.Get();
    const Order* accepted = manager && manager->staticAcceptedOrder ? &*manager->staticAcceptedOrder : nullptr;
    const CarMover* car = manager ? manager->currentCarInDriveThru.Get() : nullptr;
    const Order* remaining = car ? car->thisCustomersFoodOrder.get() : nullptr;
    DriveThruOrderUIManger* panel = DriveThruOrderUIManger::Instance();
    const float reward = (panel ? panel->EarningPerItem() : 0.0f) *
                         static_cast<float>(ValuesCalculator::CalculateTotalCountOfFoodsInOrder(accepted));
    if (Engine::Text* cash = cashCountText.Get()) cash->SetText("+" + ValuesCalculator::GetFormattedEconomyValue(reward, true));
    OrderLineElements::Clear(instantiatedUIPrefabs);
    if (accepted == nullptr) return;
    Engine::Transform& parent = foodUIsParent ? foodUIsParent->transform() : transform();
    std::int32_t delivered = 0;
    std::int32_t ordered = 0;
    for (const FoodOrder& line : accepted->foodOrders) {
        const std::int32_t d = Delivered(remaining, line.foodType, line.foodCount);
        OrderLineElements::Add(instantiatedUIPrefabs, orderUIToInstantiate.Get(), parent, line.foodType,
                               std::to_string(d) + "/" + std::to_string(line.foodCount), globalVariablesContainer.Get());
        delivered += d;
        ordered += line.foodCount;
    }
    if (Engine::Text* total = totalFoodDeliveredText.Get())
        total->SetText("Delivery: " + std::to_string(delivered) + "/" + std::to_string(ordered));
    if (Engine::Image* bar = porgressBar.Get()) bar->SetFillAmount(DeliveredFill(delivered, ordered));
}

}  // namespace Game
