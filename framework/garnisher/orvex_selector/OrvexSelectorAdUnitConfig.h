#pragma once
#include <cstdint>

#include "engine/core/Fields.h"

namespace Lumora::Advertisements::Selectors {

// One format's waterfall settings.
class OrvexSelectorAdUnitConfig {
public:
    static constexpr std::int32_t DefaultMediationTimeout = 15000;
    static constexpr std::int32_t DefaultRetryCount = 3;

    // Time-out in ms of every provider preparation attempt.
    std::int32_t mediationTimeout = DefaultMediationTimeout;
    // Selection cycles before the selector gives up.
    std::int32_t retryCount = DefaultRetryCount;
    // Mediation impressions after which cross-promotion is preferred; 0: backfill only.
    std::int32_t cpAdInterval = 0;
    // Most cross-promotion impressions; below 1: no limit.
    std::int32_t crossPromoMaxNumber = 0;
    bool crossPromoPossibleFirst = true;
    // eCPM floor for the mediation provider; 0: off.
    double revenueThreshold = 0.0;

    ENGINE_FIELDS(OrvexSelectorAdUnitConfig, mediationTimeout, retryCount, cpAdInterval, crossPromoMaxNumber,
                  crossPromoPossibleFirst, revenueThreshold)
};

}  // namespace Lumora::Advertisements::Selectors
