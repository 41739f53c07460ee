/*
 * Describes one ad event, with the promoted app and the addresses involved, on top of the device
 * and app ids that PayloadBase holds.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/core/Fields.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/PayloadBase.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::CrossPromo::WaterfallSource {

// An ad event report: its own fields are written before the base's.
struct EventPayload : PayloadBase {
    std::optional<std::string> eventType;
    std::optional<std::string> adUnitType;
    std::optional<std::string> promotedAppName;
    std::optional<std::string> promotedAppId;
    std::optional<std::string> promotedAppType;
    std::optional<std::string> clickTrackingUrl;
    std::optional<std::string> assetUrl;

    // The macro sees only the names given to it, so a new member has to be added to this list too.
    ENGINE_FIELDS(EventPayload, eventType, adUnitType, promotedAppName, promotedAppId, promotedAppType,
                  clickTrackingUrl, assetUrl)
    LUMORA_FIELDS_BASE(EventPayload, PayloadBase)
};

}  // namespace Lumora::CrossPromo::WaterfallSource
