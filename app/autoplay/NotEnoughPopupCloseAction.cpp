#include "app/autoplay/NotEnoughPopupCloseAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "engine/core/World.h"

namespace App {

bool NotEnoughPopupCloseAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    // Under a video the press would reach the video.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    // A closing popup (fading out) no longer takes the press: its button shows disabled.
    return ScreenText::Press(world, CloseId);
}

}  // namespace App
