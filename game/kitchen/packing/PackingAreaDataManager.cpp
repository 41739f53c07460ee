#include "game/kitchen/packing/PackingAreaDataManager.h"

#include "game/kitchen/packing/AreaManagerStandIn.h"
#include "game/kitchen/packing/PackagingWorkerTable.h"

namespace Game {

void PackingAreaDataManager::Awake() {
    if (!packingAreaDataManager) packingAreaDataManager = this;
}
void PackingAreaDataManager::Start() {}
void PackingAreaDataManager::OnDestroy() {
    if (packingAreaDataManager == this) packingAreaDataManager = nullptr;
}
void PackingAreaDataManager::EnableUnlockedPackingAreas(bool) {}
void PackingAreaDataManager::PackageAreaBuyButtonClicked(std::int32_t) {}
bool PackingAreaDataManager::CheckAllDiningPackagingWorkerUnlocked() const { return false; }
bool PackingAreaDataManager::CheckAllDriveThruPackagingWorkerUnlocked() const { return false; }
bool PackingAreaDataManager::CheckAllDronePackagingWorkerUnlocked() const { return false; }
void PackingAreaDataManager::CheckForPackingSpeedUpgradeMissions() {}
void PackingAreaDataManager::CheckForDowntimeMissions() {}
void PackingAreaDataManager::CheckForEarningsUpgradeMissions() {}
void PackingAreaDataManager::CheckForDiningPackagingWorkerHireMissions(std::int32_t) {}
void PackingAreaDataManager::CheckForDriveThruPackagingWorkerHireMissions() {}
void PackingAreaDataManager::CheckForDronePackagingWorkerHireMissions() {}
void PackingAreaDataManager::UpdateMissionProgress(const MissionList&) {}
void PackingAreaDataManager::ShowRvButton() {}
void PackingAreaDataManager::ActivateTwoXPackagingWorkerSpeed() {}
std::string PackingAreaDataManager::FormatTime(float) { return {}; }
void PackingAreaDataManager::PlayUpgradeEffectOnTable() {}
Engine::Ref<AreaManagerStandIn> PackingAreaDataManager::ManagerOf(PackagingWorker::WorkerType) const { return {}; }
std::int32_t PackingAreaDataManager::HiredCount(PackagingWorker::WorkerType) const { return 0; }
Engine::Routine PackingAreaDataManager::TwoXSpeedCountdown() { co_return; }
void PackingAreaDataManager::EnableTables(const std::vector<Engine::Ref<PackagingWorkerTable>>&, std::int32_t, bool) {}
const std::vector<Engine::Ref<PackagingWorkerTable>>& PackingAreaDataManager::TablesOf(
    PackagingWorker::WorkerType) const {
    return diningPackingTables;
}

}  // namespace Game
