#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace Lumora::CrossPromo {

// The data of the More Games page's "impression" event: the apps now visible.
struct MoreGamesImpressionCallbackData {
    std::optional<std::string> type;
    std::optional<std::vector<std::string>> platformIds;

    ENGINE_FIELDS(MoreGamesImpressionCallbackData, type, platformIds)
};

}  // namespace Lumora::CrossPromo
