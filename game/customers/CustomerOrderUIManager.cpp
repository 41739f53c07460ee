/*
 * Shows a customer's order, patience and VIP progress from values its callers pass in, taking the
 * food and mood pictures from the scene registry. Showing an order opens the bubble, destroys the
 * old line elements and builds new ones; the patience and VIP bars are updated by separate calls
 * that don't touch the bubble. The registry is looked up on demand and cached, so these calls
 * don't depend on Start having run.
 */
#include "game/customers/CustomerOrderUIManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/save/Order.h"
#include "game/customers/OrderUIElementsContainer.h"

namespace Game {

void CustomerOrderUIManager::Start() {
    Registry();
    if (vipFillBar) vipFillBar->SetFillAmount(0.0f);
}

// Looks again on each call while the cached reference is empty, so a registry that appears late is
// still picked up. The result can be null, and callers test for it.
GlobalVariablesContainer* CustomerOrderUIManager::Registry() {
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    return globalVariablesContainer.Get();
}

void CustomerOrderUIManager::ShowOrderUI(const Order* order) {
    GlobalVariablesContainer* registry = Registry();
    OpenOrCloseOrderUI(true);
    // The old elements go before the order is tested, so a null order leaves an open bubble
    // without lines.
    for (const Engine::Ref<OrderUIElementsContainer>& line : instantiatedUIPrefabs) {
        if (line) world().Destroy(line->gameObject());
    }
    instantiatedUIPrefabs.clear();
    if (order == nullptr || !customerOrderUIPrefab) return;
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
    if (!orderBubble) return;
    Engine::Transform& bubble = orderBubble->transform();
    if (!open) {
        // The callback runs after this method has returned, so it captures its own reference and
        // tests it before hiding the bubble.
        Engine::Ref<Engine::GameObject> shown = orderBubble;
        Engine::Tweens::DOScale(bubble, Engine::Vector3::zero(), BubbleSeconds).OnComplete([shown] {
            if (shown) shown->SetActive(false);
        });
        return;
    }
    if (orderBubble->activeSelf()) return;
    bubble.SetLocalScale(Engine::Vector3::zero());
    orderBubble->SetActive(true);
    Engine::Tweens::DOScale(bubble, actualScale, BubbleSeconds);
}

// A bound belongs to the mood above it: 0.25 gives 1, 0.5 gives 2 and 0.75 gives 3.
std::int32_t CustomerOrderUIManager::MoodOfFill(float fill) {
    if (fill < 0.25f) return 0;
    if (fill < 0.5f) return 1;
    if (fill < 0.75f) return 2;
    return 3;
}

void CustomerOrderUIManager::UpdateEmojiBar(float elaspedTime, float totalTime) {
    // The image keeps the fill within 0 to 1; the mood reads the kept value.
    const float raw = totalTime > 0.0f ? elaspedTime / totalTime : 1.0f;
    // With 90 of 120 seconds gone the fill is 0.75 and the mood 3. A total of zero or less counts
    // as patience fully used, a fill of 1.
    const float fill = Engine::Mathf::Clamp01(raw);
    if (emojiBarFill) emojiBarFill->SetFillAmount(fill);
    const std::int32_t mood = MoodOfFill(fill);
    // The initial -1 matches no mood, so the first call always gets past this test.
    if (mood == currentEmojiState) return;
    currentEmojiState = mood;
    if (!emoji) return;
    GlobalVariablesContainer* registry = Registry();
    if (registry == nullptr) {
        if (!warnedNoRegistry_) Engine::Log::Error("Customer mood: no scene registry for the mood pictures", name());
        warnedNoRegistry_ = true;
        return;
    }
    emoji->SetSprite(registry->GetEmojiState(mood));
}

void CustomerOrderUIManager::IncreaseVIPBar(std::int32_t currentCount, std::int32_t totalCount) {
    if (!vipFillBar) return;
    Engine::Image& bar = *vipFillBar;
    // Ends a fill still running from an earlier call, so two tweens don't drive the same bar.
    Engine::Tweens::Kill(bar);
    const float target = totalCount > 0 ? static_cast<float>(currentCount) / static_cast<float>(totalCount) : 1.0f;
    Engine::Ref<Engine::Image> image(bar);
    Engine::Ref<CustomerOrderUIManager> self(*this);
    // The colour is read at the fill reached so far, not at the target, so it slides along the
    // gradient with the bar.
    Engine::Tweens::DOFillAmount(bar, target, VipBarSeconds).OnUpdate([image, self] {
        if (image && self) image->SetColor(self->vipFillBarGradient.Evaluate(image->fillAmount()));
    });
}

}  // namespace Game
