/*
 * Turns the wheel by speed times frame time, so the default 360 gives 7.2 degrees in a 0.02 s
 * frame and one turn a second at any frame rate.
 */
#include "game/customers/WheelRotator.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"

namespace Game {

void WheelRotator::LateUpdate() {
    const float degrees = rotateSpeed * world().time().deltaTime();
    if (degrees == 0.0f || rotateDirection == Engine::Vector3::zero()) return;
    Engine::Transform& wheel = transform();
    wheel.SetLocalRotation(wheel.localRotation() * Engine::Quaternion::AngleAxis(degrees, rotateDirection));
}

}  // namespace Game
