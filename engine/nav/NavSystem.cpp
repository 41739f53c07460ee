#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"

namespace Engine {

void NavSystem::Add(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavSystem::Remove(NavAgent& agent) { std::erase(agents_, &agent); }

void NavSystem::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::AfterUpdate) return;
    const float dt = world().time().deltaTime();
    // Stepping an agent runs no game code, so the list cannot change meanwhile.
    for (NavAgent* agent : agents_) agent->Step(dt);
}

}  // namespace Engine
