/*
 * Gathers the upgrade records scattered over the save into one list, so that code can walk them
 * without knowing the areas. Of takes the fixed records first and then those of each food machine
 * it finds, and TotalLevels sums over that list.
 */
#include "game/upgrades/LevelledUpgradeRecords.h"

#include "game/core/FoodMachineRecords.h"

namespace Game {

// The pointers lead into the given save, not to copies, so writes through them change it and they
// must not outlive it. There are 26 fixed entries; with three machines present the list holds 26 +
// 9 = 35.
std::vector<UpgradeDatas*> LevelledUpgradeRecords::Of(AllSaveDatas& save) {
    std::vector<UpgradeDatas*> records = {
        &save.productionWorkersDatas.speedUpgradeDatas,   &save.productionWorkersDatas.downtimeUpgradeDatas,
        &save.productionWorkersDatas.capacityUpgradeDatas, &save.cleanerWorkerDatas.speedUpgradeDatas,
        &save.cleanerWorkerDatas.downtimeUpgradeDatas,     &save.packingAreaDatas.earningDatas,
        &save.packingAreaDatas.speedUpgradeDatas,          &save.packingAreaDatas.downtimeUpgradeDatas,
        &save.mechanicDatas.speedUpgradeDatas,             &save.mechanicDatas.downtimeUpgradeDatas,
        &save.customerEatingSpeedData.eatingSpeedUpgradeDatas, &save.customerEarningDatas.earningDatas,
        &save.orderMachineDatas.earningDatas,              &save.orderMachineDatas.processingSpeed,
        &save.droneDatas.speedUpgradeDatas,                &save.droneDatas.earningUpgradeDatas,
        &save.driveThruDatas.arrivalRateUpgradeDatas,      &save.driveThruDatas.earningUpgradeDatas,
        &save.parkingAreaDatas.parkingMeter,               &save.parkingAreaDatas.carParkingBarrier,
        &save.parkingAreaDatas.securityCamera,             &save.parkingAreaDatas.bushes,
        &save.parkingAreaDatas.lampPost,                   &save.parkingAreaDatas.charginPoint,
        &save.parkingAreaDatas.securityPost,               &save.marketing.customerFlowUpgrade,
    };
    for (std::int32_t type = 0; type < FoodTypeCount; ++type) {
        FoodMachineDatasSO* machine = MachineRecordOf(save.foodMachineDatas, static_cast<FoodType>(type));
        // A food type without a record adds no entries, so the list holds no null pointers.
        if (machine == nullptr) continue;
        records.push_back(&machine->speedUpgradeDatas);
        records.push_back(&machine->earningUpgradeDatas);
        records.push_back(&machine->reliabilityUpgradeDatas);
    }
    return records;
}

std::int64_t LevelledUpgradeRecords::TotalLevels(AllSaveDatas& save) {
    std::int64_t total = 0;
    // A new upgrade record counts here once it is listed in Of. Records at levels 3 and 5 add 8.
    for (const UpgradeDatas* record : Of(save)) total += record->level;
    return total;
}

}  // namespace Game
