#pragma once
#include <optional>
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::CrossPromo {

// The iOS store page of a promoted app; on Android only productPageId is read.
struct CrossPromoAppStoreClickTarget {
    std::optional<std::string> url;
    bool useDefaultPage = false;
    std::optional<std::string> appleId;
    std::optional<std::string> productPageId;

    ENGINE_FIELDS(CrossPromoAppStoreClickTarget, url, useDefaultPage, appleId, productPageId)
};

}  // namespace Lumora::CrossPromo
