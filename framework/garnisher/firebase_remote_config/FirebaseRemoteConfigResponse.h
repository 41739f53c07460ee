#pragma once
#include <map>
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::Firebase {

// Remote values as a record: `entries`, key to text.
struct FirebaseRemoteConfigResponse {
    std::map<std::string, std::string> entries;

    ENGINE_FIELDS(FirebaseRemoteConfigResponse, entries)
};

}  // namespace Lumora::Firebase
