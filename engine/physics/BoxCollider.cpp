/*
 * Derives a box collider's world volume from its Transform and picks the face normal for a surface
 * point, both through the memoised bounds().
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

Bounds BoxCollider::bounds() const {
    const Transform& t = transform();
    if (memo_.valid && t.UnchangedSince(memo_.clock)) return memo_.box;
    // The next call passes this clock to UnchangedSince to decide whether the box still holds.
    memo_.clock = world().transformClock();
    memo_.box = Bounds(t.TransformPoint(center_), Vector3::Scale(size_, t.lossyScale()));
    memo_.valid = true;
    return memo_.box;
}

Vector3 BoxCollider::NormalAt(Vector3 surfacePoint) const {
    // The face whose plane the point is nearest to, relative to the box size.
    const Bounds b = bounds();
    const Vector3 d = surfacePoint - b.center;
    const float e[3] = {b.extents.x, b.extents.y, b.extents.z};
    const float p[3] = {d.x, d.y, d.z};
    int axis = 0;
    float best = -1.0f;
    for (int i = 0; i < 3; ++i) {
        // A flat axis counts as 1, which avoids dividing by zero. Extents (2, 1, 1) and offset (1,
        // 1, 0) give 0.5, 1 and 0, so y wins; ties keep the earlier axis.
        const float closeness = e[i] > 0.0f ? std::fabs(p[i]) / e[i] : 1.0f;
        if (closeness > best) {
            best = closeness;
            axis = i;
        }
    }
    Vector3 normal;
    const float sign = p[axis] < 0.0f ? -1.0f : 1.0f;
    (axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z) = sign;
    return normal;
}

}  // namespace Engine
