#pragma once
#include <optional>
#include <string>

#include "platform/sdk/SocialSdk.h"

namespace Lumora::Facebook {

// An app event held back until the social SDK may send it.
struct FbEvent {
    std::string eventName;
    Platform::SocialSdk::Parameters parameters;
    std::optional<float> eventValue;
};

}  // namespace Lumora::Facebook
