#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Game {

// Layout operations for queue slots and seats, run by tools over scene objects.
class EditorButtonTool : public Engine::Component {
public:
    static constexpr float ForwardStep = 0.15f;
    static constexpr float ArrowSpacing = 1.35f;
    static constexpr int ArrowSlotCount = 20;
    static constexpr float ArrowCubeStep = -0.25f;

    Engine::Ref<Engine::GameObject> instantiatableObject;
    std::vector<Engine::Ref<Engine::GameObject>> objs;

    void ChangePositions();
    void InstantiateSeatNavMeshExclude();
    void InstantiateQueueArrowSlot();
    void MoveArrowCubes();
};

}  // namespace Game
