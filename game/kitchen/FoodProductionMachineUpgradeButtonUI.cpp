/*
 * Turns a click on the hat button or a watched rewarded video into one level of research and
 * redraws the row from the saved machine record. Both paths meet in Research(), which raises the
 * record, passes the upgrade to FoodProductionManager, requests a save, then refreshes this row or
 * has the panel rebuild its rows. costOfThisButton is the shared state: UpdateUIElements and
 * CheckIfNeedToShowMark set it, and the affordability tests and the payment read it.
 */
#include "game/kitchen/FoodProductionMachineUpgradeButtonUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/save/FoodMachineDatasSO.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/FoodResearchManager.h"

#include <algorithm>
#include <array>

namespace Game {

void FoodProductionMachineUpgradeButtonUI::OnEnable() {
    // Click subscriptions outlive OnDisable, so the Connected() test keeps a second enable from
    // adding a second listener, which would buy twice per click.
    if (Engine::Button* button = buyButton.Get(); button && !buyClick_.Connected())
        buyClick_ = button->onClick.AddListener([this] { BuyButtonClicked(); });
    if (Engine::Button* button = rvButton.Get(); button && !rvClick_.Connected())
        rvClick_ = button->onClick.AddListener([this] { ResearchWithADButtonClicked(); });
    if (costCalculator) return;
    if (EconomyManager* wallet = EconomyManager::Instance())
        hats_ = wallet->OnChefsHatChanged.Subscribe([this] { SwitchButtonInteractable(); });
    UpdateUIElements();
}

// Only the balance subscription is dropped; OnEnable makes a new one and refreshes whatever
// changed while the row was hidden.
void FoodProductionMachineUpgradeButtonUI::OnDisable() { hats_.Reset(); }

FoodMachineDatasSO* FoodProductionMachineUpgradeButtonUI::Record() const {
    const FoodProductionManager* machines = FoodProductionManager::Instance();
    return machines ? machines->GetFoodMachineData(foodTypeOfThisUI) : nullptr;
}

std::string FoodProductionMachineUpgradeButtonUI::GetMachineIconsWithLevelAndFoodType(std::int32_t level) const {
    const GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance();
    const std::vector<std::string>* icons = globals ? globals->MachineIconsOf(foodTypeOfThisUI) : nullptr;
    // An unknown food type or a level outside the icon list yields an empty sprite name instead of
    // an out-of-range read.
    if (!icons || level < 0 || static_cast<std::size_t>(level) >= icons->size()) return {};
    return (*icons)[static_cast<std::size_t>(level)];
}

void FoodProductionMachineUpgradeButtonUI::UpdateUIElements() {
    const FoodMachineDatasSO* record = Record();
    if (!record) return;
    // Saved levels count from 0 and shown ones from 1: a saved 0 reads "Lv. 1" to "Lv. 2" at
    // machineUpgradeCostLevel2, a saved 1 reads "Lv. 2" to "Lv. 3" at machineUpgradeCostLevel3.
    const std::int32_t level = record->machineLevel;
    if (Engine::Text* title = machineNameText.Get()) title->SetText("UPGRADE " + record->machineName);
    if (Engine::Text* from = fromLevelText.Get()) from->SetText("Lv. " + std::to_string(level + 1));
    if (Engine::Image* icon = fromMachineIcon.Get()) icon->SetSprite(GetMachineIconsWithLevelAndFoodType(level));
    if (level <= 1 && toLevelText) {
        toLevelText->SetText("Lv. " + std::to_string(level + 2));
        if (Engine::Image* icon = toMachineIcon.Get()) icon->SetSprite(GetMachineIconsWithLevelAndFoodType(level + 1));
        costOfThisButton = level == 1 ? record->machineUpgradeCostLevel3 : record->machineUpgradeCostLevel2;
        if (Engine::Text* cost = costText.Get()) cost->SetText(std::to_string(costOfThisButton));
    }
    // Has to follow the price update above, because it compares the balance with costOfThisButton.
    SwitchButtonInteractable();
    if (Engine::Button* video = rvButton.Get()) video->gameObject().SetActive(!FTUEManager::StepShown());
}

void FoodProductionMachineUpgradeButtonUI::SwitchButtonInteractable() {
    const EconomyManager* wallet = EconomyManager::Instance();
    if (Engine::Button* button = buyButton.Get())
        button->SetInteractable(wallet && wallet->ChefsHatCount() >= costOfThisButton);
}

void FoodProductionMachineUpgradeButtonUI::Research() {
    FoodMachineDatasSO* record = Record();
    if (!record) return;
    // The record is raised before the machine is told and before the save is requested, so that
    // save covers the new level.
    record->machineLevel = std::clamp(record->machineLevel + 1, 0, MaxResearchLevel);
    if (FoodProductionManager* machines = FoodProductionManager::Instance())
        machines->UpgradeFoodProductionMachine(foodTypeOfThisUI);
    if (SaveDatasManager* save = SaveDatasManager::Instance()) save->TriggerSaveData();
    if (record->machineLevel < MaxResearchLevel) {
        UpdateUIElements();
        return;
    }
    // The whole panel: this row becomes a maxed one (and this object goes).
    if (FoodResearchManager* panel = foodResearchManager.Get()) panel->InstantiateUIs();
}

void FoodProductionMachineUpgradeButtonUI::BuyButtonClicked() {
    EconomyManager* wallet = EconomyManager::Instance();
    const FoodMachineDatasSO* record = Record();
    if (wallet && record && record->machineLevel < MaxResearchLevel && wallet->ChefsHatCount() >= costOfThisButton) {
        // Payment comes before Research(), whose refresh overwrites costOfThisButton with the next
        // level's price.
        wallet->ReduceChefsHat(costOfThisButton);
        Research();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

void FoodProductionMachineUpgradeButtonUI::ResearchWithADButtonClicked() {
    // The row may be destroyed while the ad plays, so the callback holds a Ref and does nothing
    // once the row is gone.
    Engine::Ref<FoodProductionMachineUpgradeButtonUI> self(this);
    AdsManager::RequestRewardAd([self](bool adAvailable) {
        if (self) self->OnAdSuccessfullyWatched(adAvailable);
    });
}

std::string FoodProductionMachineUpgradeButtonUI::ResearchName(FoodType type) {
    static constexpr std::array<const char*, 7> names = {"burger", "fries", "soda", "donut", "pizza", "burrito", "tacos"};
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index < 7 ? names[static_cast<std::size_t>(index)] : "";
}

void FoodProductionMachineUpgradeButtonUI::OnAdSuccessfullyWatched(bool adAvailable) {
    if (!adAvailable) {
        if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance()) {
            const Engine::Button* video = rvButton.Get();
            popup->ShowRVNotAvailablePopUp(video ? video->transform().position() : transform().position());
        }
        return;
    }
    // Type and world are copied first because Research() can make the panel destroy this row, and
    // the analytics call below still needs both.
    const FoodType type = foodTypeOfThisUI;
    Engine::World& at = world();
    const FoodMachineDatasSO* record = Record();
    // The level is tested again here, since the machine may have reached the top while the video
    // ran.
    if (record && record->machineLevel < MaxResearchLevel) Research();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
    GameAnalyticsController::NewDesignEvent(at, ResearchEventPrefix + ResearchName(type));
}

// Answers only for a machine still at saved level 0. It sets the price itself because a
// costCalculator instance leaves OnEnable before UpdateUIElements; with a price of 50, 49 hats
// give false and 50 give true.
bool FoodProductionMachineUpgradeButtonUI::CheckIfNeedToShowMark() {
    const FoodMachineDatasSO* record = Record();
    if (!record || record->machineLevel > 0) return false;
    costOfThisButton = record->machineUpgradeCostLevel2;
    const EconomyManager* wallet = EconomyManager::Instance();
    return wallet && wallet->ChefsHatCount() >= costOfThisButton;
}

}  // namespace Game
