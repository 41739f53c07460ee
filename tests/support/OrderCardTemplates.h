/*
 * Builds small object trees under a holder, with just the components a panel's code reads from its
 * templates. The food line comes first, because the card takes it as the object to instantiate for
 * each kind of food. The world owns all the objects; callers get references only.
 */
#pragma once
// Card templates for the order panels' tests: a food line with its count and
// a completed card (any channel's) with every text and claim button.
#include <functional>
#include <utility>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/customers/CompletedOrderCard.h"
#include "game/customers/OrderUIElementsContainer.h"

namespace TestSupport {

inline Engine::GameObject& OrderLineTemplate(Engine::World& world, Engine::GameObject& holder) {
    Engine::GameObject& line = world.CreateGameObject("Line", &holder.transform());
    auto& element = line.AddComponent<Game::OrderUIElementsContainer>();
    element.orderCountText = world.CreateGameObject("Count", &line.transform()).AddComponent<Engine::Text>();
    return line;
}

// `Card` is the channel's card component and must have all the fields set here; the caller's `ads`
// is moved into it.
template <class Card>
Card& CompletedCardTemplate(Engine::World& world, Engine::GameObject& holder, Engine::GameObject& line,
                            Game::CompletedOrderCard::RewardAd ads) {
    Engine::GameObject& done = world.CreateGameObject("Completed", &holder.transform());
    done.AddComponent<Engine::RectTransform>().SetSizeDelta({800.0f, 200.0f});
    auto& card = done.AddComponent<Card>();
    // Each call makes a new child of the card, so no two fields share a text.
    const auto label = [&](const char* name) -> Engine::Text& {
        return world.CreateGameObject(name, &done.transform()).AddComponent<Engine::Text>();
    };
    card.cashCountText = label("Cash");
    card.gemsCostText = label("GemsCost");
    card.claim1xText = label("Claim1x");
    card.claim3xText = label("Claim3x");
    card.claim5xText = label("Claim5x");
    card.foodUIsParent = world.CreateGameObject("Lines", &done.transform());
    card.orderUIToInstantiate = line;
    // Walks the addresses of the three fields, so each is assigned its own button; they must share
    // one type.
    for (auto* button : {&card.claimButton, &card.gemsClaimButton, &card.adClaimButton})
        *button = world.CreateGameObject("Button", &done.transform()).AddComponent<Engine::Button>();
    card.showRewardAd = std::move(ads);
    return card;
}

}  // namespace TestSupport
