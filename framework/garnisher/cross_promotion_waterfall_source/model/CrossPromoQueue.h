#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/QueueItem.h"

namespace Lumora::CrossPromo::WaterfallSource {

// The campaigns of one ad unit, in showing order.
struct CrossPromoQueue {
    std::optional<std::string> adUnit;
    std::optional<std::vector<QueueItem>> queue = std::vector<QueueItem>{};

    ENGINE_FIELDS(CrossPromoQueue, adUnit, queue)
};

}  // namespace Lumora::CrossPromo::WaterfallSource
