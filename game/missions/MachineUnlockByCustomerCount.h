#pragma once
#include "engine/core/SceneEvent.h"

#include <cstdint>

namespace Game {

// A customer-count threshold and what the scene does when it is reached;
// the tutorial sequencer keeps a list of them.
struct MachineUnlockByCustomerCount {
    std::int32_t targetCustomerCount = 0;
    Engine::SceneEvent<> triggerEvent;
};

}  // namespace Game
