#pragma once
#include <optional>
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::CrossPromo::WaterfallSource {

// The device and app of an event report (no route sends one).
struct PayloadBase {
    std::optional<std::string> idfa;
    std::optional<std::string> idfv;
    std::optional<std::string> appId;

    ENGINE_FIELDS(PayloadBase, idfa, idfv, appId)
};

}  // namespace Lumora::CrossPromo::WaterfallSource
