#pragma once
#include <optional>
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::CrossPromo {

// The data of the More Games page's "click" event.
struct MoreGamesClickCallbackData {
    std::optional<std::string> type;
    // The tapped app's product id.
    std::optional<std::string> platformId;

    ENGINE_FIELDS(MoreGamesClickCallbackData, type, platformId)
};

}  // namespace Lumora::CrossPromo
