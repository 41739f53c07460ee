#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::CrossPromo::WaterfallSource {

// The signature route's request (the route is defined, nothing calls it).
struct SignRequest {
    std::optional<std::string> promotedAppId;
    std::optional<std::string> sourceAppId;
    std::optional<std::string> adUnit;
    std::optional<std::string> apiVersion = std::string("2.1");
    std::uint16_t fidelityType = 0;

    // Its JSON.
    std::string ToString() const;

    ENGINE_FIELDS(SignRequest, promotedAppId, sourceAppId, adUnit, apiVersion, fidelityType)
};

}  // namespace Lumora::CrossPromo::WaterfallSource
