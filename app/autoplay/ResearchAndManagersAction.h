#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class World;
}

namespace Game {
class ManagersUpgradeUIElementsContainer;
}

namespace App {

// Once a minute: an affordable research, else an affordable manager hire, is
// bought through its HUD button and the panel closed again.
class ResearchAndManagersAction {
public:
    bool operator()(Engine::World& world);

private:
    static bool PressHud(Engine::World& world, std::string_view name);
    static bool ResearchAffordable();
    static Game::ManagersUpgradeUIElementsContainer* AffordableRow(Engine::World& world);

    enum class Step { Watch, Research, Section, Hire, Close };
    Step step_ = Step::Watch;
    Engine::Ref<Game::ManagersUpgradeUIElementsContainer> row_;
    double next_ = 0.0;
};

}  // namespace App
