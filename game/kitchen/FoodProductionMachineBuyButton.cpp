/*
 * Sells a locked machine for cash once enough kiosk orders have been made. Start reads the order
 * target for the food type, and the order and cash events then keep the button state and count
 * text current while the sign is enabled. A tap on the sign and a click on its button both end in
 * BuyButtonClicked, which repeats the CanBuy test before it takes the cash, unlocks the machine
 * and runs the tutorial hook.
 */
#include "game/kitchen/FoodProductionMachineBuyButton.h"

#include "engine/log/Log.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/camera/CameraMover.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/KitchenTapRule.h"

#include <string>

namespace Game {

void FoodProductionMachineBuyButton::OnEnable() {
    // The machine already stands here, so the sign hides itself before making any subscription.
    if (Engine::GameObject* machine = thisMachine.Get(); machine && machine->activeSelf()) {
        gameObject().SetActive(false);
        return;
    }
    // OnDisable leaves the click listener in place, unlike the other two. The Connected test stops
    // a re-enabled sign from adding a second one, which would run the purchase twice per click.
    if (Engine::Button* button = buyButton.Get(); button && !click_.Connected())
        click_ = button->onClick.AddListener([this] { BuyButtonClicked(false); });
    ordered_ = OrderAndPayMachineManager::OnCustomerOrdered.Subscribe([this] { UpdateMachineUnlockCountText(); });
    if (EconomyManager* wallet = EconomyManager::Instance())
        cash_ = wallet->OnCashCountChanged.Subscribe([this] { RefreshInteractable(); });
    RefreshInteractable();
}

void FoodProductionMachineBuyButton::OnDisable() {
    ordered_.Reset();
    cash_.Reset();
}

void FoodProductionMachineBuyButton::Start() {
    if (!cameraMover) cameraMover = CameraMover::Instance();
    if (!economyManager) economyManager = EconomyManager::Instance();
    if (Engine::Text* price = priceText.Get())
        price->SetText(ValuesCalculator::GetFormattedEconomyValue(costToBuyThisMachine, false));
    if (static_cast<std::int32_t>(foodType) > 0) {
        const FTUEManager* tutorials = FTUEManager::Instance();
        // Entry 0 belongs to food type 1, so type 3 reads entry 2. Type 0 has no entry and skips
        // this block.
        const auto entry = static_cast<std::size_t>(static_cast<std::int32_t>(foodType) - 1);
        if (tutorials && entry < tutorials->machineUnlockftueTriggerByCustomers.size()) {
            totalTargetCustomerForUnlock = tutorials->machineUnlockftueTriggerByCustomers[entry].targetCustomerCount;
        } else if (!loggedNoTarget_) {
            // Without an entry the target keeps the value it had, 0 by default, which is met
            // before the first order.
            loggedNoTarget_ = true;
            Engine::Log::Warning("Unlock sign " + name() + ": no order target for its machine; it can be bought now");
        }
        UpdateMachineUnlockCountText();
        if (Engine::RectTransform* row = horizontalLayoutGroup.Get()) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    }
    RefreshInteractable();
}

void FoodProductionMachineBuyButton::UpdateMachineUnlockCountText() {
    // Done first because the Burger sign returns before any text is set.
    RefreshInteractable();
    if (foodType == FoodType::Burger) return;
    // With a target of 10 and 7 orders made, 3 are left and shown. From 10 orders on, the result
    // is 0 or negative and the sign switches to its unlocked text.
    const std::int32_t left = totalTargetCustomerForUnlock - OrderAndPayMachineManager::totalCustomerOrdered;
    Engine::Text* label = machineUnlockCountText.Get();
    if (left <= 0) {
        if (label) label->SetText(UnlockNowText);
        if (Engine::GameObject* customer = customerImage.Get()) customer->SetActive(false);
        return;
    }
    if (label) label->EditText([left](std::string& text) { Engine::TextFormat::FormatCompositeInto(text, UnlocksAtText, left); });
}

bool FoodProductionMachineBuyButton::OrderTargetMet() const {
    return foodType == FoodType::Burger || OrderAndPayMachineManager::totalCustomerOrdered >= totalTargetCustomerForUnlock;
}

bool FoodProductionMachineBuyButton::CanBuy(bool fromStartFTUE) const {
    const EconomyManager* wallet = economyManager ? economyManager.Get() : EconomyManager::Instance();
    if (!wallet || wallet->CashCount() < static_cast<double>(costToBuyThisMachine)) return false;
    // The onboarding shows every sign from its first step but sells only the
    // one it points at: a machine bought earlier would leave it waiting for good.
    if (FTUEManager::InFTUE() && !afterPurchasingMachineFTUE) return false;
    // fromStartFTUE waives only the order target; the cash and onboarding tests above still apply.
    return fromStartFTUE || OrderTargetMet();
}

void FoodProductionMachineBuyButton::RefreshInteractable() {
    if (Engine::Button* button = buyButton.Get()) button->SetInteractable(CanBuy());
}

void FoodProductionMachineBuyButton::BuyButtonClicked(bool fromStartFTUE) {
    if (!CanBuy(fromStartFTUE)) return;
    FoodProductionManager* machines = FoodProductionManager::Instance();
    // The registry is checked before the cash is taken, so a failed lookup costs the player
    // nothing.
    if (!machines) {
        Engine::Log::Error("Unlock sign " + name() + ": no machine registry in the scene");
        return;
    }
    // Needs no null test: CanBuy picks the wallet in the same way and returns false without one.
    EconomyManager* wallet = economyManager ? economyManager.Get() : EconomyManager::Instance();
    wallet->ReduceCash(static_cast<double>(costToBuyThisMachine));
    machines->UnlockFoodProductionMachine(foodType, fromStartFTUE);
    if (afterPurchasingMachineFTUE) afterPurchasingMachineFTUE();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

void FoodProductionMachineBuyButton::OnTap() {
    if (KitchenTapRule::OverInterface() || KitchenTapRule::EndedADrag()) return;
    BuyButtonClicked(false);
}

void FoodProductionMachineBuyButton::RevealFoodIcon() {
    if (Engine::GameObject* icon = foodIconImage.Get()) icon->SetActive(true);
    if (Engine::GameObject* mark = questionMarkImage.Get()) mark->SetActive(false);
}

}  // namespace Game
