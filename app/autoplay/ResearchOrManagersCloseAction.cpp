#include "app/autoplay/ResearchOrManagersCloseAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodResearchManager.h"
#include "game/kitchen/managers/ManagersUIPanel.h"

namespace App {

bool ResearchOrManagersCloseAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_ || Game::FTUEManager::StepShown()) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    const auto* research = world.FindObjectOfType<Game::FoodResearchManager>(true);
    const auto* managers = world.FindObjectOfType<Game::ManagersUIPanel>(true);
    for (Engine::Button* close : {research != nullptr ? research->closeButton.Get() : nullptr,
                                  managers != nullptr ? managers->closeButton.Get() : nullptr})
        if (close != nullptr && close->gameObject().activeInHierarchy() && AutoplayScreen::PressOnScreen(world, close)) return true;
    return false;
}

}  // namespace App
