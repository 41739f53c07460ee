/*
 * Runs one manager figure in the kitchen. A jump request sets an animator trigger, and the clip's
 * event then raises the jump event that listeners act on, so the press lands in time with the
 * animation. For an unhired machine manager, a tap opens the offer popup, whose start event
 * launches a one-second countdown routine. Hiring and the countdown share the tap area, timer
 * canvas and routine handle, so each start or hire stops the previous routine first.
 */
#include "game/kitchen/managers/ManagerCharacter.h"

#include "engine/core/Hooks.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/CompositeFormat.h"
#include "engine/time/RoutineWaits.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/steps/AutoproductionFTUE.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/KitchenTapRule.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/upgrades/AutoProductionUIPanel.h"
#include "game/upgrades/rv/AutoProductionRvPopup.h"
#include "game/upgrades/rv/RvManager.h"

#include <cmath>

namespace Game {

void ManagerCharacter::Awake() {
    if (!anim) anim = GetComponent<Engine::Animator>();
    if (Engine::Animator* jump = anim.Get()) {
        // The handler holds a checked reference instead of a bare this, so an event arriving after
        // the manager is gone does nothing. Old handlers are removed first, because a second one
        // would raise each jump twice.
        Engine::Ref<ManagerCharacter> self(this);
        jump->RemoveEventHandlers(JumpEvent);
        jump->OnEvent(JumpEvent, [self](const Engine::AnimationEvent&) {
            if (self) self->JumpOnButton();
        });
    }
}

void ManagerCharacter::Start() {
    if (!anim) anim = GetComponent<Engine::Animator>();
    if (!IsProductionMachineManager()) {
        const ManagerDatas* record = Record();
        if (gameObject().activeSelf() && (!record || record->currentLevel <= 0)) {
            // Its multiplier would be element -1: a shown area manager needs a level.
            Engine::Log::Warning("Manager " + name() + " shown without a hire; hidden");
            gameObject().SetActive(false);
            return;
        }
    }
    PlaySpawnEffect();
    // Works in either order with the hire done at scene start: if this runs first, Hire switches
    // the tap area off again.
    if (!IsHired()) EnableInteractable(true);
}

void ManagerCharacter::OnEnable() {
    if (!IsProductionMachineManager()) return;
    // Once per enable: a second subscription would run a second countdown.
    autoProductionStart_ = AutoProductionRvPopup::OnAutoProductionStart.Subscribe(
        [this](std::int32_t index) { StartDoingWorkForAutoProduction(index); });
}

void ManagerCharacter::OnDisable() { autoProductionStart_.Reset(); }

bool ManagerCharacter::IsProductionMachineManager() const {
    const auto kind = static_cast<std::int32_t>(managerType);
    return kind >= 0 && kind <= 9;
}

ManagerDatas* ManagerCharacter::Record() const {
    if (ManagersManager* managers = ManagersManager::Instance()) return managers->GetManagerDatasWithType(managerType);
    SaveDatasManager* save = SaveDatasManager::Instance();
    return save ? ManagersManager::RecordOf(*save, managerType) : nullptr;
}

const ManagerDatas* ManagerCharacter::GetManagerDatas() const { return Record(); }

bool ManagerCharacter::IsHired() const {
    // An area manager has no flag of its own; being visible in the hierarchy is its hired state,
    // so hiding a parent also makes it read as not hired.
    return IsProductionMachineManager() ? isHired : gameObject().activeInHierarchy();
}

float ManagerCharacter::CurrentMultiplier() {
    const ManagerDatas* record = Record();
    if (!record) return 1.0f;
    // Levels count from 1 and the list from 0: level 1 reads element 0. With two multipliers,
    // level 3 gives index 2, which is out of range, so 1 is returned and the warning is logged
    // once per manager.
    const std::int32_t index = record->currentLevel - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= record->multipliers.size()) {
        if (!loggedMultiplier_)
            Engine::Log::Warning(name() + ": manager level " + std::to_string(record->currentLevel) +
                                 " has no multiplier; 1 used");
        loggedMultiplier_ = true;
        return 1.0f;
    }
    return record->multipliers[static_cast<std::size_t>(index)];
}

void ManagerCharacter::SetJumpAnim() {
    if (Engine::Animator* jump = anim.Get()) jump->SetTrigger(JumpTrigger);
}

void ManagerCharacter::JumpOnButton() { onJump_.Invoke(); }

void ManagerCharacter::Hire() {
    recordKept_ = Record() != nullptr;
    if (!IsProductionMachineManager()) return;
    isHired = true;
    EnableInteractable(false);
    if (FoodProductionManager* machines = FoodProductionManager::Instance())
        machines->ActivateAutoProduction(rvPopupCharacterIndex, false);
    // A permanent hire ends a temporary countdown still running, which would otherwise go on
    // updating the timer and the panel.
    if (countdown_) StopRoutine(countdown_);
    countdown_ = {};
    if (Engine::GameObject* timer = timerCanvas.Get()) timer->SetActive(false);
}

void ManagerCharacter::EnableInteractable(bool enable) {
    if (!IsProductionMachineManager()) return;
    if (Engine::Collider* tapArea = col.Get()) tapArea->SetEnabled(enable);
    if (Engine::GameObject* bubble = autoProductionCanvas.Get()) bubble->SetActive(enable);
}

void ManagerCharacter::PlaySpawnEffect() {
    const GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance();
    Engine::ParticleSystem* effect = globals ? globals->managerSpawnEffect.Get() : nullptr;
    if (!effect) return;
    effect->transform().SetPosition(transform().position() + Engine::Vector3{0.0f, SpawnEffectHeight, 0.0f});
    effect->Play();
}

void ManagerCharacter::ActivateThisManagerForRV() {
    gameObject().SetActive(true);
    PlaySpawnEffect();
}

void ManagerCharacter::OnTap() {
    // The automatic-production tutorial waits for exactly this tap.
    const bool tutorialTap = AutoproductionFTUE::IsAutoProductionFTUEShowing;
    // IsHired comes last, so an area manager on show also ignores taps.
    if ((FTUEManager::StepShown() && !tutorialTap) || KitchenTapRule::OverInterface() || KitchenTapRule::EndedADrag() || IsHired()) return;
    if (RvManager* offers = RvManager::Instance()) offers->OpenAutoProductionRvPopup(rvPopupCharacterIndex);
    KitchenTapRule::LightPulse(world());
    Engine::InvokeOnce(OnManagerCliked);
}

void ManagerCharacter::StartDoingWorkForAutoProduction(std::int32_t index) {
    // Every enabled manager hears the start event, so each one picks out its own machine index.
    if (index != rvPopupCharacterIndex || !isActiveAndEnabled()) return;
    if (countdown_) StopRoutine(countdown_);
    countdown_ = StartRoutine(StartTimer());
}

std::string ManagerCharacter::FormatTime(float seconds) {
    // Negative time is raised to 0 before rounding down: 299.5 gives 299 and shows 04:59, while
    // -0.5 shows 00:00.
    const auto whole = static_cast<std::int64_t>(std::floor(std::max(seconds, 0.0f)));
    return Engine::TextFormat::FormatComposite("{0:00}:{1:00}", whole / 60, whole % 60);
}

void ManagerCharacter::ShowCountdown() {
    if (Engine::Text* text = timerText.Get()) text->SetText(FormatTime(remaining_));
    // A maximum of 0 or less would make the division below meaningless, so 1 stands in. With a
    // maximum of 300, 150 seconds left fills half the bar.
    const float full = AUTO_PRODUCTION_MAX_TIME > 0.0f ? AUTO_PRODUCTION_MAX_TIME : 1.0f;
    if (Engine::Image* bar = progressBar.Get()) bar->SetFillAmount(remaining_ / full);
    AutoProductionUIPanel::OnUpdateUi.Invoke(rvPopupCharacterIndex, remaining_);
}

Engine::Routine ManagerCharacter::StartTimer() {
    EnableInteractable(false);
    if (Engine::GameObject* timer = timerCanvas.Get()) timer->SetActive(true);
    remaining_ = AUTO_PRODUCTION_MAX_TIME;
    ShowCountdown();
    // The remainder drops in whole seconds and may pass 0: from 2.5 it goes 1.5, 0.5, -0.5 and
    // ends after three waits. A maximum of 0 skips the loop and ends at once.
    while (remaining_ > 0.0f) {
        co_await Engine::Seconds(1.0f);
        remaining_ -= 1.0f;
        ShowCountdown();
    }
    EndCountdown();
}

void ManagerCharacter::EndCountdown() {
    if (Engine::GameObject* timer = timerCanvas.Get()) timer->SetActive(false);
    if (FoodProductionManager* machines = FoodProductionManager::Instance())
        machines->ActivateAutoProduction(rvPopupCharacterIndex, false);
    // The offer comes back only for a manager still unhired.
    if (!IsHired()) EnableInteractable(true);
}

}  // namespace Game
