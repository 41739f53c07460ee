#include "game/customers/OrderCardList.h"

#include "engine/core/World.h"

namespace Game {

Engine::GameObject* OrderCardList::Add(Cards& cards, const Engine::Ref<Engine::GameObject>& cardTemplate,
                                       const Engine::Ref<Engine::GameObject>& parent) {
    if (!cardTemplate || !parent) return nullptr;
    Engine::GameObject& card = parent->world().Instantiate(*cardTemplate, &parent->transform());
    card.SetActive(true);
    cards.emplace_back(card);
    return &card;
}

void OrderCardList::Clear(Cards& cards) {
    for (const Engine::Ref<Engine::GameObject>& card : cards) {
        if (!card) continue;
        // Hidden now, so the list's layout and the events it listens to let go of it at once.
        card->SetActive(false);
        card->world().Destroy(*card);
    }
    cards.clear();
}

}  // namespace Game
