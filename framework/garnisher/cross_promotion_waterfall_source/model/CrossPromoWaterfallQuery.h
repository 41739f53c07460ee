#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/CrossPromoScreenResolution.h"

namespace Lumora::CrossPromo::WaterfallSource {

// The body of a queue or More Games query, for one app and one device.
// Absent texts go out as null (the server tells them from empty ones).
struct CrossPromoWaterfallQuery {
    static constexpr const char* ZeroAdvertisingId = "00000000-0000-0000-0000-000000000000";

    std::optional<std::string> productId;
    std::optional<std::string> queueName;  // null in the More Games query
    std::optional<std::string> idfa = std::string(ZeroAdvertisingId);
    std::optional<std::string> idfv;  // null on this platform
    std::optional<std::string> gaid;  // never set
    std::optional<std::string> userCountry;
    std::optional<std::string> userRegion;
    std::optional<CrossPromoScreenResolution> resolution;
    std::optional<std::string> osType;
    std::optional<std::string> osVersion;  // null in the More Games query
    std::int32_t deviceMemory = 0;         // never set
    std::optional<std::string> userAgent;  // never set
    std::optional<std::vector<std::string>> supportedClickTargets;
    std::optional<std::vector<std::string>> adUnits;
    std::optional<std::string> deviceModel;

    ENGINE_FIELDS(CrossPromoWaterfallQuery, productId, queueName, idfa, idfv, gaid, userCountry, userRegion, resolution,
                  osType, osVersion, deviceMemory, userAgent, supportedClickTargets, adUnits, deviceModel)
};

}  // namespace Lumora::CrossPromo::WaterfallSource
