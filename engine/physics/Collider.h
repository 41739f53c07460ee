#pragma once
// Base of the collision volumes. A collider takes part in raycasts and
// trigger checks while it is enabled and its object is active; its layer and
// tag are those of its object. World volumes follow the object's Transform
// (position and scale; see each shape for rotation).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Ray.h"

namespace Engine {

class Physics;

class Collider : public Component {
public:
    enum class Shape { Box, Sphere };

    ~Collider() override;

    virtual Shape shape() const = 0;
    // The world volume as an axis-aligned box.
    virtual Bounds bounds() const = 0;
    virtual bool ContainsPoint(Vector3 point) const = 0;
    virtual Vector3 ClosestPoint(Vector3 point) const = 0;
    // Distance along the ray to the surface, 0 when the origin is inside.
    virtual std::optional<float> IntersectRay(const Ray& ray) const = 0;
    // Outward normal of the surface at a point on it.
    virtual Vector3 NormalAt(Vector3 surfacePoint) const = 0;
    // Where a raycast enters the volume: nullopt when it misses or starts
    // inside (a raycast passes over the collider its origin is in).
    virtual std::optional<float> RayEntry(const Ray& ray) const;
    bool Overlaps(const Collider& other) const;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value) { isTrigger_ = value; }
    int layer() const;
    const std::string& tag() const;
    // Enabled and on an active object: seen by raycasts and trigger checks.
    bool IsLive() const { return slot_ != kNoSlot; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

private:
    friend class Physics;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    bool isTrigger_ = false;
    std::size_t slot_ = kNoSlot;  // index in the physics registry while live
};

}  // namespace Engine
