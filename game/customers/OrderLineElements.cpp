/*
 * Builds, fills and removes the food lines of an order card. ShowDelivered walks the ordered
 * lines, asks Delivered how much of each has arrived, lets Add make the line, and gives the sums
 * to DeliveredFill for the bar. The caller owns the list and passes it to each call; ShowDelivered
 * appends to it, so old lines stay until Clear runs.
 */
#include "game/customers/OrderLineElements.h"

#include "engine/core/World.h"
#include "game/core/GlobalVariablesContainer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/save/Order.h"
#include "game/customers/OrderUIElementsContainer.h"

#include <cmath>

namespace Game {

void OrderLineElements::Clear(List& lines) {
    for (const Engine::Ref<OrderUIElementsContainer>& line : lines) {
        if (!line) continue;
        Engine::GameObject& object = line->gameObject();
        object.SetActive(false);
        object.world().Destroy(object);
    }
    lines.clear();
}

OrderUIElementsContainer* OrderLineElements::Add(List& lines, const Engine::GameObject* lineTemplate,
                                                 Engine::Transform& parent, FoodType food, const std::string& countText,
                                                 const GlobalVariablesContainer* globals) {
    if (lineTemplate == nullptr) return nullptr;
    Engine::GameObject& made = parent.gameObject().world().Instantiate(*lineTemplate, &parent);
    made.SetActive(true);
    auto* line = made.GetComponent<OrderUIElementsContainer>();
    if (line == nullptr) return nullptr;
    // The line's own Start and OnDestroy pick its icon list by this value, so it is set as soon as
    // the line exists.
    line->foodType = food;
    if (line->foodIcon && globals != nullptr) line->foodIcon->SetSprite(globals->GetFoodIconWithFoodType(food));
    if (line->orderCountText) line->orderCountText->SetText(countText);
    lines.emplace_back(*line);
    return line;
}

float OrderLineElements::DeliveredFill(std::int32_t delivered, std::int32_t ordered) {
    if (ordered == 0) return 0.0f;
    // 1 of 3 is 33.33, rounded to 33, and fills 0.33; 1 of 8 is exactly 12.5, goes to the even 12
    // and fills 0.12.
    const float percent = static_cast<float>(delivered) / static_cast<float>(ordered) * 100.0f;
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(percent) / 100.0f;
}

std::int32_t OrderLineElements::Delivered(const Order* remaining, FoodType food, std::int32_t count) {
    if (remaining != nullptr)
        for (const FoodOrder& line : remaining->foodOrders)
            if (line.foodType == food) return count - line.foodCount;
    // A food that `remaining` no longer lists counts as fully delivered, and so does a null
    // `remaining`. With 5 ordered and 2 still owed, the loop above returns 3.
    return count;
}

void OrderLineElements::ShowDelivered(List& lines, const Engine::GameObject* lineTemplate, Engine::Transform& parent,
                                      const Order& ordered, const Order* remaining, bool nothingDelivered,
                                      const GlobalVariablesContainer* globals, Engine::Text* total, Engine::Image* bar) {
    std::int32_t delivered = 0;
    std::int32_t count = 0;
    for (const FoodOrder& line : ordered.foodOrders) {
        const std::int32_t d = nothingDelivered ? 0 : Delivered(remaining, line.foodType, line.foodCount);
        Add(lines, lineTemplate, parent, line.foodType, std::to_string(d) + "/" + std::to_string(line.foodCount), globals);
        // The sums grow even when Add made no line, so the total and the bar stay right without a
        // template.
        delivered += d;
        count += line.foodCount;
    }
    if (total != nullptr) total->SetText("Delivery: " + std::to_string(delivered) + "/" + std::to_string(count));
    if (bar != nullptr) bar->SetFillAmount(DeliveredFill(delivered, count));
}

}  // namespace Game
