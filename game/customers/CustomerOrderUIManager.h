#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/save/FoodOrder.h"

#include <vector>

namespace Game {

struct Order;

// The order bubble over a customer: its lines, the bubble's visibility and
// the patience bar. The food line elements come with the order panels.
class CustomerOrderUIManager : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> orderBubble;
    Engine::Ref<Engine::GameObject> emojiBarUi;
    Engine::Ref<Engine::Image> emojiBarFill;
    // The lines the bubble shows now.
    std::vector<FoodOrder> shownLines;

    // An empty order (a VIP's) shows no line.
    void ShowOrderUI(const Order* order);
    void OpenOrCloseOrderUI(bool open);
    // Fills the bar with the patience left.
    void UpdateEmojiBar(float elapsed, float limit);
};

}  // namespace Game
