/*
 * Supplies the cleaner-specific parts of a levelled upgrade row. Speed and downtime rows work on
 * level data inside the save, while the hire row works on a count of cleaners and has no level
 * data. Hires by cash, gems or video all end in HireCleaners, which takes no payment itself.
 */
#include "game/upgrades/CleanerWorkerUpgradeUIElementsContainer.h"

#include <algorithm>

namespace Game {

// A row with a hire sub-panel uses that panel's cash button, even when it is null; other rows keep
// the base button.
Engine::Button* CleanerWorkerUpgradeUIElementsContainer::CashBuyButton() const {
    const HireWorkersUIElementsContainer* hire = hireWorkersUIElementsContainer.Get();
    if (hire != nullptr) return hire->cashHireButton.Get();
    return LevelledUpgradeRow::CashBuyButton();
}

// Empty for the level rows or before the managers are found. The saved count is clamped to the
// cleaners present: 7 saved with 5 in the scene reads as 5 of 5.
std::optional<LevelledUpgradeRow::CountedState> CleanerWorkerUpgradeUIElementsContainer::CountOf() {
    if (upgradeType != UpgradeType::HireCleaners || !saveDatasManager || !cleanerWorkersManager) return std::nullopt;
    const auto total = static_cast<int>(cleanerWorkersManager->cleaners.size());
    return CountedState{std::clamp(saveDatasManager->allSaveDatas.cleanerWorkerDatas.numberOfCleanersHired, 0, total),
                        total};
}

// The count already hired is the index of the next price: with 2 hired, the third entry applies.
// Past the end there is no price. Call it only after CountOf gave a state, as saveDatasManager is
// not tested here.
std::optional<double> CleanerWorkerUpgradeUIElementsContainer::CountedPriceAt(int count) {
    const std::vector<std::int32_t>& costs = saveDatasManager->allSaveDatas.cleanerWorkerDatas.cleanerCosts;
    if (count < 0 || static_cast<std::size_t>(count) >= costs.size()) return std::nullopt;
    return static_cast<double>(costs[static_cast<std::size_t>(count)]);
}

void CleanerWorkerUpgradeUIElementsContainer::RefreshCounted(const CountedState& state, bool sellable) {
    // The first cleaner costs no gems: the onboarding hires it.
    gemsHireCost = 25 * state.count;
    if (HireWorkersUIElementsContainer* hire = hireWorkersUIElementsContainer.Get())
        hire->Show({state.count, state.total, sellable, costOfThisButton, Cash(), gemsHireCost,
                    economyManager ? economyManager->GemsCount() : 0});
}

// The new count is stored before the manager is told, so it can already read the raised number;
// the save and redraw follow. Payment must be settled by the caller.
void CleanerWorkerUpgradeUIElementsContainer::HireCleaners() {
    const std::optional<CountedState> state = CountOf();
    if (!state || !CountedSellable(*state)) return;
    saveDatasManager->allSaveDatas.cleanerWorkerDatas.numberOfCleanersHired = state->count + 1;
    cleanerWorkersManager->CleanerWorkerHired();
    RequestSave();
    UpdateUIElements();
}

// Every condition is tested before gems are taken, because HireCleaners returns silently when
// nothing can be sold. The price is worked out afresh: with 2 cleaners hired it is 50 gems.
void CleanerWorkerUpgradeUIElementsContainer::HireWithGems() {
    const std::optional<CountedState> state = CountOf();
    if (!state || !CountedSellable(*state) || !economyManager) return;
    gemsHireCost = 25 * state->count;
    if (economyManager->GemsCount() < gemsHireCost) return;
    economyManager->ReduceGems(gemsHireCost);
    HireCleaners();
}

void CleanerWorkerUpgradeUIElementsContainer::HireWithAdClicked() { HireCleaners(); }

void CleanerWorkerUpgradeUIElementsContainer::CacheAreaManagers() {
    if (!cleanerWorkersManager) cleanerWorkersManager = CleanerWorkersManager::Instance();
}

// Points into the live save, so changes made through it are changes to the save. The hire row gets
// null because it is counted, not levelled.
UpgradeDatas* CleanerWorkerUpgradeUIElementsContainer::Datas() {
    if (!saveDatasManager) return nullptr;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    switch (upgradeType) {
        case UpgradeType::CleaningSpeed: return &save.cleanerWorkerDatas.speedUpgradeDatas;
        case UpgradeType::Downtime: return &save.cleanerWorkerDatas.downtimeUpgradeDatas;
        default: return nullptr;
    }
}

UpgradeRowDisplay CleanerWorkerUpgradeUIElementsContainer::Display() const {
    switch (upgradeType) {
        case UpgradeType::CleaningSpeed: return UpgradeRowDisplay{UpgradeValueKind::FallingTime, UpgradeLevelFormat::NoDot, UpgradeLevelFormat::Dot, false, false, 0.0f};
        case UpgradeType::Downtime: return UpgradeRowDisplay{UpgradeValueKind::RisingTime, UpgradeLevelFormat::Dot, UpgradeLevelFormat::Dot, false, false, 0.0f};
        default: return {};
    }
}

void CleanerWorkerUpgradeUIElementsContainer::AfterLevelRises() {
    switch (upgradeType) {
        case UpgradeType::CleaningSpeed:
            if (cleanerWorkersManager) cleanerWorkersManager->CheckForCleaningSpeedUpgradeMissions();
            break;
        case UpgradeType::Downtime:
            if (cleanerWorkersManager) cleanerWorkersManager->CheckForDowntimeMissions();
            break;
        default: break;
    }
}

}  // namespace Game
