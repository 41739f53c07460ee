/*
 * Derives the sphere's world centre and radius from its transform on each call and answers
 * containment, closest point and ray entry from those two.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

Vector3 SphereCollider::worldCenter() const { return transform().TransformPoint(center_); }

float SphereCollider::worldRadius() const {
    const Vector3 s = transform().lossyScale();
    // Absolute values keep the radius positive under mirrored scale: radius 0.5 with scale (1, -3,
    // 2) gives 1.5.
    return std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::bounds() const {
    const float d = worldRadius() * 2.0f;
    return Bounds(worldCenter(), {d, d, d});
}

bool SphereCollider::ContainsPoint(Vector3 point) const {
    const float r = worldRadius();
    return (point - worldCenter()).sqrMagnitude() <= r * r;
}

Vector3 SphereCollider::ClosestPoint(Vector3 point) const {
    const Vector3 c = worldCenter();
    const Vector3 d = point - c;
    const float r = worldRadius();
    if (d.sqrMagnitude() <= r * r) return point;
    return c + d.normalized() * r;
}

std::optional<float> SphereCollider::IntersectRay(const Ray& ray) const {
    const Vector3 oc = ray.origin - worldCenter();
    const float r = worldRadius();
    const float c = oc.sqrMagnitude() - r * r;
    // An origin inside or on the surface enters at distance 0.
    if (c <= 0.0f) return 0.0f;
    const float b = Vector3::Dot(oc, ray.direction);
    if (b > 0.0f) return std::nullopt;  // outside and pointing away
    // The quadratic has no leading factor because the direction is unit length. Head-on from 5
    // away at radius 1: b = -5, c = 24, discriminant 1, entry 4.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    return -b - std::sqrt(discriminant);
}

}  // namespace Engine
