/*
 * Supplies the restaurant scene's parts for the shared pan and zoom in PanZoomCamera: the main
 * camera, the ground's bounds and the screen's aspect. It also answers the tap question for the
 * scene through a static instance.
 */
#include "game/core/camera/CameraMover.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Game {

void CameraMover::Awake() {
    if (cameraMover == nullptr) cameraMover = this;
    mainCamera = Engine::Camera::main(world());
}

void CameraMover::OnDestroy() {
    if (cameraMover == this) cameraMover = nullptr;
}

void CameraMover::Start() {
    if (!level) Engine::Log::Error("CameraMover has no level: the camera cannot pan or zoom", name());
    // The base step sets the starting zoom and finds the interface checker, so this override has
    // to call it.
    PanZoomCamera::Start();
}

std::optional<Engine::Bounds> CameraMover::LevelBounds() {
    if (!level) {
        // The bounds are asked for every frame while clamping is on, so the error is logged once
        // only.
        if (!warnedNoLevel_) {
            warnedNoLevel_ = true;
            Engine::Log::Error("CameraMover has no level to keep the view on", name());
        }
        return std::nullopt;
    }
    return level->bounds();
}

std::optional<float> CameraMover::BoundsAspect() const {
    const auto& screen = world().GetSystem<Engine::CameraSystem>();
    // A headless screen may have no height yet: leave the camera for this frame.
    if (screen.screenHeight() <= 0) return std::nullopt;
    // Cast before dividing: 1920 by 1080 gives about 1.78, where whole numbers would give 1.
    return static_cast<float>(screen.screenWidth()) / static_cast<float>(screen.screenHeight());
}

bool CameraMover::IsTap(bool alsoOffInterface) {
    return cameraMover != nullptr && cameraMover->PressCountsAsTap(alsoOffInterface);
}

}  // namespace Game
