/*
 * Supplies the food-truck scene's parts for the pan and zoom in PanZoomCamera: a collider's
 * volume, the rig's lens size and the main camera's aspect.
 */
#include "game/core/camera/FoodTruckCameraMover.h"

#include "engine/core/World.h"

namespace Game {

void FoodTruckCameraMover::Awake() {
    if (foodTruckCameraMover == nullptr) foodTruckCameraMover = this;
    mainCamera = Engine::Camera::main(world());
}

void FoodTruckCameraMover::OnDestroy() {
    if (foodTruckCameraMover == this) foodTruckCameraMover = nullptr;
}

std::optional<Engine::Bounds> FoodTruckCameraMover::LevelBounds() {
    if (!levelBoundsCollider) return std::nullopt;
    return levelBoundsCollider->bounds();
}

float FoodTruckCameraMover::BoundsSize() const {
    // The lens size is preferred because it is the value zooming writes; CurrentSize would read
    // the main camera first.
    return virtualCameraRig ? virtualCameraRig->lensOrthographicSize() : CurrentSize();
}

std::optional<float> FoodTruckCameraMover::BoundsAspect() const {
    if (!mainCamera) return std::nullopt;
    return mainCamera->aspect();
}

}  // namespace Game
