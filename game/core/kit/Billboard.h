#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

// Keeps a world-space label facing the way the camera faces.
class Billboard : public Engine::Component {
public:
    Billboard() = default;
    Billboard(const Billboard& other) : Component(other), cameraTransform(other.cameraTransform) {}

    // The main camera's, taken when the scene starts.
    Engine::Ref<Engine::Transform> cameraTransform;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Game
