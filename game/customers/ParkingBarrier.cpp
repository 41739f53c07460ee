/*
 * Turns the boom to LiftedAngle when a collider tagged CarTag enters, and back to 0 when one
 * leaves.
 */
#include "game/customers/ParkingBarrier.h"

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

namespace Game {

void ParkingBarrier::OnTriggerEnter(Engine::Collider& other) {
    if (other.tag() == CarTag) TurnBlocker(LiftedAngle);
}

void ParkingBarrier::OnTriggerExit(Engine::Collider& other) {
    if (other.tag() == CarTag) TurnBlocker(0.0f);
}

void ParkingBarrier::TurnBlocker(float angle) {
    Engine::Transform* boom = blocker.Get();
    if (boom == nullptr) return;
    // Ends a turn still running, so two tweens don't drive one rotation.
    Engine::Tweens::Kill(*boom);
    Engine::Tweens::DOLocalRotate(*boom, {angle, 0.0f, 0.0f}, TurnSeconds);
}

}  // namespace Game
