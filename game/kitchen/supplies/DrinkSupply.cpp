/*
 * Keeps a drink tank's label, alarm and mesh in step with the stock held in the save data. Changes
 * pass through IncreaseSupplyCount, which edits the save record and then has UpdateSupplyLeftCount
 * redraw the tank and raise one of the two shared events. Deliveries and the start of unlimited
 * mode also prompt the drink machine, after the stock has been raised. Unlimited mode is a flag
 * that blocks withdrawals, and a countdown routine clears it again. One index serves as position
 * in the save list, food type and event argument, so these must agree.
 */
#include "game/kitchen/supplies/DrinkSupply.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/save/StoredCount.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/KitchenTapRule.h"
#include "game/kitchen/supplies/BlendShapeWeights.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/upgrades/rv/RvManager.h"

#include <algorithm>
#include <string>

namespace Game {
namespace {

void ShowTankPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowTankText(const Engine::Ref<Engine::Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

// The tank's index is cast straight to FoodType, so it must be a valid value of that enum. The
// result is null while no FoodProductionManager exists, and callers test for it.
FoodProductionMachine* MachineOfTank(std::int32_t type) {
    FoodProductionManager* machines = FoodProductionManager::Instance();
    return machines ? machines->Machine(static_cast<FoodType>(type)) : nullptr;
}

}  // namespace

// Gives null without a save manager or for an index outside the list. The pointer aims into the
// save's own container, so callers fetch it per use and do not keep it.
FoodSupplies* DrinkSupply::Record() const {
    SaveDatasManager* save = SaveDatasManager::Instance();
    if (!save || foodStackIndex < 0) return nullptr;
    auto& all = save->allSaveDatas.allFoodSupplies;
    return static_cast<std::size_t>(foodStackIndex) < all.size() ? &all[static_cast<std::size_t>(foodStackIndex)]
                                                                   : nullptr;
}

std::int32_t DrinkSupply::Count() const {
    const FoodSupplies* record = Record();
    return record ? std::max(record->currentStockLeftCount, 0) : 0;
}

// --- start-up -------------------------------------------------------------------

void DrinkSupply::Start() {
    if (supplyLeftIcon)
        if (GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance())
            supplyLeftIcon->SetSprite(globals->GetFoodIconWithFoodType(static_cast<FoodType>(foodStackIndex)));
    if (world().prefs().GetInt(TutorialKeys::SuppliesFTUEFinished, 0) == 1) {
        MakeSupplyWorldCanvasInteractable();
        // The change of 0 is passed for its side effects: the redraw, the event and the check for
        // a negative stored value.
        IncreaseSupplyCount(0);
    } else if (Count() <= 0) {
        IncreaseSupplyCount(FreeStartCount);
    }
    // Needed for a tank that still has stock before the tutorial is done, since neither branch
    // above draws it. In the other cases this is a second refresh, so listeners get the event
    // twice during start-up.
    UpdateSupplyLeftCount(Count());
    if (unlimitedRvButton) {
        Engine::Ref<DrinkSupply> self(*this);
        unlimitedRvButton->onClick.AddPersistent([self] {
            if (self) self->OpenRvPopUpUi();
        });
    }
}

// --- the count ------------------------------------------------------------------

void DrinkSupply::IncreaseSupplyCount(std::int32_t newCount) {
    // Unlimited mode: dispensing takes nothing.
    if (newCount < 0 && unlimitedSupply) return;
    FoodSupplies* record = Record();
    if (!record) {
        if (!warnedNoRecord_) Engine::Log::Error("Drink tank " + std::to_string(foodStackIndex) + ": no save record", name());
        warnedNoRecord_ = true;
    } else {
        if (record->currentStockLeftCount < 0) {
            if (!warnedNegative_)
                Engine::Log::Warning("Drink tank " + std::to_string(foodStackIndex) + ": stored stock " +
                                         std::to_string(record->currentStockLeftCount) + " read as 0",
                                     name());
            warnedNegative_ = true;
            // A real change starts from 0 instead of the negative value: with -4 stored, a
            // delivery of 3 is applied to 0, not to -4. A change of 0 leaves the stored value as
            // it is, and Count still reads it as 0.
            if (newCount != 0) record->currentStockLeftCount = 0;
        }
        StoredCount::Increase(record->currentStockLeftCount, newCount);
    }
    // Runs without a record too; Count is then 0, so the tank shows the empty alarm.
    UpdateSupplyLeftCount(Count());
}

void DrinkSupply::UpdateSupplyLeftCount(std::int32_t currentSupplyCount) {
    if (supplyLeftCountText)
        supplyLeftCountText->SetText(FoodSupplyStack::AddZeroPrefix(std::to_string(currentSupplyCount)));
    if (currentSupplyCount <= 0) {
        // Set before the event is raised, so a listener that asks Alarming gets the new state.
        alarming_ = true;
        ShowTankPart(exclamationMark, true);
        if (uiGlowController) uiGlowController->StartGlow();
        // A tank that stays empty can be refreshed many times. Ending the old pulse first keeps
        // endless tweens from piling up on one button and starts the new one from scale 1.
        StopPulse();
        if (supplyButton)
            Engine::Tweens::DOScale(supplyButton->transform(), FoodSupplyStack::PulseScale, FoodSupplyStack::PulseSeconds)
                .SetLoops(-1, Engine::LoopType::Yoyo);
        if (!unlimitedSupply) ShowTankPart(unlimitedRvCanvas, true);
        OnStackEmpty.Invoke(foodStackIndex);
        return;
    }
    alarming_ = false;
    ShowTankPart(exclamationMark, false);
    StopPulse();
    if (uiGlowController) uiGlowController->StopGlow();
    // Each unit below 20 adds 5 to the weight: 19 units give 5, 5 units give 75 and 1 unit gives
    // 95. From 20 up the formula would reach 0 or go negative, so 0 is used.
    const float emptiness =
        currentSupplyCount < FullFrom ? 100.0f - EmptinessPerUnit * static_cast<float>(currentSupplyCount) : 0.0f;
    BlendShapeWeights::Set(skinnedMeshRenderer.Get(), EmptinessShape, emptiness);
    OnGetSupply.Invoke(foodStackIndex);
}

void DrinkSupply::StopPulse() {
    if (!supplyButton) return;
    // Killing the tween leaves the button at whatever size the pulse had reached, hence the reset
    // to 1.
    Engine::Tweens::Kill(supplyButton->transform());
    supplyButton->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void DrinkSupply::GotSupply(std::int32_t supplyCount) {
    isStackFilling = true;
    // The stock goes up before the machine is asked to produce, so the delivery is already on
    // record when ProduceDrink runs.
    IncreaseSupplyCount(supplyCount);
    if (FoodProductionMachine* machine = MachineOfTank(foodStackIndex)) {
        machine->CheckForPurchaseSuppliesMissions(supplyCount);
        machine->ProduceDrink();
    }
}

// --- unlimited mode -------------------------------------------------------------

void DrinkSupply::ActivateUnlimtedSupply() {
    // Set first, so the refresh caused by the top-up below already counts as unlimited.
    unlimitedSupply = true;
    if (unlimitedRvButton) unlimitedRvButton->gameObject().SetActive(false);
    MakeSupplyWorldCanvasInteractable();
    ShowTankPart(timerParent, true);
    ShowTankText(infiniteSuppliesText, true);
    ShowTankText(supplyLeftCountText, false);
    // At 5 or fewer units 10 are added: 5 becomes 15, while 6 stays 6. This lifts an empty tank
    // above 0, which ends its alarm and lets the mesh show stock.
    if (Count() <= TopUpAtOrBelow) IncreaseSupplyCount(TopUpCount);
    if (FoodProductionMachine* machine = MachineOfTank(foodStackIndex)) machine->ProduceDrink();
    // A second activation replaces the running countdown, so time starts again at 300 s. Without
    // the stop, the older routine would end the mode early.
    StopRoutine(unilimitedSupplyCoroutine);
    unilimitedSupplyCoroutine = StartRoutine(ActivateUnlimitedSupplyForCentrainTime());
}

Engine::Routine DrinkSupply::ActivateUnlimitedSupplyForCentrainTime() {
    float remaining = UNLIMITED_SUPPLY_MAX_TIME;
    while (true) {
        // Drawn before the exit test so that the bar reaches exactly 0. The text is set after the
        // test, so its last value is the one for 1 second.
        if (progressBar) progressBar->SetFillAmount(remaining / UNLIMITED_SUPPLY_MAX_TIME);
        if (remaining <= 0.0f) break;
        if (timerText) timerText->SetText(FoodSupplyStack::CountdownText(remaining));
        co_await Engine::Seconds(1.0f);
        remaining -= 1.0f;
    }
    Engine::Log::Info("Timer complete!", name());
    unlimitedSupply = false;
    ShowTankPart(timerParent, false);
    ShowTankText(infiniteSuppliesText, false);
    ShowTankText(supplyLeftCountText, true);
    co_await Engine::Seconds(OfferBackSeconds);
    // The mode may have been switched on again during the wait, in which case the offer must stay
    // hidden.
    if (!unlimitedSupply) {
        ShowTankPart(unlimitedRvCanvas, true);
        if (unlimitedRvButton) unlimitedRvButton->gameObject().SetActive(true);
    }
    unilimitedSupplyCoroutine = {};
}

// --- buttons --------------------------------------------------------------------

void DrinkSupply::MakeSupplyWorldCanvasInteractable() {
    if (supplyButton) supplyButton->SetInteractable(true);
}

void DrinkSupply::OpenRvPopUpUi() {
    if (FTUEManager::InFTUE()) return;
    if (RvManager* rv = RvManager::Instance()) rv->OpenUnlimitedSupplyRvPopup(foodStackIndex);
}

void DrinkSupply::CheckForOpenSupplyPanel() {
    if (KitchenTapRule::EndedADrag()) return;
    if (SuppliesManagementManager* manager = SuppliesManagementManager::Instance())
        manager->OpenSupplyManagementUI(foodStackIndex);
}

}  // namespace Game
