#pragma once
#include <optional>
#include <string>

#include "engine/core/Fields.h"
#include "framework/modules/cross_promotion_interface/model/CrossPromoAnalytics.h"
#include "framework/modules/cross_promotion_interface/model/CrossPromoClickTarget.h"
#include "framework/modules/foundation/OrderedDictionary.h"

namespace Lumora::CrossPromo {

// The More Games page's answer. The maps keep the answer's member order:
// the page lists the promoted apps in that order.
struct MoreGamesResponse {
    std::optional<std::string> htmlUrl;
    // Promoted app package -> where its click leads.
    std::optional<Utility::OrderedDictionary<CrossPromoClickTarget>> clickTargets;
    // Promoted app package -> its tracking addresses.
    std::optional<Utility::OrderedDictionary<CrossPromoAnalytics>> analytics;

    ENGINE_FIELDS(MoreGamesResponse, htmlUrl, clickTargets, analytics)
};

}  // namespace Lumora::CrossPromo
