#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/save/FoodType.h"

#include <cstdint>

#include <string>
#include <vector>

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Game {

class GlobalVariablesContainer;
struct Order;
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

    // The in-delivery lines of `ordered`: per line the items delivered of
    // those ordered ("d/c", d read from what `remaining` still owes, 0 on
    // every line while `remaining` is null), "Delivery: D/C" on `total`
    // and the bar filled to D/C.
    static void ShowDelivered(List& lines, const Engine::GameObject* lineTemplate, Engine::Transform& parent,
                              const Order& ordered, const Order* remaining, bool nothingDelivered,
                              const GlobalVariablesContainer* globals, Engine::Text* total, Engine::Image* bar);
    // The bar's fill for D of C items: the percentage rounded to a whole
    // number, halves to the even one, over 100; 0 when nothing was ordered.
    static float DeliveredFill(std::int32_t delivered, std::int32_t ordered);
    // Delivered of `count` items of `food`: those no longer owed in `remaining`.
    static std::int32_t Delivered(const Order* remaining, FoodType food, std::int32_t count);
};

}  // namespace Game
