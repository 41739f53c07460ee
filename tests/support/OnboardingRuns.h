#pragma once
// The restaurant as it stands while the onboarding tutorial runs: the real
// scene without the stand-in that finishes the onboarding during
// registration, so "OnBoardFTUEDone" 0 keeps the tutorial manager's flag up.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/ftue/OnboardingStandIn.h"
#include "game/scene/RestaurantScene.h"

namespace TestSupport {

inline void RegisterRestaurantWithOnboardingRunning(Engine::World& world) {
    world.RegisterScene(Game::RestaurantScene::BuildIndex, Game::RestaurantScene::Name, [](Engine::Scene& scene) {
        Game::RestaurantScene::Build(scene);
        // Switched off before the scene wakes, so it never registers.
        if (Engine::GameObject* standIn = scene.world().Find(Game::OnboardingStandIn::ObjectName)) standIn->SetActive(false);
    });
}

}  // namespace TestSupport
