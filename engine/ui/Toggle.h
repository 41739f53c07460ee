#pragma once
#include "engine/core/SceneEvent.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// An on/off switch; a click flips it when interactable.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle&) = default;

    SceneEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

    // Flips it when active and interactable; returns whether it did.
    bool Click();
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    bool isOn_ = false;
};

}  // namespace Engine
