#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/UpgradeDatas.h"

#include <cstdint>

namespace Game {

// Order-and-pay kiosks. currentCost is single precision, unlike other costs.
struct OrderMachineDatas {
    std::int32_t orderMachineUnlockCount = 0;
    float currentCost = 0;
    UpgradeDatas earningDatas;
    UpgradeDatas processingSpeed;

    bool operator==(const OrderMachineDatas&) const = default;

    ENGINE_FIELDS(OrderMachineDatas, orderMachineUnlockCount, currentCost, earningDatas, processingSpeed)
};

}  // namespace Game
