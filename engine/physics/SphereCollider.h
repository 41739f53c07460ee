#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A sphere given in the object's local space; its world radius is the radius
// times the largest axis of the world scale.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(Vector3 center, float radius) : center_(center), radius_(radius) {}

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value) { center_ = value; }
    float radius() const { return radius_; }
    void SetRadius(float value) { radius_ = value; }
    Vector3 worldCenter() const;
    float worldRadius() const;

    Shape shape() const override { return Shape::Sphere; }
    Bounds bounds() const override;
    bool ContainsPoint(Vector3 point) const override;
    Vector3 ClosestPoint(Vector3 point) const override;
    std::optional<float> IntersectRay(const Ray& ray) const override;
    Vector3 NormalAt(Vector3 surfacePoint) const override { return (surfacePoint - worldCenter()).normalized(); }

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace Engine
