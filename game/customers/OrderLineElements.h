#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/save/FoodType.h"

#include <string>
#include <vector>

namespace Game {

class GlobalVariablesContainer;
class OrderUIElementsContainer;

// The food lines of an order card: made from a line template, each with its
// food's icon and a count text.
class OrderLineElements {
public:
    using List = std::vector<Engine::Ref<OrderUIElementsContainer>>;

    // Hides and destroys every line of the list and empties it.
    static void Clear(List& lines);
    // A new active line under `parent`; null without a template.
    static OrderUIElementsContainer* Add(List& lines, const Engine::GameObject* lineTemplate, Engine::Transform& parent,
                                         FoodType food, const std::string& countText,
                                         const GlobalVariablesContainer* globals);
};

}  // namespace Game
