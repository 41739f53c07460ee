/*
 * Pairs the drive-thru's two upgrade records, arrival rate and earnings, each with its own level,
 * maximum and cost.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/UpgradeDatas.h"

namespace Game {

struct DriveThruDatas {
    UpgradeDatas arrivalRateUpgradeDatas;
    UpgradeDatas earningUpgradeDatas;

    bool operator==(const DriveThruDatas&) const = default;

    ENGINE_FIELDS(DriveThruDatas, arrivalRateUpgradeDatas, earningUpgradeDatas)
};

}  // namespace Game
