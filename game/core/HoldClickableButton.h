#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

namespace Game {

// A press-and-hold button: pressing it starts the shared hold loop, which
// repeats OnHoldClicked until the pointer is lifted or the button stops being
// interactable (checked every frame).
class HoldClickableButton : public Engine::Component,
                            public Engine::IPointerDownHandler,
                            public Engine::IPointerUpHandler {
public:
    Engine::Event<> OnHoldClicked;
    bool _isHoldingButton = false;
    Engine::Ref<Engine::Button> button;

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    void Update() override;

    void ForceStopButtonHoldClick();

private:
    bool PointerHeld() const;
};

}  // namespace Game
