/*
 * Turns a tap on a world object into OnClickEvent once a chain of checks lets it through, then
 * punches the scale of an optional object. Start takes the interface checker and the camera mover
 * from their shared instances when they are not set.
 */
#include "game/core/kit/ObjectButton.h"

#include "engine/tween/Tweens.h"
#include "game/ftue/FTUEManager.h"

namespace Game {

void ObjectButton::Start() {
    if (!pointerOverUIChecker) pointerOverUIChecker = PointerOverUIChecker::Instance();
    if (!cameraMover) cameraMover = CameraMover::Instance();
}

void ObjectButton::OnTap() {
    if (popping) return;
    // Without the checker or the camera the press cannot be judged: no tap.
    if (!pointerOverUIChecker || pointerOverUIChecker->IsPointerOverUIElement()) return;
    // A press that moved the camera further than the threshold counts as a drag, not a tap.
    if (!cameraMover || cameraMover->moveDelta > cameraMover->moveDeltaTapDetectThreshold) return;
    if (FTUEManager::StepShown()) return;
    OnClickEvent.Invoke();
    // The event has already run, so a button with nothing to punch still works, and popping stays
    // false for the next tap.
    if (!punchScalableObject) return;
    popping = true;
    Engine::Ref<ObjectButton> self(this);
    Engine::Ref<Engine::Transform> punched = punchScalableObject;
    Engine::Tweens::DOPunchScale(*punchScalableObject, {PunchSize, PunchSize, PunchSize}, PunchTime, PunchVibrato,
                                 PunchElasticity)
        .OnComplete([self, punched] {
            // Ends at exactly 1 on each axis, so the punched object must be one that rests at that
            // scale.
            if (punched) punched->SetLocalScale(Engine::Vector3::one());
            if (self) self->popping = false;
        });
}

}  // namespace Game
