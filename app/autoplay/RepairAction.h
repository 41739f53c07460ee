#pragma once
#include <vector>

namespace Engine {
class World;
}

namespace Game {
class RepairTimerProgressBar;
}

namespace App {

// Once a second, with no repair running: a machine whose bar shows its error
// icon is tapped; in its panel the cash repair is pressed when it can be,
// else the panel is closed.
class RepairAction {
public:
    bool operator()(Engine::World& world);

private:
    enum class Step { Watch, Repair, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
    std::vector<Game::RepairTimerProgressBar*> bars_;  // kept: asked again and again
};

}  // namespace App
