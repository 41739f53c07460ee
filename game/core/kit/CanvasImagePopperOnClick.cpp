/*
 * Answers a pointer press in one of two ways. With no button, or an interactable one, it punches
 * the object's scale; with a button that is not interactable it may ask the popup manager for a
 * popup at this object's position. The popping flag is held from the press until the tween
 * completes, so further presses are ignored meanwhile.
 */
#include "game/core/kit/CanvasImagePopperOnClick.h"

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/ftue/FTUEManager.h"

namespace Game {

void CanvasImagePopperOnClick::OnEnable() { thisRT = GetComponent<Engine::RectTransform>(); }

// The punch acts on this transform, so it is stopped before the object goes away.
void CanvasImagePopperOnClick::OnDestroy() { Engine::Tweens::Kill(transform()); }

void CanvasImagePopperOnClick::OnPointerDown(const Engine::PointerEventData&) { PopThisImage(); }

void CanvasImagePopperOnClick::OnPointerUp(const Engine::PointerEventData&) {}

void CanvasImagePopperOnClick::PopThisImage() {
    if (!thisButton) thisButton = GetComponent<Engine::Button>();
    if (!thisButton || thisButton->interactable()) {
        if (popping) return;
        popping = true;
        Engine::Ref<CanvasImagePopperOnClick> self(this);
        Engine::Tweens::DOPunchScale(transform(), {PunchSize, PunchSize, PunchSize}, PunchTime, PunchVibrato,
                                     PunchElasticity)
            .OnComplete([self] {
                if (self) self->popping = false;
            });
        return;
    }
    // A blocked button stays silent unless the popup was opted into, and also while a tutorial
    // step is on screen.
    if (!canShowNotEnoughMoney || FTUEManager::StepShown()) return;
    if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance()) {
        popup->ShowPopUp(buttonStateType, transform().position());
    } else {
        Engine::Log::Error("No not-enough-money popup to show for " + name(), name());
    }
}

}  // namespace Game
