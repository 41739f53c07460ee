#include "app/autoplay/WelcomeBackAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"
#include "game/core/WelcomeBackManager.h"

namespace App {

bool WelcomeBackAction::operator()(Engine::World& world) {
    const Game::WelcomeBackManager* manager = Game::WelcomeBackManager::Instance();
    if (manager == nullptr || !manager->PanelOpen()) {
        videoAsked_ = false;
        next_ = 0.0;
        return false;
    }
    const double now = world.time().time();
    if (now < next_) return false;
    // A press lands over the next frames: look again a second later.
    next_ = now + RestaurantAutoplay::ActSeconds;
    if (!videoAsked_) {
        videoAsked_ = AutoplayScreen::PressOnScreen(world, manager->videoClaimButton.Get());
        return videoAsked_;
    }
    return AutoplayScreen::PressOnScreen(world, manager->claimButton.Get());
}

}  // namespace App
