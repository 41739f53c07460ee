#pragma once
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::Privacy::Usercentrics::Serialization {

// One data-processing service of the consent platform's answer.
struct UsercentricsConsent {
    std::string templateId;
    bool status = false;

    ENGINE_FIELDS(UsercentricsConsent, templateId, status)
};

}  // namespace Lumora::Privacy::Usercentrics::Serialization
