/*
 * Reads the impression text into a local event and returns it only if FromJson succeeds, so a
 * partly filled one is dropped.
 */
#include "framework/modules/cross_promotion/web/WebAppImpressEvent.h"

#include "engine/json/RecordJson.h"

namespace Lumora::CrossPromo {

std::optional<WebAppImpressEvent> WebAppImpressEvent::Parse(std::string_view text) {
    WebAppImpressEvent event;
    if (!Engine::Json::FromJson(text, event)) return std::nullopt;
    return event;
}

}  // namespace Lumora::CrossPromo
