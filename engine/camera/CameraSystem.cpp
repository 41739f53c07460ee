/*
 * Keeps the screen size and picks the main camera and the live rig from lists that the components
 * fill as they are enabled and disabled. At the end of the frame it moves the rigs first, then
 * copies the live one's pose and lens size to the main camera.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"

namespace Engine {

void CameraSystem::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) ApplyVirtualCameras();
}

Camera* CameraSystem::Main() const {
    for (Camera* camera : cameras_)
        if (camera->CompareTag(Camera::kMainCameraTag)) return camera;
    return nullptr;
}

void CameraSystem::SetScreenSize(int width, int height) {
    // Checked before either assignment, so a rejected call leaves the old size in place.
    if (width < 0 || height < 0) throw std::invalid_argument("SetScreenSize: negative size");
    screenWidth_ = width;
    screenHeight_ = height;
}

CameraSystem::CameraSystem(World& world) : WorldSystem(world) { ApplyDevice(world.device()); }

void CameraSystem::ApplyDevice(const Device& device) { SetScreenSize(device.ScreenWidth(), device.ScreenHeight()); }

VirtualCamera* CameraSystem::LiveVirtualCamera() const {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* rig : rigs_) {
        // The enable order settles ties, whatever the list order: with priorities 10 and 10 and
        // orders 1 and 2, the second rig wins.
        if (live == nullptr || rig->priority_ > live->priority_ ||
            (rig->priority_ == live->priority_ && rig->enabledOrder_ > live->enabledOrder_))
            live = rig;
    }
    return live;
}

void CameraSystem::ApplyVirtualCameras() {
    for (VirtualCamera* rig : rigs_) {
        // Rigs that aren't live follow too, so one that takes over is already in place. The offset
        // is not turned with the target.
        if (Transform* target = rig->follow()) rig->transform().SetPosition(target->position() + rig->followOffset_);
    }
    VirtualCamera* live = LiveVirtualCamera();
    Camera* camera = Main();
    if (live == nullptr || camera == nullptr) return;
    camera->transform().SetPositionAndRotation(live->transform().position(), live->transform().rotation());
    camera->SetOrthographicSize(live->lensOrthographicSize_);
}

}  // namespace Engine
