#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Fields.h"
#include "framework/modules/assets/AssetsServerConfig.h"

namespace Lumora::Assets {

class AssetRequest;

// One variant of a configured resource.
struct AssetsResourceVariant {
    std::string identifier;    // empty for a default variant
    std::string resourceName;  // an asset bundle that may already be loaded
    std::uint32_t requiredVersion = 1;
    std::string serverRelativePath;  // also the legacy location in the cache
    Config::AssetsServerConfig customServerConfig;
    std::string streamingAssetsPath;  // a packaged read-only copy
    std::uint32_t versionInStreamingAssets = 1;

    // The request downloading this variant right now (not configuration).
    std::shared_ptr<AssetRequest> DownloadRequest;
    bool IsDownloading() const { return DownloadRequest != nullptr; }

    ENGINE_FIELDS(AssetsResourceVariant, identifier, resourceName, requiredVersion, serverRelativePath,
                  customServerConfig, streamingAssetsPath, versionInStreamingAssets)
};

}  // namespace Lumora::Assets
