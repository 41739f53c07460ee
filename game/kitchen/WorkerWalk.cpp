/*
 * Turns a worker's speed upgrade into a walk time, and that time into the agent's speed and
 * acceleration.
 */
#include "game/kitchen/WorkerWalk.h"

#include "engine/log/Log.h"

#include <cmath>
#include <string>

namespace Game {

// Base 10, increase 2 and level 3 give 4 s; level 5 gives 0, so 0.1 s is used.
float WorkerWalk::WalkTime(const UpgradeDatas& speed, std::string_view role, std::string_view worker, bool& warned) {
    const float t = static_cast<float>(speed.baseValue) -
                    static_cast<float>(speed.toIncreaseValue) * static_cast<float>(speed.level);
    if (std::isfinite(t) && t > 0.0f) return t;
    if (!warned) {
        warned = true;
        Engine::Log::Warning(std::string(role) + " " + std::string(worker) + ": walk time " + std::to_string(t) + " s is not positive; " +
                             std::to_string(ShortestWalkSeconds) + " s used");
    }
    return ShortestWalkSeconds;
}

// walkTime must not be zero: 6 units in 3 s give speed 3.5 and acceleration 20.
void WorkerWalk::SetWalkSpeed(Engine::NavAgent& agent, float distance, float walkTime, float extraSpeed) {
    agent.SetSpeed(distance / walkTime + extraSpeed);
    agent.SetAcceleration(10.0f * distance / walkTime);
}

}  // namespace Game
