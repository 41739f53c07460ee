#include "game/customers/OrderLineElements.h"

#include "engine/core/World.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/customers/OrderUIElementsContainer.h"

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
    line->foodType = food;
    if (line->foodIcon && globals != nullptr) line->foodIcon->SetSprite(globals->GetFoodIconWithFoodType(food));
    if (line->orderCountText) line->orderCountText->SetText(countText);
    lines.emplace_back(*line);
    return line;
}

}  // namespace Game
