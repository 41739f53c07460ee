/*
 * Enrols a rig with the world's camera system while it is enabled.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>

#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"

namespace Engine {

void VirtualCamera::OnEnable() {
    auto& system = world().GetSystem<CameraSystem>();
    // Enabling again takes a higher number, so the rig then wins ties.
    enabledOrder_ = ++system.enableCounter_;
    system.rigs_.push_back(this);
}

void VirtualCamera::OnDisable() {
    if (auto* system = world().FindSystem<CameraSystem>()) std::erase(system->rigs_, this);
}

}  // namespace Engine
