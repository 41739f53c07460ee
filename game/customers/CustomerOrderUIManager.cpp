#include "game/customers/CustomerOrderUIManager.h"

#include "engine/math/Mathf.h"
#include "engine/core/World.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/save/Order.h"
#include "game/customers/OrderUIElementsContainer.h"

namespace Game {

void CustomerOrderUIManager::ShowOrderUI(const Order* order) {
    OpenOrCloseOrderUI(true);
    for (const Engine::Ref<OrderUIElementsContainer>& line : instantiatedUIPrefabs) {
        if (line) world().Destroy(line->gameObject());
    }
    instantiatedUIPrefabs.clear();
    if (order == nullptr || !customerOrderUIPrefab) return;
    GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance();
    Engine::Transform* parent = orderUIParent ? &orderUIParent->transform() : &transform();
    for (const FoodOrder& line : order->foodOrders) {
        Engine::GameObject& made = world().Instantiate(*customerOrderUIPrefab, parent);
        made.SetActive(true);
        OrderUIElementsContainer* element = made.GetComponent<OrderUIElementsContainer>();
        if (element == nullptr) continue;
        element->foodType = line.foodType;
        if (element->foodIcon && registry != nullptr) element->foodIcon->SetSprite(registry->GetFoodIconWithFoodType(line.foodType));
        if (element->orderCountText) element->orderCountText->SetText(std::to_string(line.foodCount));
        instantiatedUIPrefabs.emplace_back(*element);
    }
}

void CustomerOrderUIManager::OpenOrCloseOrderUI(bool open) {
    if (orderBubble) orderBubble->SetActive(open);
}

void CustomerOrderUIManager::UpdateEmojiBar(float elapsed, float limit) {
    if (!emojiBarFill) return;
    emojiBarFill->SetFillAmount(limit > 0.0f ? Engine::Mathf::Clamp01(1.0f - elapsed / limit) : 0.0f);
}

}  // namespace Game
