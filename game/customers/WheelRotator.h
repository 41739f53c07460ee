#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Game {

// One wheel of a car body: while enabled it turns about its axis in its own
// space, after each frame's updates.
class WheelRotator : public Engine::Component {
public:
    // Degrees per second.
    float rotateSpeed = 360.0f;
    Engine::Vector3 rotateDirection = Engine::Vector3::right();

    void LateUpdate() override;
};

}  // namespace Game
