#pragma once
#include "engine/core/Component.h"

namespace Engine {

class Graphic;

// Base of the controls the player works: buttons, toggles, sliders.
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }

    // Active, enabled, interactable and allowed by every canvas group above.
    bool IsInteractable() const;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;

private:
    bool interactable_ = true;
};

}  // namespace Engine
