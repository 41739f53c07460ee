#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace Lumora::CrossPromo {

// The plug-in's data of a click on one app of the page.
struct WebEventData {
    std::vector<std::string> links;
    std::string platformId;

    // Nothing when the text is no JSON object of these members; missing members stay empty.
    static std::optional<WebEventData> Parse(std::string_view text);

    ENGINE_FIELDS(WebEventData, links, platformId)
};

}  // namespace Lumora::CrossPromo
