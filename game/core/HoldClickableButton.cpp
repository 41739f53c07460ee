#include "game/core/HoldClickableButton.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "game/core/HapticManager.h"

namespace Game {

bool HoldClickableButton::PointerHeld() const { return world().GetSystem<Engine::Input>().PointerHeld(); }

void HoldClickableButton::OnPointerDown(const Engine::PointerEventData&) {
    if (_isHoldingButton || !button || !button->interactable()) return;
    HapticManager* haptics = HapticManager::Instance();
    if (haptics == nullptr) {
        Engine::Log::Error("HoldClickableButton pressed without a HapticManager", name());
        return;
    }
    Engine::Ref<HoldClickableButton> self(this);
    haptics->StartHaptic([self] {
        if (self) self->OnHoldClicked.Invoke();
    });
    _isHoldingButton = true;
}

void HoldClickableButton::OnPointerUp(const Engine::PointerEventData&) {
    if (PointerHeld() || !_isHoldingButton) return;
    _isHoldingButton = false;
    if (HapticManager* haptics = HapticManager::Instance()) haptics->StopHaptic();
}

void HoldClickableButton::Update() {
    if (!_isHoldingButton) return;
    if (!PointerHeld() || !button || !button->interactable()) {
        _isHoldingButton = false;
        ForceStopButtonHoldClick();
    }
}

void HoldClickableButton::ForceStopButtonHoldClick() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->StopHaptic();
    _isHoldingButton = false;
}

}  // namespace Game
