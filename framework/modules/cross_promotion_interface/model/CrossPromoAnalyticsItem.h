#pragma once
#include <optional>
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::CrossPromo {

// One tracking address (macros still in it); tracking is always a GET, whatever `method` says.
struct CrossPromoAnalyticsItem {
    std::optional<std::string> uri;
    std::optional<std::string> method;

    ENGINE_FIELDS(CrossPromoAnalyticsItem, uri, method)
};

}  // namespace Lumora::CrossPromo
