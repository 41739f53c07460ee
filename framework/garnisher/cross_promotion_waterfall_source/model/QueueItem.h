/*
 * Holds one campaign of a queue: the promoted app, its creatives as QueueAsset records, its store
 * targets and its tracking addresses.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/QueueAsset.h"
#include "framework/modules/cross_promotion_interface/model/CrossPromoAnalytics.h"
#include "framework/modules/cross_promotion_interface/model/CrossPromoClickTarget.h"

namespace Lumora::CrossPromo::WaterfallSource {

// One campaign of a queue. An answer without click targets still yields an (empty) record.
struct QueueItem {
    std::optional<std::string> productName;
    std::optional<std::string> productId;
    // Starts null, unlike clickTargets, so check it before walking the creatives.
    std::optional<std::vector<QueueAsset>> assets;
    // The record exists from the start, but its store entries can each be absent and need their
    // own check.
    std::optional<CrossPromoClickTarget> clickTargets = CrossPromoClickTarget{};
    std::optional<CrossPromoAnalytics> analytics;
    std::optional<std::string> creativeId;
    std::optional<std::string> creativeName;
    std::optional<std::string> clickTarget;  // not read

    ENGINE_FIELDS(QueueItem, productName, productId, assets, clickTargets, analytics, creativeId, creativeName,
                  clickTarget)
};

}  // namespace Lumora::CrossPromo::WaterfallSource
