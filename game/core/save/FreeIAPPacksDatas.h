/*
 * Saved claim times and watched counts for the free offers, with separate but matching fields for
 * cash and gems. On loading, unreadable times are emptied and negative watched counts become 0.
 */
#pragma once
#include "engine/core/Fields.h"

#include <cstdint>
#include <string>

namespace Game {

// Timers of the free cash and gems offer tiles.
struct FreeIAPPacksDatas {
    std::string freeCashClaimedTime;
    std::string freeCashRVClaimedTime;
    std::int32_t freeCashRVWatchedCount = 0;
    std::string freeGemsClaimedTime;
    std::string freeGemsRVClaimedTime;
    std::int32_t freeGemsRVWatchedCount = 0;

    bool operator==(const FreeIAPPacksDatas&) const = default;

    ENGINE_FIELDS(FreeIAPPacksDatas, freeCashClaimedTime, freeCashRVClaimedTime, freeCashRVWatchedCount,
                  freeGemsClaimedTime, freeGemsRVClaimedTime, freeGemsRVWatchedCount)
};

}  // namespace Game
