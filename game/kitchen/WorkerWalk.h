#pragma once
#include "engine/nav/NavAgent.h"
#include "game/core/save/UpgradeDatas.h"

#include <string_view>

namespace Game {

// The walking rule of the kitchen's workers: a walk lasts about the walk time
// of the worker's speed upgrade, whatever its length.
class WorkerWalk {
public:
    // Used when the upgrade gives a walk time that is not positive and finite.
    static constexpr float ShortestWalkSeconds = 0.1f;
    static constexpr float ExtraSpeed = 1.5f;

    // t = base - inc x level in single precision; a bad value reads as the
    // shortest walk, with one warning per worker (`warned` is its flag),
    // which names it by its role and name ("Runner R1").
    static float WalkTime(const UpgradeDatas& speed, std::string_view role, std::string_view worker, bool& warned);
    // Speed d / t + extra (1.5 unless the worker's data says otherwise) and
    // acceleration 10 d / t for a walk of `distance`.
    static void SetWalkSpeed(Engine::NavAgent& agent, float distance, float walkTime, float extraSpeed = ExtraSpeed);
};

}  // namespace Game
