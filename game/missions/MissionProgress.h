#pragma once
#include "engine/core/Ref.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <vector>

namespace Game {

// Pushes progress to every mission waiting on an action. It walks a copy,
// since a mission that completes removes itself from the list.
inline void PushMissionProgress(const std::vector<Engine::Ref<IMissions>>& missions, std::int32_t count = 1) {
    if (missions.empty()) return;
    const std::vector<Engine::Ref<IMissions>> copy = missions;
    for (const Engine::Ref<IMissions>& mission : copy)
        if (IMissions* m = mission.Get()) m->UpdateMissionProgress(count);
}

}  // namespace Game
