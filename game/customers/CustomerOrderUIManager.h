#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/save/FoodOrder.h"

#include <vector>

namespace Game {

class OrderUIElementsContainer;
struct Order;

// The order bubble over a customer: one line element per order line, the
// bubble's visibility and the patience bar. The emoji moods and the VIP bar
// come with the seats.
class CustomerOrderUIManager : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> orderBubble;
    Engine::Ref<Engine::GameObject> emojiBarUi;
    Engine::Ref<Engine::Image> emojiBarFill;
    // One order line, made for each line shown.
    Engine::Ref<Engine::GameObject> customerOrderUIPrefab;
    Engine::Ref<Engine::GameObject> orderUIParent;
    std::vector<Engine::Ref<OrderUIElementsContainer>> instantiatedUIPrefabs;

    // Redraws every line; an empty order (a VIP's) shows none.
    void ShowOrderUI(const Order* order);
    void OpenOrCloseOrderUI(bool open);
    // Fills the bar with the patience left.
    void UpdateEmojiBar(float elapsed, float limit);
};

}  // namespace Game
