/*
 * Gathers the counters, the per-area branches and the progress lists in one value, so copying or
 * comparing it covers the whole state. A default-made value has its own counters at zero and its
 * lists empty.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/CleanerWorkerDatas.h"
#include "game/core/save/CustomerEarningDatas.h"
#include "game/core/save/CustomerEatingSpeedData.h"
#include "game/core/save/DriveThruDatas.h"
#include "game/core/save/DriveThruOrder.h"
#include "game/core/save/DroneDatas.h"
#include "game/core/save/DroneDeliveryOrder.h"
#include "game/core/save/EconomyDatas.h"
#include "game/core/save/FoodMachineDatas.h"
#include "game/core/save/FoodSupplies.h"
#include "game/core/save/FreeIAPPacksDatas.h"
#include "game/core/save/Managers.h"
#include "game/core/save/Marketing.h"
#include "game/core/save/MechanicDatas.h"
#include "game/core/save/MissionProgress.h"
#include "game/core/save/OrderMachineDatas.h"
#include "game/core/save/PackingAreaDatas.h"
#include "game/core/save/ParkingAreaDatas.h"
#include "game/core/save/ProductionWorkersDatas.h"
#include "game/core/save/SeatsSaveData.h"

#include <cstdint>
#include <vector>

namespace Game {

// The whole persisted game state, stored under "GameSave". Managers hold
// references to their branch and change it in place, then request a save.
struct AllSaveDatas {
    // Signed 32-bit counters: adding beyond 2,147,483,647 is undefined, and nothing here caps
    // them.
    std::int32_t totalNormalCustomers = 0;
    std::int32_t diningcustomersServed = 0;
    std::int32_t vipCustomersServed = 0;
    std::int32_t drivethruCustomersServed = 0;
    std::int32_t droneCustomersServed = 0;
    std::int32_t totalOfSuppliesPurchased = 0;
    std::int32_t totalFoodProduced = 0;
    // Branches are held by value, so a reference to one lasts only as long as this object.
    // Assigning a whole new state keeps the address but replaces the contents.
    FoodMachineDatas foodMachineDatas;
    EconomyDatas economyDatas;
    ParkingAreaDatas parkingAreaDatas;
    OrderMachineDatas orderMachineDatas;
    SeatsSaveData seatsSaveData;
    CustomerEatingSpeedData customerEatingSpeedData;
    CustomerEarningDatas customerEarningDatas;
    PackingAreaDatas packingAreaDatas;
    DroneDatas droneDatas;
    DriveThruDatas driveThruDatas;
    // Entries can move when the vector grows, so a reference to a single entry, unlike one to a
    // branch, may not survive an insertion.
    std::vector<FoodSupplies> allFoodSupplies;
    MechanicDatas mechanicDatas;
    ProductionWorkersDatas productionWorkersDatas;
    CleanerWorkerDatas cleanerWorkerDatas;
    std::int32_t missionIndex = 0;
    std::int32_t currentPrestigeLevel = 0;
    // Order counts in comparisons: 1, 2 and 2, 1 are unequal, although they hold the same indices.
    std::vector<std::int32_t> completedMissionsIndices;
    std::vector<MissionProgress> missionsProgresses;
    Managers managers;
    Marketing marketing;
    DroneDeliveryOrder droneDeliveryOrder;
    DriveThruOrder driveThruOrder;
    // Holds the claim times from which the shop mark works out whether a free tile is ready.
    FreeIAPPacksDatas freeIAPPacksDatas;

    // Defaulted, so a new member joins the comparison by itself, but its type must have an
    // equality operator.
    bool operator==(const AllSaveDatas&) const = default;

    // Unlike the comparison, this list is kept by hand: a member left out is still compared but is
    // not passed to the macro.
    ENGINE_FIELDS(AllSaveDatas, totalNormalCustomers, diningcustomersServed, vipCustomersServed,
                  drivethruCustomersServed, droneCustomersServed, totalOfSuppliesPurchased, totalFoodProduced,
                  foodMachineDatas, economyDatas, parkingAreaDatas, orderMachineDatas, seatsSaveData,
                  customerEatingSpeedData, customerEarningDatas, packingAreaDatas, droneDatas, driveThruDatas,
                  allFoodSupplies, mechanicDatas, productionWorkersDatas, cleanerWorkerDatas, missionIndex,
                  currentPrestigeLevel, completedMissionsIndices, missionsProgresses, managers, marketing,
                  droneDeliveryOrder, driveThruOrder, freeIAPPacksDatas)
};

}  // namespace Game
