/*
 * Copies what a ray needs from the live colliders into a flat list, then lets Physics::Nearest
 * choose among the entries for each ray.
 */
#include "engine/physics/RaySnapshot.h"

namespace Engine {

void RaySnapshot::Take(const Physics& physics) {
    entries_.clear();
    for (Collider* collider : physics.liveColliders()) {
        const bool isBox = collider->shape() == Collider::Shape::Box;
        // Only a box is fully described by its bounds; other shapes store an empty box and are
        // asked directly in Raycast.
        entries_.push_back({collider, isBox ? collider->bounds() : Bounds{},
                            1u << static_cast<unsigned>(collider->layer()), collider->isTrigger(), isBox});
    }
}

std::optional<RaycastHit> RaySnapshot::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                               QueryTriggers triggers) const {
    return Physics::Nearest(entries_, ray, maxDistance, [&](const Entry& entry) -> Physics::Entry {
        if ((layerMask & entry.layerBit) == 0) return {entry.collider, std::nullopt};
        if (triggers == QueryTriggers::Ignore && entry.trigger) return {entry.collider, std::nullopt};
        // Non-box entries still read the collider itself, so it must outlive the snapshot.
        return {entry.collider, entry.isBox ? entry.box.RayEntry(ray) : entry.collider->RayEntry(ray)};
    });
}

}  // namespace Engine
