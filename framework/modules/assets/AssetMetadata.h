#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::Assets {

// The ".meta" sidecar of a cached file.
struct AssetMetadata {
    std::uint32_t fileVersion = 0;
    std::string mimeType;       // the server's "Content-Type" (may be empty)
    std::string fileExtension;  // with its dot, or empty

    ENGINE_FIELDS(AssetMetadata, fileVersion, mimeType, fileExtension)
};

}  // namespace Lumora::Assets
