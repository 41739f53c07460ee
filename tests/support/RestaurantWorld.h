#pragma once
// A test world with the real restaurant scene built from the data file and
// one frame stepped, so every component has woken and started.
#include <memory>

#include "engine/testing/TestWorld.h"
#include "game/scene/RestaurantScene.h"

namespace TestSupport {

inline std::unique_ptr<Engine::Testing::TestWorld> LaunchRestaurant() {
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    Game::RestaurantScene::Register(*world);
    world->LoadScene(Game::RestaurantScene::BuildIndex);
    world->StepFrame();
    return world;
}

}  // namespace TestSupport
