#pragma once
// A test world with the real restaurant scene built from the data file for a
// player past the onboarding, every component woken and started and the
// tutorial sequencer's start run.
#include <memory>

#include "engine/physics/WorldTapDetector.h"
#include "engine/testing/TestWorld.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/ReturningPlayer.h"

namespace TestSupport {

// Past the tutorial sequencer's start (0.2 s in), where a returning player's
// onboarding end is applied: the camera moves, the HUD shows.
inline void PassTutorialStart(Engine::Testing::TestWorld& world) { world.Advance(Game::FTUEManager::StartWait); }

// Marks the tutorial at `position` as armed for this launch, as the sequencer
// does: its own arming then starts nothing. Call before 0.2 s.
inline void HoldTutorial(Engine::World& world, int position) {
    for (Game::IFTUE* step : world.FindObjectsOfType<Game::IFTUE>(true))
        if (step->GetFTUEIndex() == position) step->SetFtueTriggerred(true);
}

// Marks the missions tutorial as started: it then does not run 2.2 s in, and
// the restaurant stays as it is before that tutorial's end. Call after the
// scene is built, before 0.2 s.
inline void HoldMissionsTutorial(Engine::World& world) { HoldTutorial(world, Game::FTUEManager::Missions); }

// With `missionsTutorialRuns` the missions tutorial stays on (see
// HoldMissionsTutorial); without, it counts as done, so the end of the
// onboarding chain (0.2 s in) opens the HUD and the supply systems as that
// tutorial's end does.
inline std::unique_ptr<Engine::Testing::TestWorld> LaunchRestaurant(bool missionsTutorialRuns = true) {
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    MarkOnboardingDone(world->prefs());
    if (!missionsTutorialRuns) world->prefs().SetInt(Game::FTUEManager::MissionFTUEDone, 1);
    Game::RestaurantScene::Register(*world);
    world->LoadScene(Game::RestaurantScene::BuildIndex);
    if (missionsTutorialRuns) HoldMissionsTutorial(*world);
    world->StepFrame();
    PassTutorialStart(*world);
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
