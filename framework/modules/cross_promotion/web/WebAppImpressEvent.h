#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/modules/cross_promotion/web/WebEventData.h"

namespace Lumora::CrossPromo {

// The plug-in's impression data: every app the page shows.
struct WebAppImpressEvent {
    std::vector<WebEventData> data;

    // Nothing when the text is no JSON object of this shape; a missing list stays empty.
    static std::optional<WebAppImpressEvent> Parse(std::string_view text);

    ENGINE_FIELDS(WebAppImpressEvent, data)
};

}  // namespace Lumora::CrossPromo
