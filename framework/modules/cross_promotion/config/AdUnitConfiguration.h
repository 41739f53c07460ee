#pragma once
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::CrossPromo {

// One ad unit's part of node "CrossPromo".
struct AdUnitConfiguration {
    virtual ~AdUnitConfiguration() = default;

    // Used when a caller names no placement, and for placements without a queue of their own.
    std::string defaultPlacementIdentifier = "default";
    // Ads per placement queue whose creatives are fetched when a queue arrives.
    int adsDownloadedInAdvance = 1;

    ENGINE_FIELDS(AdUnitConfiguration, defaultPlacementIdentifier, adsDownloadedInAdvance)
};

}  // namespace Lumora::CrossPromo
