#pragma once
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;

// What a raycast hit. `collider` is valid for the rest of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

}  // namespace Engine
