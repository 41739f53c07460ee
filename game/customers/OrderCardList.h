#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Game {

// The cards an order panel shows in its tab's list, made from templates.
class OrderCardList {
public:
    using Cards = std::vector<Engine::Ref<Engine::GameObject>>;

    // A new active card under `parent`, kept in `cards`; null without a template or a list.
    static Engine::GameObject* Add(Cards& cards, const Engine::Ref<Engine::GameObject>& cardTemplate,
                                   const Engine::Ref<Engine::GameObject>& parent);
    // Hides and destroys every card and empties the list.
    static void Clear(Cards& cards);
};

}  // namespace Game
