/*
 * Presses the main button when two checks in a row find the side panel shown. A check skipped for
 * an ad leaves wasOpen_ alone, so the checks around it count as consecutive.
 */
#include "app/autoplay/SidePanelCloseAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "engine/core/World.h"

namespace App {

bool SidePanelCloseAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    // Closed, the panel sits beside the screen and is not listed.
    const bool open = ScreenText::Shown(world, PanelId);
    const bool wasOpen = wasOpen_;
    wasOpen_ = open;
    if (!open || !wasOpen) return false;
    // Cleared even when the press fails, so a retry takes two more checks.
    wasOpen_ = false;
    return ScreenText::Press(world, MainButtonId);
}

}  // namespace App
