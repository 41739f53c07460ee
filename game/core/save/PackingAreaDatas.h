/*
 * Saved packing state: three upgrade records shared by the whole area, then a hired count and a
 * price list for each of dining, drive-thru and drone.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/UpgradeDatas.h"

#include <cstdint>
#include <vector>

namespace Game {

// Packing workers; each cost list is the hire price indexed by the hired count.
struct PackingAreaDatas {
    UpgradeDatas earningDatas;
    UpgradeDatas speedUpgradeDatas;
    UpgradeDatas downtimeUpgradeDatas;
    std::int32_t diningPackingWorkersHiredCount = 0;
    std::int32_t driveThruPackingWorkersHiredCount = 0;
    std::int32_t dronePackingWorkersHiredCount = 0;
    // With 0 hired the next price is element 0, with 2 hired it is element 2, so a list of three
    // prices has none left at 3.
    std::vector<std::int32_t> dinigPackingWorkersCosts;
    std::vector<std::int32_t> driveThruPackingWorkersCosts;
    std::vector<std::int32_t> dronPackingWorkersCosts;

    bool operator==(const PackingAreaDatas&) const = default;

    ENGINE_FIELDS(PackingAreaDatas, earningDatas, speedUpgradeDatas, downtimeUpgradeDatas,
                  diningPackingWorkersHiredCount, driveThruPackingWorkersHiredCount, dronePackingWorkersHiredCount,
                  dinigPackingWorkersCosts, driveThruPackingWorkersCosts, dronPackingWorkersCosts)
};

}  // namespace Game
