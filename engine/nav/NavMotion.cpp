/*
 * Computes one step of a straight walk from its arguments alone; the caller must feed the returned
 * position and velocity into the next step.
 */
#include "engine/nav/NavMotion.h"

#include <algorithm>
#include <cmath>

namespace Engine {

NavMotion::Result NavMotion::Step(Vector3 position, Vector3 velocity, Vector3 destination, float speed,
                                  float acceleration, float stoppingDistance, float dt) {
    Result result{position, velocity, false};
    const Vector3 toGoal = destination - position;
    const float remaining = toGoal.magnitude();
    const float travel = remaining - std::max(0.0f, stoppingDistance);
    // An agent already inside the stopping distance stands still rather than backing away. This
    // exit also keeps the division by remaining below from meeting zero.
    if (travel <= 0.0f) {
        result.velocity = Vector3::zero();
        result.arrived = true;
        return result;
    }
    if (dt <= 0.0f) return result;

    const Vector3 direction = toGoal / remaining;
    const float braking = std::max(0.0f, acceleration) * kBrakingFactor;
    // Acceleration 8 gives braking 0.8; with 2.5 m left to travel the limit is sqrt(2 x 0.8 x 2.5)
    // = 2, which overrides a wanted speed of 3.5.
    const float limit = std::min(std::max(0.0f, speed), std::sqrt(2.0f * braking * travel));
    float current = velocity.magnitude();
    current = current < limit ? std::min(limit, current + std::max(0.0f, acceleration) * dt) : limit;

    const float step = current * dt;
    if (step >= travel) {
        // Land exactly on the stopping point instead of creeping towards it.
        result.position = stoppingDistance > 0.0f ? destination - direction * stoppingDistance : destination;
        result.velocity = Vector3::zero();
        result.arrived = true;
        return result;
    }
    result.position = position + direction * step;
    result.velocity = direction * current;
    return result;
}

}  // namespace Engine
