#pragma once
// A test world with the real restaurant scene built from the data file and
// one frame stepped, so every component has woken and started.
#include <memory>

#include "engine/physics/WorldTapDetector.h"
#include "engine/testing/TestWorld.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/scene/RestaurantScene.h"

namespace TestSupport {

inline std::unique_ptr<Engine::Testing::TestWorld> LaunchRestaurant() {
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    Game::RestaurantScene::Register(*world);
    world->LoadScene(Game::RestaurantScene::BuildIndex);
    world->StepFrame();
    return world;
}

// A tap on each green produce button whose machine shows demand, as a player would.
inline void PressProduceOnDemand(Engine::World& world) {
    auto& taps = world.GetSystem<Engine::WorldTapDetector>();
    for (Game::FoodProductionMachineButton* button : world.FindObjectsOfType<Game::FoodProductionMachineButton>()) {
        const Game::FoodProductionMachine* machine = button->foodProductionMachine.Get();
        if (machine == nullptr || !button->greenButton || !button->greenButton->activeInHierarchy()) continue;
        if (!machine->ordersCanvas || !machine->ordersCanvas->activeInHierarchy()) continue;
        taps.TapObject(button->gameObject());
    }
}

}  // namespace TestSupport
