#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

// Keeps its object over a moving target on the ground (a car, a customer),
// at its own height.
class CameraTargetMover : public Engine::Component {
public:
    CameraTargetMover() = default;
    CameraTargetMover(const CameraTargetMover& other) : Component(other), target(other.target) {}

    Engine::Ref<Engine::Transform> target;

    void LateUpdate() override;
};

}  // namespace Game
