#include "app/autoplay/UnlockSignAction.h"

#include <exception>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/TutorialPurchaseSaving.h"
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"

namespace App {

bool UnlockSignAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_ || AutoplayScreen::OtherPanelOpen(world) || AutoplayScreen::OrdersPanelOpen(world)) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    // The sign's price and its button are drawn without a canvas, so the listing shows neither (nor
    // which machine a tutorial will lead to): they are read from the sign.
    for (Game::FoodProductionMachineBuyButton* sign : world.FindObjectsOfType<Game::FoodProductionMachineBuyButton>()) {
        if (!sign->buyButton || !sign->buyButton->IsInteractable() || TutorialPurchaseSaving::UnlockTutorialLeads(*sign)) continue;
        try {
            if (world.GetSystem<Engine::WorldTapDetector>().TapObject(sign->gameObject())) return true;
        } catch (const std::exception&) {
            // No collider or no camera: nothing a player could tap either.
        }
    }
    return false;
}

}  // namespace App
