#include "app/autoplay/OffersAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"
#include "game/upgrades/rv/RvPopup.h"

namespace App {

bool OffersAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    for (const Game::RvPopup* popup : world.FindObjectsOfType<Game::RvPopup>())
        if (AutoplayScreen::PressOnScreen(world, popup->closeButton.Get())) return true;
    return false;
}

}  // namespace App
