#pragma once
#include "engine/core/SceneEvent.h"

#include <cstdint>

namespace Game {

// A kiosk-order count from which a feature tutorial's trigger fires. Entry i's
// count is also what packing area sign i counts down to.
struct FtueTriggerPointByMission {
    std::int32_t targetCustomerCount = 0;
    Engine::SceneEvent<> missionTriggerEvent;
};

}  // namespace Game
