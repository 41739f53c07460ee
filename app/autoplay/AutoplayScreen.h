#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class World;
}  // namespace Engine

namespace Game {
class ProductionPipelineIndicatorHandler;
}

namespace App {

// What the autoplay's actions ask of the screen before they press: what is
// shown, which panel is open, and a press or tap as a player makes it.
class AutoplayScreen {
public:
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeInHierarchy(); }
    // Presses a button the way a player would; false when it is not on screen,
    // covered or not interactable.
    static bool PressOnScreen(Engine::World& world, const Engine::Button* button);
    static const Engine::Button* ButtonOf(const Engine::Ref<Engine::GameObject>& object);

    // A tap on an indicator of the side panel, as a player makes it: the main
    // button first while the panel is closed, the indicator once it has slid in.
    enum class IndicatorTap { NotShown, Opening, Pressed, Refused };
    static IndicatorTap TapIndicator(Engine::World& world,
                                     Engine::Ref<Engine::Button> Game::ProductionPipelineIndicatorHandler::*indicator);

    // One panel at a time: the others wait while the Orders panel is open.
    static bool OrdersPanelOpen();
    // The side panel of indicators is open.
    static bool SidePanelOpen();
    // The research or the managers panel is open.
    static bool ResearchOrManagersOpen();
    // The storage room's, the supply, an upgrade or the marketing panel is open
    // (or the side panel, unless the caller taps its indicators).
    static bool OtherPanelOpen(bool countSidePanel = true);
    // An offer popup is on screen.
    static bool OfferPopupShown(Engine::World& world);
    // The shop panel is open (its close button is on screen).
    static bool ShopOpen(Engine::World& world);
    // A simulated full-screen ad covers the restaurant: taps would reach it.
    static bool SimulatedAdShown(Engine::World& world);

    // Buys packing area `index` (0 drive-thru, 1 drones) once the cash covers it.
    static bool BuyPackingArea(Engine::World& world, std::int32_t index);

    // The first active card of that kind on an order panel's tab.
    template <class Card, class Panel>
    static Card* ShownCard(const Panel& panel) {
        for (const Engine::Ref<Engine::GameObject>& card : panel.instantiatedUIs)
            if (card && card->activeInHierarchy())
                if (Card* found = card->GetComponent<Card>()) return found;
        return nullptr;
    }
};

}  // namespace App
