#pragma once
#include "engine/core/SceneEvent.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A pressable control. `onClick` holds the callbacks wired by the scene
// builder (copied with the object) and the listeners code adds, removes or
// replaces (RemoveAllListeners then AddListener).
class Button final : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    SceneEvent<> onClick;

    // Runs the click listeners when the button is active and interactable
    // (canvas groups included); returns whether they ran.
    bool Click();

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace Engine
