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
    // While the video plays it covers the popup: nothing to press.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    bool askedShown = false;
    for (const Game::RvPopup* popup : world.FindObjectsOfType<Game::RvPopup>()) {
        if (!popup->closeButton || !popup->closeButton->gameObject().activeInHierarchy()) continue;
        askedShown = askedShown || popup == asked_;
        if (videos_ && popup != asked_ && AutoplayScreen::PressOnScreen(world, popup->videoButton.Get())) {
            asked_ = popup;
            return true;
        }
        // Asked once and still here (no video, or it fades out): close it.
        if (AutoplayScreen::PressOnScreen(world, popup->closeButton.Get())) {
            asked_ = nullptr;
            return true;
        }
    }
    // The asked popup has gone: the next time it shows it is a new offer.
    if (!askedShown) asked_ = nullptr;
    return false;
}

}  // namespace App
