/*
 * Builds axis-aligned boxes and answers point and ray queries on them, with the faces counted as
 * part of the box.
 */
#include "engine/physics/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

// Taking absolute values keeps min at or below max, which std::clamp in ClosestPoint requires: a
// size of -4 gives an extent of 2.
Bounds::Bounds(Vector3 center_, Vector3 size)
    : center(center_), extents{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f} {}

bool Bounds::Contains(Vector3 point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return {std::clamp(point.x, lo.x, hi.x), std::clamp(point.y, lo.y, hi.y), std::clamp(point.z, lo.z, hi.z)};
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
    // Slab test: the ray is inside the box between the largest entry and the
    // smallest exit over the three axes.
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::infinity();
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {center.x - extents.x, center.y - extents.y, center.z - extents.z};
    const float hi[3] = {center.x + extents.x, center.y + extents.y, center.z + extents.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this slab never crosses its planes, so it misses or the axis sets no
        // limit. Dividing would give NaN for an origin exactly on a plane.
        if (direction[axis] == 0.0f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / direction[axis];
        float t1 = (hi[axis] - origin[axis]) / direction[axis];
        // With a negative direction the far plane comes first: slab 2 to 4, origin 6, direction -1
        // gives 4 and 2, swapped to 2 and 4.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        // As `enter` starts at 0, a box wholly behind the origin has a negative exit and ends
        // here.
        if (enter > exit) return std::nullopt;
    }
    return enter;
}

}  // namespace Engine
