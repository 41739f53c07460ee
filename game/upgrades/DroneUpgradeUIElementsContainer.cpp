/*
 * Serves the drone upgrades in two ways. Speed and earning go through the base row's levelled path
 * by way of Datas, while hiring is a counted purchase priced from a list in the save. A hire can
 * be paid in cash, where the base row charges and then calls AddOneCounted, or by a video, where
 * the answer comes back to OnAdSuccessfullyWatched. Both ways end in HireOneDrone, which checks
 * the limit again and changes the count.
 */
#include "game/upgrades/DroneUpgradeUIElementsContainer.h"

#include "engine/core/GameObject.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/AudioManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/effects/UIParticleEffectsManager.h"
#include "game/core/kit/CanvasImagePopperOnClick.h"
#include "game/ftue/FTUEManager.h"

#include <algorithm>

namespace Game {

// An empty result sends the speed and earning rows down the base row's levelled path.
std::optional<LevelledUpgradeRow::CountedState> DroneUpgradeUIElementsContainer::CountOf() {
    if (upgradeType != UpgradeType::HireDrones || !saveDatasManager) return std::nullopt;
    const DroneDatas& drones = saveDatasManager->allSaveDatas.droneDatas;
    // The limit is raised to at least 0 first because std::clamp needs its lower bound not to
    // exceed the upper one. A stored 7 of 5 gives 5/5, and a limit of -1 gives 0/0.
    const int total = std::max(0, drones.maxDronesCanBeHired);
    return CountedState{std::clamp(drones.numberOfDroneHired, 0, total), total};
}

// The index is the number already hired, so with 2 drones the price is entry 2, that of the third
// drone. Call it after CountOf has given a state, since the save manager is not checked here.
std::optional<double> DroneUpgradeUIElementsContainer::CountedPriceAt(int count) {
    const std::vector<std::int32_t>& costs = saveDatasManager->allSaveDatas.droneDatas.dronCosts;
    if (count < 0 || static_cast<std::size_t>(count) >= costs.size()) return std::nullopt;
    return static_cast<double>(costs[static_cast<std::size_t>(count)]);
}

void DroneUpgradeUIElementsContainer::RefreshCounted(const CountedState& state, bool sellable) {
    UpgradeUIElementWithProgressBar* widget = upgradeUIElementWithProgressBar.Get();
    if (widget == nullptr) return;
    if (widget->descriptionText)
        widget->descriptionText->SetText("HIRE DRONE<br>" + std::to_string(state.count) + "/" + std::to_string(state.total));
    // The holder around the video button is switched, not the button alone; without a button or a
    // parent there is nothing to switch.
    Engine::GameObject* adParent =
        adHireButton && adHireButton->transform().parent() ? &adHireButton->transform().parent()->gameObject() : nullptr;
    Engine::Button* buy = widget->buyButton.Get();
    if (sellable) {
        if (widget->costText) widget->costText->SetText(ValuesCalculator::GetFormattedEconomyValue(costOfThisButton, true));
        // The video offer is hidden while a tutorial step is on screen.
        if (adParent) adParent->SetActive(!FTUEManager::StepShown());
        if (buy) buy->SetInteractable(costOfThisButton <= Cash());
        return;
    }
    // Reached at the full count and also when the cost list has no entry for the next drone.
    if (widget->costText) widget->costText->SetText("MAX");
    if (buy) buy->SetInteractable(false);
    if (adParent) adParent->SetActive(false);
    if (CanvasImagePopperOnClick* press = buy ? buy->gameObject().GetComponent<CanvasImagePopperOnClick>() : nullptr)
        press->SetButtonStateType(ButtonStateType::MAXED);
}

// Takes no payment itself. It returns false before changing anything when no further drone is on
// sale.
bool DroneUpgradeUIElementsContainer::HireOneDrone() {
    const std::optional<CountedState> state = CountOf();
    if (!state || !CountedSellable(*state)) return false;
    // Writing from the clamped count repairs a damaged one: a stored -2 becomes 1. The save is
    // updated before DroneHired runs, so the new drone is already counted there.
    saveDatasManager->allSaveDatas.droneDatas.numberOfDroneHired = state->count + 1;
    if (droneDeliveryManager) droneDeliveryManager->DroneHired();
    UIParticleEffectsManager* effects = UIParticleEffectsManager::Instance();
    if (Engine::Button* buy = LevelledUpgradeRow::CashBuyButton(); effects && buy)
        effects->PlayConfettiBurstEffect(buy->transform());
    return true;
}

void DroneUpgradeUIElementsContainer::AddOneCounted() {
    if (!HireOneDrone()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
    // The base row asks for no save on its counted path, so the hire has to do it here; the
    // refresh follows in the base row.
    RequestSave();
}

void DroneUpgradeUIElementsContainer::HireWithADButtonClicked() {
    const std::optional<CountedState> state = CountOf();
    // No video is requested when the hire it would pay for is not on sale.
    if (!state || !CountedSellable(*state)) return;
    Engine::Ref<DroneUpgradeUIElementsContainer> self(this);
    video_.Ask([self](bool watched) {
        if (self) self->OnAdSuccessfullyWatched(watched);
    });
}

void DroneUpgradeUIElementsContainer::OnAdSuccessfullyWatched(bool adAvailable) {
    if (!adAvailable) {
        // The notice appears at the cash button, or at the row itself if there is none.
        Engine::Button* buy = LevelledUpgradeRow::CashBuyButton();
        if (NotEnoughMoneyPopUpManager* notice = NotEnoughMoneyPopUpManager::Instance())
            notice->ShowRVNotAvailablePopUp(buy ? buy->transform().position() : transform().position());
        return;
    }
    // The fleet may have filled up while the video played.
    if (!HireOneDrone()) return;
    // This way bypasses the base row's tap handling, so it must request the save and refresh the
    // labels itself.
    RequestSave();
    UpdateUIElements();
    GameAnalyticsController::NewDesignEvent(world(), "rv:hire_drone");
}

void DroneUpgradeUIElementsContainer::CacheAreaManagers() {
    if (!droneDeliveryManager) droneDeliveryManager = DroneDeliveryManager::Instance();
}

UpgradeDatas* DroneUpgradeUIElementsContainer::Datas() {
    if (!saveDatasManager) return nullptr;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    switch (upgradeType) {
        case UpgradeType::DeliverySpeed: return &save.droneDatas.speedUpgradeDatas;
        case UpgradeType::Earning: return &save.droneDatas.earningUpgradeDatas;
        // HireDrones has no levelled record; its state comes from CountOf.
        default: return nullptr;
    }
}

UpgradeRowDisplay DroneUpgradeUIElementsContainer::Display() const {
    switch (upgradeType) {
        case UpgradeType::DeliverySpeed: return UpgradeRowDisplay{UpgradeValueKind::FallingTime, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored, false, false, 0.0f};
        case UpgradeType::Earning: return UpgradeRowDisplay{UpgradeValueKind::Earning, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored, false, false, 0.0f};
        default: return {};
    }
}

void DroneUpgradeUIElementsContainer::AfterLevelRises() {
    switch (upgradeType) {
        case UpgradeType::DeliverySpeed:
            if (droneDeliveryManager) droneDeliveryManager->CheckForDeliverySpeedUpgradeMissions();
            break;
        case UpgradeType::Earning:
            if (droneDeliveryManager) droneDeliveryManager->CheckForEarningUpgradeMissions();
            break;
        default: break;
    }
}

}  // namespace Game
