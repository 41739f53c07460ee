/*
 * Ties a collider's enabled state to its place in the physics registry and supplies the
 * shape-independent ray entry and overlap tests.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WorldTapDetector.h"

namespace Engine {

Collider::~Collider() {
    // The registry holds raw pointers, so a collider destroyed while still registered has to leave
    // it here; after OnDisable has unregistered it, the slot is already clear.
    if (slot_ != kNoSlot) {
        if (Physics* physics = world().FindSystem<Physics>()) physics->Unregister(*this);
    }
}

int Collider::layer() const { return gameObject().layer(); }
const std::string& Collider::tag() const { return gameObject().tag(); }

void Collider::OnEnable() {
    world().GetSystem<Physics>().Register(*this);
    // Colliders are what the pointer can tap, so taps are watched once there are any.
    world().GetSystem<WorldTapDetector>();
}

void Collider::OnDisable() {
    if (Physics* physics = world().FindSystem<Physics>()) physics->Unregister(*this);
}

std::optional<float> Collider::RayEntry(const Ray& ray) const {
    // IntersectRay would report 0 for an origin inside, which a raycast would take as a hit.
    if (ContainsPoint(ray.origin)) return std::nullopt;
    return IntersectRay(ray);
}

bool Collider::Overlaps(const Collider& other) const {
    if (shape() == Shape::Sphere) {
        const auto& sphere = static_cast<const SphereCollider&>(*this);
        const Vector3 c = sphere.worldCenter();
        const float r = sphere.worldRadius();
        // Squared lengths spare a square root, and touching counts: radius 2 with the nearest
        // point 2 away gives 4 <= 4.
        return (other.ClosestPoint(c) - c).sqrMagnitude() <= r * r;
    }
    // Swapping sides lands in the sphere branch above, so this recurses only once.
    if (other.shape() == Shape::Sphere) return other.Overlaps(*this);
    return bounds().Intersects(other.bounds());
}

}  // namespace Engine
