#pragma once
#include "engine/core/Component.h"

namespace Engine {

class GameObject;

// Alpha, interactable and blocks-raycasts for a whole subtree. Each is
// combined with the groups above (alpha multiplied, the flags and-ed) up to a
// group that ignores its parents.
class CanvasGroup final : public Component {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float value);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // What the enabled groups on the object and its ancestors allow there.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectAt(const GameObject& object);
    // Combines the enabled groups on one object into what lies above it;
    // returns true when one of them ignores its parents (stop going up).
    static bool Combine(const GameObject& object, Effect& effect);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine
