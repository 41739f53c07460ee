#pragma once
#include <cstdint>

#include "engine/core/Ref.h"

namespace Engine {
class Button;
class World;
}  // namespace Engine

namespace Game {
class SuppliesManagementManager;
}

namespace App {

// A machine whose stack or tank alarms and whose button is red: tap the
// machine, press the largest offer the cash buys, close the panel.
class SuppliesAction {
public:
    bool operator()(Engine::World& world);

private:
    static bool ButtonShown(const Engine::Ref<Engine::Button>& button);

    static bool Alarming(const Game::SuppliesManagementManager& supplies, std::int32_t i);

    static bool FirstListedAlarms(Game::SuppliesManagementManager& supplies);

    static bool TapAlarmingMachine(Engine::World& world, Game::SuppliesManagementManager& supplies);

    enum class Step { Watch, Buy, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
};

}  // namespace App
