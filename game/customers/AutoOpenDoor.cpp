/*
 * Slides a door between two local positions as colliders enter and leave its trigger volume. Only
 * the opening checks the tag.
 */
#include "game/customers/AutoOpenDoor.h"

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/customers/CustomerHooks.h"

namespace Game {

void AutoOpenDoor::OnTriggerEnter(Engine::Collider& other) {
    if (!Door || other.tag() != CustomerTag) return;
    Engine::Transform& door = Door->transform();
    // Without this, a close still waiting out its delay could pull the door shut while it opens
    // for the next customer.
    CustomerHooks::KillTweens(world(), door);
    Engine::Tweens::DOLocalMove(door, OpenPosition, MoveSeconds);
    if (audioSource && CustomerHooks::SfxOn()) audioSource->Play();
}

void AutoOpenDoor::OnTriggerExit(Engine::Collider& other) {
    (void)other;
    if (!Door) return;
    Engine::Transform& door = Door->transform();
    CustomerHooks::KillTweens(world(), door);
    Engine::Tweens::DOLocalMove(door, ClosePosition, MoveSeconds).SetDelay(CloseDelaySeconds);
}

}  // namespace Game
