#include "app/autoplay/SidePanelCloseAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"
#include "game/core/indicators/ProductionPipelineIndicatorHandler.h"

namespace App {

bool SidePanelCloseAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    const Game::ProductionPipelineIndicatorHandler* handler = Game::ProductionPipelineIndicatorHandler::Instance;
    const bool open = handler != nullptr && handler->isPanelOpened;
    const bool wasOpen = wasOpen_;
    wasOpen_ = open;
    if (!open || !wasOpen) return false;
    wasOpen_ = false;
    return AutoplayScreen::PressOnScreen(world, handler->mainIndicatorButton.Get());
}

}  // namespace App
