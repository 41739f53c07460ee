/*
 * Saved car park state: the unlocked slot count, the current cost in double precision, and a
 * separate upgrade record for each decoration or service, so that each keeps its own level,
 * maximum and cost.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/UpgradeDatas.h"

#include <cstdint>

namespace Game {

// Car park slots and its decorations and services.
struct ParkingAreaDatas {
    std::int32_t slotUnlockedCount = 0;
    double currentCost = 0;
    UpgradeDatas parkingMeter;
    UpgradeDatas carParkingBarrier;
    UpgradeDatas securityCamera;
    UpgradeDatas bushes;
    UpgradeDatas lampPost;
    UpgradeDatas charginPoint;
    UpgradeDatas securityPost;

    bool operator==(const ParkingAreaDatas&) const = default;

    ENGINE_FIELDS(ParkingAreaDatas, slotUnlockedCount, currentCost, parkingMeter, carParkingBarrier, securityCamera,
                  bushes, lampPost, charginPoint, securityPost)
};

}  // namespace Game
