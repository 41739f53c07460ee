#pragma once
#include <optional>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/modules/cross_promotion_interface/model/CrossPromoAnalyticsItem.h"

namespace Lumora::CrossPromo {

// The tracking addresses of a promoted app's clicks and impressions.
struct CrossPromoAnalytics {
    std::optional<std::vector<CrossPromoAnalyticsItem>> onClick;
    std::optional<std::vector<CrossPromoAnalyticsItem>> onImpression;

    ENGINE_FIELDS(CrossPromoAnalytics, onClick, onImpression)
};

}  // namespace Lumora::CrossPromo
