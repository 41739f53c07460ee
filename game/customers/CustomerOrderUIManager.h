#pragma once
#include "engine/core/BlockRecycler.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "game/core/save/FoodOrder.h"

#include <cstdint>
#include <vector>

namespace Game {

class GlobalVariablesContainer;
class OrderUIElementsContainer;
struct Order;

// The sign over a customer: the order bubble with a line element per order
// line, the patience bar with its mood emoji, and a VIP's eating bar.
class CustomerOrderUIManager : public Engine::Component {
public:
    static constexpr float BubbleSeconds = 0.25f;
    static constexpr float VipBarSeconds = 0.25f;

    Engine::Ref<Engine::GameObject> orderBubble;
    Engine::Ref<Engine::GameObject> emojiBarUi;
    Engine::Ref<Engine::Image> emojiBarFill;
    // One order line, made for each line shown.
    Engine::Ref<Engine::GameObject> customerOrderUIPrefab;
    Engine::Ref<Engine::GameObject> orderUIParent;
    // Recycled memory: every customer's sign fills one.
    Engine::RecycledVector<Engine::Ref<OrderUIElementsContainer>> instantiatedUIPrefabs;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    Engine::Ref<Engine::GameObject> vipUiCanvas;
    Engine::Ref<Engine::GameObject> vipEatingBar;
    Engine::Gradient vipFillBarGradient;
    Engine::Ref<Engine::Image> vipFillBar;
    Engine::Vector3 actualScale = Engine::Vector3::one();
    Engine::Ref<Engine::Image> emoji;
    std::int32_t currentEmojiState = -1;

    void Start() override;

    // Redraws every line; an empty order (a VIP's) shows none.
    void ShowOrderUI(const Order* order);
    // Closing shrinks the bubble and hides it; opening a shown bubble does
    // nothing, so a close followed at once by an open still closes.
    void OpenOrCloseOrderUI(bool open);
    // The bar fills as the patience runs out; the mood steps every quarter.
    void UpdateEmojiBar(float elaspedTime, float totalTime);
    void IncreaseVIPBar(std::int32_t currentCount, std::int32_t totalCount);

    static std::int32_t MoodOfFill(float fill);

private:
    GlobalVariablesContainer* Registry();
    bool warnedNoRegistry_ = false;
};

}  // namespace Game
