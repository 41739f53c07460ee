/*
 * Works out on each call whether a control responds, storing no result here.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::EffectAt(gameObject()).interactable;
}

}  // namespace Engine
