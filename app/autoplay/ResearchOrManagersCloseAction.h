#pragma once

namespace Engine {
class World;
}

namespace App {

// The research and managers tutorials end with their panel open: once no
// step holds the screen it is closed, as a player goes back to the kitchen.
class ResearchOrManagersCloseAction {
public:
    static constexpr const char* ResearchCloseId = "HUD/ResearchPanel/ResearchClose";
    static constexpr const char* ManagersCloseId = "HUD/ManagersPanel/ManagersClose";
    // Seconds apart: longer than the research and managers action's own visit.
    static constexpr int ChecksBeforeClose = 3;

    bool operator()(Engine::World& world);

private:
    double next_ = 0.0;
    int openChecks_ = 0;
};

}  // namespace App
