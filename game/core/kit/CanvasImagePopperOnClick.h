/*
 * Declares a press handler that punches its object's scale or, for a button that is not
 * interactable, requests a popup chosen by buttonStateType.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ButtonStateType.h"

namespace Game {

// Presses a button visibly, and for a button the wallet cannot pay asks for
// the not-enough-money popup of its currency instead.
class CanvasImagePopperOnClick : public Engine::Component,
                                 public Engine::IPointerDownHandler,
                                 public Engine::IPointerUpHandler {
public:
    static constexpr float PunchSize = 0.15f;
    static constexpr float PunchTime = 0.15f;
    static constexpr int PunchVibrato = 2;
    static constexpr float PunchElasticity = 3.0f;

    // True from the start of a punch until its tween completes; a second punch in between would
    // start from an already changed scale.
    bool popping = false;
    // Looked up on the first press when not set. It may stay null, and a press then takes the
    // punch path.
    Engine::Ref<Engine::Button> thisButton;
    // Must be set for a press on a non-interactable button to show the popup.
    bool canShowNotEnoughMoney = false;
    Engine::Ref<Engine::RectTransform> thisRT;
    ButtonStateType buttonStateType = ButtonStateType::CASH;

    void SetButtonStateType(ButtonStateType type) { buttonStateType = type; }
    void PopThisImage();

    void OnEnable() override;
    void OnDestroy() override;
    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
};

}  // namespace Game
