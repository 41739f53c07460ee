/*
 * Folds canvas groups into one effect, walking from an object towards the root until a group
 * ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"


#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace Engine {

void CanvasGroup::SetAlpha(float value) { alpha_ = Mathf::Clamp01(value); }

bool CanvasGroup::Combine(const GameObject& object, Effect& effect) {
    bool stop = false;
    for (std::size_t i = 0, n = object.componentCount(); i < n; ++i) {
        auto* group = ComponentCast<CanvasGroup>(&object.GetComponentAt(i));
        if (group == nullptr || !group->enabled()) continue;
        // Alphas multiply, so 0.5 under 0.5 gives 0.25.
        effect.alpha *= group->alpha_;
        effect.interactable = effect.interactable && group->interactable_;
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts_;
        // The loop goes on after a stop is found, so the other groups on this object still count.
        stop = stop || group->ignoreParentGroups_;
    }
    return stop;
}

CanvasGroup::Effect CanvasGroup::EffectAt(const GameObject& object) {
    Effect effect;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (Combine(t->gameObject(), effect)) break;
    }
    return effect;
}

}  // namespace Engine
