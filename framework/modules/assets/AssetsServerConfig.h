#pragma once
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::Assets::Config {

// An asset server: each file is served at `url` + "/" + its relative path.
struct AssetsServerConfig {
    std::string url;

    ENGINE_FIELDS(AssetsServerConfig, url)
};

}  // namespace Lumora::Assets::Config
