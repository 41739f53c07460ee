/*
 * Decides when a hiring mission is done and which manager's list it waits in, both chosen by
 * upgradeType. HiredAndMax pairs the saved hired count with a maximum worked out from the scene,
 * or read from the save for drones, and CheckIfReachedMax compares the two. ReadStanding and
 * Reached both use that comparison, so a mission that asks for more hires than there are places
 * can still finish.
 */
#include "game/missions/HireWorkersMission.h"

#include "game/core/save/AllSaveDatas.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"

namespace Game {

// Fills both outputs and returns true, or returns false and leaves them untouched, so callers must
// test the result first.
bool HireWorkersMission::HiredAndMax(std::int64_t& hired, std::int64_t& max) const {
    const AllSaveDatas* save = Save();
    if (save == nullptr) return false;
    const PackingAreaDataManager* packing = PackingAreaDataManager::Instance();
    // Places are tables times WorkersPerTable, with the size widened to 64 bits before the
    // product. Empty refs in the list count as tables too.
    const auto tables = [&](const std::vector<Engine::Ref<PackagingWorkerTable>>& list) {
        return static_cast<std::int64_t>(list.size()) * PackingAreaDataManager::WorkersPerTable;
    };
    switch (upgradeType) {
        case UpgradeType::DiningPackingWorker:
            if (packing == nullptr) return false;
            hired = save->packingAreaDatas.diningPackingWorkersHiredCount;
            max = tables(packing->diningPackingTables);
            return true;
        case UpgradeType::DronePackingWorker:
            if (packing == nullptr) return false;
            hired = save->packingAreaDatas.dronePackingWorkersHiredCount;
            max = tables(packing->dronePackingTables);
            return true;
        case UpgradeType::DriveThruPackingWorker:
            if (packing == nullptr) return false;
            hired = save->packingAreaDatas.driveThruPackingWorkersHiredCount;
            max = tables(packing->driveThruPackingTables);
            return true;
        case UpgradeType::CleanerWorker: {
            // One maximum, the places there are, both at start and during play.
            const CleanerWorkersManager* cleaners = CleanerWorkersManager::Instance();
            if (cleaners == nullptr) return false;
            hired = save->cleanerWorkerDatas.numberOfCleanersHired;
            max = static_cast<std::int64_t>(cleaners->cleaners.size());
            return true;
        }
        case UpgradeType::Drone:
            // Both drone figures come from the save; the manager is looked up just so that a scene
            // without it answers false.
            if (DroneDeliveryManager::Instance() == nullptr) return false;
            hired = save->droneDatas.numberOfDroneHired;
            max = save->droneDatas.maxDronesCanBeHired;
            return true;
    }
    return false;
}

bool HireWorkersMission::CheckIfReachedMax() const {
    std::int64_t hired = 0;
    std::int64_t max = 0;
    // 4 hired of 6 is not the maximum, 6 of 6 is, and an area with no places passes as 0 of 0.
    return HiredAndMax(hired, max) && hired >= max;
}

bool HireWorkersMission::ReadStanding() { return CheckIfReachedMax(); }

// With progress 3 and target 5 the equality fails, yet the mission still completes if the area is
// full.
bool HireWorkersMission::Reached(float current, float target) const { return current == target || CheckIfReachedMax(); }

MissionKind::MissionList* HireWorkersMission::OwnerList() {
    switch (upgradeType) {
        case UpgradeType::DiningPackingWorker:
        case UpgradeType::DronePackingWorker:
        case UpgradeType::DriveThruPackingWorker: {
            PackingAreaDataManager* packing = PackingAreaDataManager::Instance();
            if (packing == nullptr) return nullptr;
            // The three packing kinds share one manager and one null check, so the last return is
            // left for drive-thru.
            if (upgradeType == UpgradeType::DiningPackingWorker) return &packing->diningPackagingWorkerHireMissions;
            if (upgradeType == UpgradeType::DronePackingWorker) return &packing->dronePackagingWorkerHireMissions;
            return &packing->driveThruPackagingWorkerHireMissions;
        }
        case UpgradeType::CleanerWorker: {
            CleanerWorkersManager* cleaners = CleanerWorkersManager::Instance();
            return cleaners != nullptr ? &cleaners->cleanerHireMissions : nullptr;
        }
        case UpgradeType::Drone: {
            DroneDeliveryManager* drones = DroneDeliveryManager::Instance();
            return drones != nullptr ? &drones->droneHireMissions : nullptr;
        }
    }
    return nullptr;
}

}  // namespace Game
