#include "game/customers/CustomerOrderUIManager.h"

#include "engine/math/Mathf.h"
#include "game/core/save/Order.h"

namespace Game {

void CustomerOrderUIManager::ShowOrderUI(const Order* order) {
    shownLines.clear();
    if (order == nullptr) return;
    for (const FoodOrder& line : order->foodOrders) {
        if (line.foodCount > 0) shownLines.push_back(line);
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
