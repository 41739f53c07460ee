#include "app/autoplay/NotEnoughPopupCloseAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"

namespace App {

bool NotEnoughPopupCloseAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    const Game::NotEnoughMoneyPopUpManager* popup = Game::NotEnoughMoneyPopUpManager::Instance();
    Engine::CanvasGroup* canvas = popup ? popup->notEnoughPopupCanvas.Get() : nullptr;
    if (canvas == nullptr || !canvas->gameObject().activeInHierarchy() || !canvas->interactable()) return false;
    Engine::Transform* close = canvas->transform().Find("Close");
    return close != nullptr && AutoplayScreen::PressOnScreen(world, close->gameObject().GetComponent<Engine::Button>());
}

}  // namespace App
