#pragma once
#include <optional>
#include <string>

#include "engine/core/Fields.h"
#include "framework/modules/foundation/VersionNumber.h"

namespace Lumora::ModuleInfo::Data {

// One framework module of the build: its id, its version text
// ("1.4.2", or "1.4.2/beta" on a subscription stream) and its display name.
struct CoreModuleData {
    std::string id;
    std::string version;
    std::string displayName;

    // The number before the first "/"; throws std::invalid_argument when it is not one.
    Utility::VersionNumber Version() const;
    // The stream after the first "/" (up to a second one); none without "/".
    std::optional<std::string> Stream() const;

    ENGINE_FIELDS(CoreModuleData, id, version, displayName)
};

}  // namespace Lumora::ModuleInfo::Data
