/*
 * Plain record of one mission: its name and number, a current and a target value, a cash
 * multiplier, and the gem and chef's hat rewards.
 */
#pragma once
#include "engine/core/Fields.h"

#include <cstdint>
#include <string>

namespace Game {

struct MissionDatas {
    std::string missionName;
    std::int32_t missionID = 0;
    std::int32_t cashMultiplier = 0;
    float currentValue = 0;
    float toValue = 0;
    std::int32_t gemsRewardCount = 0;
    std::int32_t chefsHatRewardCount = 0;

    bool operator==(const MissionDatas&) const = default;

    ENGINE_FIELDS(MissionDatas, missionName, missionID, cashMultiplier, currentValue, toValue, gemsRewardCount,
                  chefsHatRewardCount)
};

}  // namespace Game
