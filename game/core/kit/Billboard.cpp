/*
 * Turns the object on each late update to match the camera's orientation, using a camera transform
 * found at start unless one is already set.
 */
#include "game/core/kit/Billboard.h"

#include "engine/camera/Camera.h"

namespace Game {

void Billboard::Start() {
    if (cameraTransform) return;
    if (Engine::Camera* camera = Engine::Camera::main(world())) cameraTransform = &camera->transform();
}

void Billboard::LateUpdate() {
    const Engine::Transform* camera = cameraTransform.Get();
    if (camera == nullptr) return;
    // The aim is a point ahead of the object itself, not the camera, so labels stay parallel to
    // each other wherever they stand.
    transform().LookAt(transform().position() + camera->forward(), camera->up());
}

}  // namespace Game
