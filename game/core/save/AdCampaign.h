/*
 * Plain record of one campaign's costs, ad counts and effect values. Equality is exact, floats
 * included, and a new member must also be added to ENGINE_FIELDS by hand.
 */
#pragma once
#include "engine/core/Fields.h"

#include <cstdint>
#include <string>

namespace Game {

struct AdCampaign {
    std::string campaignName;
    std::int32_t cashCost = 0;
    std::int32_t gemsCost = 0;
    std::int32_t adWatchedCount = 0;
    std::int32_t maxADNeedToBeWatched = 0;
    float effectPercent = 0;
    float time = 0;

    bool operator==(const AdCampaign&) const = default;

    ENGINE_FIELDS(AdCampaign, campaignName, cashCost, gemsCost, adWatchedCount, maxADNeedToBeWatched, effectPercent,
                  time)
};

}  // namespace Game
