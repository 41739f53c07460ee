#pragma once
#include "framework/modules/json_serializer/JsonTypeTraits.h"

namespace Lumora::Privacy::Usercentrics {

// The consent platform's own log level; carried for it, not read here.
enum class UsercentricsLoggerLevel : int {
    None = 0,
    Error = 1,
    Warning = 2,
    Debug = 3,
};
LUMORA_ENUM(UsercentricsLoggerLevel, None, Error, Warning, Debug)

}  // namespace Lumora::Privacy::Usercentrics
