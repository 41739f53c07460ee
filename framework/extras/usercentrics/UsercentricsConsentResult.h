#pragma once
#include <vector>

#include "engine/core/Fields.h"
#include "framework/extras/usercentrics/UsercentricsConsent.h"

namespace Lumora::Privacy::Usercentrics::Serialization {

// The consent platform's answer: the user's consent per service.
struct UsercentricsConsentResult {
    std::vector<UsercentricsConsent> consents;
    // Logged only.
    bool shouldCollectConsent = false;

    ENGINE_FIELDS(UsercentricsConsentResult, consents, shouldCollectConsent)
};

}  // namespace Lumora::Privacy::Usercentrics::Serialization
