/*
 * Holds the parsed answer of the queue route, with one CrossPromoQueue per ad unit and its
 * campaigns inside.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/CrossPromoQueue.h"

namespace Lumora::CrossPromo::WaterfallSource {

// The queue route's answer: the campaigns per ad unit.
struct CrossPromoWaterfallResponse {
    std::optional<std::string> productId;
    std::optional<std::string> productName;
    std::optional<std::string> waterfallId;
    std::optional<std::string> queueName;
    // Starts as an empty list, while the texts above start null; as an optional it still needs a
    // check.
    std::optional<std::vector<CrossPromoQueue>> queues = std::vector<CrossPromoQueue>{};

    ENGINE_FIELDS(CrossPromoWaterfallResponse, productId, productName, waterfallId, queueName, queues)
};

}  // namespace Lumora::CrossPromo::WaterfallSource
