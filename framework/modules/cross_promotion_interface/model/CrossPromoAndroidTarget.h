#pragma once
#include <optional>
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::CrossPromo {

// An Android store's page of a promoted app.
struct CrossPromoAndroidTarget {
    std::optional<std::string> url;
    bool useDefaultPage = false;
    std::optional<std::string> bundleId;
    // Empty: the store link carries "vantor_crosspromo".
    std::optional<std::string> utmSource;

    ENGINE_FIELDS(CrossPromoAndroidTarget, url, useDefaultPage, bundleId, utmSource)
};

}  // namespace Lumora::CrossPromo
