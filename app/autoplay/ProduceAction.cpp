#include "app/autoplay/ProduceAction.h"

#include <exception>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"

namespace App {

bool ProduceAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    bool acted = false;
    auto& taps = world.GetSystem<Engine::WorldTapDetector>();
    // The machine's demand badge and its button's faces are drawn without a canvas, so the listing
    // shows neither: they are read from the button and its machine.
    world.FindObjectsOfType(buttons_);
    for (Game::FoodProductionMachineButton* button : buttons_) {
        const Game::FoodProductionMachine* machine = button->foodProductionMachine.Get();
        if (machine == nullptr || !AutoplayScreen::Shown(button->greenButton) || !AutoplayScreen::Shown(machine->ordersCanvas)) continue;
        try {
            acted = taps.TapObject(button->gameObject()) || acted;
        } catch (const std::exception&) {
            // No collider or no camera: nothing a player could tap either.
        }
    }
    return acted;
}

}  // namespace App
