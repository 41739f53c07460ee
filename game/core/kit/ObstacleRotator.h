#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Game {

// Spins its object about its own axes at a constant rate (degrees a second).
class ObstacleRotator : public Engine::Component {
public:
    ObstacleRotator() = default;
    ObstacleRotator(const ObstacleRotator& other)
        : Component(other), rotateSpeed(other.rotateSpeed), rotateDirection(other.rotateDirection) {}

    float rotateSpeed = 0.0f;
    Engine::Vector3 rotateDirection;

    void Update() override;
};

}  // namespace Game
