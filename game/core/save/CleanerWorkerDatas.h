/*
 * Saved record of the cleaner staff: the hired count, a cost list and two upgrade records,
 * compared member by member and exposed as fields to generic walkers.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/UpgradeDatas.h"

#include <cstdint>
#include <vector>

namespace Game {

struct CleanerWorkerDatas {
    std::int32_t numberOfCleanersHired = 0;
    std::vector<std::int32_t> cleanerCosts;
    UpgradeDatas speedUpgradeDatas;
    UpgradeDatas downtimeUpgradeDatas;

    bool operator==(const CleanerWorkerDatas&) const = default;

    ENGINE_FIELDS(CleanerWorkerDatas, numberOfCleanersHired, cleanerCosts, speedUpgradeDatas, downtimeUpgradeDatas)
};

}  // namespace Game
