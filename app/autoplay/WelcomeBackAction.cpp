#include "app/autoplay/WelcomeBackAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "engine/core/World.h"

namespace App {

bool WelcomeBackAction::operator()(Engine::World& world) {
    // The video asked for covers the panel while it plays: nothing to press under it.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    if (!ScreenText::Shown(world, PanelId)) {
        videoAsked_ = false;
        next_ = 0.0;
        return false;
    }
    const double now = world.time().time();
    if (now < next_) return false;
    // A press lands over the next frames: look again a second later.
    next_ = now + RestaurantAutoplay::ActSeconds;
    if (!videoAsked_) {
        videoAsked_ = ScreenText::Press(world, VideoClaimId);
        return videoAsked_;
    }
    return ScreenText::Press(world, ClaimId);
}

}  // namespace App
