#pragma once
#include "engine/physics/Collider.h"
#include "game/core/camera/PanZoomCamera.h"

namespace Game {

// The food-truck scene's camera: input once the level's bounding volume is
// set and `canMove`, bounds every frame from that volume, the rig's lens
// size and the camera's own aspect.
class FoodTruckCameraMover : public PanZoomCamera {
public:
    static inline FoodTruckCameraMover* foodTruckCameraMover = nullptr;
    static FoodTruckCameraMover* Instance() { return foodTruckCameraMover; }

    Engine::Ref<Engine::Collider> levelBoundsCollider;

    void Awake() override;
    void OnDestroy() override;

protected:
    bool HasLevel() const override { return static_cast<bool>(levelBoundsCollider); }
    bool ClampsThisFrame() const override { return levelBoundsCollider && mainCamera; }
    std::optional<Engine::Bounds> LevelBounds() override;
    float BoundsSize() const override;
    std::optional<float> BoundsAspect() const override;
};

}  // namespace Game
