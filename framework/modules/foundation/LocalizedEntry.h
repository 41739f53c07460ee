#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "framework/modules/foundation/ILocalizationService.h"

namespace Lumora::Localization {

// A text given either raw or by a localized string key.
struct LocalizedEntry {
    bool isValueLocalizedStringKey = false;
    std::string localizedStringKey;
    std::string rawString;

    // The service's text for a key entry; the raw text without a service or for a raw entry.
    std::string GetTranslatedString(const ILocalizationService* service) const {
        std::string value;
        if (isValueLocalizedStringKey && service != nullptr && service->TryGetString(localizedStringKey, value)) return value;
        return rawString;
    }

    ENGINE_FIELDS(LocalizedEntry, isValueLocalizedStringKey, localizedStringKey, rawString)
};

}  // namespace Lumora::Localization
