#pragma once

namespace Engine {
class World;
}

namespace App {

// The research and managers tutorials end with their panel open: once no
// step holds the screen it is closed, as a player goes back to the kitchen.
class ResearchOrManagersCloseAction {
public:
    bool operator()(Engine::World& world);

private:
    double next_ = 0.0;
};

}  // namespace App
