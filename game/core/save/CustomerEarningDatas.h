/*
 * Holds one upgrade record for customer earnings, exposed to generic field walkers as a nested
 * record.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/UpgradeDatas.h"

namespace Game {

struct CustomerEarningDatas {
    UpgradeDatas earningDatas;

    bool operator==(const CustomerEarningDatas&) const = default;

    ENGINE_FIELDS(CustomerEarningDatas, earningDatas)
};

}  // namespace Game
