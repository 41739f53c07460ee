#pragma once
// The world's collision queries and trigger events: `world.GetSystem<Physics>()`.
//
// Triggers are checked once per frame, right after time advances: every pair
// of live colliders of which at least one is a trigger and whose volumes
// overlap is a contact. A new contact sends OnTriggerEnter to the
// ITriggerHandler components of both objects, a contact that ended (the
// volumes parted, or one collider was disabled, deactivated or destroyed)
// sends OnTriggerExit to both (a destroyed collider's contacts end without
// calls: there is no collider left to name). Colliders that
// already overlap when they appear report their enter at the next check, so a
// collider switched off and on again inside a volume enters it again.
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

enum class QueryTriggers { Collide, Ignore };

class Physics final : public WorldSystem {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics(World& world) : WorldSystem(world) {}

    FramePhaseMask Phases() const override { return PhaseBit(FramePhase::AfterTime); }
    void OnFramePhase(FramePhase phase) override;

    // The nearest live collider on the layers of `layerMask` that the ray
    // enters within `maxDistance`. A collider that contains the ray's origin
    // is passed over, so a ray cast from inside one object finds the next.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide) const;

    // Raycast's choice over any list of candidates: `enters(item)` answers the
    // item's collider and where the ray enters it (nullopt: passed over). The
    // nearest wins, the first of equals.
    template <class List, class Enters>
    static std::optional<RaycastHit> Nearest(const List& items, const Ray& ray, float maxDistance, Enters&& enters) {
        if (!(maxDistance >= 0.0f)) return std::nullopt;
        Collider* nearest = nullptr;
        float best = 0.0f;
        for (const auto& item : items) {
            const auto [collider, distance] = enters(item);
            if (!distance || *distance > maxDistance) continue;
            if (nearest != nullptr && best <= *distance) continue;
            nearest = collider;
            best = *distance;
        }
        if (nearest == nullptr) return std::nullopt;
        RaycastHit hit;
        hit.collider = nearest;
        hit.distance = best;
        hit.point = ray.GetPoint(best);
        hit.normal = nearest->NormalAt(hit.point);
        return hit;
    }
    using Entry = std::pair<Collider*, std::optional<float>>;

    // Runs the trigger check now (the frame does it after time advances).
    void EvaluateTriggers();

    const std::vector<Collider*>& liveColliders() const { return live_; }

private:
    friend class Collider;
    void Register(Collider& collider);
    void Unregister(Collider& collider);

    struct PairKey {
        const Collider* a;
        const Collider* b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const noexcept {
            return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
        }
    };
    struct Contact {
        Ref<Collider> a;
        Ref<Collider> b;
        std::uint64_t seenAt = 0;
    };
    enum class Notice { Enter, Exit };
    struct Pending {
        Notice notice;
        Ref<Collider> a;
        Ref<Collider> b;
    };

    void Notify(Notice notice, Collider& self, Collider& other);

    std::vector<Collider*> live_;
    std::unordered_map<PairKey, Contact, PairHash, std::equal_to<PairKey>,
                       Detail::RecyclingAllocator<std::pair<const PairKey, Contact>>>
        contacts_;  // contacts begin and end all game long: nodes in recycled memory
    std::vector<Pending> pending_;  // reused between checks
    std::vector<Bounds> boxes_;     // world box of each live collider, by slot
    std::uint64_t check_ = 0;
};

}  // namespace Engine
