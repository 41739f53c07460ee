/*
 * Groups three independent upgrade records, speed, capacity and downtime; no worker count is kept
 * here, unlike in the cleaner and drone records.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/UpgradeDatas.h"

namespace Game {

// Food runners' upgrades.
struct ProductionWorkersDatas {
    UpgradeDatas speedUpgradeDatas;
    UpgradeDatas capacityUpgradeDatas;
    UpgradeDatas downtimeUpgradeDatas;

    bool operator==(const ProductionWorkersDatas&) const = default;

    ENGINE_FIELDS(ProductionWorkersDatas, speedUpgradeDatas, capacityUpgradeDatas, downtimeUpgradeDatas)
};

}  // namespace Game
