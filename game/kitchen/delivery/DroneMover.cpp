#include "game/kitchen/delivery/DroneMover.h"

#include "game/kitchen/Food.h"

namespace Game {

void DroneMover::ReceivedFood(Engine::GameObject& item) {
    Food* food = item.GetComponent<Food>();
    if (food == nullptr) return;
    food->RemoveFoodFromFoodList();
    ++receivedCount_;
    if (thisCustomersFoodOrder) {
        auto& lines = thisCustomersFoodOrder->foodOrders;
        for (std::size_t i = 0; i < lines.size();) {
            if (lines[i].foodType == food->foodType && --lines[i].foodCount <= 0) {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            ++i;
        }
        if (lines.empty()) thisCustomersFoodOrder.reset();
    }
    UpdateOrderUI.Invoke();
}

}  // namespace Game
