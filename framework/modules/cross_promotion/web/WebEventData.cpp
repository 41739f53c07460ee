/*
 * Reads click text into a local record, which is returned only if FromJson succeeds and is
 * otherwise discarded.
 */
#include "framework/modules/cross_promotion/web/WebEventData.h"

#include "engine/json/RecordJson.h"

namespace Lumora::CrossPromo {

std::optional<WebEventData> WebEventData::Parse(std::string_view text) {
    WebEventData data;
    if (!Engine::Json::FromJson(text, data)) return std::nullopt;
    return data;
}

}  // namespace Lumora::CrossPromo
