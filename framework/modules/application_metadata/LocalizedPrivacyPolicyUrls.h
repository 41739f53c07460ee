#pragma once
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::Metadata::Configuration {

// The privacy-policy and terms-of-service links for one language.
struct LocalizedPrivacyPolicyUrls {
    std::string isoLanguageCode;  // two letters, any case
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;

    ENGINE_FIELDS(LocalizedPrivacyPolicyUrls, isoLanguageCode, privacyPolicyUrl, termsOfServiceUrl)
};

}  // namespace Lumora::Metadata::Configuration
