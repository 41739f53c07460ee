#pragma once
#include <vector>

#include "app/autoplay/WorldTargets.h"

namespace Engine {
class World;
}

namespace App {

// Once per second: a tap on each button showing its green face whose machine
// shows its orders badge.
class ProduceAction {
public:
    bool operator()(Engine::World& world);

private:
    // The machine target the button stands on, or null when none is listed.
    static const WorldTargets::Target* MachineOf(const std::vector<WorldTargets::Target>& targets,
                                                 const WorldTargets::Target& button);

    double next_ = 0.0;
};

}  // namespace App
