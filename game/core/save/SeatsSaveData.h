/*
 * Saved count of unlocked seats and the current cost, which is kept in double precision.
 */
#pragma once
#include "engine/core/Fields.h"

#include <cstdint>

namespace Game {

struct SeatsSaveData {
    std::int32_t seatUnlockedCount = 0;
    double currentCost = 0;

    bool operator==(const SeatsSaveData&) const = default;

    ENGINE_FIELDS(SeatsSaveData, seatUnlockedCount, currentCost)
};

}  // namespace Game
