#pragma once
#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/modules/assets/AssetsResource.h"
#include "framework/modules/assets/AssetsServerConfig.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::Assets::Config {

// Node "CoreAssets": the asset server, the configured resources and the
// download and cache settings.
class AssetsConfigNode : public Lumora::Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "CoreAssets";
    using TimeSpan = std::chrono::system_clock::duration;

    std::int32_t timeout = 60000;                     // ms, for every download
    std::int32_t temporaryResourcesRetention = 7;     // days without access before cleaning
    AssetsServerConfig serverConfig;
    std::vector<AssetsResource> resources;

    std::string_view Key() const override { return ConfigKey; }
    // Computed on first use and kept.
    TimeSpan TemporaryResourcesRetentionTimeSpan() const;
    // Throws std::invalid_argument for an identifier not configured.
    AssetsResource& FindResource(std::string_view identifier);

    ENGINE_FIELDS(AssetsConfigNode, timeout, temporaryResourcesRetention, serverConfig, resources)
    LUMORA_FIELDS_BASE(AssetsConfigNode, ConfigNode)

private:
    mutable TimeSpan retentionTimeSpan_ = TimeSpan::min();  // min: not computed
};

// The node's former name.
class AssetsConfig : public AssetsConfigNode {};

}  // namespace Lumora::Assets::Config
