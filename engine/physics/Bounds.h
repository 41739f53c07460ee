#pragma once
// An axis-aligned box by centre and half-extents, as colliders report their
// world volume.
#include <cmath>
#include <optional>

#include "engine/math/Vector3.h"
#include "engine/physics/Ray.h"

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis, never negative

    Bounds() = default;
    Bounds(Vector3 center_, Vector3 size);

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    bool Contains(Vector3 point) const;
    // Inline: the trigger check asks it for every trigger and collider pair.
    bool Intersects(const Bounds& other) const {
        return std::fabs(center.x - other.center.x) <= extents.x + other.extents.x &&
               std::fabs(center.y - other.center.y) <= extents.y + other.extents.y &&
               std::fabs(center.z - other.center.z) <= extents.z + other.extents.z;
    }
    // The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    // Distance along the ray to where it enters the box; 0 when the origin is inside.
    std::optional<float> IntersectRay(const Ray& ray) const;
    // Where a raycast enters the box: nullopt when it misses or starts inside.
    std::optional<float> RayEntry(const Ray& ray) const {
        return Contains(ray.origin) ? std::nullopt : IntersectRay(ray);
    }
};

}  // namespace Engine
