#pragma once
// Taps on world objects: a press and a release of the primary pointer over the
// same collider, seen through the main camera. It reads the pointer at the
// input phase of each frame, right after the frame's input becomes current
// (so before any Update). Tests and the runner may also press, release or tap
// a screen point or an object directly; those go through the same raycast.
// Points outside the main camera's view touch nothing.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaySnapshot.h"

namespace Engine {

class Camera;
class GameObject;

class WorldTapDetector final : public WorldSystem {
public:
    explicit WorldTapDetector(World& world);

    FramePhaseMask Phases() const override { return PhaseBit(FramePhase::Input); }
    void OnFramePhase(FramePhase phase) override;

    // Layers the pointer can hit (all by default).
    std::uint32_t layerMask() const { return layerMask_; }
    void SetLayerMask(std::uint32_t mask) { layerMask_ = mask; }

    void Press(Vector2 screenPoint);
    // Ends the press; a tap when over the collider the press began on.
    // Returns whether it was a tap.
    bool Release(Vector2 screenPoint);
    bool Tap(Vector2 screenPoint);
    // Taps the screen point where the main camera shows the centre of the
    // object's collider. True when the tap reached that object (another
    // collider in front of it takes the tap instead, and an object out of view
    // cannot be tapped). An object without a live collider, or no main camera,
    // is an argument error.
    bool TapObject(GameObject& object);

    struct Target {
        GameObject* object = nullptr;
        // Where a tap reaches it: the centre of its collider on the screen.
        Vector2 screenPoint;
    };
    // What a tap can reach now: objects with an active tap handler whose
    // collider centre the main camera shows, not covered by another collider.
    std::vector<Target> Targets() const;

    Collider* pressedCollider() const { return pressed_.Get(); }
    // Raised after the handlers of a tapped object have run.
    Event<GameObject&> tapped;

private:
    Collider* ColliderAt(Vector2 screenPoint) const;
    // The ray into the world from a screen point, nullopt outside the camera's view.
    static std::optional<Ray> RayAt(const Camera& camera, Vector2 screenPoint);

    std::uint32_t layerMask_ = 0xFFFFFFFFu;
    Ref<Collider> pressed_;
    bool pressing_ = false;
    mutable RaySnapshot targetsSnapshot_;  // Targets casts a ray per target: memory kept
};

}  // namespace Engine
