/*
 * Serves two sorts of row from one class. Packing speed and downtime level a saved record through
 * Datas, Display and AfterLevelRises, while the three hire types sell counted places through
 * CountOf, CountedPriceAt and RefreshCounted. Cash, gem and video hires all end in HireWorkers,
 * which asks the packing area for the worker and then refreshes the row. The gem price is worked
 * out from a saved-up count of earlier gem hires of the same kind, so that count must rise with
 * gem hires alone.
 */
#include "game/upgrades/PackingWorkerUpgradeUIElements.h"

#include "game/upgrades/GemsUsedCounter.h"

#include <algorithm>

namespace Game {

// The two levelled types also fall through to the dining packer. CountOf returns nothing for them,
// which keeps HireWithGems and HireWithAdClicked from hiring on such a row.
PackagingWorker::WorkerType PackingWorkerUpgradeUIElements::Kind() const {
    if (upgradeType == UpgradeType::HireDriveThruWorkers) return PackagingWorker::WorkerType::DriveThruPackingWorker;
    if (upgradeType == UpgradeType::HireDroneWorkers) return PackagingWorker::WorkerType::DronePackingWorker;
    return PackagingWorker::WorkerType::DiningPackingWorker;
}

std::string_view PackingWorkerUpgradeUIElements::GemsCounterKey() const {
    if (upgradeType == UpgradeType::HireDriveThruWorkers) return GemsUsedCounter::DrivingWorkers;
    if (upgradeType == UpgradeType::HireDroneWorkers) return GemsUsedCounter::DroneWorkers;
    return GemsUsedCounter::DiningWorkers;
}

// A sub-panel that is set replaces the row's own button entirely, even when its cash button is
// null.
Engine::Button* PackingWorkerUpgradeUIElements::CashBuyButton() const {
    const HireWorkersUIElementsContainer* hire = hireWorkersUIElementsContainer.Get();
    if (hire != nullptr) return hire->cashHireButton.Get();
    return LevelledUpgradeRow::CashBuyButton();
}

std::optional<LevelledUpgradeRow::CountedState> PackingWorkerUpgradeUIElements::CountOf() {
    const bool hire = upgradeType == UpgradeType::HireDiningWorkers || upgradeType == UpgradeType::HireDriveThruWorkers ||
                      upgradeType == UpgradeType::HireDroneWorkers;
    if (!hire || !saveDatasManager || !packingAreaDataManager) return std::nullopt;
    const PackingAreaDataManager& area = *packingAreaDataManager;
    const std::size_t tables = Kind() == PackagingWorker::WorkerType::DriveThruPackingWorker ? area.driveThruPackingTables.size()
                               : Kind() == PackagingWorker::WorkerType::DronePackingWorker   ? area.dronePackingTables.size()
                                                                                             : area.diningPackingTables.size();
    const int total = PackingAreaDataManager::WorkersPerTable * static_cast<int>(tables);
    // The clamp keeps the count within the places the tables give: with no tables the total is 0,
    // and so is the count.
    return CountedState{std::clamp(area.HiredCount(Kind()), 0, total), total};
}

std::optional<double> PackingWorkerUpgradeUIElements::CountedPriceAt(int count) {
    const PackingAreaDatas& data = saveDatasManager->allSaveDatas.packingAreaDatas;
    const std::vector<std::int32_t>& costs = Kind() == PackagingWorker::WorkerType::DriveThruPackingWorker ? data.driveThruPackingWorkersCosts
                                             : Kind() == PackagingWorker::WorkerType::DronePackingWorker   ? data.dronPackingWorkersCosts
                                                                                                           : data.dinigPackingWorkersCosts;
    // The list is indexed by the workers already hired: count 0 reads the first price, and with
    // four prices a count of 4 has none, so no price is returned.
    if (count < 0 || static_cast<std::size_t>(count) >= costs.size()) return std::nullopt;
    return static_cast<double>(costs[static_cast<std::size_t>(count)]);
}

void PackingWorkerUpgradeUIElements::RefreshCounted(const CountedState& state, bool sellable) {
    // Each earlier gem hire of this kind adds 25: none gives 25, three give 25 + 75 = 100.
    gemsHireCost = 25 + 25 * GemsUsedCounter::Read(world(), GemsCounterKey());
    if (HireWorkersUIElementsContainer* hire = hireWorkersUIElementsContainer.Get())
        hire->Show({state.count, state.total, sellable, costOfThisButton, Cash(), gemsHireCost,
                    economyManager ? economyManager->GemsCount() : 0});
}

void PackingWorkerUpgradeUIElements::HireWorkers(bool IsHiredByGems) {
    // Clamped to the places: HirePackingWorker refuses beyond them.
    if (!packingAreaDataManager || !packingAreaDataManager->HirePackingWorker(Kind())) return;
    // Counted only once the hire has gone through, and before the refresh, so that a gem price
    // read there already includes it.
    if (IsHiredByGems) GemsUsedCounter::AddOne(world(), GemsCounterKey());
    UpdateUIElements();
}

void PackingWorkerUpgradeUIElements::HireWithGems() {
    const std::optional<CountedState> state = CountOf();
    if (!state || !CountedSellable(*state) || !economyManager) return;
    // Worked out again instead of using the stored field, so the charge follows the counter even
    // if the row hasn't been refreshed since it changed.
    gemsHireCost = 25 + 25 * GemsUsedCounter::Read(world(), GemsCounterKey());
    if (economyManager->GemsCount() < gemsHireCost) return;
    // The tests all stand before this line because HireWorkers returns no result that could tell
    // this method whether a worker came.
    economyManager->ReduceGems(gemsHireCost);
    HireWorkers(true);
}

// Takes no payment itself and leaves the gem counter alone, so a hire made this way doesn't raise
// the next gem price.
void PackingWorkerUpgradeUIElements::HireWithAdClicked() {
    const std::optional<CountedState> state = CountOf();
    if (!state || !CountedSellable(*state)) return;
    HireWorkers(false);
}

void PackingWorkerUpgradeUIElements::CacheAreaManagers() {
    if (!packingAreaDataManager) packingAreaDataManager = PackingAreaDataManager::Instance();
}

UpgradeDatas* PackingWorkerUpgradeUIElements::Datas() {
    if (!saveDatasManager) return nullptr;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    switch (upgradeType) {
        case UpgradeType::PackingSpeed: return &save.packingAreaDatas.speedUpgradeDatas;
        case UpgradeType::Downtime: return &save.packingAreaDatas.downtimeUpgradeDatas;
        default: return nullptr;
    }
}

UpgradeRowDisplay PackingWorkerUpgradeUIElements::Display() const {
    switch (upgradeType) {
        case UpgradeType::PackingSpeed: return UpgradeRowDisplay{UpgradeValueKind::FallingTime, UpgradeLevelFormat::Dot, UpgradeLevelFormat::Dot, false, false, 0.0f};
        case UpgradeType::Downtime: return UpgradeRowDisplay{UpgradeValueKind::RisingTime, UpgradeLevelFormat::Dot, UpgradeLevelFormat::Dot, false, false, 0.0f};
        default: return {};
    }
}

void PackingWorkerUpgradeUIElements::AfterLevelRises() {
    switch (upgradeType) {
        case UpgradeType::PackingSpeed:
            if (packingAreaDataManager) packingAreaDataManager->CheckForPackingSpeedUpgradeMissions();
            break;
        case UpgradeType::Downtime:
            if (packingAreaDataManager) packingAreaDataManager->CheckForDowntimeMissions();
            break;
        default: break;
    }
}

}  // namespace Game
