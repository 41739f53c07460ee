#pragma once
#include <optional>
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::CrossPromo::WaterfallSource {

// One creative of a campaign: where to fetch it and which format it serves.
struct QueueAsset {
    std::optional<std::string> url;
    std::optional<std::string> adUnitFormat;
    std::optional<std::string> assetId;
    std::optional<std::string> originalName;
    std::optional<std::string> size;
    bool isSplitScreen = false;

    ENGINE_FIELDS(QueueAsset, url, adUnitFormat, assetId, originalName, size, isSplitScreen)
};

}  // namespace Lumora::CrossPromo::WaterfallSource
