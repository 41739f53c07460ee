#pragma once
#include <string>

#include "framework/modules/json_serializer/JsonTypeTraits.h"

namespace Lumora::Privacy {

enum class ConsentStatus : int {
    Unknown = 0,
    Granted = 1,
    Denied = 2,
    Unavailable = 3,
};
LUMORA_ENUM(ConsentStatus, Unknown, Granted, Denied, Unavailable)

// "Unknown", "Granted", "Denied", "Unavailable"; an unnamed value as its number.
std::string ToString(ConsentStatus status);

}  // namespace Lumora::Privacy
