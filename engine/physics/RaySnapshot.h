#pragma once
// The live colliders as they stand now, for many rays cast while nothing
// moves (the listing of what taps can reach): each ray then reads the boxes
// side by side instead of every collider's transforms. Raycast answers what
// Physics::Raycast answered when the snapshot was taken.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/physics/Physics.h"

namespace Engine {

class RaySnapshot {
public:
    // Takes the live colliders' volumes (its memory reused).
    void Take(const Physics& physics);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Physics::kInfinity,
                                      std::uint32_t layerMask = Physics::kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide) const;

private:
    struct Entry {
        Collider* collider;
        Bounds box;  // a box collider's world box
        std::uint32_t layerBit;
        bool trigger;
        bool isBox;
    };
    std::vector<Entry> entries_;
};

}  // namespace Engine
