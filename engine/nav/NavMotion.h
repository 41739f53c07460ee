#pragma once
// The motion model of a navigation agent: straight towards the destination,
// speeding up at `acceleration` to at most `speed`, and braking at one tenth
// of `acceleration` so that it comes to rest exactly `stoppingDistance` short
// of the destination. The speed never exceeds what still allows that stop:
// sqrt(2 x braking x (remaining - stoppingDistance)). A destination set closer
// than the current braking allows brakes harder (the speed drops to that
// limit at once) rather than overshooting.
//
// Walking rule of the game's workers: with d the distance and t the wanted
// walk time, speed = d / t + 1.5 and acceleration = 10 d / t. The short climb
// to speed and the long gentle braking make the walk last about t. Measured at
// 60 frames per second (time taken / t):
//
//   d \ t   1.0   1.5   2.0   3.0
//   2 m     1.43  1.18  1.02  0.84
//   4 m     1.43  1.18  1.02  0.84
//   10 m    1.45  1.23  1.10  0.94
//
// so a 4 m walk meant to take 2 s takes 2.05 s.
#include "engine/math/Vector3.h"

namespace Engine {

struct NavMotion {
    static constexpr float kBrakingFactor = 0.1f;

    struct Result {
        Vector3 position;
        Vector3 velocity;
        bool arrived = false;  // at rest at the stopping point
    };

    // One step of `dt` seconds from `position` with `velocity` (its length is
    // the current speed; its direction is replaced by the way to go).
    static Result Step(Vector3 position, Vector3 velocity, Vector3 destination, float speed, float acceleration,
                       float stoppingDistance, float dt);
};

}  // namespace Engine
