#pragma once
#include <optional>
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::CrossPromo {

// A web page opened instead of a store.
struct CrossPromoWebTarget {
    std::optional<std::string> url;

    ENGINE_FIELDS(CrossPromoWebTarget, url)
};

}  // namespace Lumora::CrossPromo
