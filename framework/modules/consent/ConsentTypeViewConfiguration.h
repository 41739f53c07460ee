#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "framework/modules/consent/ConsentType.h"

namespace Lumora::Privacy {

// Which view asks for a consent type; an empty view name means the type has none.
struct ConsentTypeViewConfiguration {
    ConsentType consentType = ConsentType::None;
    std::string consentViewTypeName;
    bool askForConsentAutomatically = false;

    ENGINE_FIELDS(ConsentTypeViewConfiguration, consentType, consentViewTypeName, askForConsentAutomatically)
};

}  // namespace Lumora::Privacy
