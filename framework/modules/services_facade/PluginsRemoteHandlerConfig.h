/*
 * Names the remote parameter from which PluginsRemoteConfigHandler takes its configuration patch;
 * an empty coreDiffKey switches that handler off, because its Initialize then subscribes to
 * nothing.
 */
#pragma once
#include <string>
#include <string_view>

#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::Initialization {

class PluginsRemoteHandlerConfig : public Config::ConfigNode {
public:
    // RegisterServiceContracts stores this same string as the type's ConfigKey attribute.
    static constexpr std::string_view ConfigKey = "PluginsRemoteHandlerConfig";
    static constexpr std::string_view DefaultNodeFileName = "Plugins Remote Handler Config Node";

    // The remote parameter that carries the configuration patch.
    std::string coreDiffKey = "CORE_CONFIG_DIFF";

    std::string_view Key() const override { return ConfigKey; }

    ENGINE_FIELDS(PluginsRemoteHandlerConfig, coreDiffKey)
    LUMORA_FIELDS_BASE(PluginsRemoteHandlerConfig, ConfigNode)
};

}  // namespace Lumora::Initialization
