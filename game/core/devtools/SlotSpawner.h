#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineFollower.h"

#include <cstdint>
#include <vector>

namespace Game {

// Lays out slot objects along a spline: timed copies at its start, or
// copies where the old slots stand.
class SlotSpawner : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> slotToSpawn;
    std::int32_t slotIndex = 1;
    float intervalTime = 1.0f;
    float elapsedTime = 0.0f;
    std::vector<Engine::Ref<Engine::SplineFollower>> oldSlots;

    void Update() override;
    void SpawnSlots();
};

}  // namespace Game
