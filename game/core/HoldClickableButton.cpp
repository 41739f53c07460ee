/*
 * Turns a press on a button into a run of the shared hold loop and ends it on release, on
 * disabling or when the button stops being interactable. _isHoldingButton marks the component that
 * started the loop; OnPointerUp, Update and OnDisable act only while it is set, so an idle button
 * does not end another one's hold.
 */
#include "game/core/HoldClickableButton.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/HapticManager.h"
#include "game/core/IHoldEffects.h"

namespace Game {

bool HoldClickableButton::PointerHeld() const { return world().GetSystem<Engine::Input>().PointerHeld(); }

HoldClickableButton& HoldClickableButton::AttachTo(Engine::Button& buyButton) {
    HoldClickableButton* hold = buyButton.gameObject().GetComponent<HoldClickableButton>();
    if (hold == nullptr) hold = &buyButton.gameObject().AddComponent<HoldClickableButton>();
    hold->button = buyButton;
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance())
        hold->holdClickDuration = registry->buttonHoldClickDuration;
    return *hold;
}

void HoldClickableButton::Start() {
    if (GameManager* manager = GameManager::Instance()) manager->holdClickableButtons.push_back(this);
}

void HoldClickableButton::OnPointerDown(const Engine::PointerEventData&) {
    // A second press during a hold is ignored; restarting the loop would put its shortened
    // interval back to the maximum.
    if (_isHoldingButton || !button || !button->interactable()) return;
    HapticManager* haptics = HapticManager::Instance();
    if (haptics == nullptr) {
        Engine::Log::Error("HoldClickableButton pressed without a HapticManager", name());
        return;
    }
    if (auto* effects = world().FindObjectOfType<IHoldEffects>()) effects->MoveCashBurstTo(button->transform().position());
    haptics->StartHaptic(OnHoldClicked.Snapshot());
    _isHoldingButton = true;
}

void HoldClickableButton::OnPointerUp(const Engine::PointerEventData&) {
    // A pointer-up that arrives while the input still reports a held pointer does not end the
    // hold. Update ends it in the first frame that finds the pointer lifted.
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

void HoldClickableButton::OnDisable() {
    if (_isHoldingButton) ForceStopButtonHoldClick();
}

void HoldClickableButton::ForceStopButtonHoldClick() {
    // The flag is not checked here and the loop is shared, so a direct call stops whichever hold
    // is running.
    if (HapticManager* haptics = HapticManager::Instance()) haptics->StopHaptic();
    _isHoldingButton = false;
}

}  // namespace Game
