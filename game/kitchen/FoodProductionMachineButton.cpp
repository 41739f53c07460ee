/*
 * Turns a press, by the player's tap or the manager's jump, into production or dispensing, and
 * shows the wait on the button. A food press lowers the pivot and plays an animation whose event
 * calls ProduceFood; that starts the batch and the countdown, and ProductionFinished later puts
 * the button back. A drink press dispenses at once, and ShowTimer runs a countdown that restores
 * its own icon. canInteract ties these together: a press clears it, and both OnTap and LateUpdate
 * need it set.
 */
#include "game/kitchen/FoodProductionMachineButton.h"

#include "engine/core/Hooks.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/MachineButtonHandManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/KitchenTapRule.h"

#include <cmath>
#include <string>

namespace Game {

void FoodProductionMachineButton::Awake() {
    // Taken before any press moves the pivot; ProductionFinished returns it to this position.
    if (Engine::Transform* pivot = buttonPivot.Get()) buttonStartPos_ = pivot->localPosition();
    if (Engine::Animator* press = anim.Get()) {
        Engine::Ref<FoodProductionMachineButton> self(this);
        press->RemoveEventHandlers("ProduceFood");
        press->OnEvent("ProduceFood", [self](const Engine::AnimationEvent&) {
            if (self) self->ProduceFood();
        });
    }
}

void FoodProductionMachineButton::OnEnable() {
    FoodProductionMachine* machine = foodProductionMachine.Get();
    if (!machine) return;
    // The callback captures this, so the jump is heard only until OnDisable drops the
    // subscription. A manager assigned after OnEnable is not heard until the next enabling.
    if (IMachineManager* manager = machine->managerCharacter.Get())
        onJump_ = manager->OnJump().Subscribe([this] { ButtonTapped(); });
}

void FoodProductionMachineButton::OnDisable() { onJump_.Reset(); }

void FoodProductionMachineButton::OnTap() {
    // canInteract is tested here and not in ButtonTapped, because LateUpdate has already cleared
    // it when the manager's jump arrives there.
    if (!KitchenTapRule::OverInterface() && canInteract && !KitchenTapRule::EndedADrag()) ButtonTapped();
    KitchenTapRule::LightPulse(world());
}

void FoodProductionMachineButton::ButtonTapped() {
    FoodProductionMachine* machine = foodProductionMachine.Get();
    if (!machine) return;
    if (machine->isDrinkMachine) {
        DrinkMachineButtonPressed();
        return;
    }
    // Supplies come before reliability: a machine that is both out of supplies and broken takes
    // the supply path below, and the repair panel stays closed.
    if (machine->CheckIfSuppliesAvailable()) {
        if (machine->CheckForMachineReliability()) {
            ButtonPressed();
            if (Engine::Animator* press = anim.Get()) press->SetTrigger("Press");
        } else {
            machine->OpenRepairOrMechanicBusy();
        }
        return;
    }
    ISuppliesManagement* supplies = machine->suppliesManagementManager.Get();
    if (supplies && supplies->IsStackOutOfStock(machine->supplyCheckIndex)) {
        supplies->OpenSupplyManagementUI(machine->supplyCheckIndex);
        // An automatic press cleared canInteract before the jump, so it is set again here;
        // otherwise the button would ignore the player's taps after restocking.
        canInteract = true;
    }
}

void FoodProductionMachineButton::ButtonPressed() {
    // Cleared at once so a second tap during the press animation cannot start another batch.
    canInteract = false;
    if (Engine::Transform* pivot = buttonPivot.Get())
        Engine::Tweens::DOLocalMoveY(*pivot, FoodPressDepth, FoodPressSeconds).SetEase(Engine::Ease::OutBack);
    ShowFaces(false);
    if (Engine::GameObject* icon = foodIconOnbutton.Get()) icon->SetActive(false);
    StopHandOnFoodMachine();
    Engine::InvokeOnce(AfterPressingProduceFoodButtonFTUE);
    PlayUpgradeClip();
}

void FoodProductionMachineButton::DrinkMachineButtonPressed() {
    EnableButton(false);
    if (FoodProductionMachine* machine = foodProductionMachine.Get()) machine->StartDispencing();
    PlayUpgradeClip();
    if (Engine::Transform* pivot = buttonPivot.Get())
        Engine::Tweens::DOLocalMoveY(*pivot, DrinkPressDepth, DrinkPressSeconds).SetEase(Engine::Ease::OutBack);
    StopHandOnDrinkMachine();
}

void FoodProductionMachineButton::ProduceFood() {
    FoodProductionMachine* machine = foodProductionMachine.Get();
    if (!machine) return;
    machine->ProduceFoodAccordingToStorage();
    // There is no countdown until the onboarding flag is stored as 1, or when the machine did not
    // start a batch. producingFood and the duration are read after the call above because that
    // call starts the batch.
    if (world().prefs().GetInt(FTUEManager::OnBoardFTUEDone, 0) != 1 || !machine->producingFood) return;
    if (Engine::Text* timer = timerText.Get()) timer->gameObject().SetActive(true);
    StartRoutine(FoodCountdown(machine->totalTimeToProduceFood));
}

void FoodProductionMachineButton::ShowTimer() {
    FoodProductionMachine* machine = foodProductionMachine.Get();
    if (!machine) return;
    if (Engine::Text* timer = timerText.Get()) timer->gameObject().SetActive(true);
    if (Engine::GameObject* icon = foodIconOnbutton.Get()) icon->SetActive(false);
    StartRoutine(DrinkCountdown(machine->totalTimeToProduceFood));
}

Engine::Routine FoodProductionMachineButton::FoodCountdown(float seconds) {
    // Rounded up so the last part of a second still shows a number: 2.3 s gives 3, 2, 1, while the
    // pivot rises over the exact 2.3 s. The label is left showing 1 until ProductionFinished hides
    // it.
    auto n = static_cast<std::int32_t>(std::ceil(seconds));
    if (Engine::Transform* pivot = buttonPivot.Get())
        Engine::Tweens::DOLocalMoveY(*pivot, FoodRiseHeight, seconds).SetEase(Engine::Ease::Linear);
    while (n > 0) {
        if (Engine::Text* timer = timerText.Get()) timer->SetText(std::to_string(n));
        co_await Engine::Seconds(1.0f);
        --n;
    }
}

Engine::Routine FoodProductionMachineButton::DrinkCountdown(float seconds) {
    auto n = static_cast<std::int32_t>(std::ceil(seconds));
    if (Engine::Transform* pivot = buttonPivot.Get())
        Engine::Tweens::DOLocalMoveY(*pivot, DrinkRiseHeight, seconds).SetEase(Engine::Ease::Linear);
    // For a wait of 0 the loop is skipped, and this is the only text set before the label is
    // hidden.
    if (Engine::Text* timer = timerText.Get()) timer->SetText(std::to_string(n));
    while (n > 0) {
        if (Engine::Text* timer = timerText.Get()) timer->SetText(std::to_string(n));
        co_await Engine::Seconds(1.0f);
        --n;
    }
    if (Engine::Text* timer = timerText.Get()) timer->gameObject().SetActive(false);
    if (Engine::GameObject* icon = foodIconOnbutton.Get()) icon->SetActive(true);
}

void FoodProductionMachineButton::EnableButton(bool state) {
    canInteract = state;
    ShowFaces(state);
}

void FoodProductionMachineButton::ProductionFinished() {
    if (Engine::GameObject* red = redButton.Get()) red->SetActive(false);
    if (Engine::GameObject* green = greenButton.Get()) green->SetActive(true);
    if (Engine::GameObject* icon = foodIconOnbutton.Get()) icon->SetActive(true);
    // Must be set before ToggleButton, which counts it among the conditions for green. When
    // supplies are missing the button ends up red with canInteract still true, so a tap can open
    // the supply panel.
    canInteract = true;
    if (Engine::Transform* pivot = buttonPivot.Get()) pivot->SetLocalPosition(buttonStartPos_);
    if (Engine::Text* timer = timerText.Get()) timer->gameObject().SetActive(false);
    ToggleButton();
}

void FoodProductionMachineButton::ToggleButton() {
    FoodProductionMachine* machine = foodProductionMachine.Get();
    const bool ready =
        machine && machine->CheckIfSuppliesAvailable() && machine->CheckForMachineReliability() && canInteract;
    ShowFaces(ready);
}

void FoodProductionMachineButton::ShowFaces(bool green) {
    if (Engine::GameObject* face = greenButton.Get()) face->SetActive(green);
    if (Engine::GameObject* face = redButton.Get()) face->SetActive(!green);
}

void FoodProductionMachineButton::LateUpdate() {
    FoodProductionMachine* machine = foodProductionMachine.Get();
    if (!machine) return;
    IMachineManager* manager = machine->managerCharacter.Get();
    const bool hired = manager && manager->IsHired();
    // Temporary automatic production replaces only the hiring: the press still goes through the
    // manager's jump, so without an active manager object nothing happens.
    if (!(hired || autoProductionTemporary) || !canInteract) return;
    if (!machine->CheckIfSuppliesAvailable() || !machine->CheckForMachineReliability()) return;
    if (machine->requiredItemsCount > 0 && manager && manager->managerObject().activeInHierarchy()) {
        // Cleared before the jump starts, so the following frames do not trigger it again while
        // the animation plays.
        canInteract = false;
        manager->SetJumpAnim();
    }
}

void FoodProductionMachineButton::PlayFire() {
    if (Engine::ParticleSystem* fire = fireEffect.Get()) fire->Play();
}

// --- sound and the hand pointer ------------------------------------------------

void FoodProductionMachineButton::PlayUpgradeClip() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::upgrade);
}

void FoodProductionMachineButton::StopHandOnFoodMachine() {
    if (MachineButtonHandManager* hand = MachineButtonHandManager::Instance) hand->StopHandOnFoodMachine();
}

void FoodProductionMachineButton::StopHandOnDrinkMachine() {
    if (MachineButtonHandManager* hand = MachineButtonHandManager::Instance) hand->StopHandOnDrinkMachine();
}

}  // namespace Game
