#pragma once
#include <cstdint>

#include "engine/core/Ref.h"

namespace Engine {
class Button;
class World;
}  // namespace Engine

namespace Game {
class SupplierUIElementsContainer;
class SuppliesManagementManager;
class SupplyManagementUIManager;
}  // namespace Game

namespace App {

// A stack or tank that alarms: its unlimited offer's button, else its supply
// button (or the indicator, or the machine's red button) opens its page; skip a cooldown with a video, take the largest offer with a video
// (an opening that shows gems instead is closed and opened again, which
// shows videos), else buy the largest the cash covers; close the panel.
class SuppliesAction {
public:
    bool operator()(Engine::World& world);

private:
    static Game::SupplierUIElementsContainer* LargestOffer(const Game::SupplyManagementUIManager& panel,
                                                           Engine::Ref<Engine::Button> Game::SupplierUIElementsContainer::*button);
    // Presses an alarming stack's or tank's unlimited offer (-1) or its
    // supply button (1); 0 when none could be pressed.
    static int PressStackButton(Engine::World& world, Game::SuppliesManagementManager& supplies);
    static bool ButtonShown(const Engine::Ref<Engine::Button>& button);

    static bool Alarming(const Game::SuppliesManagementManager& supplies, std::int32_t i);

    static bool FirstListedAlarms(Game::SuppliesManagementManager& supplies);

    static bool TapAlarmingMachine(Engine::World& world, Game::SuppliesManagementManager& supplies);

    enum class Step { Watch, Buy, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
    bool reopened_ = false;
    bool skipAsked_ = false;
};

}  // namespace App
