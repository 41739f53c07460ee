/*
 * Copies the target's x and z in LateUpdate; with no target the object stays put.
 */
#include "game/core/camera/CameraTargetMover.h"

namespace Game {

void CameraTargetMover::LateUpdate() {
    const Engine::Transform* followed = target.Get();
    if (followed == nullptr) return;
    const Engine::Vector3 at = followed->position();
    transform().SetPosition({at.x, transform().position().y, at.z});
}

}  // namespace Game
