#include "app/autoplay/VipAction.h"

#include <exception>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerOrderUIManager.h"

namespace App {

bool VipAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (!videos_ || now < next_) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    if (AutoplayScreen::SimulatedAdShown(world) || AutoplayScreen::OfferPopupShown(world) ||
        AutoplayScreen::OrdersPanelOpen() || AutoplayScreen::OtherPanelOpen())
        return false;
    world.FindObjectsOfType(customers_);
    auto& taps = world.GetSystem<Engine::WorldTapDetector>();
    for (Game::Customer* customer : customers_) {
        // Seated and waiting: the marker still glows and the patience bar shows.
        const Game::CustomerOrderUIManager* bubble = customer->customerOrderUIManager.Get();
        if (!AutoplayScreen::Shown(customer->vipEffect) || bubble == nullptr || !AutoplayScreen::Shown(bubble->emojiBarUi))
            continue;
        try {
            if (taps.TapObject(customer->gameObject())) return true;
        } catch (const std::exception&) {
            // No collider or no camera: nothing a player could tap either.
        }
    }
    return false;
}

}  // namespace App
