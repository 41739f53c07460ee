#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

namespace Game {

// A press-and-hold button: pressing it starts the shared hold loop, which
// repeats OnHoldClicked (its subscribers as they were at the press) until the
// pointer is lifted or the button stops being interactable (checked every
// frame). Registers with the game manager at start so tutorials can stop it.
class HoldClickableButton : public Engine::Component,
                            public Engine::IPointerDownHandler,
                            public Engine::IPointerUpHandler {
public:
    Engine::Event<> OnHoldClicked;
    bool _isHoldingButton = false;
    Engine::Ref<Engine::Button> button;
    // The hold interval the buy buttons hand over (the registry's
    // buttonHoldClickDuration). Kept as given; the repeat pace comes from the
    // hold loop's minimum and maximum wait.
    float holdClickDuration = 0.0f;

    void Start() override;
    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    void Update() override;
    // A hold must not outlive its button.
    void OnDisable() override;

    void ForceStopButtonHoldClick();

    // The hold component on a buy button: the one already there, or a new
    // one; either way bound to that button and given the registry's
    // buttonHoldClickDuration.
    static HoldClickableButton& AttachTo(Engine::Button& buyButton);

private:
    bool PointerHeld() const;
};

}  // namespace Game
