/*
 * Sells a packing area from a sign in the world and keeps the sign's countdown label current.
 * Start fills missing references, hides the sign of an open area and takes the order target from
 * the tutorials; each customer order then refreshes the label through the subscription made in
 * OnEnable. A tap or button click ends in BuyButtonClicked, which runs all its checks before it
 * takes any cash.
 */
#include "game/kitchen/packing/PackageAreaBuyButton.h"

#include "engine/core/Hooks.h"
#include "engine/log/Log.h"
#include "engine/text/CompositeFormat.h"

#include <string>
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/camera/CameraMover.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"

namespace Game {

void PackageAreaBuyButton::OnEnable() {
    ordered_ = OrderAndPayMachineManager::OnCustomerOrdered.Subscribe([this] { UpdateMachineUnlockCountText(); });
    Engine::Log::Info(gameObject().name() + " Enabled");
}

void PackageAreaBuyButton::OnDisable() { ordered_.Reset(); }

void PackageAreaBuyButton::Start() {
    if (!economyManager) economyManager = EconomyManager::Instance();
    if (!cameraMover) cameraMover = CameraMover::Instance();
    // Added before the early return below, so the button is wired even when the sign is hidden at
    // once.
    if (Engine::Button* button = buyButton.Get()) button->onClick.AddListener(this, &PackageAreaBuyButton::BuyButtonClicked);
    // An area already open keeps its sign hidden.
    if (const PackingAreaDataManager* area = PackingAreaDataManager::Instance();
        area && area->IsAreaUnlocked(thisAreaIndex)) {
        gameObject().SetActive(false);
        return;
    }
    if (Engine::Text* price = priceText.Get())
        price->SetText(ValuesCalculator::GetFormattedEconomyValue(costOfThisPackingArea, false));
    // Must come before the label is written, because the label subtracts from this target.
    TakeTargetFromTutorials();
    if (machineUnlockCountText) UpdateMachineUnlockCountText();
}

void PackageAreaBuyButton::TakeTargetFromTutorials() {
    const FTUEManager* tutorials = FTUEManager::Instance();
    // Without tutorials the target already set on the component stays in force.
    if (tutorials == nullptr) return;
    const auto& points = tutorials->ftueTriggerPointByMissions;
    if (FtueIndex >= 0 && static_cast<std::size_t>(FtueIndex) < points.size()) {
        totalTargetCustomerForUnlock = points[static_cast<std::size_t>(FtueIndex)].targetCustomerCount;
        return;
    }
    Engine::Log::Warning(name() + ": no tutorial trigger point " + std::to_string(FtueIndex) + "; the sign reads " +
                         UnlockNowText);
    // A target of 0 leaves nothing to count down, so the label goes straight to its unlock text.
    totalTargetCustomerForUnlock = 0;
}

void PackageAreaBuyButton::BuyButtonClicked() {
    const CameraMover* camera = cameraMover ? cameraMover.Get() : CameraMover::Instance();
    // A camera that has moved further than the tap threshold means the player was dragging, not
    // tapping, so nothing is bought.
    if (camera && camera->moveDelta > camera->moveDeltaTapDetectThreshold) return;
    EconomyManager* wallet = economyManager ? economyManager.Get() : EconomyManager::Instance();
    if (!wallet || wallet->CashCount() < static_cast<double>(costOfThisPackingArea)) return;
    PackingAreaDataManager* area = PackingAreaDataManager::Instance();
    if (!area) {
        Engine::Log::Error("Packing area unlock " + name() + ": no packing area in the scene");
        return;
    }
    // Tested before the charge, so a tap on an area that is already open hides the sign and costs
    // nothing.
    if (area->IsAreaUnlocked(thisAreaIndex)) {
        gameObject().SetActive(false);
        return;
    }
    wallet->ReduceCash(static_cast<double>(costOfThisPackingArea));
    area->PackageAreaBuyButtonClicked(thisAreaIndex);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
    Engine::InvokeOnce(AfterBuyingThisAreaFTUE);
    // The area is asked again after the purchase; the sign stays if the area does not report
    // itself unlocked.
    if (area->IsAreaUnlocked(thisAreaIndex)) gameObject().SetActive(false);
}

void PackageAreaBuyButton::UpdateMachineUnlockCountText() {
    Engine::Text* label = machineUnlockCountText.Get();
    if (!label) return;
    // With a target of 10 and 7 orders so far the label shows 3; from the tenth order on it shows
    // the unlock text.
    const std::int32_t left = totalTargetCustomerForUnlock - OrderAndPayMachineManager::totalCustomerOrdered;
    if (left > 0) {
        label->SetText(Engine::TextFormat::FormatComposite(UnlocksAtText, left));
        return;
    }
    label->SetText(UnlockNowText);
    // Nothing in this class shows the picture again once the countdown has ended.
    if (Engine::GameObject* character = characterImg.Get()) character->SetActive(false);
}

}  // namespace Game
